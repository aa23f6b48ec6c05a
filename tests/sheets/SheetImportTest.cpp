// Bets brought in from sheets through a mapping: checked, planned and saved in one transaction.
#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/Settlement.h"
#include "sheets/SheetImport.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace
{

class SheetImportTest : public ::testing::Test
{
protected:
    // Members initialise top to bottom. The database must exist before db refers to it and before
    // BetWorld::make fills it, so these three lines must keep this order.
    TestDatabase t;
    Database& db = t.db();
    BetWorld w = BetWorld::make(db);
    // Every import in this file goes to these three references, which are looked up by name rather
    // than by id. The exchange test swaps the first two.
    SheetTarget target{DraftRef::byName(QStringLiteral("Bookie")),
                       DraftRef::byName(QStringLiteral("Main account")),
                       DraftRef::byName(QStringLiteral("Main"))};

    // A mapping of the named fields to columns of the same names.
    static SheetMapping mapping(const QMap<SheetField, QString>& columns)
    {
        SheetMapping m;
        m.name = QStringLiteral("test");
        m.columns = columns;
        m.championship = QStringLiteral("Premier League");
        // The default result words turn won, L, pending, void, W and the Russian result texts
        // below into results. An unknown word such as maybe is refused instead.
        m.results = DefaultResultWords();
        return m;
    }

    QList<SheetBet> bets(const QByteArray& csv, const SheetMapping& m)
    {
        // Lets ReadCsvSheet find the encoding and delimiter itself, then turns each mapped row
        // into a SheetBet.
        const SheetReadResult read = ReadCsvSheet(csv);
        // This is EXPECT rather than ASSERT because gtest's fatal assertions only compile in
        // functions returning void, and this one returns the bets.
        EXPECT_TRUE(read.ok());
        return ReadSheetBets(db, read.table, m, target, QDate(2025, 1, 1));
    }

    // Takes the single value the query returns as an int, such as a row count.
    int count(const char* sql) { return toInt(db.scalar(QString::fromLatin1(sql))); }

    // Everything an import may change.
    std::vector<double> state()
    {
        // Holds the row counts of every table an import writes, plus the account balance, in one
        // vector, so a single EXPECT_EQ shows whether anything changed. The balance is compared
        // exactly, since an untouched account must give back the very same double.
        return {double(count("select count(*) from bets")),
                double(count("select count(*) from combo")),
                double(count("select count(*) from teams")),
                double(count("select count(*) from sports")),
                double(count("select count(*) from champs")),
                double(count("select count(*) from bases")),
                accountBalance(db, w.account)};
    }
};

// Maps eight fields, each to a column of the same name. Championship is not among them.
const QMap<SheetField, QString> Plain = {
    {SheetField::Date, QStringLiteral("Date")},     {SheetField::Sport, QStringLiteral("Sport")},
    {SheetField::Event, QStringLiteral("Event")},   {SheetField::Market, QStringLiteral("Market")},
    {SheetField::Odds, QStringLiteral("Odds")},     {SheetField::Stake, QStringLiteral("Stake")},
    {SheetField::Result, QStringLiteral("Result")}, {SheetField::Profit, QStringLiteral("Profit")}};

// Three rows whose last column, Ignored, is mapped to nothing. The results are won, L and pending,
// and the Profit cells agree with stake × (odds − 1): 100 × 0.85 = 85, and −40 for the loss.
const char* const ThreeBets = "Date,Sport,Event,Market,Odds,Stake,Result,Profit,Ignored\n"
                              "2024-03-05,Football,Arsenal - Chelsea,1X2,1.85,100,won,85,x\n"
                              "2024-03-06,Football,Arsenal - Chelsea,1X2,2.5,40,L,-40,y\n"
                              "2024-03-07,Football,Arsenal - Chelsea,1X2,3,20,pending,,z\n";

} // namespace

