#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

// --version is answered before any window system is looked for: it works from a terminal
// without a display, and prints the version the build declares.
TEST(ProgramVersion, IsPrintedWithoutADisplay)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUORVEX_PROGRAM_PATH), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()),
              QStringLiteral("quorvex " QUORVEX_PROJECT_VERSION "\n"));
}
