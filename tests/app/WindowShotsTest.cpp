// Pictures of the main window and the money dialog on a journal of the user's choice, for
// looking at the layout on a real screen:
//   QUORVEX_SHOTS_JOURNAL=/tmp/J.db QUORVEX_SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -s "-screen 0 1366x768x24" build/tests/test_app --gtest_filter='WindowShots.*'
// Without both variables the test does nothing.
#include "MainFormFixture.h"

#include "analysis/AnalPanel.h"
#include "analysis/FilterBar.h"
#include "app/ViewModeBar.h"
#include "app/BetListController.h"
#include "app/ToolbarPanel.h"
#include "betlist/BetListView.h"
#include "journal/BetCommands.h"
#include "journal/BetDraft.h"
#include "journal/BetRecord.h"
#include "money/TFinanceForm.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(WindowShots, MainWindowViewsAndTheMoneyDialog)
{
    const QString journal = qEnvironmentVariable("QUORVEX_SHOTS_JOURNAL");
    const QString dir = qEnvironmentVariable("QUORVEX_SHOTS_DIR");
    if (journal.isEmpty() || dir.isEmpty()) {
        GTEST_SKIP() << "QUORVEX_SHOTS_JOURNAL and QUORVEX_SHOTS_DIR name the journal and the folder";
    }
    // mkpath also creates any missing parent folders, and it succeeds when the folder already
    // exists.
    QDir().mkpath(dir);
    MainFormHarness h;
    // QFile::copy does not overwrite an existing file, so the harness's own database is removed
    // first. The chosen journal must be in place before startUp opens it.
    QFile::remove(h.folder.databasePath());
    ASSERT_TRUE(QFile::copy(journal, h.folder.databasePath()));
    // The language file is replaced the same way, with the copy from the source tree, so captions
    // on the pictures are real English texts.
    QFile::remove(h.folder.file(QStringLiteral("Lang/English.lng")));
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/Lang/English.lng"),
                            h.folder.file(QStringLiteral("Lang/English.lng"))));
    ASSERT_TRUE(h.startUp());
    h.form->show();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Each file name starts with the folder and the screen size: with /tmp/shots on a 1366x768
    // screen the first picture is /tmp/shots/1366x768-bets.png.
    const QString prefix = QStringLiteral("%1/%2x%3-").arg(dir).arg(screen.width()).arg(screen.height());
    // Five rounds of delivering posted events and processing for up to 50 ms each give deferred
    // layout and painting several chances to run before a grab.
    auto settle = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    };
    // The three view buttons of the view bar, each with the name its picture is saved under.
    const std::pair<QToolButton*, const char*> views[] = {
        {h.form->ViewBar->ViewSpeedButton, "bets"},
        {h.form->ViewBar->AnalSpeedButton, "chart"},
        {h.form->ViewBar->Anal2SpeedButton, "breakdown"},
    };
    for (const auto& [button, name] : views) {
        button->click();
        settle();
        EXPECT_TRUE(h.form->grab().save(prefix + QLatin1String(name) + QStringLiteral(".png")));
    }
    // The chart is also written through the panel's own save, next to the grab of the whole
    // window.
    EXPECT_TRUE(h.form->chartPanel()->saveChart(prefix + QStringLiteral("chart-saved.png")));
    // The bets view is restored before the team filter popup is opened over it.
    h.form->ViewBar->ViewSpeedButton->click();
    QComboBox* teams = h.form->filterBar()->Team1ComboBox;
    teams->showPopup();
    settle();
    // The open popup is a separate top-level window, so the grab is of the window holding the
    // combo's list view, not of the form.
    EXPECT_TRUE(teams->view()->window()->grab().save(prefix + QStringLiteral("filter-popup.png")));
    teams->hidePopup();
    // The single step gets the dialog's widget. A fatal assertion inside the lambda only returns
    // from the lambda, so the test continues after it.
    ModalScript money({[&](QWidget* w) {
        settle();
        EXPECT_TRUE(w->grab().save(prefix + QStringLiteral("money.png")));
        auto* form = qobject_cast<TFinanceForm*>(w);
        ASSERT_NE(form, nullptr);
        form->RadioButton1->click();
        settle();
        EXPECT_TRUE(w->grab().save(prefix + QStringLiteral("money-outside.png")));
        // Rejecting the dialog ends it, so the click that opened it can return.
        form->reject();
    }});
    h.form->Panel1->FinSpeedButton->click();
    // A remaining count of 0 shows that the step ran, so the dialog did open.
    EXPECT_EQ(money.remaining(), 0);

    // A bet in the middle of the list current, then a new bet saved as the bet dialog saves it:
    // the list takes it in place, the current bet and the cards in sight stay.
    BetListView* grid = h.form->betList()->Grid;
    // Row 40 is scrolled to the top and row 41 made current, so the current bet sits in the middle
    // of a scrolled list.
    grid->verticalScrollBar()->setValue(grid->rowTop(40));
    grid->setCurrentRow(41);
    settle();
    EXPECT_TRUE(h.form->grab().save(prefix + QStringLiteral("bets-before-save.png")));
    // The new bet copies the references of the current bet, so it uses entries that exist in the
    // chosen journal.
    const BetRecord like = ReadBet(h.ctx.db, grid->currentBetId()).value(0);
    BetDraft draft;
    draft.date = QDate::currentDate();
    draft.profile = DraftRef::byId(like.profileId);
    draft.money.bookie = DraftRef::byId(like.bookieId);
    draft.money.account = DraftRef::byId(like.accountId);
    draft.money.stake = 25;
    DraftLeg leg;
    leg.event.sport = DraftRef::byId(like.sportId);
    leg.event.champ = DraftRef::byId(like.champId);
    leg.event.base = DraftRef::byId(like.baseId);
    leg.event.team1 = DraftRef::byId(like.team1Id);
    leg.event.team2 = DraftRef::byId(like.team2Id);
    leg.odds = DraftOdds::value(2.05);
    draft.legs << leg;
    const DraftResult saved = SaveBetDraft(h.ctx.db, draft);
    // The save must not be refused, otherwise there is no new bet id to announce.
    ASSERT_EQ(saved.refusal, DraftRefusal::None);
    // The list learns of the new bet only through this signal. The pending work is then settled
    // before the second picture, which is meant to match the first.
    Q_EMIT h.ctx.events.betsChanged({saved.betId}, 0);
    SettleBets(h.ctx);
    settle();
    EXPECT_TRUE(h.form->grab().save(prefix + QStringLiteral("bets-after-save.png")));
}
