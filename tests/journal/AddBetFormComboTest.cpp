/*
 * Drives the bet dialog through its combination types, which are picked by position in the type
 * list: 1 is an express, 2 a system and 3 a surebet. Legs are added one at a time with Button1.
 * Each leg goes into the combo table and into the ComboGrid list. Button2 then saves them all as
 * one bet whose rows share an id and keep the leg order. The tests cover how many legs each type
 * needs, the system's k list, stake and odds limits, per-leg accounts for surebets, taking a leg
 * back with Button5, removing one with Button4, and editing or copying a stored combination.
 */
#include "BetFormDriver.h"

#include "journal/BetCodes.h"
#include "journal/ComboLegs.h"
#include "support/EventLog.h"

namespace
{
// Adds one leg on the world's sport and championship with a new first team per leg.
void addLeg(BetFormDriver& d, const QString& team1, const QString& odds, int outcome = 0)
{
    // The second team is left empty, because a leg here names only its first team.
    d.event(QStringLiteral("Football"), QStringLiteral("Premier League"), team1, QString(),
            QStringLiteral("1X2"));
    d.setText("Edit2", odds);
    // The outcome index sets the mark shown in the grid: 1 shows (+), 2 shows (-) and 3 shows (0),
    // as the express test checks.
    d.outcomeBox()->setCurrentIndex(outcome);
    // In combination mode Button1 adds the leg to the list instead of saving a bet.
    d.press("Button1");
}

int legCount(BetFormDriver& d)
{
    // The grid has a heading row at the top and a summary row at the bottom, so three legs give
    // five rows and a count of 3.
    return d.get<QTableWidget>("ComboGrid")->rowCount() - 2;
}

// Selects data row `row` (1 = first leg) of the leg list.
void selectLeg(BetFormDriver& d, int row)
{
    d.get<QTableWidget>("ComboGrid")->setCurrentCell(row, 0);
}
} // namespace

TEST(AddBetFormCombo, ASystemNeedsThreeLegsAndOffersKUpToNMinusOne)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    // Type 2 is a system, for which k is offered from 2 up to the leg count minus one.
    d.pickType(2);
    EXPECT_EQ(d.get<QPushButton>("Button1")->text(), QStringLiteral("L243"));
    EXPECT_FALSE(d.get<QTableWidget>("ComboGrid")->isVisible());
    addLeg(d, QStringLiteral("A1"), QStringLiteral("2"));
    addLeg(d, QStringLiteral("A2"), QStringLiteral("1.5"));
    EXPECT_TRUE(d.get<QTableWidget>("ComboGrid")->isVisible());
    EXPECT_EQ(d.team1Box()->currentText(), QString()); // cleared for the next leg
    // With two legs there is no k between 2 and 1, so the list stays empty.
    EXPECT_EQ(d.box("SystemComboBox")->count(), 0);
    d.setText("Edit1", QStringLiteral("30"));
    d.press("Button2");
    EXPECT_EQ(s.prompter().last().text, QStringLiteral("L252")); // no k yet
    addLeg(d, QStringLiteral("A3"), QStringLiteral("1.8"));
    EXPECT_EQ(d.box("SystemComboBox")->count(), 1);
    EXPECT_EQ(d.box("SystemComboBox")->currentText(), QStringLiteral("2"));
    addLeg(d, QStringLiteral("A4"), QStringLiteral("1.7"));
    QComboBox* k = d.box("SystemComboBox");
    ASSERT_EQ(k->count(), 2);
    EXPECT_EQ(k->itemText(0), QStringLiteral("2"));
    EXPECT_EQ(k->itemText(1), QStringLiteral("3"));
    EXPECT_EQ(d.get<QLabel>("Panel2")->text(), QStringLiteral("4"));
    k->setCurrentIndex(0);
    // With k 2 of 4 legs the panel counts the combinations: 4 × 3 / 2 = 6.
    EXPECT_EQ(d.panel(2), QStringLiteral("L257 6"));
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk()) << s.prompter().errors().join(QLatin1Char('|')).toStdString();
    // The journal is empty, so the system saved here takes id 1.
    const QList<BetRecord> rows = ReadBet(s.db(), 1);
    ASSERT_EQ(rows.size(), 4);
    for (const BetRecord& r : rows) {
        EXPECT_EQ(r.type, BetSystem);
        EXPECT_EQ(r.systemK, 2);
        EXPECT_DOUBLE_EQ(r.stake, 30);
    }
    // The stake is taken once for the whole bet, not once per row: 1000 − 30 = 970.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 970);
    // Saving empties the combo table that held the legs while the dialog was open.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 0);
}

