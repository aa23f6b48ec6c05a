/*
 * Books, lists, deletes and sums money transfers between the outside world, purses and accounts.
 * Booking first runs CheckTransfer on the request's own figures. planTransfer then reads both
 * parties' currencies and balances and computes the new balances in exact cents without writing.
 * BookTransfer writes only a plan without refusal, in one transaction together with the moneys
 * row. TransferOverdraft runs the same plan to report a sender going below zero, DeleteTransfer
 * reverses a stored row from the fields booking wrote, and ListTransfers and SumTransfers read
 * rows back for the history.
 */
#include "money/Transfers.h"

#include "core/MoneyLimits.h"
#include "core/MoneyMath.h"
#include "core/Numbers.h"
#include "db/Database.h"
#include "money/AccountBalance.h"
#include "money/Rates.h"

#include <cmath>

namespace
{
// A transfer's note is at most this long, as the note edits allow.
constexpr int MaxNoteLength = 250;

bool isOutside(const TransferParty& party)
{
    return party.kind == PartyKind::Outside;
}

BalanceHolder holderOf(const TransferParty& party)
{
    // Anything not a purse is treated as an account; every caller here passes only parties that
    // are not outside.
    return party.kind == PartyKind::Purse ? BalanceHolder::Purse : BalanceHolder::Account;
}

// A money figure a transfer may carry: finite, not negative, at most MaxBalance.
bool isValidTransferFigure(double value)
{
    // Transfer figures must also not be negative, on top of the balance limits.
    return IsValidBalance(value) && value >= 0;
}

// The currency id of a party's purse or account; 0 for the outside world or a missing one.
int partyCurrencyId(const Database& db, const TransferParty& party)
{
    switch (party.kind) {
    case PartyKind::Purse:
        return toInt(
            db.scalar(QStringLiteral("select id_currency_purse from purses where id_purse=:1"), {party.id}));
    case PartyKind::Account:
        return toInt(db.scalar(QStringLiteral("select id_currency_account from accounts where id_account=:1"),
                               {party.id}));
    case PartyKind::Outside:
        break;
    }
    return 0;
}

// One side's balance change: read as its cent figure, moved, range-checked. Empty when the
// purse or account is gone.
struct BalanceMove {
    TransferParty party;
    // The planned balance after the move; it is written only by writeMoves.
    double after = 0;
};

std::optional<BalanceMove> planMove(const Database& db, const TransferParty& party, double delta)
{
    // No value when the purse or account row is gone.
    const std::optional<double> before = TransferBalance(db, holderOf(party), party.id);
    if (!before) {
        return std::nullopt;
    }
    return BalanceMove{party, BalanceAfterTransfer(*before, delta)};
}

// Whether both planned balances (where there are any) stay within the balance limits.
bool balancesInRange(const std::optional<BalanceMove>& a, const std::optional<BalanceMove>& b)
{
    // A side without a move, such as the outside world, never counts as out of range.
    return (!a || IsValidBalance(a->after)) && (!b || IsValidBalance(b->after));
}

// Writes the planned balances of both sides; the caller holds the transaction.
void writeMoves(Database& db, const std::optional<BalanceMove>& a, const std::optional<BalanceMove>& b)
{
    // Source first, then target; a side without a move is skipped.
    for (const auto& move : {a, b}) {
        if (move) {
            WriteTransferBalance(db, holderOf(move->party), move->party.id, move->after);
        }
    }
}

PartyKind kindOf(int code)
{
    // Stored kind codes: 2 is a purse, 3 an account, and anything else, including 1, the outside
    // world.
    return code == 2 ? PartyKind::Purse : code == 3 ? PartyKind::Account : PartyKind::Outside;
}
} // namespace

