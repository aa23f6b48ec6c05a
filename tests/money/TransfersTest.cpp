/*
 * Tests booking, deleting, listing and totalling money transfers between purses, bookmaker
 * accounts and the outside world. The fixture creates one bookmaker with a USD and a EUR account,
 * two USD purses and a 2024 rate block. reset() clears moneys and restores the balances so
 * table-driven cases start alike. Requests come from request(), which fixes the date and a quoted
 * note. In commission mode 1 the sender pays the commission on top, and in mode 2 it is deducted
 * from what the receiver gets. The tests check balances, stored rows and totals, and that refusals
 * and failed transactions change nothing.
 */
#include "money/Transfers.h"

#include "core/MoneyLimits.h"
#include "money/AccountStore.h"
#include "money/PurseStore.h"
#include "money/Rates.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace
{

// Two USD purses, a USD and a EUR account, the outside world; rates of 2024 in a cursor.
class TransfersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
        purse = makePurse(db(), QStringLiteral("USD"), 500, QStringLiteral("Card"));
        purse2 = makePurse(db(), QStringLiteral("USD"), 0, QStringLiteral("Skrill wallet"));
        account = makeAccount(db(), bookie, QStringLiteral("USD"), 1000, QStringLiteral("Dollars"));
        euroAccount = makeAccount(db(), bookie, QStringLiteral("EUR"), 1000, QStringLiteral("Euros"));
        // These rates, USD 100 and EUR 110, are the ones SumTransfers uses to total in USD.
        makeRateBlock(db(), QDate(2024, 1, 1), {{1, 100.0}, {2, 110.0}});
        rates.reload(db());
    }
    Database& db() { return t.db(); }
    double purseBalance(int id)
    {
        return toDouble(
            db().scalar(QStringLiteral("select money_purse from purses where id_purse=%1").arg(id)));
    }
    double balanceOf(const TransferParty& p)
    {
        return p.kind == PartyKind::Purse ? purseBalance(p.id) : accountBalance(db(), p.id);
    }
    // Back to the balances of SetUp with no transfers.
    void reset()
    {
        db().exec(QStringLiteral("delete from moneys"));
        PurseStore(db()).setBalance(purse, 500);
        PurseStore(db()).setBalance(purse2, 0);
        AccountStore(db()).setBalance(account, 1000);
        AccountStore(db()).setBalance(euroAccount, 1000);
    }
    int transfers() { return toInt(db().scalar(QStringLiteral("select count(*) from moneys"))); }
    // second is the commission, or the received amount when a rate applies. mode and rate default
    // to 1 and no rate.
    TransferRequest request(TransferParty from, TransferParty to, double amount, double second = 0,
                            int mode = 1, double rate = 0)
    {
        TransferRequest r;
        r.date = QDate(2024, 3, 1);
        r.from = from;
        r.to = to;
        r.amount = amount;
        r.second = second;
        r.commissionMode = mode;
        r.rate = rate;
        // Quotes in the note check that the text is stored and read back unaltered.
        r.note = QStringLiteral("it's \"mine\"");
        return r;
    }
    TransferParty P() const { return {PartyKind::Purse, purse}; }
    TransferParty P2() const { return {PartyKind::Purse, purse2}; }
    TransferParty A() const { return {PartyKind::Account, account}; }
    TransferParty E() const { return {PartyKind::Account, euroAccount}; }
    static TransferParty Out() { return {PartyKind::Outside, 0}; }

    TestContext t;
    RatesCursor rates;
    int bookie = 0, purse = 0, purse2 = 0, account = 0, euroAccount = 0;
};

// One booking case: both parties by letter, the request, both balances afterwards, the USD deposit
// and withdrawal totals, and what the stored row must hold.
struct BookingCase {
    const char* label;
    char from,
        to; // O outside, P purse (500 USD), Q purse (0 USD), A account (1000 USD), E account (1000 EUR)
    double amount, second;
    int mode;
    double rate;
    double fromAfter, toAfter; // balances after (ignored for the outside world)
    double deposits, withdrawals;
    // A rate transfer stores mode 0 and commission 0 whatever mode was asked, keeping second as
    // the received amount.
    int storedMode;
    double storedCommission, storedReceived;
};

