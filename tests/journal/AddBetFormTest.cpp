/*
 * Drives the bet dialog for single bets and bonuses. Fields are filled through the driver, Button1
 * saves, and each test then reads the bets, accounts and name tables to see what was written. The
 * checks run one at a time in a fixed order. Each refusal shows its own message and moves the
 * focus to the field at fault, and a refused save leaves every table as it was. Reopening a bet by
 * id edits it, and passing true as the third argument copies it. The fields show values as typed,
 * even where the stored odds and stake were folded for exchange commission.
 */
#include "BetFormDriver.h"

#include "core/IniFile.h"
#include "journal/BetCodes.h"
#include "support/EventLog.h"

namespace
{
// Fills the dialog with a single bet on the world's event at the given odds and stake.
void fillSingle(BetFormDriver& d, const QString& odds, const QString& stake)
{
    d.event(QStringLiteral("Football"), QStringLiteral("Premier League"), QStringLiteral("Arsenal"),
            QStringLiteral("Chelsea"), QStringLiteral("1X2"));
    d.setText("Edit2", odds);
    d.setText("Edit1", stake);
}
} // namespace

TEST(AddBetForm, ANewSingleTakesMaxPlusTwoAndItsStake)
{
    BetFormWorld s;
    // A stored single with id 7 makes the new one take 9, because singles take the highest id plus
    // two.
    makeSingle(s.db(), s.w, 1.5, 10, OutcomePending, 7);
    BetFormDriver d(s.t);
    EXPECT_EQ(d.bookieBox()->currentText(), QStringLiteral("Bookie")); // the only one
    // The panel shows the chosen account's balance and currency.
    EXPECT_EQ(d.panel(0), QStringLiteral("L266 1000 USD"));
    fillSingle(d, QStringLiteral("1,85"), QStringLiteral("100"));
    d.outcomeBox()->setCurrentIndex(1); // win
    d.setText("ResultEdit", QStringLiteral("2:1"));
    // CheckBox2 marks the bet as live.
    d.get<QCheckBox>("CheckBox2")->setChecked(true);
    d.press("Button1");
    ASSERT_TRUE(d.closedWithOk()) << s.prompter().errors().join(QLatin1Char('|')).toStdString();
    const QList<BetRecord> rows = ReadBet(s.db(), 9);
    ASSERT_EQ(rows.size(), 1);
    const BetRecord& b = rows.first();
    EXPECT_EQ(b.type, BetSingle);
    EXPECT_EQ(b.team1Id, s.w.team1);
    EXPECT_EQ(b.team2Id, s.w.team2);
    // No round was chosen, so the round id is stored as 0.
    EXPECT_EQ(b.tourId, 0);
    EXPECT_DOUBLE_EQ(b.odds, 1.85);
    // A win stores the odds as its outcome.
    EXPECT_DOUBLE_EQ(b.outcome, 1.85);
    EXPECT_FALSE(b.calc); // booked by the settlement pass after the dialog
    EXPECT_TRUE(b.live);
    EXPECT_EQ(b.result, QStringLiteral("2:1"));
    EXPECT_EQ(b.date, QDate::currentDate());
    // The stake leaves the account when the bet is saved: 1000 − 100 = 900.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 900);
    // The saved bet is announced, and as the one the list shows next.
    ASSERT_EQ(s.t.events().bets.size(), 1);
    EXPECT_EQ(s.t.events().lastIds(), QList<int>{9});
    EXPECT_EQ(s.t.events().lastSelect(), 9);
    // The event is kept so that the repeat button can fill it in again.
    EXPECT_EQ(s.t.ctx().PreviousEvent.team2, QStringLiteral("Chelsea"));
    // Closing remembers the bookmaker, account and profile.
    IniFile ini(s.t.ctx().iniPath());
    EXPECT_EQ(ini.readString(QStringLiteral("Options"), QStringLiteral("Bookie")), QStringLiteral("Bookie"));
    EXPECT_EQ(ini.readString(QStringLiteral("Options"), QStringLiteral("Account")),
              QStringLiteral("Main account"));
    EXPECT_EQ(ini.readString(QStringLiteral("Options"), QStringLiteral("Profile")), QStringLiteral("Main"));
    EXPECT_EQ(s.t.ctx().settings.LastAccount, QStringLiteral("Main account"));
}