// Only purses and accounts are listed; the outside world gives an empty list. Each row holds id,
// name, the purse's system or the account's bookie, balance and currency symbol, sorted by that
// second name and then the name. Inner joins leave out holders without a matching currency, and
// accounts without a matching bookie.
QList<PartyRow> ListParties(const Database& db, PartyKind kind)
{
    QList<PartyRow> rows;
    QString sql;
    if (kind == PartyKind::Purse) {
        sql = QStringLiteral("select id_purse, name_purse, system_purse, money_purse, symbol_currency "
                             "from purses, currencies where id_currency=id_currency_purse "
                             "order by system_purse collate UNICODE, name_purse collate UNICODE");
    } else if (kind == PartyKind::Account) {
        sql = QStringLiteral("select id_account, name_account, name_bookie, money_account, symbol_currency "
                             "from accounts, currencies, bookies "
                             "where id_bookie=id_bookie_account and id_currency=id_currency_account "
                             "order by name_bookie collate UNICODE, name_account collate UNICODE");
    } else {
        return rows;
    }
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        rows.append({toInt(q.value(0)), q.value(1).toString(), q.value(2).toString(), toDouble(q.value(3)),
                     q.value(4).toString()});
    }
    Database::checkFinished(q);
    return rows;
}

// Empty for the outside world; planTransfer reads an empty symbol for a purse or account as an
// unknown currency.
QString PartyCurrency(const Database& db, const TransferParty& party)
{
    switch (party.kind) {
    case PartyKind::Purse:
        return db
            .scalar(QStringLiteral("select symbol_currency from purses, currencies "
                                   "where id_currency=id_currency_purse and id_purse=:1"),
                    {party.id})
            .toString();
    case PartyKind::Account:
        return db
            .scalar(QStringLiteral("select symbol_currency from accounts, currencies "
                                   "where id_currency=id_currency_account and id_account=:1"),
                    {party.id})
            .toString();
    case PartyKind::Outside:
        break;
    }
    return QString();
}

bool TransferUsesRate(const TransferParty& from, const QString& fromSymbol, const TransferParty& to,
                      const QString& toSymbol)
{
    // A rate applies only between two holders with different currency symbols; a deposit or
    // withdrawal never uses one.
    return !isOutside(from) && !isOutside(to) && fromSymbol != toSymbol;
}

// Checks only the request's own figures, without touching the database, and the first failure
// wins. A negative second figure with both parties outside reports NegativeSecond, and the same
// kind and id is refused before any range check.
TransferRefusal CheckTransfer(const TransferRequest& r)
{
    if (r.second < 0) {
        return TransferRefusal::NegativeSecond;
    }
    if (r.amount < 0) {
        return TransferRefusal::NegativeAmount;
    }
    if (isOutside(r.from) && isOutside(r.to)) {
        return TransferRefusal::BothOutside;
    }
    if (r.from.kind == r.to.kind && r.from.id == r.to.id) {
        return r.from.kind == PartyKind::Purse ? TransferRefusal::SamePurse : TransferRefusal::SameAccount;
    }
    if (!isValidTransferFigure(r.amount)) {
        return TransferRefusal::AmountOutOfRange;
    }
    if (!isValidTransferFigure(r.second)) {
        return TransferRefusal::SecondOutOfRange;
    }
    // The rate is checked even when no rate applies, so every request must carry a valid figure
    // such as 0.
    if (!std::isfinite(r.rate) || !isValidTransferFigure(r.rate)) {
        return TransferRefusal::RateOutOfRange;
    }
    if (!r.date.isValid()) {
        return TransferRefusal::InvalidDate;
    }
    return TransferRefusal::None;
}