TEST_F(SheetImportTest, Windows1251SheetWithDecimalCommasAndRussianResults)
{
    // A semicolon sheet with decimal commas in odds and stake and day-first dates, one of them
    // with a time. The teams sit in two columns instead of one event text.
    const QString text = QStringLiteral("Дата;Спорт;Турнир;Хозяева;Гости;Ставка;Кэф;Сумма;Итог\n"
                                        "05.03.2024 19:00;Футбол;РПЛ;Спартак;Зенит;П1;1,85;100,50;выигрыш\n"
                                        "06.03.2024;Футбол;РПЛ;ЦСКА;Локомотив;ТБ 2,5;2,10;50;проигрыш\n"
                                        "07.03.2024;Футбол;РПЛ;Динамо;Ростов;П2;3,00;20;возврат\n");
    // Encoded to bytes here so that ReadCsvSheet has to recognise the code page by itself, since
    // bets() passes it no encoding.
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    const SheetMapping m = mapping({{SheetField::Date, QStringLiteral("Дата")},
                                    {SheetField::Sport, QStringLiteral("Спорт")},
                                    {SheetField::Championship, QStringLiteral("Турнир")},
                                    {SheetField::Team1, QStringLiteral("Хозяева")},
                                    {SheetField::Team2, QStringLiteral("Гости")},
                                    {SheetField::Market, QStringLiteral("Ставка")},
                                    {SheetField::Odds, QStringLiteral("Кэф")},
                                    {SheetField::Stake, QStringLiteral("Сумма")},
                                    {SheetField::Result, QStringLiteral("Итог")}});
    // r.booked counts the bets booked as settled, which is all three here. The pending row of
    // ThreeBets is not booked, as the history test shows.
    const SheetImportResult r = ImportSheetBets(db, bets(bytes, m), {});
    ASSERT_EQ(r.status, SheetImportStatus::Saved);
    EXPECT_EQ(r.saved, 3);
    EXPECT_EQ(r.booked, 3);
    // The column mapped to Team2 ends up in id_team2_bet of the bet with odds 1.85.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select name_team from teams t join bets b on b.id_team2_bet = t.id_team "
                                 "where b.odds_bet = 1.85"))
            .toString(),
        QStringLiteral("Зенит"));
    // The market text is stored as written, and the comma in it is not taken as a decimal mark.
    EXPECT_EQ(db.scalar(QStringLiteral("select name_base from bases where name_base like 'ТБ%'")).toString(),
              QStringLiteral("ТБ 2,5"));
    // 1000 − 170.50 staked + 100.50 × 1.85 won + 20 returned.
    EXPECT_NEAR(accountBalance(db, w.account), 1000 - 170.5 + 185.925 + 20, 0.006);
    // The new sport and its names were planned, none of them near a stored one.
    EXPECT_EQ(r.plan.newNames.first().kind, SheetNewName::Sport);
    EXPECT_EQ(r.plan.newNames.first().name, QStringLiteral("Футбол"));
}

TEST_F(SheetImportTest, AccumulatorInOneCellAndOneSpreadOverRows)
{
    // Builds two accumulators. One is written in a single Legs cell as event @ odds pairs split at
    // semicolons. The other is spread over three rows that share the BetId B7.
    SheetMapping m = mapping({{SheetField::Date, QStringLiteral("Date")},
                              {SheetField::Sport, QStringLiteral("Sport")},
                              {SheetField::Market, QStringLiteral("Market")},
                              {SheetField::Legs, QStringLiteral("Legs")},
                              {SheetField::Event, QStringLiteral("Event")},
                              {SheetField::Odds, QStringLiteral("Odds")},
                              {SheetField::Stake, QStringLiteral("Stake")},
                              {SheetField::Result, QStringLiteral("Result")},
                              {SheetField::Profit, QStringLiteral("Profit")},
                              {SheetField::BetId, QStringLiteral("Id")}});
    // The first row's Profit of 27.8 equals 10 × 1.8 × 2.1 − 10, so it passes the profit check.
    // Among the B7 rows only the first carries a stake.
    const QByteArray csv = "Id,Date,Sport,Market,Legs,Event,Odds,Stake,Result,Profit\n"
                           ",2024-03-05,Football,1X2,\"Arsenal – Chelsea @ 1.8; Liverpool – Everton (Over "
                           "2.5) @ 2.1\",,,10,won,27.8\n"
                           "B7,2024-03-06,Football,1X2,,Arsenal vs Chelsea,1.5,20,won,\n"
                           "B7,2024-03-06,Football,1X2,,Liverpool vs Everton,2,,void,\n"
                           "B7,2024-03-06,Football,BTTS,,Leeds vs Hull,1.9,,W,\n";
    const SheetImportResult r = ImportSheetBets(db, bets(csv, m), {});
    // Streams the first bet's refusal code, so a failing run shows why that row was turned away.
    ASSERT_EQ(r.status, SheetImportStatus::Saved) << int(r.plan.bets.first().bet.refusal);
    // Four data rows give two planned bets because the three B7 rows merge into one.
    ASSERT_EQ(r.plan.bets.size(), 2);
    EXPECT_EQ(r.plan.bets[0].bet.draft.type, BetExpress);
    EXPECT_EQ(r.plan.bets[0].bet.draft.legs.size(), 2);
    // A bracketed text after the event becomes that leg's base name in place of the mapped market.
    EXPECT_EQ(r.plan.bets[0].bet.draft.legs[1].event.base.name, QStringLiteral("Over 2.5"));
    EXPECT_EQ(r.plan.bets[1].bet.draft.legs.size(), 3);
    EXPECT_EQ(r.plan.bets[1].bet.line, 3);
    // 10 × 1.8 × 2.1 and 20 × 1.5 × 1 × 1.9 paid after 30 staked.
    EXPECT_NEAR(accountBalance(db, w.account), 1000 - 30 + 37.8 + 57, 0.006);
    // Two bets in all, however many rows each took in the sheet.
    EXPECT_EQ(count("select count(distinct id_bet) from bets"), 2);
}