TEST(AddBetForm, EditKeepsTheIdAndCopyMakesANewBet)
{
    BetFormWorld s;
    const int id = makeSingle(s.db(), s.w, 1.85, 100, OutcomePending, 5);
    s.db().exec(QStringLiteral("update accounts set money_account=900")); // its stake left when it was saved
    {
        BetFormDriver d(s.t, QStringLiteral("5"));
        // The type cannot be changed while a bet is being edited.
        EXPECT_FALSE(d.box("TypeComboBox")->isEnabled());
        EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("100"));
        EXPECT_EQ(d.team2Box()->currentText(), QStringLiteral("Chelsea"));
        EXPECT_EQ(d.get<QPushButton>("Button1")->text(), QStringLiteral("L273"));
        d.setText("Edit1", QStringLiteral("60"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
    }
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 1);
    EXPECT_DOUBLE_EQ(ReadBet(s.db(), id).first().stake, 60);
    // The old stake comes back and the new one is taken: 900 + 100 − 60 = 940.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 940);
    {
        // Passing true opens a copy: the original stays and a new bet is made.
        BetFormDriver d(s.t, QStringLiteral("5"), true);
        EXPECT_EQ(d.get<QPushButton>("Button1")->text(), QStringLiteral("L217"));
        d.setText("Edit1", QStringLiteral("30"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
    }
    EXPECT_DOUBLE_EQ(ReadBet(s.db(), 5).first().stake, 60);
    // The copy takes 5 + 2 = 7.
    ASSERT_EQ(ReadBet(s.db(), 7).size(), 1);
    EXPECT_DOUBLE_EQ(ReadBet(s.db(), 7).first().stake, 30);
    EXPECT_EQ(ReadBet(s.db(), 7).first().team1Id, s.w.team1);
    // Only the copy's stake is taken: 940 − 30 = 910.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 910);
}

TEST(AddBetForm, AFailedEditKeepsTheEditedBetAndTheDialogOpen)
{
    BetFormWorld s;
    makeSingle(s.db(), s.w, 1.85, 100, OutcomePending, 5);
    s.db().exec(QStringLiteral("update accounts set money_account=900"));
    BetFormDriver d(s.t, QStringLiteral("5"));
    // From here on, any insert into bets fails with the database's own message, and saving an edit
    // inserts into bets.
    s.db().exec(QStringLiteral(
        "create trigger no_bets before insert on bets begin select raise(abort, 'disk full'); end"));
    d.setText("Edit1", QStringLiteral("60"));
    d.press("Button1");
    EXPECT_FALSE(d.form->isHidden());
    // The message shown is the database's error text as it stands.
    EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("disk full")});
    ASSERT_EQ(ReadBet(s.db(), 5).size(), 1);
    EXPECT_DOUBLE_EQ(ReadBet(s.db(), 5).first().stake, 100);
    // The failure leaves the stored bet and the balance as they were, and the dialog stays open
    // for another try.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 900);
}

