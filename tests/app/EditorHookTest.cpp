/*
 * Checks that renaming a sport in the reference editor, opened from the main window's toolbar,
 * shows in the bet list after the editor closes. One single is written through a separate Database
 * before startUp. The prompter's queued "Soccer" answers the rename, and the NextDialog step
 * clicks rename and then Button4.
 */
#include "MainFormFixture.h"

#include "app/ToolbarPanel.h"
#include "betlist/BetListView.h"
#include "betlist/BetRows.h"
#include "app/BetListController.h"
#include "db/Database.h"
#include "refdata/EditorPage.h"
#include "refdata/TEditorForm.h"
#include "support/DialogDriver.h"
#include "support/Fixtures.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(EditorHook, TheListShowsTheNamesTheEditorChanged)
{
    MainFormHarness h;
    {
        Database db;
        db.open(h.folder.databasePath());
        const BetWorld world = BetWorld::make(db);
        makeSingle(db, world, 2.0, 50);
    }
    ASSERT_TRUE(h.startUp());
    h.form->show();
    const BetRows* rows = h.form->betList()->Grid->rows();
    ASSERT_EQ(rows->count(), 1);
    EXPECT_EQ(rows->text(0, BetCol::Sport), "Football");

    h.prompter.inputs << "Soccer";
    NextDialog<TEditorForm> editor([](TEditorForm* f) {
        f->TabSheet1->renameButton()->click();
        f->Button4->click();
    });
    h.form->Panel1->EditorSpeedButton->click();
    // The editor must have appeared and must have closed by the end of the toolbar click.
    EXPECT_TRUE(editor.seen() && !editor.leftOpen());
    rows = h.form->betList()->Grid->rows();
    ASSERT_EQ(rows->count(), 1);
    EXPECT_EQ(rows->text(0, BetCol::Sport), "Soccer");
}