TEST(AddBetFormCombo, TooFewLegsAreRefused)
{
    struct Case {
        int type;
        int legs;
        const char* text;
    };
    // Each type has its own minimum: an express and a surebet need two legs, and a system needs
    // three.
    const Case cases[] = {{1, 1, "L245"}, {3, 1, "L245"}, {2, 2, "L256"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BetFormWorld s;
        // A second bookmaker and account exist, so the Bookie bookmaker is picked by name below.
        const int other = makeBookmaker(s.db(), QStringLiteral("Other"));
        makeAccount(s.db(), other, QStringLiteral("USD"), 500, QStringLiteral("Second"));
        BetFormDriver d(s.t);
        d.pickType(c.type);
        d.pick("BookieComboBox", QStringLiteral("Bookie"));
        d.setText("Edit1", QStringLiteral("10"));
        for (int i = 0; i < c.legs; ++i) {
            addLeg(d, QStringLiteral("T%1").arg(i), QStringLiteral("2"));
        }
        // Two legs offer no k, so one is put in by hand. Without it the refusal for a missing k
        // would come first, and the leg count would never be checked.
        if (c.type == 2) {
            d.box("SystemComboBox")->addItem(QStringLiteral("2")); // as if k were chosen
            d.box("SystemComboBox")->setCurrentIndex(0);
        }
        d.press("Button2");
        EXPECT_EQ(s.prompter().last().text, QLatin1String(c.text));
        EXPECT_FALSE(d.form->isHidden());
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
        // The refused legs stay in the combo table, so more can be added and the bet saved again.
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), c.legs);
    }
}

TEST(AddBetFormCombo, AnExpressTakesItsStakeOnceAndWritesLegsInOrder)
{
    BetFormWorld s;
    // A single with id 4 makes the express take id 5. A combination takes the highest id plus one,
    // while a new single takes plus two.
    makeSingle(s.db(), s.w, 2, 10, OutcomePending, 4);
    BetFormDriver d(s.t);
    d.pickType(1);
    addLeg(d, QStringLiteral("A1"), QStringLiteral("2"), 1);
    addLeg(d, QStringLiteral("A2"), QStringLiteral("1,5"), 2);
    addLeg(d, QStringLiteral("A3"), QStringLiteral("1.8"), 3);
    QTableWidget* grid = d.get<QTableWidget>("ComboGrid");
    ASSERT_EQ(grid->rowCount(), 5);
    // Row 0 is the heading row, so legs start at row 1.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("L227"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("A1"));
    EXPECT_EQ(grid->item(1, 8)->text(), QStringLiteral("(+)"));
    EXPECT_EQ(grid->item(2, 8)->text(), QStringLiteral("(-)"));
    EXPECT_EQ(grid->item(3, 8)->text(), QStringLiteral("(0)"));
    // Row 4 is the summary row: 2 × 1.5 × 1.8 = 5.4.
    EXPECT_EQ(grid->item(4, 6)->text(), QStringLiteral("5.4")); // the product of the legs' odds
    EXPECT_TRUE(grid->isColumnHidden(9));
    d.setText("Edit1", QStringLiteral("10"));
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk());
    EXPECT_EQ(s.t.events().lastIds(), QList<int>{5}); // the highest id + 1
    EXPECT_EQ(s.t.events().lastSelect(), 5);
    const QList<BetRecord> rows = ReadBet(s.db(), 5);
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Legs are numbered from 0 in the order they were added.
        EXPECT_EQ(rows.at(i).leg, i);
        EXPECT_DOUBLE_EQ(rows.at(i).stake, 10);
        EXPECT_EQ(rows.at(i).accountId, s.w.account);
        EXPECT_EQ(rows.at(i).date, QDate::currentDate());
    }
    EXPECT_DOUBLE_EQ(rows.at(1).odds, 1.5);
    // The second leg was marked (-), and such a leg stores 0 as its outcome.
    EXPECT_DOUBLE_EQ(rows.at(1).outcome, 0);
    // The stake of 10 is taken once from 1000.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 990);
}

