#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder that cannot be written keeps the journal in the user's data folder: the
// delivered file is copied there once, and only that first start says where it went.
TEST(AppPaths, TheDeliveredJournalIsCopiedToTheUserFolderOnlyOnce)
{
    QTemporaryDir program;
    QTemporaryDir data;
    AppPaths paths;
    paths.deliveredDatabase = program.filePath(QStringLiteral("Quorvex.db"));
    paths.defaultDatabase = data.filePath(QStringLiteral("Quorvex.db"));
    {
        QFile delivered(paths.deliveredDatabase);
        ASSERT_TRUE(delivered.open(QIODevice::WriteOnly));
        delivered.write("journal");
    }
    EXPECT_TRUE(paths.ensureUserDatabase());
    EXPECT_TRUE(QFile::exists(paths.defaultDatabase));
    EXPECT_FALSE(paths.ensureUserDatabase());

    // Beside the program (a relative default) nothing is copied.
    AppPaths beside = paths;
    beside.defaultDatabase = QStringLiteral("Quorvex.db");
    EXPECT_FALSE(beside.ensureUserDatabase());
}

// An installed program (bin/ beside share/quorvex/) reads its delivered files from share/ and
// keeps settings and journal in the user's folders even when its bin/ can be written; a program
// in a writable folder of its own keeps everything beside it.
TEST(AppPaths, AnInstalledLayoutKeepsTheUsersFilesOutOfTheProgramsFolders)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));

    const AppPaths own = AppPaths::resolve(bin);
    EXPECT_EQ(own.dataDir, bin + QLatin1Char('/'));
    EXPECT_EQ(own.deliveredDatabase, bin + QStringLiteral("/Quorvex.db"));
    EXPECT_EQ(own.iniPath, bin + QStringLiteral("/Quorvex.ini"));
    EXPECT_EQ(own.userFilesDir, own.programDir);

    // share/quorvex without its language folder is not an installed program's.
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/quorvex")));
    EXPECT_EQ(AppPaths::resolve(bin).dataDir, bin + QLatin1Char('/'));

    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/quorvex/Lang")));
    const QString shared = prefix.filePath(QStringLiteral("share/quorvex/"));
    const AppPaths installed = AppPaths::resolve(bin);
    EXPECT_EQ(installed.dataDir, shared);
    EXPECT_EQ(installed.deliveredDatabase, shared + QStringLiteral("Quorvex.db"));
    for (const QString& userFile : {installed.iniPath, installed.defaultDatabase, installed.userFilesDir}) {
        SCOPED_TRACE(userFile.toStdString());
        EXPECT_FALSE(userFile.startsWith(prefix.path()));
        EXPECT_TRUE(QFileInfo(userFile).isAbsolute());
    }
    EXPECT_EQ(QFileInfo(installed.iniPath).fileName(), QStringLiteral("Quorvex.ini"));
    EXPECT_EQ(QFileInfo(installed.defaultDatabase).fileName(), QStringLiteral("Quorvex.db"));
    QStandardPaths::setTestModeEnabled(false);
}
