/*
 * Checks that OpenUrl hands https and mailto addresses to the desktop and refuses empty, blank,
 * file, ftp, javascript and smb addresses as well as bare paths. UrlCatcher records what would
 * have been opened for the listed schemes. Also checks that OpenHelp on a folder without help
 * pages returns false and opens nothing.
 */
#include "UrlCatcher.h"

#include "shell/OpenHelp.h"
#include "shell/OpenUrl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DesktopLinks, OpenUrlHandsOverOnlyWebAndMailAddresses)
{
    UrlCatcher catcher({"http", "https", "mailto", "file", "ftp", "javascript", "smb"});
    for (const char* refused : {"", "   ", "file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)",
                                "smb://host/share", "/usr/bin/xterm"}) {
        EXPECT_FALSE(OpenUrl(refused)) << refused;
    }
    // The catcher is still empty, so none of the refused inputs reached the desktop.
    EXPECT_TRUE(catcher.urls.isEmpty());

    EXPECT_TRUE(OpenUrl("https://quorvex.app"));
    EXPECT_TRUE(OpenUrl("mailto:support@quorvex.app"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0).host(), "quorvex.app");
}

TEST(DesktopLinks, MissingHelpPagesOpenNothing)
{
    UrlCatcher catcher({"file"});
    QTemporaryDir dir;
    EXPECT_FALSE(OpenHelp(dir.path()));
    EXPECT_TRUE(catcher.urls.isEmpty());
}