TEST(AddBetFormCombo, AnExpressStakeOutOfRangeIsRefusedAndKeepsTheLegs)
{
    // A negative stake and one far above the limit get the same refusal.
    for (const char* stake : {"-100", "1e308"}) {
        SCOPED_TRACE(stake);
        BetFormWorld s;
        BetFormDriver d(s.t);
        d.pickType(1);
        addLeg(d, QStringLiteral("A1"), QStringLiteral("2"));
        addLeg(d, QStringLiteral("A2"), QStringLiteral("1.5"));
        d.setText("Edit1", QString::fromLatin1(stake));
        d.press("Button2");
        EXPECT_EQ(s.prompter().last().text, QStringLiteral("L890"));
        EXPECT_EQ(d.focused(), d.stakeEdit());
        EXPECT_FALSE(d.form->isHidden());
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
        // The two legs stay listed, so the stake can be corrected without entering them again.
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 2);
        EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 1000);
    }
}

TEST(AddBetFormCombo, ALegWithOddsBeyondTheMostOfferedIsNotAdded)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    d.pickType(1);
    // 1e7 is above the highest odds the dialog accepts, so this leg is refused.
    addLeg(d, QStringLiteral("A1"), QStringLiteral("1e7"));
    EXPECT_EQ(s.prompter().last().text, QStringLiteral("L891"));
    EXPECT_EQ(d.focused(), d.oddsEdit());
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 0);
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from teams")), 2); // no team A1
}

TEST(AddBetFormCombo, TheSummaryRowFollowsTheOddsFormat)
{
    BetFormWorld s;
    s.t.ctx().settings.OddsType = OddsAmerican;
    BetFormDriver d(s.t);
    d.pickType(1);
    // American +100 is decimal 2 and +50 is 1.5; their product, 3, is shown as +200.
    addLeg(d, QStringLiteral("A1"), QStringLiteral("+100"));
    addLeg(d, QStringLiteral("A2"), QStringLiteral("+50"));
    QTableWidget* grid = d.get<QTableWidget>("ComboGrid");
    EXPECT_EQ(grid->item(1, 6)->text(), QStringLiteral("+100"));
    EXPECT_EQ(grid->item(3, 6)->text(), QStringLiteral("+200"));
}

