#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The largest reply or file of rates taken in: decades of daily rates of every currency fit
// in a fraction of it, and a reply beyond it is refused before it can fill the memory.
constexpr qint64 MaxRatesDownloadBytes = 8 * 1024 * 1024;

// How long and how much one GET may take.
struct GetLimits {
    // No byte for this long: the request timed out.
    int silenceMs = 30000;
    // The whole reply not in by then: the request timed out, however steadily bytes trickle.
    int deadlineMs = 120000;
    // A reply announced or grown beyond this is refused.
    qint64 maxBytes = MaxRatesDownloadBytes;
};

struct GetResult {
    enum class Status { Done, Failed, TimedOut, TooLarge, Cancelled };
    Status status = Status::Done;
    QByteArray body; // with Done
    QString error;   // with Failed: the network's message
};

// One GET within GetLimits, run on the calling thread in a local event loop, so windows keep
// repainting and a cancel button can call cancel() meanwhile. Redirects may only go to an
// address as safe as the one asked (https stays https).
class BoundedGet
{
public:
    GetResult run(QNetworkAccessManager& client, QNetworkRequest request, const GetLimits& limits);
    // Aborts the request under way; this and every later run() end as Cancelled.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

private:
    QNetworkReply* m_reply = nullptr;
    bool m_cancelled = false;
};