namespace
{
// What booking a request would do, read and checked before anything is written.
struct TransferPlan {
    // Each move is empty for an outside side.
    std::optional<BalanceMove> fromMove;
    std::optional<BalanceMove> toMove;
    double amount = 0;
    double commission = 0;
    double received = 0;
    // 0 at a rate, 1 when the sender pays the commission, 2 when it is deducted from what is
    // received.
    int mode = 0;
    int fromCurrency = 0;
    int toCurrency = 0;
    bool withRate = false;
};

// plan is filled only when the result is None; after a refusal it keeps its earlier contents.
TransferRefusal planTransfer(const Database& db, const TransferRequest& request, TransferPlan& plan)
{
    if (const TransferRefusal refusal = CheckTransfer(request); refusal != TransferRefusal::None) {
        return refusal;
    }
    // Read and check first: a refusal must not doom a transaction the caller holds around this.
    QString fromSymbol = PartyCurrency(db, request.from);
    QString toSymbol = PartyCurrency(db, request.to);
    int fromCurrency = partyCurrencyId(db, request.from);
    int toCurrency = partyCurrencyId(db, request.to);
    // TransferBalance gives no value for a purse or account that no longer exists.
    for (const TransferParty& party : {request.from, request.to}) {
        if (!isOutside(party) && !TransferBalance(db, holderOf(party), party.id)) {
            return TransferRefusal::UnknownParty;
        }
    }
    // A purse or account whose currency is unknown cannot say what it sends or receives.
    if ((!isOutside(request.from) && fromSymbol.isEmpty()) ||
        (!isOutside(request.to) && toSymbol.isEmpty())) {
        return TransferRefusal::UnknownCurrency;
    }
    // Decided before an outside side borrows the other side's symbol below, so a deposit or
    // withdrawal is never at a rate.
    const bool withRate = TransferUsesRate(request.from, fromSymbol, request.to, toSymbol);
    // An outside source takes the target's currency, so a deposit is recorded in the receiving
    // holder's currency. An outside target takes the source's symbol.
    if (fromSymbol.isEmpty()) {
        fromSymbol = toSymbol;
        fromCurrency = toCurrency;
    }
    if (toSymbol.isEmpty()) {
        toSymbol = fromSymbol;
    }
    // Also refuses a source whose currency id is 0 although a symbol was found.
    if (fromSymbol.isEmpty() || fromCurrency <= 0) {
        return TransferRefusal::UnknownCurrency;
    }

    // What moves is what is stored: each figure to the cent.
    const double amount = RoundMoney(request.amount);
    const double second = RoundMoney(request.second);
    // The second figure is the received amount at a rate and the commission otherwise. Any
    // commissionMode other than 2 becomes 1.
    const double commission = withRate ? 0 : second;
    const int mode = withRate ? 0 : (request.commissionMode == 2 ? 2 : 1);
    const double received = withRate ? second : 0;
    const ExactDecimal a = ExactDecimal::fromDouble(amount);
    const ExactDecimal c = ExactDecimal::fromDouble(commission);
    // A deducted commission larger than the amount would take money from the receiver.
    if (mode == 2 && commission > amount) {
        return TransferRefusal::CommissionAboveAmount;
    }
    // ExactDecimal keeps the cent sums free of binary rounding. Take amount 100.00 and commission
    // 1.50: mode 1 takes 101.50 and gives 100.00, and mode 2 takes 100.00 and gives 98.50. At a
    // rate the source loses 100.00 and the target gains the entered received amount.
    const double taken = (mode == 1 ? a + c : a).toCents();
    const double given = withRate ? received : (mode == 2 ? a - c : a).toCents();

    std::optional<BalanceMove> fromMove;
    std::optional<BalanceMove> toMove;
    if (!isOutside(request.from)) {
        // A negative delta: the source loses what it sends.
        fromMove = planMove(db, request.from, -taken);
    }
    if (!isOutside(request.to)) {
        toMove = planMove(db, request.to, given);
    }
    // planMove gives nothing for a missing holder, which again reads as UnknownParty.
    if ((!isOutside(request.from) && !fromMove) || (!isOutside(request.to) && !toMove)) {
        return TransferRefusal::UnknownParty;
    }
    // Nothing has been written when this refuses, so a transaction the caller holds is left
    // usable.
    if (!balancesInRange(fromMove, toMove)) {
        return TransferRefusal::BalanceOutOfRange;
    }
    plan = {fromMove, toMove, amount, commission, received, mode, fromCurrency, toCurrency, withRate};
    return TransferRefusal::None;
}
} // namespace

