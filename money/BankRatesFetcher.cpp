/*
 * Fetches the central bank's dynamic rate series and stores them. FetchBankRates picks the range,
 * from the day after the newest stored block up to today, and calls fetch. fetch builds one
 * address per series that overlaps the range with seriesUrl, downloads it through BoundedGet,
 * reads it with ParseBankRates and merges it into one BankRates by day. The first failed,
 * cancelled or refused request ends the whole fetch. FetchBankRates stores nothing unless every
 * series came back Done.
 */
#include "money/BankRatesFetcher.h"

#include "core/Settings.h"
#include "money/ProxySettings.h"
#include "money/Rates.h"

#include <QNetworkRequest>
#include <QUrlQuery>
#include <vector>

// The base address is copied once and the proxy settings are applied to the one client that every
// request of this fetcher uses.
BankRatesFetcher::BankRatesFetcher(const Settings& settings) : m_baseAddress(settings.BankRatesAddress)
{
    ApplyProxySettings(settings, m_client);
}

BankRatesFetcher::~BankRatesFetcher() = default;

QUrl BankRatesFetcher::seriesUrl(const QString& baseAddress, const QString& code, const QDate& from,
                                 const QDate& to)
{
    // Trimming and adding a missing slash make a base given with or without its trailing slash
    // lead to the same address.
    QString base = baseAddress.trimmed();
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    QUrl url(base + QStringLiteral("XML_dynamic.asp"));
    QUrlQuery query;
    // Both ends are written as a two-digit day, a two-digit month and a four-digit year, separated
    // by slashes.
    query.addQueryItem(QStringLiteral("date_req1"), from.toString(QStringLiteral("dd/MM/yyyy")));
    query.addQueryItem(QStringLiteral("date_req2"), to.toString(QStringLiteral("dd/MM/yyyy")));
    query.addQueryItem(QStringLiteral("VAL_NM_RQ"), code);
    url.setQuery(query);
    return url;
}

BankRatesFetcher::Result BankRatesFetcher::fetch(const QDate& from, const QDate& to, const QDate& today,
                                                 const BankFetchProgress& progress)
{
    // A cancel of an earlier fetch does not stop this one.
    m_get = BoundedGet();
    Result result;
    // Only the series that hold rates inside the range (the Belarusian rouble has two).
    std::vector<const BankSeriesCode*> series;
    for (const BankSeriesCode& c : BankSeriesCodes()) {
        // A series is skipped only when the range ends before its first day or starts after its
        // last day. An invalid end never excludes anything, so the Belarusian rouble's two series
        // are requested only where the range reaches their days.
        if ((c.firstDay.isValid() && to < c.firstDay) || (c.lastDay.isValid() && from > c.lastDay)) {
            continue;
        }
        series.push_back(&c);
    }
    const int total = static_cast<int>(series.size());
    for (int i = 0; i < total; ++i) {
        if (progress) {
            // Called with the count of requests finished so far, starting at 0, before each
            // request.
            progress(i, total);
        }
        QNetworkRequest request(
            seriesUrl(m_baseAddress, QLatin1String(series[static_cast<size_t>(i)]->code), from, to));
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvex"));
        // Blocks in a local event loop until the reply ends, so cancel() from the caller's window
        // can abort it in the middle.
        const GetResult got = m_get.run(m_client, request, m_limits);
        switch (got.status) {
        case GetResult::Status::Done:
            break;
        case GetResult::Status::Cancelled:
            // Every status other than Done returns at once. Rates merged from earlier series stay
            // in the result, but FetchBankRates stores them only on Done.
            result.status = Status::Cancelled;
            return result;
        case GetResult::Status::TimedOut:
            result.status = Status::TimedOut;
            return result;
        case GetResult::Status::TooLarge:
            result.status = Status::Refused;
            // A reply that is too large is reported as a refusal, not as a network failure, so the
            // caller shows the same size message as for a file that is too large.
            result.refusal = BankRatesRefusal::TooLarge;
            return result;
        case GetResult::Status::Failed:
            result.status = Status::NetworkFailure;
            result.detail = got.error;
            return result;
        }
        const QByteArray& body = got.body;
        const BankRatesParse parsed = ParseBankRates(body, today);
        if (parsed.refusal != BankRatesRefusal::None) {
            result.status = Status::Refused;
            // A reply that is no XML, or XML of something else, is no rate list of the bank.
            const bool unreadable = parsed.refusal == BankRatesRefusal::Malformed ||
                                    parsed.refusal == BankRatesRefusal::UnknownEncoding;
            // Rejections of the content itself (InvalidRate, FutureDate, EarlyDate, NotRates) are
            // passed through unchanged.
            result.refusal = unreadable ? BankRatesRefusal::NotRates : parsed.refusal;
            result.detail = parsed.detail;
            return result;
        }
        MergeBankRates(result.rates, parsed.rates);
    }
    if (progress) {
        // The final call moves the counter to its maximum. With no overlapping series it is
        // progress(0, 0).
        progress(total, total);
    }
    return result;
}

BankRatesUpdate FetchBankRates(Database& db, RatesCursor& cursor, BankRatesFetcher& fetcher,
                               const QDate& today, const BankFetchProgress& progress)
{
    BankRatesUpdate update;
    const QDate newest = NewestRatesDay(db);
    // Only days after the newest stored block are requested; gaps before it are not filled again.
    const QDate from = newest.isValid() ? newest.addDays(1) : FirstRatesDate();
    // When the newest stored block is today or later, no request is made and the update reports
    // UpToDate.
    if (from > today) {
        return update;
    }
    BankRatesFetcher::Result fetched = fetcher.fetch(from, today, today, progress);
    // Copied before the switch, so every failure status carries the refusal and its detail.
    update.detail = fetched.detail;
    update.refusal = fetched.refusal;
    switch (fetched.status) {
    case BankRatesFetcher::Status::Cancelled:
        update.status = BankRatesUpdate::Status::Cancelled;
        return update;
    case BankRatesFetcher::Status::NetworkFailure:
        update.status = BankRatesUpdate::Status::NetworkFailure;
        return update;
    case BankRatesFetcher::Status::TimedOut:
        update.status = BankRatesUpdate::Status::TimedOut;
        return update;
    case BankRatesFetcher::Status::Refused:
        update.status = BankRatesUpdate::Status::Refused;
        return update;
    case BankRatesFetcher::Status::Done:
        break;
    }
    // DbError from storing propagates to the caller. If the series held no day in the range, 0
    // blocks are written and the update reports UpToDate, not Done.
    update.days = StoreBankRates(db, cursor, fetched.rates);
    update.status = update.days > 0 ? BankRatesUpdate::Status::Done : BankRatesUpdate::Status::UpToDate;
    return update;
}