TEST(AddBetForm, ALayBetStoresTheLiabilityAndShowsTheTypedValuesAgain)
{
    BetFormWorld s;
    const int exchange = makeBookmaker(s.db(), QStringLiteral("Exchange"), true, 5);
    const int account = makeAccount(s.db(), exchange, QStringLiteral("EUR"), 1000, QStringLiteral("Xch"));
    {
        BetFormDriver d(s.t);
        // The back/lay group shows only for an exchange bookmaker.
        EXPECT_FALSE(d.get<QGroupBox>("GroupBox1")->isVisible());
        d.pick("BookieComboBox", QStringLiteral("Exchange"));
        EXPECT_TRUE(d.get<QGroupBox>("GroupBox1")->isVisible());
        // Edit4 takes the bookmaker's commission.
        EXPECT_EQ(d.edit("Edit4")->text(), QStringLiteral("5"));
        EXPECT_EQ(d.accountBox()->currentText(), QStringLiteral("Xch"));
        EXPECT_EQ(d.panel(0), QStringLiteral("L266 1000 EUR"));
        fillSingle(d, QStringLiteral("3"), QStringLiteral("10"));
        d.press("Button1");
        EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("L264")}); // no side chosen
        QGroupBox* group = d.get<QGroupBox>("GroupBox1");
        // The focus may land on a radio button inside the group rather than on the group itself.
        EXPECT_TRUE(d.focused() == group || group->isAncestorOf(d.focused()));
        d.get<QRadioButton>("RadioButton2")->setChecked(true);
        EXPECT_EQ(d.panel(1), QStringLiteral("L262 5%"));
        // Lay at 3 with 5%: the liability is (3 − 1) × 10 = 20. A win pays 10 × 0.95 = 9.5, so the
        // odds are (20 + 9.5) / 20 = 1.475.
        EXPECT_EQ(d.panel(2), QStringLiteral("L263 1.475"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
    }
    // The first single in an empty journal takes 0 + 2 = 2.
    const QList<BetRecord> rows = ReadBet(s.db(), 2);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.first().stake, 20);
    EXPECT_DOUBLE_EQ(rows.first().odds, 1.475);
    EXPECT_EQ(rows.first().side, SideLay);
    EXPECT_DOUBLE_EQ(rows.first().commission, 5);
    EXPECT_EQ(rows.first().accountId, account);
    // The liability is taken, not the typed stake: 1000 − 20 = 980.
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), account), 980);

    BetFormDriver d(s.t, QStringLiteral("2"));
    // When the bet is reopened, the stored liability and folded odds are shown again as the odds
    // and stake that were typed.
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.get<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_TRUE(d.get<QGroupBox>("GroupBox1")->isVisible());
}

TEST(AddBetForm, ABonusCreditIsAddedAndBookedAtOnce)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    // Type 4 is a bonus, which has no odds or outcome field and shows its own caption on Button1.
    d.pickType(4);
    EXPECT_FALSE(d.oddsEdit()->isVisible());
    EXPECT_FALSE(d.outcomeBox()->isVisible());
    EXPECT_EQ(d.get<QLabel>("Label6")->text(), QStringLiteral("L265"));
    EXPECT_EQ(d.get<QPushButton>("Button1")->text(), QStringLiteral("L258"));
    fillSingle(d, QStringLiteral("1"), QStringLiteral("50"));
    d.press("Button1");
    ASSERT_TRUE(d.closedWithOk());
    const BetRecord b = ReadBet(s.db(), 2).value(0);
    // A bonus is settled when it is saved: it is marked calculated, paid its stake, and credited
    // to the account, giving 1000 + 50.
    EXPECT_EQ(b.type, BetBonus);
    EXPECT_DOUBLE_EQ(b.outcome, 1);
    EXPECT_TRUE(b.calc);
    EXPECT_DOUBLE_EQ(toDouble(b.payment), 50);
    EXPECT_DOUBLE_EQ(b.stake, 50);
    EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 1050);
}