TEST(AddBetFormCombo, ASurebetTakesEachLegsStakeFromItsOwnAccount)
{
    BetFormWorld s;
    const int other = makeBookmaker(s.db(), QStringLiteral("Other"));
    const int second = makeAccount(s.db(), other, QStringLiteral("EUR"), 500, QStringLiteral("Second"));
    BetFormDriver d(s.t);
    // Type 3 is a surebet: the calculator button shows and the probability box hides.
    d.pickType(3);
    EXPECT_TRUE(d.get<QToolButton>("SpeedButton1")->isVisible());
    EXPECT_FALSE(d.box("ProbComboBox")->isVisible());
    d.pick("BookieComboBox", QStringLiteral("Bookie"));
    d.setText("Edit1", QStringLiteral("60"));
    addLeg(d, QStringLiteral("Arsenal"), QStringLiteral("2.1"));
    // Switching the bookmaker moves the account box to that bookmaker's account. The next leg is
    // added with that account and its own stake.
    d.pick("BookieComboBox", QStringLiteral("Other"));
    EXPECT_EQ(d.accountBox()->currentText(), QStringLiteral("Second"));
    d.setText("Edit1", QStringLiteral("40"));
    addLeg(d, QStringLiteral("Arsenal"), QStringLiteral("2"));
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk()) << s.prompter().errors().join(QLatin1Char('|')).toStdString();
    const QList<BetRecord> rows = ReadBet(s.db(), 1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).accountId, s.w.account);
    EXPECT_EQ(rows.at(1).accountId, second);
    EXPECT_EQ(rows.at(1).bookieId, other);
    EXPECT_DOUBLE_EQ(rows.at(0).stake, 60);
    EXPECT_DOUBLE_EQ(rows.at(1).stake, 40);
    // Each account loses only its own leg's stake: 1000 − 60 and 500 − 40.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 940);
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), second), 460);
}

TEST(AddBetFormCombo, ALaySurebetLegTakenBackAndAddedUnchangedKeepsItsValues)
{
    BetFormWorld s;
    // A bookmaker made with the exchange flag and a commission of 5 brings up the back/lay group.
    const int exchange = makeBookmaker(s.db(), QStringLiteral("Exchange"), true, 5);
    makeAccount(s.db(), exchange, QStringLiteral("EUR"), 1000, QStringLiteral("Xch"));
    BetFormDriver d(s.t);
    d.pickType(3);
    d.pick("BookieComboBox", QStringLiteral("Exchange"));
    EXPECT_TRUE(d.get<QGroupBox>("GroupBox1")->isVisible());
    // RadioButton2 chooses lay.
    d.get<QRadioButton>("RadioButton2")->setChecked(true);
    d.setText("Edit1", QStringLiteral("10"));
    addLeg(d, QStringLiteral("Arsenal"), QStringLiteral("3"));
    d.pick("BookieComboBox", QStringLiteral("Bookie"));
    d.setText("Edit1", QStringLiteral("25"));
    addLeg(d, QStringLiteral("Arsenal"), QStringLiteral("2.2"));
    const auto before = ReadComboRows(s.db());
    ASSERT_EQ(before.size(), 2);
    // A lay leg is stored as its liability with folded odds. The liability is (3 − 1) × 10 = 20. A
    // win returns 20 + 10 × 0.95 = 29.5, so the odds are 29.5 / 20 = 1.475.
    EXPECT_DOUBLE_EQ(before.at(0).stake, 20);
    EXPECT_DOUBLE_EQ(before.at(0).odds, 1.475);
    EXPECT_EQ(before.at(0).side, SideLay);

    selectLeg(d, 1);
    // Button5 takes the selected leg out of the list and back into the fields, showing the values
    // as typed rather than as stored.
    d.press("Button5");
    EXPECT_EQ(legCount(d), 1);
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.get<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(d.bookieBox()->currentText(), QStringLiteral("Exchange"));
    EXPECT_EQ(d.team1Box()->currentText(), QStringLiteral("Arsenal"));
    // Adding the leg back unchanged must give the same stored values and keep the leg's row id.
    d.press("Button1");
    const auto after = ReadComboRows(s.db());
    ASSERT_EQ(after.size(), 2);
    // The leg added again may come back in either position, so it is found by its id.
    const auto& leg = after.at(0).id == before.at(0).id ? after.at(0) : after.at(1);
    EXPECT_EQ(leg.id, before.at(0).id);
    EXPECT_DOUBLE_EQ(leg.stake, 20);
    EXPECT_DOUBLE_EQ(leg.odds, 1.475);
    EXPECT_DOUBLE_EQ(leg.commission, 5);
    EXPECT_EQ(leg.side, SideLay);
    EXPECT_EQ(leg.team1Id, before.at(0).team1Id);
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk());
    const QList<BetRecord> rows = ReadBet(s.db(), 1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows.at(0).stake, 20);
    EXPECT_DOUBLE_EQ(rows.at(0).odds, 1.475);
    EXPECT_EQ(rows.at(0).side, SideLay);
    EXPECT_DOUBLE_EQ(rows.at(0).commission, 5);
    // The back leg keeps the stake of 25 as it was typed.
    EXPECT_DOUBLE_EQ(rows.at(1).stake, 25);
}

