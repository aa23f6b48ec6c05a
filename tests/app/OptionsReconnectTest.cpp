/*
 * Checks that choosing another database file in the options dialog moves the live connection and
 * the Database option to that file. It also checks that closing the dialog with the same file
 * keeps the connection with no errors. The other file gets a marker sport row, so reading it back
 * shows which file is open.
 */
#include "MainFormFixture.h"

#include "app/ToolbarPanel.h"
#include "db/Database.h"
#include "options/GeneralPage.h"
#include "options/TOptionsForm.h"
#include "support/DialogDriver.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
TEST(OptionsReconnect, ChoosingAnotherDatabaseFileMovesTheConnectionThere)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    const QString other = h.folder.file(QStringLiteral("Other.db"));
    ProgramFolder::makeDatabase(other);
    {
        Database db;
        ASSERT_TRUE(db.open(other));
        db.exec(QStringLiteral("insert into sports values (1, 'Chess', 0)"));
    }

    QElapsedTimer clock;
    clock.start();
    // Button4 closes the dialog with the new path applied.
    NextDialog<TOptionsForm> options([&](TOptionsForm* form) {
        form->CommonPanel->DBEdit->setText(other);
        form->Button4->click();
    });
    h.form->Panel1->OptionsSpeedButton->click();
    ASSERT_TRUE(options.seen());
    EXPECT_FALSE(options.leftOpen());
    // Opening the dialog without a keyring to ask must not stall.
    EXPECT_LT(clock.elapsed(), 15000);

    // The context's connection, the settings file and a query all point to the other file.
    EXPECT_EQ(h.ctx.db.path(), other);
    EXPECT_EQ(h.folder.option(QStringLiteral("Database")), other);
    EXPECT_EQ(h.ctx.db.scalar(QStringLiteral("select name_sport from sports")).toString(),
              QStringLiteral("Chess"));

    // Options closed with the same file keep the connection.
    NextDialog<TOptionsForm> again([&](TOptionsForm* form) { form->Button4->click(); });
    h.form->Panel1->OptionsSpeedButton->click();
    EXPECT_EQ(h.ctx.db.path(), other);
    EXPECT_TRUE(h.prompter.errors().isEmpty());
}
} // namespace
