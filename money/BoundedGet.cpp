#include "money/BoundedGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>

GetResult BoundedGet::run(QNetworkAccessManager& client, QNetworkRequest request, const GetLimits& limits)
{
    GetResult result;
    if (m_cancelled) {
        result.status = GetResult::Status::Cancelled;
        return result;
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(limits.silenceMs);
    QNetworkReply* reply = client.get(request);
    m_reply = reply;

    // Why the request was stopped here rather than by the network.
    enum class Stop { None, Deadline, TooLarge } stop = Stop::None;
    QEventLoop loop;
    // The receiver of every connection below: they end with this call, before the reply goes.
    QObject context;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    auto tooLarge = [&, reply](qint64 size) {
        if (size > limits.maxBytes && stop == Stop::None) {
            stop = Stop::TooLarge;
            reply->abort();
        }
    };
    // The announced length refuses a large reply before its body comes; the count of bytes
    // received refuses one that announces nothing or less than it sends.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [reply, tooLarge] {
        tooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &context,
                     [tooLarge](qint64 received, qint64 total) { tooLarge(std::max(received, total)); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&stop, reply] {
        if (stop == Stop::None) {
            stop = Stop::Deadline;
            reply->abort();
        }
    });
    deadline.start(limits.deadlineMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    deadline.stop();
    m_reply = nullptr;

    const QNetworkReply::NetworkError error = reply->error();
    if (m_cancelled) {
        result.status = GetResult::Status::Cancelled;
    } else if (stop == Stop::TooLarge) {
        result.status = GetResult::Status::TooLarge;
    } else if (stop == Stop::Deadline || error == QNetworkReply::TimeoutError ||
               error == QNetworkReply::OperationCanceledError) {
        // Nothing here aborted it and no one cancelled: the network's silence timeout did.
        result.status = GetResult::Status::TimedOut;
    } else if (error != QNetworkReply::NoError) {
        result.status = GetResult::Status::Failed;
        result.error = reply->errorString();
    } else {
        result.body = reply->readAll();
        if (result.body.size() > limits.maxBytes) {
            result.status = GetResult::Status::TooLarge;
            result.body.clear();
        }
    }
    reply->deleteLater();
    return result;
}

void BoundedGet::cancel()
{
    m_cancelled = true;
    if (m_reply) {
        m_reply->abort();
    }
}