TEST(AddBetForm, OddsAreCheckedBeforeAnythingIsWritten)
{
    struct Case {
        const char* odds;
        int format;
        QList<bool> answers;
        QString shown; // the text of the last box; "ask:" for a question
        bool saved;
    };
    // Odds of 51 ask for confirmation and are saved only on a yes. 1.0 and plain text are refused,
    // and a fractional value that does not parse is quoted back in the error.
    const Case cases[] = {
        {"51", OddsDecimal, {false}, QStringLiteral("ask:L267"), false},
        {"51", OddsDecimal, {true}, QStringLiteral("ask:L267"), true},
        {"1.0", OddsDecimal, {}, QStringLiteral("L249"), false},
        {"abc", OddsDecimal, {}, QStringLiteral("L222"), false},
        {"1 x/2", OddsFractional, {}, QStringLiteral("\"1 x/2\" is not a valid odds value."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        BetFormWorld s;
        s.t.ctx().settings.OddsType = c.format;
        for (bool a : c.answers) {
            // Answers are queued for the scripted prompter and used in order by its questions.
            s.prompter().answers.enqueue(a);
        }
        BetFormDriver d(s.t);
        fillSingle(d, QString::fromLatin1(c.odds), QStringLiteral("10"));
        d.press("Button1");
        const ScriptedPrompter::Shown last = s.prompter().last();
        EXPECT_EQ(last.kind == QLatin1String("ask") ? QStringLiteral("ask:") + last.text : last.text,
                  c.shown);
        // Questions and errors take different captions from the language table.
        EXPECT_EQ(last.caption, s.t.ctx().lang[last.kind == QLatin1String("ask") ? 3 : 1]);
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), c.saved ? 1 : 0);
        EXPECT_EQ(d.closedWithOk(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(d.focused(), d.oddsEdit());
            EXPECT_DOUBLE_EQ(accountBalance(s.db(), s.w.account), 1000);
            // The refusal comes before any name is written, so no sport is added.
            EXPECT_EQ(s.count(QStringLiteral("select count(*) from sports")), 1);
        }
    }
}

TEST(AddBetForm, StakesAndOddsOutOfRangeAreRefusedAsTypedAndWriteNothing)
{
    struct Case {
        const char* name;
        int type; // position in the type list
        const char* stake;
        const char* odds;
        bool lay;
        const char* shown;
        const char* focus;
    };
    // Per the case name, 1000000000,01 lies just over the stake limit. The lay case's liability is
    // (1000 − 1) × 5000000 ≈ 5e9, which is refused even though the stake as typed is far lower.
    const Case cases[] = {
        {"negative stake", 0, "-50", "2", false, "L890", "Edit1"},
        {"zero stake", 0, "0", "2", false, "L890", "Edit1"},
        {"huge stake", 0, "1e300", "2", false, "L890", "Edit1"},
        {"stake just above the ceiling", 0, "1000000000,01", "2", false, "L890", "Edit1"},
        {"odds beyond the most offered", 0, "10", "2000000", false, "L891", "Edit2"},
        {"lay liability above the ceiling", 0, "5000000", "1000", true, "L893", "Edit1"},
        {"negative bonus", 4, "-50", "2", false, "L894", "Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BetFormWorld s;
        const int exchange = makeBookmaker(s.db(), QStringLiteral("Exchange"), true, 2);
        makeAccount(s.db(), exchange, QStringLiteral("USD"), 1000, QStringLiteral("Xch"));
        BetFormDriver d(s.t);
        d.pickType(c.type);
        if (c.lay) {
            d.pick("BookieComboBox", QStringLiteral("Exchange"));
            d.get<QRadioButton>("RadioButton2")->setChecked(true);
        } else {
            d.pick("BookieComboBox", QStringLiteral("Bookie"));
        }
        // A new event: a refused bet must not leave its names behind.
        d.event(QStringLiteral("Curling"), QStringLiteral("Worlds"), QStringLiteral("Sweden"),
                QStringLiteral("Canada"), QStringLiteral("Winner"));
        d.setText("Edit2", QString::fromLatin1(c.odds));
        // The stake is typed key by key instead of being set, so the edit's own input handling
        // sees it.
        d.type(d.stakeEdit(), QString::fromLatin1(c.stake));
        d.press("Button1");
        EXPECT_EQ(s.prompter().last().kind, QStringLiteral("error"));
        EXPECT_EQ(s.prompter().last().text, QLatin1String(c.shown));
        EXPECT_EQ(d.focused(), d.form->findChild<QWidget*>(QLatin1String(c.focus)));
        EXPECT_FALSE(d.form->isHidden());
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from sports")), 1);
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from teams")), 2);
        // Both accounts keep 1000, because nothing was taken.
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from accounts where money_account=1000")), 2);
    }
}

TEST(AddBetForm, MissingFieldsAreRefusedInOrderWithTheFocusOnThem)
{
    BetFormWorld s;
    // A second bookmaker and no remembered one leave the bookie box with nothing chosen.
    makeBookmaker(s.db(), QStringLiteral("Another"));
    s.t.ctx().settings.LastBookie.clear();
    BetFormDriver d(s.t);
    EXPECT_EQ(d.bookieBox()->currentIndex(), -1);
    EXPECT_EQ(d.sportBox()->currentText(), QStringLiteral("Football")); // the only sport
    d.event(QString(), QString(), QString(), QString(), QString());
    d.setText("Edit1", QString());
    // A result with no outcome brings up a question. Answering yes stops the save and puts the
    // focus on the outcome box.
    d.setText("ResultEdit", QStringLiteral("1:0"));
    s.prompter().answers.enqueue(true);
    d.press("Button1");
    EXPECT_EQ(s.prompter().last().text, QStringLiteral("L743"));
    EXPECT_EQ(d.focused(), d.outcomeBox());
    // Each step names the refusal expected, the field that must get the focus, and the mend that
    // lets the next check be reached.
    struct Step {
        const char* error;
        const char* focus;
        std::function<void()> mend;
    };
    // The checks run in this order: bookmaker, empty stake, a stake that is not a number, sport,
    // first team, championship, and market.
    const Step steps[] = {
        {"L218", "BookieComboBox", [&] { d.pick("BookieComboBox", QStringLiteral("Bookie")); }},
        {"L220", "Edit1", [&] { d.setText("Edit1", QStringLiteral("ten")); }},
        {"L221", "Edit1", [&] { d.setText("Edit1", QStringLiteral("10")); }},
        {"L223", "SportComboBox", [&] { d.setName("SportComboBox", QStringLiteral("Darts")); }},
        {"L224", "Team1ComboBox", [&] { d.setName("Team1ComboBox", QStringLiteral("Arsenal")); }},
        {"L226", "ChampComboBox", [&] { d.setName("ChampComboBox", QStringLiteral("Cup")); }},
        {"L268", "BaseComboBox", [&] { d.setName("BaseComboBox", QStringLiteral("Total")); }},
    };
    d.setText("Edit2", QStringLiteral("2"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.error);
        // Each press first asks about the result again, and answering no lets the checks carry on.
        s.prompter().answers.enqueue(false); // the result question: go on
        d.press("Button1");
        EXPECT_EQ(s.prompter().last().text, QLatin1String(step.error));
        EXPECT_EQ(d.focused(), d.form->findChild<QWidget*>(QLatin1String(step.focus)));
        EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
        step.mend();
    }
    s.prompter().answers.enqueue(false);
    d.press("Button1");
    ASSERT_TRUE(d.closedWithOk());
    // The new sport, and the championship, market and team under it.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from sports where name_sport='Darts' and id_sport=2")),
              1);
    EXPECT_EQ(
        s.count(QStringLiteral("select count(*) from champs where name_champ='Cup' and id_sport_champ=2")),
        1);
    EXPECT_EQ(
        s.count(QStringLiteral("select count(*) from bases where name_base='Total' and id_sport_base=2")), 1);
    EXPECT_EQ(
        s.count(QStringLiteral("select count(*) from teams where name_team='Arsenal' and id_sport_team=2")),
        1);
}

TEST(AddBetForm, ProbabilityIsSavedWithinZeroAndHundred)
{
    // Typed probabilities are clamped: 150 becomes 100, -5 becomes 0, and an empty box saves 0.
    const std::pair<const char*, double> cases[] = {{"150", 100}, {"-5", 0}, {"", 0}, {"55", 55}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        BetFormWorld s;
        BetFormDriver d(s.t);
        fillSingle(d, QStringLiteral("2"), QStringLiteral("10"));
        d.box("ProbComboBox")->setEditText(QString::fromLatin1(typed));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
        // A new single in an empty journal takes id 2.
        EXPECT_DOUBLE_EQ(ReadBet(s.db(), 2).value(0).prob, stored);
    }
}

TEST(AddBetForm, OwnCompletionNarrowsTheListAndMovesOn)
{
    BetFormWorld s;
    makeTeam(s.db(), s.w.sport, QStringLiteral("Marseille"));
    makeTeam(s.db(), s.w.sport, QStringLiteral("Barcelona"));
    BetFormDriver d(s.t);
    // CheckBox1 turns on the dialog's own completion.
    d.get<QCheckBox>("CheckBox1")->setChecked(true);
    d.setName("SportComboBox", QStringLiteral("Football"));
    QComboBox* team1 = d.team1Box();
    // The list holds the world's two teams plus the two made above.
    EXPECT_EQ(team1->count(), 4);
    team1->setFocus();
    d.type(team1, QStringLiteral("rs"));
    EXPECT_EQ(team1->count(), 4); // fewer than three letters: nothing happens
    // rsE matches inside both Arsenal and Marseille, ignoring case, and the typed text stays as it
    // is.
    d.type(team1, QStringLiteral("E"));
    ASSERT_EQ(team1->count(), 2);
    EXPECT_EQ(team1->itemText(0), QStringLiteral("Arsenal"));
    EXPECT_EQ(team1->itemText(1), QStringLiteral("Marseille"));
    EXPECT_EQ(team1->currentText(), QStringLiteral("rsE"));
    d.type(team1, QStringLiteral("n"));
    // rsEn leaves a single match, which fills the box and moves the focus to the second team.
    ASSERT_EQ(team1->count(), 1);
    EXPECT_EQ(team1->currentText(), QStringLiteral("Arsenal"));
    EXPECT_EQ(d.focused(), d.team2Box());
    // A sport found this way fills the championships and moves to them.
    QComboBox* sport = d.sportBox();
    sport->setFocus();
    // Clearing the text first lets oot be matched on its own.
    sport->setEditText(QString());
    d.type(sport, QStringLiteral("oot"));
    EXPECT_EQ(sport->currentText(), QStringLiteral("Football"));
    EXPECT_EQ(d.champBox()->currentText(), QStringLiteral("Premier League"));
    EXPECT_EQ(d.focused(), d.champBox());
}

TEST(AddBetForm, AHalfWinIsShownAsHalfWinAgain)
{
    BetFormWorld s;
    // Outcome kind 4 with odds 1.9 must map back to list index 4.
    makeSingle(s.db(), s.w, 1.9, 10, OutcomeValue(4, 1.9), 3);
    BetFormDriver d(s.t, QStringLiteral("3"));
    EXPECT_EQ(d.outcomeBox()->currentIndex(), 4);
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("1.9"));
}

