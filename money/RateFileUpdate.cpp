/*
 * Downloads numbered rate files from an update service and writes their rates into the database.
 * UpdateRateFiles asks the service for a status reply and works out how many files lie beyond the
 * stored counter. It then fetches each of them with one BoundedGet and hands the file's lines to
 * ApplyRateFile. ApplyRateFile parses every line inside one WriteRates transaction and collects
 * the rates per day and index. Any refused line becomes a thrown RateLineRefused, so the whole
 * file rolls back. The stored counter picks the next file number, and only a file's own counter
 * line moves it.
 */
#include "money/RateFileUpdate.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "money/BankRates.h"
#include "money/Rates.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>

namespace
{
// The service may not send us on an endless walk: a reply naming more files than this is
// taken as not understood.
constexpr int MaxFilesPerUpdate = 10000;

// A refusal raised inside the rate file's transaction, so that WriteRates rolls it back.
class RateLineRefused : public DbError
{
public:
    // Carries the refusal kind and the 1-based line out of the transaction; the line's text
    // becomes the DbError message, which is read back as the result's detail.
    RateLineRefused(RateFileRefusal refusal, int line, const QString& text)
        : DbError(text), m_refusal(refusal), m_line(line)
    {
    }
    RateFileRefusal refusal() const { return m_refusal; }
    int line() const { return m_line; }

private:
    RateFileRefusal m_refusal;
    int m_line;
};

// Splits the UTF-8 text on CRLF, CR or LF. CRLF is replaced first so that it counts as one line
// end, not two: "OK\r\nx\r\n" gives "OK" and "x".
QStringList replyLines(const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text's last line end does not start a line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Drops the first and last character (the quotes or the hash signs) before parsing. "#3/7/2021#"
// is read month first as March 7, and "'2021-03-07'" as an ISO date.
QDate parseRateDate(const QString& text)
{
    if (text.startsWith(QLatin1Char('#'))) {
        return QDate::fromString(text.mid(1, text.size() - 2), QStringLiteral("M/d/yyyy"));
    }
    return QDate::fromString(text.mid(1, text.size() - 2), Qt::ISODate);
}
} // namespace

QString DefaultUpdateServer()
{
    return QStringLiteral("http://update.quorvex.net");
}

QString RateFileName(int number)
{
    return QStringLiteral("%1.qxc").arg(number, 4, 10, QLatin1Char('0'));
}

std::optional<RateStatement> ParseRateStatement(const QString& line)
{
    static const QRegularExpression rateForm(
        QStringLiteral(
            "^insert\\s+into\\s+kurs\\s+values\\s*\\(\\s*(\\d{1,5})\\s*,\\s*('\\d{4}-\\d{2}-\\d{2}'|#\\d{1,2}"
            "/"
            "\\d{1,2}/\\d{4}#)\\s*,\\s*(\\d{1,2})\\s*,\\s*([0-9]+(?:\\.[0-9]+)?(?:[eE][-+]?[0-9]{1,3})?)"
            "\\s*\\)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression counterForm(
        QStringLiteral("^update\\s+version\\s+set\\s+cur\\s*=\\s*(\\d{1,9})\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);

    // A line of only blanks gives a Blank statement; ApplyRateFile passes over it apart from
    // reporting progress.
    QString text = line.trimmed();
    RateStatement statement;
    if (text.isEmpty()) {
        return statement;
    }
    // The short form is expanded before matching, but only as lower-case "ik (", because replace()
    // is case-sensitive here.
    text.replace(QStringLiteral("ik ("), QStringLiteral("insert into kurs values ("));
    if (const QRegularExpressionMatch m = counterForm.match(text); m.hasMatch()) {
        statement.kind = RateStatement::Counter;
        statement.counter = m.captured(1).toInt();
        return statement;
    }
    const QRegularExpressionMatch m = rateForm.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    statement.kind = RateStatement::Rate;
    statement.source = m.captured(1).toInt();
    statement.date = parseRateDate(m.captured(2));
    statement.index = m.captured(3).toInt();
    bool ok = false;
    statement.rate = m.captured(4).toDouble(&ok);
    // The pattern bounds digit counts, not values: five digits allow a source of 99999 and two
    // allow an index of 0 or 99. A date such as February 30 also gets through the pattern, so all
    // three are checked here.
    if (!statement.date.isValid() || statement.source > 32767 || statement.index < 1 ||
        statement.index > 18 || !ok || !IsValidRate(statement.rate)) {
        return std::nullopt;
    }
    return statement;
}

RateFileResult ApplyRateFile(Database& db, RatesCursor& rates, const QStringList& lines, int fileNumber,
                             const QDate& today, const std::function<void(int, int)>& lineApplied)
{
    RateFileResult result;
    try {
        WriteRates(db, rates, [&](Database& d) {
            // Read inside the transaction, so each counter line is compared with the value from
            // before this file. With counter 5 and file 7, cur=6 or cur=7 is accepted and cur=5 or
            // cur=8 is refused; if there are several counter lines, the last one wins.
            const int startCounter = d.scalar(QStringLiteral("select cur from version")).toInt();
            BankRates days;
            int counter = 0;
            int counterLine = 0;
            const int count = int(lines.size());
            for (int u = 0; u < count; ++u) {
                const std::optional<RateStatement> s = ParseRateStatement(lines[u]);
                const QString text = lines[u].left(200);
                if (!s) {
                    throw RateLineRefused(RateFileRefusal::NotAccepted, u + 1, text);
                }
                if (s->kind == RateStatement::Rate) {
                    if (!IsRateDay(s->date, today)) {
                        throw RateLineRefused(RateFileRefusal::DateOutOfRange, u + 1, text);
                    }
                    // One rate per day and currency: a file that repeats one replaces it.
                    days[s->date][static_cast<size_t>(s->index)] = s->rate;
                } else if (s->kind == RateStatement::Counter) {
                    if (s->counter <= startCounter || s->counter > fileNumber) {
                        throw RateLineRefused(RateFileRefusal::CounterOutOfStep, u + 1, text);
                    }
                    counter = s->counter;
                    counterLine = u + 1;
                }
                // Progress is reported after every accepted line, blank ones included, as a
                // 0-based index and the line count.
                if (lineApplied) {
                    lineApplied(u, count);
                }
            }
            // The refusal points at the last counter line seen.
            if (counterLine > 0 && days.empty()) {
                throw RateLineRefused(RateFileRefusal::CounterWithoutRates, counterLine,
                                      lines[counterLine - 1].left(200));
            }
            WriteRateBlocks(d, days);
            if (counterLine > 0) {
                d.exec(QStringLiteral("update version set cur=:1"), {counter});
            }
        });
    } catch (const RateLineRefused& e) {
        result.refusal = e.refusal();
        result.line = e.line();
        result.detail = e.message();
    } catch (const DbError& e) {
        result.refusal = RateFileRefusal::Database;
        result.line = std::max(1, int(lines.size()));
        result.detail = e.message();
    }
    return result;
}

namespace
{
// The outcome of a request that did not bring a reply, or none at all when it did.
std::optional<RateUpdateOutcome> failedGet(const GetResult& got)
{
    // Failed and Cancelled both end as NetworkFailure; the caller passes on the request's error
    // text either way.
    switch (got.status) {
    case GetResult::Status::Done:
        return std::nullopt;
    case GetResult::Status::TimedOut:
        return RateUpdateOutcome::TimedOut;
    case GetResult::Status::TooLarge:
        return RateUpdateOutcome::TooLarge;
    case GetResult::Status::Failed:
    case GetResult::Status::Cancelled:
        break;
    }
    return RateUpdateOutcome::NetworkFailure;
}
} // namespace

RateUpdateResult UpdateRateFiles(Database& db, RatesCursor& rates, QNetworkAccessManager& client,
                                 const QString& server, const QString& version,
                                 const RateUpdateProgress& progress, const GetLimits& limits)
{
    BoundedGet get;
    RateUpdateResult result;
    // Trailing slashes are trimmed so the service path joins with exactly one slash, whether or
    // not the setting ends in "/".
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    QUrl serviceUrl(base + QStringLiteral("/cgi-bin/update.cgi"));
    // The version is percent-encoded, so a blank or an ampersand in it cannot split the query.
    serviceUrl.setQuery(QStringLiteral("&v=") + QString::fromLatin1(QUrl::toPercentEncoding(version)));
    const GetResult answer = get.run(client, QNetworkRequest(serviceUrl), limits);
    if (const std::optional<RateUpdateOutcome> failed = failedGet(answer)) {
        result.outcome = *failed;
        result.detail = answer.error;
        return result;
    }
    const QStringList reply = replyLines(answer.body);
    if (reply.isEmpty() || reply[0].trimmed() != QLatin1String("OK")) {
        result.outcome = RateUpdateOutcome::BadReply;
        return result;
    }
    bool numbered = false;
    const int newest = reply.value(2).trimmed().toInt(&numbered);
    const int cur = db.scalar(QStringLiteral("select cur from version")).toInt();
    // In 64 bits: a hostile number of either sign cannot overflow the difference.
    const qint64 ahead = numbered ? qint64(newest) - cur : 0;
    // With counter 40 and newest 43, ahead is 3 and files 41, 42 and 43 are fetched. A missing
    // number, or more than MaxFilesPerUpdate files ahead, makes the reply BadReply.
    if (!numbered || ahead > MaxFilesPerUpdate) {
        result.outcome = RateUpdateOutcome::BadReply;
        return result;
    }
    // A newest number at or below the counter returns NothingNew before the base address is
    // checked.
    if (ahead <= 0) {
        return result;
    }
    const int n = int(ahead);
    const QUrl filesBase(reply.value(1).trimmed());
    if (!filesBase.isValid() ||
        (filesBase.scheme() != QLatin1String("http") && filesBase.scheme() != QLatin1String("https"))) {
        result.outcome = RateUpdateOutcome::BadReply;
        return result;
    }
    for (int j = 0; j < n; ++j) {
        // File numbers come from the counter read once before the loop. The name is kept in the
        // result so a failure can report it, and it is cleared on success.
        const QString name = RateFileName(cur + j + 1);
        result.file = name;
        if (progress.downloading) {
            progress.downloading(j, n);
        }
        // The name is appended to the base as text with no separator added, so the base must end
        // with one.
        const GetResult file = get.run(client, QNetworkRequest(QUrl(filesBase.toString() + name)), limits);
        if (const std::optional<RateUpdateOutcome> failed = failedGet(file)) {
            result.outcome = *failed;
            result.detail = file.error;
            return result;
        }
        const QStringList lines = replyLines(file.body);
        if (progress.applying) {
            progress.applying(int(lines.size()));
        }
        // Today's date is taken afresh for each file. A refused file stops the loop, and the files
        // applied before it stay written.
        const RateFileResult applied =
            ApplyRateFile(db, rates, lines, cur + j + 1, QDate::currentDate(), progress.lineApplied);
        if (applied.refusal != RateFileRefusal::None) {
            result.outcome = RateUpdateOutcome::FileRefused;
            result.refusal = applied.refusal;
            result.line = applied.line;
            result.detail = applied.detail;
            return result;
        }
        ++result.filesApplied;
    }
    result.outcome = RateUpdateOutcome::Applied;
    result.file.clear();
    return result;
}
