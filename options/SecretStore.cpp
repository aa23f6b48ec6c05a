/*
 * Implements the keyring store with qtkeychain jobs, each built on the stack and run to its end by
 * runJob.
 */
#include "options/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace
{
constexpr int JobTimeoutMs = 5000;

// Runs a keyring job to its end; false when it failed or did not answer in time.
bool runJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(JobTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    // A job that finished inside start() needs no loop; otherwise the loop runs until the finished
    // signal or the timeout quits it.
    if (!finished) {
        loop.exec();
    }
    return finished;
}
} // namespace

KeychainStore::KeychainStore(QString service) : m_service(std::move(service)) {}

std::optional<QString> KeychainStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (!runJob(job)) {
        return std::nullopt;
    }
    // No entry is an answer, given as an empty text, not a failure.
    if (job.error() == QKeychain::EntryNotFound) {
        return QString();
    }
    if (job.error() != QKeychain::NoError) {
        return std::nullopt;
    }
    return job.textData();
}

bool KeychainStore::write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job) && job.error() == QKeychain::NoError;
}

bool KeychainStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    // Removing a key that is not there counts as success.
    return runJob(job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
}
