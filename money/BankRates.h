#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

class Database;
class RatesCursor;

// The Bank of Russia's published rates: its daily list of all currencies for one date
// (`ValCurs` of `Valute` elements) and its dynamic series of one currency over a date range
// (`ValCurs` of `Record` elements), read into roubles per unit by currency index, and written
// as dated rate blocks.

// Roubles per unit by currency index 1..18 (slot 0 unused); 0 where the day has no rate.
using DayRates = std::array<double, 19>;
// Rates by day, in date order.
using BankRates = std::map<QDate, DayRates>;

// Why published rates were refused; nothing is written after any refusal.
enum class BankRatesRefusal {
    None,
    Malformed,       // not well-formed XML, cut off, or a field that is no number or date
    UnknownEncoding, // an encoding this program cannot decode
    NotRates,        // well-formed, but no list of rates in either published form
    InvalidRate,     // a rate or nominal of 0, below 0 or beyond the range a rate may have
    FutureDate,      // a date after the last day rates can be published for
    EarlyDate,       // a date before the first day the bank published rates for
    TooLarge,        // a file or reply beyond MaxRatesDownloadBytes
};

struct BankRatesParse {
    BankRatesRefusal refusal = BankRatesRefusal::None;
    // Where the refusal arose (the reader's message, the offending text); empty otherwise.
    QString detail;
    BankRates rates;
};

// The bank's code of each currency in its dynamic series, in the order they are requested:
// one code per indexed currency except the rouble, and the Belarusian rouble twice (before and
// after its 2016 redenomination).
struct BankSeriesCode {
    const char* code;
    int index;
    // Published units per stored unit: 10,000 for the redenominated Belarusian rouble, whose
    // rate is stored as that of the old one.
    double unitsPerStored;
    // The series holds rates on these days only (an invalid date leaves that end open).
    QDate firstDay;
    QDate lastDay;
};
const std::array<BankSeriesCode, 18>& BankSeriesCodes();

// The day the Belarusian rouble was redenominated: 10,000 old to one new.
QDate BelarusRedenominationDay();
// The last day a published rate may be dated: the bank fixes the next day's rates the day
// before, so a rate list may carry tomorrow's date, never a later one.
QDate LastPublishedDay(const QDate& today);

// The first day a rate may be dated: the bank's lists start in 1992.
QDate FirstPublishedDay();
// Whether a rate, from any source, may be dated on `day`: from FirstPublishedDay to
// LastPublishedDay(today).
bool IsRateDay(const QDate& day, const QDate& today);

// Reads a published rate list in either form. `today` bounds its dates. Currencies outside the
// indexed ones are checked but not kept.
BankRatesParse ParseBankRates(const QByteArray& xml, const QDate& today);

// Folds `more` into `into`; a day's rate in `more` wins over the same day's in `into`.
void MergeBankRates(BankRates& into, const BankRates& more);

// The one rule for new dated rates from every source (the bank's lists, the rate files): writes
// one complete rate block per day of `rates`, inside the caller's transaction. Each block holds
// all 18 indexed currencies, the rouble at 1; a currency the day has no rate for keeps the rate
// of that day's stored block when one exists, else the rate of the latest earlier block (stored
// or written here), else the first later stored one. A day's stored block is replaced. Returns
// the number of blocks written; raises DbError.
int WriteRateBlocks(Database& db, const BankRates& rates);

// WriteRateBlocks in one transaction, reloading the cursor (WriteRates). Raises DbError
// (nothing is then changed).
int StoreBankRates(Database& db, RatesCursor& cursor, const BankRates& rates);

// The date of the newest stored rate block; invalid when there is none.
QDate NewestRatesDay(Database& db);

// The result of importing a saved file.
struct BankRatesImport {
    BankRatesRefusal refusal = BankRatesRefusal::None;
    QString detail;
    bool unreadable = false; // a file could not be opened or read
    int days = 0;            // rate blocks written
};

// Reads saved daily or dynamic rate files and stores their rates together in one transaction
// (StoreBankRates; where files give the same day's rate, the later file wins). A file that
// cannot be read, is larger than MaxRatesDownloadBytes (TooLarge) or is refused changes nothing;
// a file with no rate of an indexed currency is refused as NotRates. `failedPath` names the file
// that failed.
BankRatesImport ImportRatesFiles(Database& db, RatesCursor& cursor, const QStringList& paths,
                                 const QDate& today, QString* failedPath = nullptr);