std::optional<Overdraft> TransferOverdraft(const Database& db, const TransferRequest& request)
{
    TransferPlan plan;
    // Any refusal, or an outside source, leaves nothing to report; BookTransfer reports the
    // refusal itself.
    if (planTransfer(db, request, plan) != TransferRefusal::None || !plan.fromMove) {
        return std::nullopt;
    }
    // Only the sender loses money; a sender already below zero is asked again as it sinks further.
    if (plan.fromMove->after < 0) {
        return Overdraft{plan.fromMove->party, plan.fromMove->after};
    }
    return std::nullopt;
}

TransferRefusal BookTransfer(Database& db, const TransferRequest& request, int* newId)
{
    TransferPlan plan;
    if (const TransferRefusal refusal = planTransfer(db, request, plan); refusal != TransferRefusal::None) {
        return refusal;
    }
    const std::optional<BalanceMove>& fromMove = plan.fromMove;
    const std::optional<BalanceMove>& toMove = plan.toMove;
    const double amount = plan.amount;
    const double commission = plan.commission;
    const double received = plan.received;
    const int mode = plan.mode;
    const int fromCurrency = plan.fromCurrency;
    const int toCurrency = plan.toCurrency;
    const bool withRate = plan.withRate;
    // The balance writes, the id allocation and the insert share one transaction, committed only
    // after all three have run.
    Transaction transaction(db);
    writeMoves(db, fromMove, toMove);
    const int id = db.nextId(QStringLiteral("moneys"), QStringLiteral("id_money"));
    // The positional insert follows the column order of moneys. Outside parties store id 0, the
    // note is cut to MaxNoteLength, and the target currency and rate are 0 unless the transfer is
    // at a rate.
    db.exec(QStringLiteral("insert into moneys values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,:14)"),
            {id, request.date, amount, fromCurrency, int(request.from.kind), int(request.to.kind),
             isOutside(request.from) ? 0 : request.from.id, isOutside(request.to) ? 0 : request.to.id,
             request.note.left(MaxNoteLength), commission, mode, received, withRate ? toCurrency : 0,
             withRate ? request.rate : 0.0});
    transaction.commit();
    if (newId) {
        *newId = id;
    }
    return TransferRefusal::None;
}

// Reverses a stored transfer: the source gets back what it lost and the target gives up what it
// received. The balances and the row deletion share one transaction.
TransferRefusal DeleteTransfer(Database& db, int id)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select from_money, fromid_money, to_money, toid_money, money_money, "
                               "comm_money, target_comm_money, money_money_target, "
                               "id_currency_money_target from moneys where id_money=:1"),
                {id});
    if (!q.next()) {
        return TransferRefusal::NotFound;
    }
    const TransferParty from{kindOf(toInt(q.value(0))), toInt(q.value(1))};
    const TransferParty to{kindOf(toInt(q.value(2))), toInt(q.value(3))};
    const ExactDecimal amount = ExactDecimal::fromDouble(toDouble(q.value(4)));
    const ExactDecimal commission = ExactDecimal::fromDouble(toDouble(q.value(5)));
    const int mode = toInt(q.value(6));
    const double received = toDouble(q.value(7));
    // A transfer at a rate gave the target what it received, even 0: never the source amount.
    const bool atRate = toInt(q.value(8)) != 0 || received != 0;
    q.finish();

    // Mirrors planTransfer for amount 100.00 and commission 1.50. Mode 1 returns 101.50 to the
    // source and takes 100.00 from the target. Mode 2 returns 100.00 and takes 98.50. At a rate
    // the target gives up its received amount rounded to cents.
    const double back = (mode == 1 ? amount + commission : amount).toCents();
    const double taken = atRate ? RoundMoney(received) : (mode == 1 ? amount : amount - commission).toCents();
    std::optional<BalanceMove> fromMove;
    std::optional<BalanceMove> toMove;
    // A purse or account that is gone yields no move, so its side is left out of the reversal.
    if (!isOutside(from)) {
        fromMove = planMove(db, from, back);
    }
    if (!isOutside(to)) {
        toMove = planMove(db, to, -taken);
    }
    if (!balancesInRange(fromMove, toMove)) {
        return TransferRefusal::BalanceOutOfRange;
    }
    Transaction transaction(db);
    writeMoves(db, fromMove, toMove);
    db.exec(QStringLiteral("delete from moneys where id_money=%1").arg(id));
    transaction.commit();
    return TransferRefusal::None;
}