TEST(AddBetForm, TheCascadeOffersTheSportsNamesAndTheChampionshipsRounds)
{
    BetFormWorld s;
    const int hockey = makeSport(s.db(), QStringLiteral("Hockey"));
    makeChamp(s.db(), hockey, QStringLiteral("NHL"));
    makeTeam(s.db(), hockey, QStringLiteral("Rangers"));
    // This round belongs to the world's championship and is offered once that championship is
    // chosen.
    s.db().exec(QStringLiteral("insert into tours values (1, :1, 'Final', 0)"), {s.w.champ});
    BetFormDriver d(s.t);
    d.setName("SportComboBox", QStringLiteral("Hockey"));
    EXPECT_EQ(d.champBox()->currentText(), QStringLiteral("NHL")); // the only one
    // The team list follows the sport, and Hockey has only Rangers.
    EXPECT_EQ(d.team1Box()->count(), 1);
    d.setName("SportComboBox", QStringLiteral("Football"));
    d.setName("ChampComboBox", QStringLiteral("Premier League"));
    EXPECT_EQ(d.tourBox()->currentText(), QStringLiteral("Final"));
    EXPECT_EQ(d.team1Box()->count(), 2);
}

TEST(AddBetForm, ANewSportKeepsTheTypedEventWhenTheSportBoxIsLeftAgain)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    d.event(QStringLiteral("Darts"), QStringLiteral("World Cup"), QStringLiteral("Smith"),
            QStringLiteral("Price"), QStringLiteral("Winner"));
    d.setName("TourComboBox", QStringLiteral("Final"));
    QComboBox* sport = d.sportBox();
    sport->setFocus();
    d.team1Box()->setFocus(); // leaving the sport box runs its change
    EXPECT_EQ(d.champBox()->currentText(), QStringLiteral("World Cup"));
    EXPECT_EQ(d.tourBox()->currentText(), QStringLiteral("Final"));
    EXPECT_EQ(d.team2Box()->currentText(), QStringLiteral("Price"));
    EXPECT_EQ(d.baseBox()->currentText(), QStringLiteral("Winner"));
    EXPECT_EQ(d.champBox()->count(), 0); // nothing stored under a new sport
}

