#pragma once

#include "money/BankRates.h"
#include "money/BoundedGet.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <functional>

class Database;
class RatesCursor;
struct Settings;

// Called before each request and once at the end: requests done, requests in all.
using BankFetchProgress = std::function<void(int done, int total)>;

// Fetches the central bank's dynamic series of every indexed currency over a range of days,
// one request per series, through the configured proxy. Requests run on the calling thread in
// a local event loop, so windows keep repainting and a cancel button can call cancel().
class BankRatesFetcher
{
public:
    enum class Status { Done, Cancelled, NetworkFailure, TimedOut, Refused };
    struct Result {
        Status status = Status::Done;
        BankRatesRefusal refusal = BankRatesRefusal::None; // with Refused (TooLarge: a reply too large)
        QString detail;                                    // the network error or refusal detail
        BankRates rates;
    };

    explicit BankRatesFetcher(const Settings& settings);
    ~BankRatesFetcher();
    BankRatesFetcher(const BankRatesFetcher&) = delete;
    BankRatesFetcher& operator=(const BankRatesFetcher&) = delete;

    // The series from `from` to `to` (both included) of every currency, merged by day.
    // `today` bounds the dates a reply may carry.
    Result fetch(const QDate& from, const QDate& to, const QDate& today,
                 const BankFetchProgress& progress = {});
    // Stops the running fetch: the request under way is aborted and fetch returns Cancelled.
    void cancel() { m_get.cancel(); }
    // Milliseconds a request may stall before it times out.
    void setTimeout(int milliseconds) { m_limits.silenceMs = milliseconds; }
    // Milliseconds one request may take in all before it times out, however steadily its bytes
    // come (two minutes unless set).
    void setDeadline(int milliseconds) { m_limits.deadlineMs = milliseconds; }

    // The address of one series: the base address, "XML_dynamic.asp" and its query.
    static QUrl seriesUrl(const QString& baseAddress, const QString& code, const QDate& from,
                          const QDate& to);

private:
    QString m_baseAddress;
    QNetworkAccessManager m_client;
    BoundedGet m_get;
    GetLimits m_limits;
};

// What an update from the bank came to.
struct BankRatesUpdate {
    enum class Status { UpToDate, Done, Cancelled, NetworkFailure, TimedOut, Refused };
    Status status = Status::UpToDate;
    BankRatesRefusal refusal = BankRatesRefusal::None;
    QString detail;
    int days = 0; // rate blocks written
};

// Fetches every currency's rates from the day after the newest stored block (1 January 2008 on
// an empty table) to `today` and stores them in one transaction (StoreBankRates). A cancelled,
// failed, timed-out or refused fetch changes nothing. Raises DbError when storing fails.
BankRatesUpdate FetchBankRates(Database& db, RatesCursor& cursor, BankRatesFetcher& fetcher,
                               const QDate& today, const BankFetchProgress& progress = {});