TEST_F(TransfersTest, BooksBothSidesAndTheRowByTheBalanceRule)
{
    // Withdrawing 100 with 5 commission leaves 895 in mode 1 and 900 in mode 2, while the outside
    // receives 100 or 95. An amount of 10.005 is taken as 10.01 on both sides, giving 489.99 and
    // 1010.01.
    const BookingCase cases[] = {
        {"deposit, sender pays 2", 'O', 'Q', 100, 2, 1, 0, 0, 100, 102, 0, 1, 2, 0},
        {"deposit, 2 deducted", 'O', 'Q', 100, 2, 2, 0, 0, 98, 100, 0, 2, 2, 0},
        {"withdrawal, 5 deducted", 'A', 'O', 100, 5, 2, 0, 900, 0, 0, 95, 2, 5, 0},
        {"withdrawal, sender pays 5", 'A', 'O', 100, 5, 1, 0, 895, 0, 0, 100, 1, 5, 0},
        {"purse to account", 'P', 'A', 50, 1, 1, 0, 449, 1050, 0, 0, 1, 1, 0},
        {"account to purse, deducted", 'A', 'P', 50, 1, 2, 0, 950, 549, 0, 0, 2, 1, 0},
        {"purse to purse", 'P', 'Q', 0.1, 0, 1, 0, 499.9, 0.1, 0, 0, 1, 0, 0},
        {"account to account at a rate", 'E', 'A', 100, 120, 1, 1.2, 900, 1120, 0, 0, 0, 0, 120},
        {"amount of 0", 'P', 'A', 0, 0, 1, 0, 500, 1000, 0, 0, 1, 0, 0},
        {"amount beyond cents", 'P', 'A', 10.005, 0, 1, 0, 489.99, 1010.01, 0, 0, 1, 0, 0},
    };
    for (const BookingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from SetUp's balances with no transfer rows.
        reset();
        auto party = [this](char code) {
            switch (code) {
            case 'P':
                return P();
            case 'Q':
                return P2();
            case 'A':
                return A();
            case 'E':
                return E();
            default:
                return Out();
            }
        };
        const TransferParty from = party(c.from);
        const TransferParty to = party(c.to);
        int id = 0;
        ASSERT_EQ(BookTransfer(db(), request(from, to, c.amount, c.second, c.mode, c.rate), &id),
                  TransferRefusal::None);
        // The outside world has no balance to check.
        if (from.kind != PartyKind::Outside) {
            EXPECT_DOUBLE_EQ(balanceOf(from), c.fromAfter);
        }
        if (to.kind != PartyKind::Outside) {
            EXPECT_DOUBLE_EQ(balanceOf(to), c.toAfter);
        }
        const QList<TransferRow> rows = ListTransfers(db(), TransferFilter::All, QString());
        ASSERT_EQ(rows.size(), 1);
        const TransferRow& r = rows.first();
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.commissionMode, c.storedMode);
        EXPECT_DOUBLE_EQ(r.commission, c.storedCommission);
        EXPECT_DOUBLE_EQ(r.received, c.storedReceived);
        EXPECT_EQ(r.note, QStringLiteral("it's \"mine\""));
        EXPECT_EQ(r.date, QDate(2024, 3, 1));
        // A deposit counts what left the outside world, commission included in mode 1, and a
        // withdrawal counts what reached it, commission removed in mode 2.
        const TransferTotals totals = SumTransfers(rows, rates, QStringLiteral("USD"));
        EXPECT_DOUBLE_EQ(totals.deposits, c.deposits);
        EXPECT_DOUBLE_EQ(totals.withdrawals, c.withdrawals);
    }
}

