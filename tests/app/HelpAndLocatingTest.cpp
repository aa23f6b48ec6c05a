/*
 * Tests what the main window does when help or the database cannot be found. Asking for help, by
 * button or by F1, either hands the help page to the desktop or informs the user of the page's
 * full path. A missing database brings up TFindDBForm, which names the path it tried. The informed
 * helper collects only the information messages the scripted prompter recorded.
 */
#include "MainFormFixture.h"
#include "UrlCatcher.h"

#include "app/TFindDBForm.h"
#include "app/ToolbarPanel.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// Keeps the texts of prompts of kind "inform" in the order they were shown and drops every other
// kind.
QStringList informed(const ScriptedPrompter& prompter)
{
    QStringList texts;
    for (const ScriptedPrompter::Shown& s : prompter.shown) {
        if (s.kind == QLatin1String("inform")) {
            texts << s.text;
        }
    }
    return texts;
}
} // namespace

TEST(HelpAndLocating, HelpThatCannotBeOpenedTellsWhereItsFileIs)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    const QString path = QDir::toNativeSeparators(h.folder.file(QStringLiteral("help/index.html")));
    // No help file here: neither the button nor F1 may end in silence.
    h.form->Panel1->HelpSpeedButton->click();
    // Runs the F1 shortcut's handler by emitting its signal, with no key event.
    Q_EMIT h.form->HelpKey->activated();
    const QStringList texts = informed(h.prompter);
    // Exactly two messages are expected, one from the button and one from F1, so neither path may
    // stay silent or report twice.
    ASSERT_EQ(texts.size(), 2);
    for (const QString& text : texts) {
        EXPECT_TRUE(text.startsWith(h.ctx.lang[887])) << text.toStdString();
        EXPECT_TRUE(text.endsWith(path)) << text.toStdString();
    }
}

TEST(HelpAndLocating, HelpHandedToTheDesktopShowsNoMessage)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    QDir(h.folder.dir()).mkpath(QStringLiteral("help"));
    QFile page(h.folder.file(QStringLiteral("help/index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    UrlCatcher catcher({QStringLiteral("file")});
    h.form->Panel1->HelpSpeedButton->click();
    ASSERT_EQ(catcher.urls.size(), 1);
    // cleanPath on both sides keeps separator and redundant-segment differences from failing the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(catcher.urls.first().toLocalFile()), QDir::cleanPath(page.fileName()));
    EXPECT_TRUE(informed(h.prompter).isEmpty());
}

TEST(HelpAndLocating, TheLocatingDialogNamesTheFullPathItTried)
{
    MainFormHarness h;
    // With the database removed, startUp opens the locating dialog. The script reads its label and
    // presses Button2, after which startUp reports failure.
    QFile::remove(h.folder.databasePath());
    QString shown;
    ModalScript script{[&](QWidget* w) {
        auto* finder = qobject_cast<TFindDBForm*>(w);
        ASSERT_NE(finder, nullptr);
        shown = finder->Label1->text();
        finder->Button2->click();
    }};
    EXPECT_FALSE(h.startUp());
    EXPECT_EQ(script.remaining(), 0);
    // The label holds the tried path in native separators between two language texts.
    EXPECT_EQ(shown, h.ctx.lang[721] + QDir::toNativeSeparators(h.folder.databasePath()) + h.ctx.lang[722]);
}
