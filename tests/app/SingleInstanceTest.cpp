/*
 * Tests the single-instance guard. The first SingleInstance to start() with a key serves, and
 * later ones fail to start and raise the server's activationRequested. A leftover socket file or
 * an ended first instance does not stop a new start. Each test uses a fresh random key, so runs
 * never meet each other's sockets.
 */
#include "app/SingleInstance.h"

#include "support/ModalScript.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
QString uniqueKey()
{
    return QStringLiteral("QuorvexTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// What a crashed copy leaves behind: a socket file that nobody listens on.
void leaveStaleSocket(const QString& key)
{
    // The socket path is the key inside the temporary directory, the place this test expects the
    // guard to use.
    const QByteArray path = QDir(QDir::tempPath()).filePath(key).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also fit the terminating zero, which the addr{} initialisation supplies.
    ASSERT_LT(size_t(path.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // Binding creates the socket file, and closing without listen leaves it with nothing behind
    // it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
}

// The first start serves; every later one asks it to activate itself and does not run.
void expectOneServesAndLaterStartsActivateIt(const QString& key, int laterStarts)
{
    SingleInstance first(key);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.start());
    for (int i = 1; i <= laterStarts; ++i) {
        SingleInstance later(key);
        EXPECT_FALSE(later.start());
        // Activations arrive through the event loop, so the count is polled until it reaches i.
        EXPECT_TRUE(WaitUntil([&] { return activations == i; }));
    }
}
} // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAndDoesNotRun)
{
    expectOneServesAndLaterStartsActivateIt(uniqueKey(), 2);
}

TEST(SingleInstance, SocketLeftByACrashIsTakenOver)
{
    const QString key = uniqueKey();
    leaveStaleSocket(key);
    expectOneServesAndLaterStartsActivateIt(key, 1);
}

TEST(SingleInstance, AfterTheFirstEndsTheNextStartRuns)
{
    const QString key = uniqueKey();
    {
        // The block destroys first before next tries to start.
        SingleInstance first(key);
        ASSERT_TRUE(first.start());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.start());
}

TEST(SingleInstance, KeyCarriesTheUserName)
{
    const QString user = qEnvironmentVariable("USER");
    // USER may be unset, in which case only the prefix is checked.
    if (!user.isEmpty()) {
        EXPECT_TRUE(SingleInstance::defaultKey().endsWith(user))
            << SingleInstance::defaultKey().toStdString();
    }
    EXPECT_TRUE(SingleInstance::defaultKey().startsWith("Quorvex-"));
}
