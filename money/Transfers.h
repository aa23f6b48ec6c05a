#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;
class RatesCursor;

// Who is on one side of a transfer; the codes are the ones `moneys` stores.
enum class PartyKind { Outside = 1, Purse = 2, Account = 3 };

struct TransferParty {
    PartyKind kind = PartyKind::Outside;
    int id = 0; // purse or account id; 0 for the outside world
};

// A transfer as the transfer page holds it when its button is pressed.
struct TransferRequest {
    QDate date;
    TransferParty from;
    TransferParty to;
    double amount = 0;      // taken from the source, in the source currency
    double second = 0;      // the commission; with a rate, the amount received in the target currency
    double rate = 0;        // with a rate: target units per source unit, as shown
    int commissionMode = 1; // 1: the sender pays on top of the amount; 2: deducted from what is received
    QString note;
};

// Why a transfer (or its deletion) was not booked; nothing was written then.
enum class TransferRefusal {
    None,
    NegativeSecond,    // commission or received amount below 0
    NegativeAmount,    // amount below 0
    BothOutside,       // the outside world on both sides
    SamePurse,         // one purse on both sides
    SameAccount,       // one account on both sides
    UnknownCurrency,   // neither side has a currency
    UnknownParty,      // a purse or account that no longer exists
    AmountOutOfRange,  // amount above MaxBalance or not finite
    SecondOutOfRange,  // commission or received amount above MaxBalance or not finite
    RateOutOfRange,    // a rate that is not finite or beyond MaxBalance
    BalanceOutOfRange, // a balance the transfer would leave outside IsValidBalance
    InvalidDate,
    CommissionAboveAmount, // a commission deducted from what is received that exceeds the amount
    NotFound,              // deleting a transfer that is not there
};

// One purse or account as a party grid of the transfer page lists it.
struct PartyRow {
    int id = 0;
    QString name;
    QString detail; // the purse's payment system or the account's bookmaker
    double balance = 0;
    QString symbol;
};

// The purses ordered by payment system and name, or the accounts ordered by bookmaker and name;
// none for the outside world.
QList<PartyRow> ListParties(const Database& db, PartyKind kind);

// The currency symbol of a party's purse or account; "" for the outside world or a missing one.
QString PartyCurrency(const Database& db, const TransferParty& party);

// True when a transfer between the two sides books a received amount at a rate: their currency
// symbols differ and neither side is the outside world.
bool TransferUsesRate(const TransferParty& from, const QString& fromSymbol, const TransferParty& to,
                      const QString& toSymbol);

// The checks that need no database, in the order the transfer page reports them.
TransferRefusal CheckTransfer(const TransferRequest& request);

// The side a transfer would take below zero and the balance it would leave there.
struct Overdraft {
    TransferParty party;
    double after = 0;
};
// Whether booking the request would leave its sending purse or account below zero (the receiver
// only gains); empty when it would not, or when the request would be refused anyway.
std::optional<Overdraft> TransferOverdraft(const Database& db, const TransferRequest& request);

// Books a transfer: both balances by the balance rule (each read as its cent figure) and the
// `moneys` row, in one transaction that rolls back whole on any failure (the DbError is then
// passed on). Amounts are booked and stored rounded to cents. `newId` gets the row's id.
TransferRefusal BookTransfer(Database& db, const TransferRequest& request, int* newId = nullptr);

// Deletes a transfer and gives both sides their money back, in one transaction (a DbError is
// passed on after the rollback). A side whose purse or account no longer exists is left alone.
TransferRefusal DeleteTransfer(Database& db, int id);

// Replaces a transfer's note.
void SetTransferNote(Database& db, int id, const QString& note);

// The rate suggested between two currencies: source roubles per unit ÷ target roubles per unit,
// rounded to 4 decimals (a half to the even). Empty unless each symbol names exactly one currency.
std::optional<double> SuggestedRate(const Database& db, const QString& fromSymbol, const QString& toSymbol);
// The decimals of a proposed rate: enough for a rouble against the dollar.
constexpr int TransferRatePrecision = -6;
// The rate proposed for a transfer on `date`: target units per source unit as the dated rates
// convert one unit on that day, rounded to TransferRatePrecision. Empty when the rates hold no
// block for that day or do not know either currency.
std::optional<double> TransferRateOn(const RatesCursor& rates, const QDate& date, const QString& fromSymbol,
                                     const QString& toSymbol);
// amount × rate rounded to 2 decimals, a half to the even.
double ReceivedAmount(double amount, double rate);
// received ÷ amount (amount not 0) rounded to 4 decimals, a half to the even.
double RateOfTransfer(double amount, double received);

// Which transfers the history lists.
enum class TransferFilter { All, Outside, Bookmaker, System, Account, Purse };

// One transfer as the history shows it.
struct TransferRow {
    int id = 0;
    QDate date;
    TransferParty from;
    TransferParty to;
    QString fromName, fromDetail; // purse name and system, or account name and bookmaker; "" outside
    QString toName, toDetail;
    double amount = 0;
    QString fromSymbol;
    double commission = 0;
    int commissionMode = 0;
    QString note;
    double received = 0; // 0 unless booked at a rate
    QString toSymbol;    // the target currency of a transfer at a rate
    double rate = 0;
};

// The transfers the filter keeps, newest first. For the name filters `text` is matched as a
// part of the bookmaker, payment system, account or purse name on either side (bound).
QList<TransferRow> ListTransfers(const Database& db, TransferFilter filter, const QString& text);

// Deposits from and withdrawals to the outside world in the main currency, each converted from
// the source currency on the transfer's day.
struct TransferTotals {
    double deposits = 0;    // amounts in, plus commissions the sender paid on top
    double withdrawals = 0; // amounts out, less commissions deducted from them
    int unconvertible = 0;  // rows no rate converts, left out
};
TransferTotals SumTransfers(const QList<TransferRow>& rows, const RatesCursor& rates,
                            const QString& mainCurrency);