TEST(AddBetForm, TeamsNarrowedByTheChampionship)
{
    BetFormWorld s;
    // With TeamChamp on, Barcelona, which was made under the sport but appears in no stored bet,
    // is expected to be left out.
    s.t.ctx().settings.TeamChamp = true;
    makeTeam(s.db(), s.w.sport, QStringLiteral("Barcelona"));
    makeSingle(s.db(), s.w, 2, 10);
    BetFormDriver d(s.t);
    d.setName("SportComboBox", QStringLiteral("Football"));
    d.setName("ChampComboBox", QStringLiteral("Premier League"));
    QComboBox* team1 = d.team1Box();
    ASSERT_EQ(team1->count(), 2);
    EXPECT_EQ(team1->itemText(0), QStringLiteral("Arsenal"));
    EXPECT_EQ(team1->itemText(1), QStringLiteral("Chelsea"));
}

TEST(AddBetForm, NamesWithQuotesFindAndMakeRowsLikeAnyOther)
{
    BetFormWorld s;
    // Quotes and an equals sign in a name must be matched and stored like any other text.
    const QString odd = QStringLiteral("Club \"Z\" 1=1");
    for (int round = 0; round < 2; ++round) {
        BetFormDriver d(s.t);
        d.event(QStringLiteral("Football"), QStringLiteral("Premier League"), odd, QString(),
                QStringLiteral("1X2"));
        if (round == 1) {
            EXPECT_GE(d.team1Box()->findText(odd), 0);
        }
        d.setText("Edit2", QStringLiteral("2"));
        d.setText("Edit1", QStringLiteral("10"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
    }
    // The second round found the name, so only one team was added to the world's two.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from teams")), 3);
    const QVariant id = s.db().scalar(QStringLiteral("select id_team from teams where name_team=:1"), {odd});
    // An empty second team is stored as id 0.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets where id_team1_bet=%1 and id_team2_bet=0")
                          .arg(toInt(id))),
              2);
}