TEST_F(SheetImportTest, ExchangeStatementWithCommissionBacksAndLays)
{
    // Creates an exchange bookmaker with a stored commission of 5, and an account opened at 500,
    // the figure the final balance check starts from.
    const int exchange = makeBookmaker(db, QStringLiteral("Exchange"), true, 5);
    const int account =
        makeAccount(db, exchange, QStringLiteral("USD"), 500, QStringLiteral("Exchange account"));
    target.bookie = DraftRef::byName(QStringLiteral("Exchange"));
    target.account = DraftRef::byName(QStringLiteral("Exchange account"));
    // The second built-in mapping, whose columns match the statement header below. Only the
    // championship is added to it.
    SheetMapping m = BuiltInSheetMappings().at(1);
    m.championship = QStringLiteral("Premier League");
    // Gross profit, and the commission taken from the winners (2 % here, not the stored 5 %).
    const QByteArray csv =
        "Settled date,Sport,Event,Market,Selection,Bet type,Odds,Stake,Profit/Loss,Commission\n"
        "05/03/2024 21:50,Football,Arsenal v Chelsea,Match Odds,Arsenal,Back,3.0,10,20,0.40\n"
        "06/03/2024 21:50,Football,Arsenal v Chelsea,Match Odds,The Draw,Lay,4.0,10,10,0.20\n"
        "07/03/2024 21:50,Football,Arsenal v Chelsea,Match Odds,Chelsea,Lay,2.0,10,-10,0\n";
    const SheetImportResult r = ImportSheetBets(db, bets(csv, m), {});
    ASSERT_EQ(r.status, SheetImportStatus::Saved);
    EXPECT_EQ(r.plan.bets[1].bet.draft.money.side, SideLay);
    // The commission is taken from the row rather than the bookmaker: 0.40 of a gross 20 is 2 %.
    EXPECT_NEAR(*r.plan.bets[0].bet.draft.money.commission, 2, 1e-9);
    // Market and Selection join into one base name.
    EXPECT_EQ(r.plan.bets[0].bet.draft.legs[0].event.base.name, QStringLiteral("Match Odds: Arsenal"));
    // Net: +19.60, +9.80, −10.
    EXPECT_NEAR(accountBalance(db, account), 500 + 19.6 + 9.8 - 10, 0.006);
}

TEST_F(SheetImportTest, RefusedRowsAreNamedAndRefuseTheImportUnlessSkipped)
{
    const QByteArray csv = "Date,Sport,Event,Market,Odds,Stake,Result,Profit\n"
                           "2024-03-05,Football,Arsenal - Chelsea,1X2,1.85,100,won,85\n"
                           "2024-13-01,Football,Arsenal - Chelsea,1X2,1.85,100,won,85\n"
                           "2024-03-06,Football,Arsenal - Chelsea,1X2,1.85,100,won,80\n"
                           "2024-03-07,Football,Arsenal - Chelsea,1X2,2000000,10,lost,-10\n"
                           "2024-03-08,Football,Arsenal - Chelsea,1X2,1.5,0.001,lost,\n"
                           "2024-03-09,Football,Arsenal - Chelsea,1X2,1.5,10,maybe,\n";
    const QList<SheetBet> read = bets(csv, mapping(Plain));
    // Plans without importing, so each row's state and refusal can be checked on their own.
    const SheetPlan plan = PlanSheetImport(db, read);
    // Lists each refused line with its row-level reason and, under Checks, the draft check that
    // failed. The draft refusal is None where the reason is the row's own.
    const struct {
        int line;
        SheetRowRefusal refusal;
        DraftRefusal draft;
    } refused[] = {
        {3, SheetRowRefusal::DateUnreadable, DraftRefusal::None},
        {4, SheetRowRefusal::ProfitMismatch, DraftRefusal::None},
        {5, SheetRowRefusal::Checks, DraftRefusal::OddsOutOfRange},
        {6, SheetRowRefusal::Checks, DraftRefusal::StakeOutOfRange},
        {7, SheetRowRefusal::ResultUnknown, DraftRefusal::None},
    };
    ASSERT_EQ(plan.count(SheetBetState::Refused), 5);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        // The plan holds one entry per data row in file order, so file line n sits at index n − 2.
        const SheetPlanBet& p = plan.bets.at(c.line - 2);
        EXPECT_EQ(p.bet.line, c.line);
        EXPECT_EQ(p.state, SheetBetState::Refused);
        EXPECT_EQ(p.bet.refusal, c.refusal);
        EXPECT_EQ(p.bet.draftRefusal, c.draft);
    }
    // For the profit mismatch, detail holds the profit the odds and stake give, 85.00, to set
    // beside the sheet's 80.
    EXPECT_EQ(plan.bets.at(2).bet.detail, QStringLiteral("85.00"));

    const std::vector<double> before = state();
    // A single refused row refuses the whole import, and state() shows that no table and no
    // balance changed.
    EXPECT_EQ(ImportSheetBets(db, read, {}).status, SheetImportStatus::Refused);
    EXPECT_EQ(state(), before);
    SheetImportOptions skip;
    skip.skipRefused = true;
    const SheetImportResult r = ImportSheetBets(db, read, skip);
    EXPECT_EQ(r.status, SheetImportStatus::Saved);
    EXPECT_EQ(r.saved, 1);
    EXPECT_EQ(count("select count(*) from bets"), 1);
}

