#include "core/AppPaths.h"

#include <QFile>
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