TEST(AddBetForm, StepperArrowsAndRepeatingThePreviousEvent)
{
    BetFormWorld s;
    s.t.ctx().PreviousEvent = {
        QStringLiteral("Football"), QStringLiteral("Premier League"), QString(),        QStringLiteral("1X2"),
        QStringLiteral("Chelsea"),  QStringLiteral("Arsenal"),        QDate(2024, 2, 3)};
    BetFormDriver d(s.t);
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("1"));
    // The odds stop at 1 on the way down.
    d.get<UpDownButtons>("UpDown1")->clickDown();
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("1"));
    d.get<UpDownButtons>("UpDown1")->clickUp();
    d.get<UpDownButtons>("UpDown1")->clickUp();
    // Each click up adds 0.01.
    EXPECT_EQ(d.oddsEdit()->text(), QStringLiteral("1.02"));
    d.setText("Edit4", QStringLiteral("0.15"));
    d.get<UpDownButtons>("UpDown2")->clickDown();
    // The commission stepper goes down to 0 and no lower.
    EXPECT_EQ(d.edit("Edit4")->text(), QStringLiteral("0"));
    // SpeedButton2 copies the previous event into the fields, including its date.
    d.get<QToolButton>("SpeedButton2")->click();
    EXPECT_EQ(d.team1Box()->currentText(), QStringLiteral("Chelsea"));
    EXPECT_EQ(d.champBox()->currentText(), QStringLiteral("Premier League"));
    EXPECT_EQ(d.get<QDateEdit>("DateTimePicker")->date(), QDate(2024, 2, 3));
}