TEST_F(TransfersTest, ARateTransferStoresTheTargetCurrencyAndDeletingItGivesBothSidesBack)
{
    // SuggestedRate reads the currencies table, not the cursor: 110 / 100 gives 1.1.
    db().exec(QStringLiteral("update currencies set rate_currency=110 where symbol_currency='EUR'"));
    db().exec(QStringLiteral("update currencies set rate_currency=100 where symbol_currency='USD'"));
    ASSERT_EQ(SuggestedRate(db(), QStringLiteral("EUR"), QStringLiteral("USD")), 1.1);
    // ReceivedAmount multiplies by the rate, and RateOfTransfer divides received by sent: 120 /
    // 100 = 1.2.
    EXPECT_DOUBLE_EQ(ReceivedAmount(100, 1.1), 110);
    EXPECT_DOUBLE_EQ(RateOfTransfer(100, 120), 1.2);
    // A EUR account paying a USD purse needs a rate because the currencies differ.
    ASSERT_TRUE(TransferUsesRate(E(), QStringLiteral("EUR"), P(), QStringLiteral("USD")));

    int id = 0;
    // The account loses the 100 euros sent, and the purse gains the 120 dollars given as second.
    ASSERT_EQ(BookTransfer(db(), request(E(), P(), 100, 120, 1, 1.2), &id), TransferRefusal::None);
    EXPECT_DOUBLE_EQ(accountBalance(db(), euroAccount), 900);
    EXPECT_DOUBLE_EQ(purseBalance(purse), 620);
    const TransferRow row = ListTransfers(db(), TransferFilter::All, QString()).first();
    EXPECT_EQ(row.fromSymbol, QStringLiteral("EUR"));
    EXPECT_EQ(row.toSymbol, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(row.rate, 1.2);
    // Each side's name and detail are joined in: the account gets its bookmaker's name, and the
    // purse its own detail.
    EXPECT_EQ(row.fromName, QStringLiteral("Euros"));
    EXPECT_EQ(row.fromDetail, QStringLiteral("Alpha"));
    EXPECT_EQ(row.toName, QStringLiteral("Card"));
    EXPECT_EQ(row.toDetail, QStringLiteral("WebMoney"));

    // Deleting restores both balances and removes the row, so a second delete of the same id finds
    // nothing.
    ASSERT_EQ(DeleteTransfer(db(), id), TransferRefusal::None);
    EXPECT_DOUBLE_EQ(accountBalance(db(), euroAccount), 1000);
    EXPECT_DOUBLE_EQ(purseBalance(purse), 500);
    EXPECT_EQ(transfers(), 0);
    EXPECT_EQ(DeleteTransfer(db(), id), TransferRefusal::NotFound);
}

TEST_F(TransfersTest, DeletingARateTransferThatReceivedNothingTakesNothingFromTheTarget)
{
    // A rate transfer may receive 0 (a fee that ate it all): booked, the target got 0.
    for (const double received : {0.0, 0.01}) {
        SCOPED_TRACE(received);
        reset();
        AccountStore(db()).setBalance(euroAccount, 1210);
        PurseStore(db()).setBalance(purse, 37.5);
        int id = 0;
        // Sending 5 euros at rate 0.0001, the purse gains exactly the second amount, and deleting
        // takes back exactly that.
        ASSERT_EQ(BookTransfer(db(), request(E(), P(), 5, received, 1, 0.0001), &id), TransferRefusal::None);
        EXPECT_EQ(accountBalance(db(), euroAccount), 1205);
        EXPECT_EQ(purseBalance(purse), 37.5 + received);
        ASSERT_EQ(DeleteTransfer(db(), id), TransferRefusal::None);
        EXPECT_EQ(accountBalance(db(), euroAccount), 1210);
        EXPECT_EQ(purseBalance(purse), 37.5);
    }
}

TEST_F(TransfersTest, DeletingReversesEitherCommissionMode)
{
    // No reset between modes: every booking is deleted again, so the balances are back at the
    // start before the next mode.
    for (int mode : {1, 2}) {
        int first = 0;
        int second = 0;
        ASSERT_EQ(BookTransfer(db(), request(P(), A(), 40, 3, mode), &first), TransferRefusal::None);
        ASSERT_EQ(BookTransfer(db(), request(Out(), P2(), 25, 1, mode), &second), TransferRefusal::None);
        ASSERT_EQ(DeleteTransfer(db(), first), TransferRefusal::None);
        ASSERT_EQ(DeleteTransfer(db(), second), TransferRefusal::None);
        EXPECT_DOUBLE_EQ(purseBalance(purse), 500) << mode;
        EXPECT_DOUBLE_EQ(purseBalance(purse2), 0) << mode;
        EXPECT_DOUBLE_EQ(accountBalance(db(), account), 1000) << mode;
    }
}

TEST_F(TransfersTest, ABalanceIsReadAsTheCentsTheGridShows)
{
    // 12.3456 is taken as 12.35, so paying 10 leaves 2.35 and receiving 10 gives 22.35.
    PurseStore(db()).setBalance(purse, 12.3456);
    ASSERT_EQ(BookTransfer(db(), request(P(), A(), 10)), TransferRefusal::None);
    EXPECT_DOUBLE_EQ(purseBalance(purse), 2.35);
    PurseStore(db()).setBalance(purse2, 12.3456);
    ASSERT_EQ(BookTransfer(db(), request(A(), P2(), 10)), TransferRefusal::None);
    EXPECT_DOUBLE_EQ(purseBalance(purse2), 22.35);
}

TEST_F(TransfersTest, AHundredAlternatingTransfersReturnToTheStartingCent)
{
    PurseStore(db()).setBalance(purse, 100.07);
    const double amounts[] = {0.1, 33.33, 0.07, 19.99, 0.2, 7.77, 0.01, 12.3};
    // i / 2 uses each amount twice in a row, once out of the purse and once back, cycling through
    // the eight. Exact equality shows that cent rounding leaves no drift.
    for (int i = 0; i < 100; ++i) {
        const double amount = amounts[i / 2 % std::size(amounts)];
        const bool out = i % 2 == 0;
        ASSERT_EQ(BookTransfer(db(), request(out ? P() : A(), out ? A() : P(), amount)),
                  TransferRefusal::None);
    }
    EXPECT_EQ(purseBalance(purse), 100.07);
    EXPECT_EQ(accountBalance(db(), account), 1000.0);
    EXPECT_EQ(transfers(), 100);
}

TEST_F(TransfersTest, RefusalsWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // purse2 at MaxBalance makes any deposit to it exceed the limit.
    PurseStore(db()).setBalance(purse2, MaxBalance);
    // A purse in XXX, a symbol outside the known currencies, triggers UnknownCurrency.
    const int strayPurse = makePurse(db(), QStringLiteral("XXX"), 5, QStringLiteral("Stray"));
    // With both amount and commission negative the refusal is NegativeSecond, so the commission is
    // checked before the amount.
    const struct {
        const char* label;
        TransferRequest request;
        TransferRefusal refusal;
    } cases[] = {
        {"same purse", request(P(), P(), 10), TransferRefusal::SamePurse},
        {"same account", request(A(), A(), 10), TransferRefusal::SameAccount},
        {"both outside", request(Out(), Out(), 10), TransferRefusal::BothOutside},
        {"negative amount", request(P(), A(), -1), TransferRefusal::NegativeAmount},
        {"negative commission first", request(P(), A(), -1, -1), TransferRefusal::NegativeSecond},
        {"amount beyond the limit", request(P(), A(), MaxBalance * 10), TransferRefusal::AmountOutOfRange},
        {"amount no number", request(P(), A(), nan), TransferRefusal::AmountOutOfRange},
        {"commission beyond the limit", request(P(), A(), 1, 1e13), TransferRefusal::SecondOutOfRange},
        {"deducted commission above the amount", request(P(), A(), 10, 10.01, 2),
         TransferRefusal::CommissionAboveAmount},
        {"rate no number", request(E(), A(), 1, 1, 1, nan), TransferRefusal::RateOutOfRange},
        {"balance beyond the limit", request(Out(), P2(), 1), TransferRefusal::BalanceOutOfRange},
        {"missing purse", request(TransferParty{PartyKind::Purse, 99}, A(), 1),
         TransferRefusal::UnknownParty},
        {"purse of no known currency", request(TransferParty{PartyKind::Purse, strayPurse}, A(), 1),
         TransferRefusal::UnknownCurrency},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BookTransfer(db(), c.request), c.refusal) << c.label;
    }
    // No refusal wrote a row or touched a balance.
    EXPECT_EQ(transfers(), 0);
    EXPECT_DOUBLE_EQ(purseBalance(purse), 500);
    EXPECT_DOUBLE_EQ(purseBalance(purse2), MaxBalance);
    EXPECT_DOUBLE_EQ(accountBalance(db(), account), 1000);
}