TEST(AddBetFormCombo, RemovingALegAndTheSummaryRowThatCannotBeRemoved)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    d.pickType(1);
    addLeg(d, QStringLiteral("A1"), QStringLiteral("2"));
    addLeg(d, QStringLiteral("A2"), QStringLiteral("3"));
    // Button4 leaves the summary row alone; only leg rows are removed.
    selectLeg(d, 3); // the summary row
    d.press("Button4");
    EXPECT_EQ(legCount(d), 2);
    selectLeg(d, 1);
    d.press("Button4");
    EXPECT_EQ(legCount(d), 1);
    // The remaining leg moves up to row 1.
    EXPECT_EQ(d.get<QTableWidget>("ComboGrid")->item(1, 1)->text(), QStringLiteral("A2"));
}

TEST(AddBetFormCombo, AnEditedCombinationKeepsItsIdAndDate)
{
    BetFormWorld s;
    // The stored express has id 12, two legs and a stake of 20.
    const int id = makeMultiLeg(s.db(), s.w, BetExpress, {2.0, 1.5}, {}, 20, 0, 12);
    makeSingle(s.db(), s.w, 2, 10, OutcomePending, 20);
    // The balance is set as if both stored bets had been paid: 1000 − 20 − 10 = 970.
    s.db().exec(QStringLiteral("update accounts set money_account=970"));
    // Opening with an id edits that bet, and Button2 then shows the edit caption.
    BetFormDriver d(s.t, QStringLiteral("12"));
    EXPECT_EQ(legCount(d), 2);
    EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(d.get<QPushButton>("Button2")->text(), QStringLiteral("L275"));
    addLeg(d, QStringLiteral("A3"), QStringLiteral("1.8"));
    d.setText("Edit1", QStringLiteral("15"));
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk());
    const QList<BetRecord> rows = ReadBet(s.db(), id);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows.at(2).odds, 1.8);
    EXPECT_DOUBLE_EQ(rows.at(0).stake, 15);
    // The edit keeps the bet's stored date instead of taking today's.
    EXPECT_EQ(rows.at(0).date, QDate(2024, 3, 1));
    // The old stake comes back and the new one is taken: 970 + 20 − 15 = 975.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 975);
    // The list is told about the same id and moved to it.
    EXPECT_EQ(s.t.events().lastIds(), QList<int>{12});
    EXPECT_EQ(s.t.events().lastSelect(), 12);
}

TEST(AddBetFormCombo, ASystemOpenedForEditingShowsItsK)
{
    BetFormWorld s;
    makeMultiLeg(s.db(), s.w, BetSystem, {2.0, 1.5, 1.8, 1.7}, {}, 30, 3, 6);
    // The third argument opens a copy: saving makes a new bet and leaves the original in place.
    BetFormDriver d(s.t, QStringLiteral("6"), true);
    EXPECT_EQ(d.box("SystemComboBox")->currentText(), QStringLiteral("3"));
    // With k 3 of 4 legs there are 4 combinations.
    EXPECT_EQ(d.panel(2), QStringLiteral("L257 4"));
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk());
    // The copy takes 7, the highest id plus one, with all four legs.
    EXPECT_EQ(ReadBet(s.db(), 7).size(), 4);
    EXPECT_EQ(ReadBet(s.db(), 6).size(), 4);
}