TEST(AddBetForm, AReopenedExchangeBetShowsItsOddsAsTypedAndAnUnchangedSaveKeepsThem)
{
    struct Case {
        const char* typed;
        int format;
        int side;
    };
    const Case cases[] = {
        {"25.005", OddsDecimal, SideLay}, {"49.99", OddsDecimal, SideLay},    {"+950", OddsAmerican, SideLay},
        {"-125", OddsAmerican, SideBack}, {"0.005", OddsFractional, SideLay}, {"2.37", OddsDecimal, SideBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BetFormWorld s;
        s.t.ctx().settings.OddsType = c.format;
        const int exchange = makeBookmaker(s.db(), QStringLiteral("Exchange"), true, 5);
        const int account = makeAccount(s.db(), exchange, QStringLiteral("USD"), 1000, QStringLiteral("Xch"));
        // Folding turns the typed odds and a stake of 10 into the stored pair for an exchange bet.
        const OddsStake folded =
            FoldCommission(c.side, ParseOdds(QString::fromLatin1(c.typed), c.format), 10, 5);
        // The bet is stored with id 4 and the folded values.
        BetRecord b = s.w.bet(4, BetSingle, folded.odds, folded.stake);
        b.bookieId = exchange;
        b.accountId = account;
        b.side = c.side;
        b.commission = 5;
        InsertBetRecord(s.db(), b);
        {
            BetFormDriver d(s.t, QStringLiteral("4"));
            // The stored pair must unfold to exactly the text that was typed, in the chosen
            // format.
            EXPECT_EQ(d.oddsEdit()->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("10"));
            d.press("Button1");
            ASSERT_TRUE(d.closedWithOk());
        }
        const QList<BetRecord> rows = ReadBet(s.db(), 4);
        ASSERT_EQ(rows.size(), 1);
        // Exact equality is used so that an unchanged save cannot shift the stored doubles.
        EXPECT_EQ(rows.first().odds, folded.odds);
        EXPECT_EQ(rows.first().stake, folded.stake);
    }
}

TEST(AddBetForm, ATeamNameWithALineBreakIsRefusedWithTheFocusOnIt)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    fillSingle(d, QStringLiteral("1.85"), QStringLiteral("100"));
    // A tab in the name is refused before anything is written.
    d.setName("Team2ComboBox", QStringLiteral("Chel\tsea"));
    d.press("Button1");
    EXPECT_EQ(s.prompter().last().text, QStringLiteral("L870"));
    EXPECT_EQ(d.focused(), d.team2Box());
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
    // The refused name leaves no team behind.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from teams")), 2);
    d.setName("Team2ComboBox", QStringLiteral("Chelsea"));
    d.press("Button1");
    EXPECT_TRUE(d.closedWithOk());
}