TEST_F(TransfersTest, AFailureInsideTheTransactionLeavesEverythingAsBefore)
{
    int kept = 0;
    ASSERT_EQ(BookTransfer(db(), request(P(), A(), 10), &kept), TransferRefusal::None);
    // These triggers abort every insert and delete on moneys, so the balance changes made in the
    // same transaction must be undone.
    db().exec(QStringLiteral("create trigger failing_insert before insert on moneys "
                             "begin select raise(abort, 'injected'); end"));
    db().exec(QStringLiteral("create trigger failing_delete before delete on moneys "
                             "begin select raise(abort, 'injected'); end"));
    EXPECT_THROW(BookTransfer(db(), request(P(), A(), 25, 2, 1)), DbError);
    EXPECT_THROW(DeleteTransfer(db(), kept), DbError);
    // Balances stay at the first booking's 490 and 1010.
    EXPECT_DOUBLE_EQ(purseBalance(purse), 490);
    EXPECT_DOUBLE_EQ(accountBalance(db(), account), 1010);
    EXPECT_EQ(transfers(), 1);
}

TEST_F(TransfersTest, HistoryFiltersMatchPartOfANameOnEitherSide)
{
    const int beta = makeBookmaker(db(), QStringLiteral("Beta"));
    const int betaAccount = makeAccount(db(), beta, QStringLiteral("USD"), 0, QStringLiteral("Beta main"));
    // Books a 5 deposit to the card, 6 from the card to Alpha's account, and 0 from Beta's account
    // to the Skrill purse.
    BookTransfer(db(), request(Out(), P(), 5));
    BookTransfer(db(), request(P(), A(), 6));
    BookTransfer(db(), request(TransferParty{PartyKind::Account, betaAccount}, P2(), 0));
    auto amounts = [this](TransferFilter f, const QString& text) {
        QList<double> list;
        for (const TransferRow& r : ListTransfers(db(), f, text)) {
            list << r.amount;
        }
        return list;
    };
    // Rows come back with the last booked first.
    EXPECT_EQ(amounts(TransferFilter::All, QString()), (QList<double>{0, 6, 5}));
    EXPECT_EQ(amounts(TransferFilter::Outside, QString()), (QList<double>{5}));
    // Matching is case-insensitive and matches part of a name on either side.
    EXPECT_EQ(amounts(TransferFilter::Bookmaker, QStringLiteral("alp")), (QList<double>{6}));
    EXPECT_EQ(amounts(TransferFilter::Account, QStringLiteral("beta")), (QList<double>{0}));
    EXPECT_EQ(amounts(TransferFilter::System, QStringLiteral("webm")), (QList<double>{0, 6, 5}));
    EXPECT_EQ(amounts(TransferFilter::Purse, QStringLiteral("skrill")), (QList<double>{0}));
    // Quote-laden search text matches nothing, so it is compared as plain text.
    EXPECT_EQ(amounts(TransferFilter::Purse, QStringLiteral("' or 1=1 --")), QList<double>{});
}

} // namespace
