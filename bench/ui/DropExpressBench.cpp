// Dropping a comma-separated express of many legs on the bet dialog: every leg is checked and
// added by the bet entry, so the time per leg must not grow with the legs already listed.
#include "journal/TAddBetForm.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QMimeData>
#include <QApplication>
#include <QDropEvent>
#include <benchmark/benchmark.h>

namespace
{

QString expressText(int legs)
{
    QString text = QStringLiteral("*CSV*,2024-03-05,50,Экспресс\r\n");
    for (int i = 0; i < legs; ++i) {
        // Odds just above evens: 1600 legs multiply to about 8 million, within what a bet may carry.
        text += QStringLiteral("Football,Home %1,Away %1,League %2,,1X2,1.01,2:0\r\n").arg(i).arg(i % 20);
    }
    return text;
}

void BM_DropExpress(benchmark::State& state)
{
    const int legs = static_cast<int>(state.range(0));
    const QString text = expressText(legs);
    for (auto _ : state) {
        state.PauseTiming();
        TestContext t;
        BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        TAddBetForm form(t.ctx(), QStringLiteral("-1"), false, QString());
        form.show();
        QApplication::processEvents();
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // As a user drags: the drag enters the dialog before it is dropped.
        QApplication::sendEvent(&form, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        state.ResumeTiming();
        QApplication::sendEvent(&form, &drop);
        state.PauseTiming();
        const int added = toInt(t.db().scalar(QStringLiteral("select count(*) from combo")));
        state.ResumeTiming();
        if (added != legs) {
            static std::string why;
            why = QStringLiteral("%1 of %2 legs added; %3")
                      .arg(added)
                      .arg(legs)
                      .arg(t.prompter().last().text)
                      .toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.SetComplexityN(legs);
}
} // namespace

BENCHMARK(BM_DropExpress)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