void SetTransferNote(Database& db, int id, const QString& note)
{
    // Only the note changes, cut to the same length as at booking; balances stay untouched.
    db.exec(QStringLiteral("update moneys set note_money=:1 where id_money=%1").arg(id),
            {note.left(MaxNoteLength)});
}

// Divides the two currencies' stored rates, rounded to four decimals: rates 30 and 1.5 give 20.
// There is no suggestion when a symbol matches no currency or more than one, or when the target's
// rate is 0.
std::optional<double> SuggestedRate(const Database& db, const QString& fromSymbol, const QString& toSymbol)
{
    auto rateOf = [&db](const QString& symbol) -> std::optional<double> {
        QSqlQuery q = db.exec(QStringLiteral("select rate_currency from currencies where symbol_currency=:1"),
                              {symbol});
        if (!q.next()) {
            return std::nullopt;
        }
        const double rate = toDouble(q.value(0));
        if (q.next()) {
            return std::nullopt;
        }
        return rate;
    };
    const std::optional<double> from = rateOf(fromSymbol);
    const std::optional<double> to = rateOf(toSymbol);
    if (!from || !to || *to == 0) {
        return std::nullopt;
    }
    return RoundToPrecision(*from / *to, -4);
}

std::optional<double> TransferRateOn(const RatesCursor& rates, const QDate& date, const QString& fromSymbol,
                                     const QString& toSymbol)
{
    // Converts one unit of the source currency on that date; a missing, infinite or non-positive
    // result gives no rate.
    const std::optional<double> rate = rates.convert(fromSymbol, date, 1.0, toSymbol);
    if (!rate || !std::isfinite(*rate) || *rate <= 0) {
        return std::nullopt;
    }
    return RoundToPrecision(*rate, TransferRatePrecision);
}

double ReceivedAmount(double amount, double rate)
{
    // Rounded to cents: 100 at rate 1.2345 gives 123.45.
    return RoundToPrecision(amount * rate, -2);
}

double RateOfTransfer(double amount, double received)
{
    // Inverse of ReceivedAmount, to four decimals: 123.45 received for 100 gives 1.2345. A zero
    // amount gives rate 0 instead of dividing by zero.
    return amount == 0 ? 0 : RoundToPrecision(received / amount, -4);
}

