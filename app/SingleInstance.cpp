#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>

namespace
{
const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
constexpr int WaitMs = 1000;
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        user = qEnvironmentVariable("USERNAME");
    }
    // The name becomes a file name: keep it to characters every file system takes.
    user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QStringLiteral("Quorvex-") + user;
}

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(WaitMs)) {
        return false;
    }
    socket.write(ActivateMessage);
    socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(WaitMs);
    }
    return true;
}

bool SingleInstance::start()
{
    // Two copies started at the same moment must not both decide to serve: the look-up and
    // the listen happen under one lock.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_key + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    // A lock still held after the wait belongs to a hung start: go on rather than never start.
    lock.tryLock(5 * WaitMs);

    if (askRunningCopy()) {
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!m_server->listen(m_key)) {
        // Nobody answered, so a socket file still there was left by a crashed copy.
        QLocalServer::removeServer(m_key);
        m_server->listen(m_key);
    }
    // A copy that cannot listen still runs: refusing to start would be worse than a second copy.
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A later start writes its message and hangs up at once: read on both signals.
        auto consume = [this, socket] {
            if (socket->readAll().contains(ActivateMessage.trimmed())) {
                Q_EMIT activationRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, consume);
        connect(socket, &QLocalSocket::disconnected, this, [socket, consume] {
            consume();
            socket->deleteLater();
        });
    }
}
