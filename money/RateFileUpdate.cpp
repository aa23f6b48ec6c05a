#include "money/RateFileUpdate.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "money/Rates.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace
{
// The service may not send us on an endless walk: a reply naming more files than this is
// taken as not understood.
constexpr int MaxFilesPerUpdate = 10000;

// A refusal raised inside the rate file's transaction, so that WriteRates rolls it back.
class RateLineRefused : public DbError
{
public:
    RateLineRefused(int line, const QString& message) : DbError(message), m_line(line) {}
    int line() const { return m_line; }

private:
    int m_line;
};

struct Fetched {
    bool ok = false;
    QByteArray body;
    QString error;
};

Fetched fetch(QNetworkAccessManager& client, const QUrl& url, int timeoutMs)
{
    Fetched result;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = client.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("timed out");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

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

    QString text = line.trimmed();
    RateStatement statement;
    if (text.isEmpty()) {
        return statement;
    }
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
    if (!statement.date.isValid() || statement.source > 32767 || statement.index < 1 ||
        statement.index > 18 || !ok || !IsValidBalance(statement.rate) || statement.rate <= 0) {
        return std::nullopt;
    }
    return statement;
}

int ApplyRateFile(Database& db, RatesCursor& rates, const QStringList& lines,
                  const std::function<void(int, int)>& lineApplied, QString* error)
{
    try {
        WriteRates(db, rates, [&](Database& d) {
            const int count = int(lines.size());
            for (int u = 0; u < count; ++u) {
                const std::optional<RateStatement> s = ParseRateStatement(lines[u]);
                if (!s) {
                    throw RateLineRefused(u + 1, lines[u].left(200));
                }
                if (s->kind == RateStatement::Rate) {
                    // One rate per day and currency: a file that repeats a day replaces it.
                    d.exec(QStringLiteral("delete from kurs where DATE_RATES=:1 and ID_CURRENCY=:2"),
                           {s->date, s->index});
                    d.exec(
                        QStringLiteral("insert into kurs (ID_SOURCE, DATE_RATES, ID_CURRENCY, RATE_CURRENCY) "
                                       "values (:1, :2, :3, :4)"),
                        {s->source, s->date, s->index, s->rate});
                } else if (s->kind == RateStatement::Counter) {
                    d.exec(QStringLiteral("update version set cur=:1"), {s->counter});
                }
                if (lineApplied) {
                    lineApplied(u, count);
                }
            }
        });
    } catch (const RateLineRefused& e) {
        if (error) {
            *error = e.message();
        }
        return e.line();
    } catch (const DbError& e) {
        if (error) {
            *error = e.message();
        }
        return std::max(1, int(lines.size()));
    }
    return 0;
}

RateUpdateResult UpdateRateFiles(Database& db, RatesCursor& rates, QNetworkAccessManager& client,
                                 const QString& server, const QString& version,
                                 const RateUpdateProgress& progress, int timeoutMs)
{
    RateUpdateResult result;
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    QUrl serviceUrl(base + QStringLiteral("/cgi-bin/update.cgi"));
    serviceUrl.setQuery(QStringLiteral("&v=") + QString::fromLatin1(QUrl::toPercentEncoding(version)));
    const Fetched answer = fetch(client, serviceUrl, timeoutMs);
    if (!answer.ok) {
        result.outcome = RateUpdateOutcome::NetworkFailure;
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
    const int n = numbered ? newest - cur : 0;
    if (!numbered || n > MaxFilesPerUpdate) {
        result.outcome = RateUpdateOutcome::BadReply;
        return result;
    }
    if (n <= 0) {
        return result;
    }
    const QUrl filesBase(reply.value(1).trimmed());
    if (!filesBase.isValid() ||
        (filesBase.scheme() != QLatin1String("http") && filesBase.scheme() != QLatin1String("https"))) {
        result.outcome = RateUpdateOutcome::BadReply;
        return result;
    }
    for (int j = 0; j < n; ++j) {
        const QString name = RateFileName(cur + j + 1);
        result.file = name;
        if (progress.downloading) {
            progress.downloading(j, n);
        }
        const Fetched file = fetch(client, QUrl(filesBase.toString() + name), timeoutMs);
        if (!file.ok) {
            result.outcome = RateUpdateOutcome::NetworkFailure;
            result.detail = file.error;
            return result;
        }
        const QStringList lines = replyLines(file.body);
        if (progress.applying) {
            progress.applying(int(lines.size()));
        }
        QString error;
        const int refused = ApplyRateFile(db, rates, lines, progress.lineApplied, &error);
        if (refused > 0) {
            result.outcome = RateUpdateOutcome::FileRefused;
            result.line = refused;
            result.detail = error;
            return result;
        }
        ++result.filesApplied;
    }
    result.outcome = RateUpdateOutcome::Applied;
    result.file.clear();
    return result;
}