QList<TransferRow> ListTransfers(const Database& db, TransferFilter filter, const QString& text)
{
    QString where;
    QVariantList params;
    // Matches the text anywhere in the column, on whichever side has the given kind code; the text
    // is bound as parameter :1.
    auto byName = [&](const QString& fromColumn, const QString& toColumn, int kind) {
        where = QStringLiteral(" where ((%1 like '%' || :1 || '%' and from_money=%3) or "
                               "(%2 like '%' || :1 || '%' and to_money=%3))")
                    .arg(fromColumn, toColumn)
                    .arg(kind);
        params = {text};
    };
    switch (filter) {
    case TransferFilter::All:
        break;
    // Kind code 1 is the outside world as stored.
    case TransferFilter::Outside:
        where = QStringLiteral(" where from_money=1 or to_money=1");
        break;
    // Bookmaker and account filters look at account sides (code 3), system and purse filters at
    // purse sides (code 2).
    case TransferFilter::Bookmaker:
        byName(QStringLiteral("b1.name_bookie"), QStringLiteral("b2.name_bookie"), 3);
        break;
    case TransferFilter::System:
        byName(QStringLiteral("p1.system_purse"), QStringLiteral("p2.system_purse"), 2);
        break;
    case TransferFilter::Account:
        byName(QStringLiteral("a1.name_account"), QStringLiteral("a2.name_account"), 3);
        break;
    case TransferFilter::Purse:
        byName(QStringLiteral("p1.name_purse"), QStringLiteral("p2.name_purse"), 2);
        break;
    }
    // Each side joins both a purse and an account by its id; its kind says which one it is.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "select m.id_money, m.date_money, m.from_money, m.fromid_money, m.to_money, m.toid_money, "
            "m.money_money, c1.symbol_currency, m.comm_money, m.target_comm_money, m.note_money, "
            "m.money_money_target, c2.symbol_currency, m.rate_money, "
            "p1.name_purse, p1.system_purse, a1.name_account, b1.name_bookie, "
            "p2.name_purse, p2.system_purse, a2.name_account, b2.name_bookie "
            "from moneys as m "
            "left join currencies as c1 on m.id_currency_money=c1.id_currency "
            "left join currencies as c2 on m.id_currency_money_target=c2.id_currency "
            "left join purses as p1 on m.fromid_money=p1.id_purse "
            "left join accounts as a1 on m.fromid_money=a1.id_account "
            "left join bookies as b1 on a1.id_bookie_account=b1.id_bookie "
            "left join purses as p2 on m.toid_money=p2.id_purse "
            "left join accounts as a2 on m.toid_money=a2.id_account "
            "left join bookies as b2 on a2.id_bookie_account=b2.id_bookie%1 "
            "order by m.date_money desc, m.id_money desc")
            .arg(where),
        params);
    // Rows keep the query's order: newest date first, and within one date the higher id first.
    QList<TransferRow> rows;
    while (q.next()) {
        TransferRow r;
        r.id = toInt(q.value(0));
        r.date = q.value(1).toDate();
        r.from = {kindOf(toInt(q.value(2))), toInt(q.value(3))};
        r.to = {kindOf(toInt(q.value(4))), toInt(q.value(5))};
        r.amount = toDouble(q.value(6));
        r.fromSymbol = q.value(7).toString();
        r.commission = toDouble(q.value(8));
        r.commissionMode = toInt(q.value(9));
        r.note = q.value(10).toString();
        r.received = toDouble(q.value(11));
        // The target symbol is kept only for transfers at a rate, where it goes beside the
        // received amount.
        r.toSymbol = r.received != 0 ? q.value(12).toString() : QString();
        r.rate = toDouble(q.value(13));
        // The purse name and system are at purseColumn and +1, the account and bookie names at +2
        // and +3. That gives columns 14 to 17 for the source and 18 to 21 for the target; an
        // outside side keeps empty name and detail.
        auto names = [&q](PartyKind kind, int purseColumn, QString* name, QString* detail) {
            if (kind == PartyKind::Purse) {
                *name = q.value(purseColumn).toString();
                *detail = q.value(purseColumn + 1).toString();
            } else if (kind == PartyKind::Account) {
                *name = q.value(purseColumn + 2).toString();
                *detail = q.value(purseColumn + 3).toString();
            }
        };
        names(r.from.kind, 14, &r.fromName, &r.fromDetail);
        names(r.to.kind, 18, &r.toName, &r.toDetail);
        rows.append(r);
    }
    Database::checkFinished(q);
    return rows;
}

// Sums only deposits (from outside) and withdrawals (to outside), converted into mainCurrency on
// each transfer's date; transfers between holders are skipped. A deposit adds a sender-paid
// commission, and a withdrawal subtracts a deducted one: a withdrawal of 100 with 2 deducted adds
// 98. A row that cannot be converted is counted in unconvertible instead.
TransferTotals SumTransfers(const QList<TransferRow>& rows, const RatesCursor& rates,
                            const QString& mainCurrency)
{
    TransferTotals t;
    for (const TransferRow& r : rows) {
        double moved = 0;
        double* total = nullptr;
        if (r.from.kind == PartyKind::Outside) {
            moved = r.commissionMode == 1 ? r.amount + r.commission : r.amount;
            total = &t.deposits;
        } else if (r.to.kind == PartyKind::Outside) {
            moved = r.commissionMode == 2 ? r.amount - r.commission : r.amount;
            total = &t.withdrawals;
        } else {
            continue;
        }
        const std::optional<double> converted = rates.convert(r.fromSymbol, r.date, moved, mainCurrency);
        if (converted) {
            *total += *converted;
        } else {
            ++t.unconvertible;
        }
    }
    return t;
}
