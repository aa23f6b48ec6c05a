/*
 * Drives the FilterBar widget with real keystrokes, clicks and popups, then checks the conditions
 * it writes into ctx.filters and the bets listed() returns. Typed text only becomes pending. It is
 * applied after a pause, when filtersChanged fires once, or at once by applyPending, which most
 * tests call so they need not wait. Picking an entry from an open list applies at once and matches
 * that entry exactly, and the SubCheckBox switch changes how texts equal to an entry are matched.
 */
#include "AnalysisFixture.h"

#include "UserOrder.h"
#include "analysis/FilterBar.h"
#include "support/ModalScript.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace
{
class FilterBarWidget : public AnalysisFixture
{
protected:
    // Built in SetUp from ctx, after the base fixture's SetUp has run.
    std::unique_ptr<FilterBar> bar;

    void SetUp() override
    {
        AnalysisFixture::SetUp();
        bar = std::make_unique<FilterBar>(ctx);
        bar->applyTexts(ctx.lang);
        // The reset fills the lists, and the first test expects each list to start with
        // ctx.lang[34].
        bar->ResetFilterBar(true);
        // Shown so that focus, key clicks and popups reach a visible widget.
        bar->show();
    }

    // Item texts in list order, so a test can compare a whole list including its leading entry.
    QStringList entries(QComboBox* box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) {
            out << box->itemText(i);
        }
        return out;
    }
};
} // namespace

TEST_F(FilterBarWidget, ABurstOfKeystrokesIsAppliedOnceAfterThePause)
{
    EXPECT_EQ(entries(bar->SportComboBox), QStringList{ctx.lang[34]} + UserOrder({"Football", "Хоккей"}));
    QSignalSpy changed(bar.get(), &FilterBar::filtersChanged);
    bar->SportComboBox->lineEdit()->setFocus();
    // "OOTB" matches only "Football" when case is ignored, so the condition names just that
    // sport's id.
    QTest::keyClicks(bar->SportComboBox->lineEdit(), QStringLiteral("OOTB"));
    EXPECT_TRUE(bar->hasPending());
    // Keystrokes do not apply on their own: four keys leave the text pending and nothing emitted
    // yet.
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(changed.wait(2000));
    // wait() returns at the first emission, and a count of one for four keys shows the burst was
    // applied once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ctx.filters.FilterSport, QStringLiteral(" and id_sport_bet in (%1)").arg(w.sport));
    EXPECT_EQ(listed(), (QList<int>{arsenalChelsea, chelseaLeicester}));
    // The cascade refilled the championships of the one sport.
    EXPECT_EQ(entries(bar->ChampComboBox), (QStringList{ctx.lang[34], "FA Cup", "Premier League"}));
}

TEST_F(FilterBarWidget, PickingAllClearsAndTheClearButtonEmptiesEveryList)
{
    bar->ChampComboBox->setCurrentText(QStringLiteral("FA Cup"));
    bar->ProfileComboBox->setCurrentText(QStringLiteral("Main"));
    bar->applyPending();
    EXPECT_EQ(listed(), QList<int>{chelseaLeicester});
    // Index 0 is the ctx.lang[34] entry, which removes the championship condition, so all four
    // bets list again under the profile "Main".
    bar->ChampComboBox->setCurrentIndex(0);
    bar->applyPending();
    EXPECT_TRUE(ctx.filters.FilterChamp.isEmpty());
    EXPECT_EQ(listed().size(), 4);
    bar->ClearSpeedButton->click();
    EXPECT_TRUE(ctx.filters.conditions().isEmpty());
    EXPECT_TRUE(bar->ProfileComboBox->currentText().isEmpty());
}

TEST_F(FilterBarWidget, TheMatchingSwitchRecomputesListsThatNameAnEntry)
{
    bar->SportComboBox->setCurrentText(QStringLiteral("Football"));
    bar->applyPending();
    bar->ProfileComboBox->setCurrentText(QStringLiteral("Mai"));
    bar->applyPending();
    EXPECT_EQ(listed().size(), 2);
    // Clicking the switch applies at once, with no applyPending call.
    bar->SubCheckBox->click();
    // "Football" is an entry: recomputed as equal. "Mai" is not: its condition stays.
    EXPECT_EQ(ctx.filters.FilterSport, QStringLiteral(" and id_sport_bet in (%1)").arg(w.sport));
    EXPECT_EQ(ctx.filters.FilterProfile, QStringLiteral(" and id_profile_bet in (%1)").arg(w.profile));
    // With exact matching on, "Footbal" equals no entry, so the sport gets the nothing-matched
    // form and no bet lists.
    bar->SportComboBox->setCurrentText(QStringLiteral("Footbal"));
    bar->applyPending();
    EXPECT_EQ(listed(), QList<int>{});
}

namespace
{
// Picks the entry of a list as the user does: opens the list and clicks the entry.
void pick(QComboBox* box, const QString& entry)
{
    const int index = box->findText(entry, Qt::MatchExactly);
    // Index 0 is the leading ctx.lang[34] entry and -1 means not found, so both are refused. A
    // failed ASSERT here ends only pick, not the calling test.
    ASSERT_GT(index, 0) << entry.toStdString();
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The popup may become visible only after showPopup returns, so this waits before reading cell
    // positions.
    ASSERT_TRUE(WaitUntil([view] { return view->isVisible(); }));
    const QRect cell = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(WaitUntil([view] { return !view->isVisible(); }));
    ASSERT_EQ(box->currentText(), entry);
}
} // namespace

TEST_F(FilterBarWidget, APickedEntryMatchesExactlyThatEntryAndTypedTextStillContains)
{
    const int league1 = makeChamp(db, w.sport, QStringLiteral("League 1"));
    // "League 10" also contains "League 1", so a contains match would list both bets.
    const int league10 = makeChamp(db, w.sport, QStringLiteral("League 10"));
    const int inLeague1 = bet(w.sport, league1, w.team1, w.team2);
    const int inLeague10 = bet(w.sport, league10, w.team1, w.team2);
    bar->SportComboBox->setCurrentText(QStringLiteral("Football"));
    bar->applyPending();

    pick(bar->ChampComboBox, QStringLiteral("League 1"));
    // A pick applies immediately, so nothing is left pending.
    EXPECT_FALSE(bar->hasPending());
    EXPECT_EQ(listed(), QList<int>{inLeague1});

    // Ticking exact match keeps the picked entry and the sport it sits under.
    bar->SubCheckBox->click();
    EXPECT_EQ(bar->ChampComboBox->currentText(), QStringLiteral("League 1"));
    EXPECT_EQ(bar->SportComboBox->currentText(), QStringLiteral("Football"));
    EXPECT_EQ(listed(), QList<int>{inLeague1});
    bar->SubCheckBox->click();
    EXPECT_EQ(bar->ChampComboBox->currentText(), QStringLiteral("League 1"));
    EXPECT_EQ(listed(), QList<int>{inLeague1});

    // Typing into the list brings back "contains", even for a text equal to an entry.
    bar->ChampComboBox->lineEdit()->setFocus();
    // Backspace drops the final "1" and the next key puts it back, so the field again reads
    // "League 1", now as typed text.
    QTest::keyClick(bar->ChampComboBox->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(bar->ChampComboBox->lineEdit(), QStringLiteral("1"));
    bar->applyPending();
    EXPECT_EQ(listed(), (QList<int>{inLeague1, inLeague10}));
}