TEST_F(SheetImportTest, StoredRowsAreSkippedAndNewNamesOfferTheClosestStored)
{
    const SheetMapping m = mapping(Plain);
    ASSERT_EQ(ImportSheetBets(db, bets(ThreeBets, m), {}).saved, 3);
    // The same three rows again, plus one whose team is a near-miss of a stored name. It also
    // carries a ninth value for the Ignored column.
    const QByteArray again =
        QByteArray(ThreeBets) + "2024-03-08,Football,Arsenel - Chelsea,1X2,2,10,lost,-10,w\n";
    const SheetImportResult r = ImportSheetBets(db, bets(again, m), {});
    ASSERT_EQ(r.status, SheetImportStatus::Saved);
    // The three rows already stored are recognised and not saved twice, so only the new row is
    // saved.
    EXPECT_EQ(r.plan.count(SheetBetState::Duplicate), 3);
    EXPECT_EQ(r.saved, 1);
    EXPECT_EQ(count("select count(*) from bets"), 4);
    // Chelsea is already stored, so the misspelt team is the one new name. The stored name nearest
    // to it comes first in closest.
    ASSERT_EQ(r.plan.newNames.size(), 1);
    EXPECT_EQ(r.plan.newNames.first().kind, SheetNewName::Team);
    EXPECT_EQ(r.plan.newNames.first().closest.value(0), QStringLiteral("Arsenal"));
}

TEST_F(SheetImportTest, CancelledImportLeavesEveryTableAsItWas)
{
    // Hockey is not a stored sport, so the import would create it, and state() then also checks
    // the sports table.
    const QByteArray csv = QByteArray(ThreeBets).replace("Football", "Hockey");
    const std::vector<double> before = state();
    QList<int> calls;
    SheetImportOptions options;
    // The callback receives the bets done and the total, and returns whether to go on. It returns
    // true after the first bet and false after the second, so the import stops there.
    options.progress = [&calls](int done, int total) {
        EXPECT_EQ(total, 3);
        calls << done;
        return done < 2;
    };
    EXPECT_EQ(ImportSheetBets(db, bets(csv, mapping(Plain)), options).status, SheetImportStatus::Cancelled);
    // Called once per bet until it answers stop: 1 and 2, never 3.
    EXPECT_EQ(calls, QList<int>({1, 2}));
    // Nothing written before the stop remains, including the new sport, the teams, the bets and
    // the balance change.
    EXPECT_EQ(state(), before);
}

TEST_F(SheetImportTest, HistoryOnlyKeepsEveryBalanceButBooksTheBets)
{
    // A bet settled before the import is booked as any save would book it, and stays booked.
    makeSingle(db, w, 2, 10, OutcomeValue(1, 2));
    // Settling it first puts its payout into before, so the import alone is measured.
    SettleBets(db);
    const double before = accountBalance(db, w.account);
    SheetImportOptions options;
    // With keepBalances the bets are booked as settled but the account is left as it was.
    options.keepBalances = true;
    const SheetImportResult r = ImportSheetBets(db, bets(ThreeBets, mapping(Plain)), options);
    ASSERT_EQ(r.status, SheetImportStatus::Saved);
    // Two bets are booked, the won and the lost row, while the pending one stays open.
    EXPECT_EQ(r.booked, 2);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), before);
    // Three settled bets: the one made above and the two imported.
    EXPECT_EQ(count("select count(*) from bets where calc_bet = 1"), 3);
}
