/*
 * Drives the export entry points end to end on a filled test database: ExportReport answers its
 * save dialog through the scripted prompter, and TForumForm is worked by clicking its buttons. The
 * fixture inserts three singles, refreshes the bet list and toggles the export mark of the top
 * row, so every test starts from the same marked set. OpenedFiles records what the program asks
 * the desktop to open, and pdfText turns a written PDF back into text for checks. Each test then
 * reads what the prompter was shown, the opened URLs, the written files or the options stored in
 * the ini file.
 */
#include "export/ExportReport.h"
#include "export/TForumForm.h"

#include "OpenedFiles.h"
#include "shell/AppContext.h"
#include "shell/ListRefresh.h"
#include "betlist/BetList.h"
#include "core/IniFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// A journal of three singles of the same event, newest first in the list: a lost one left out
// of the exports, a pending one and a won one.
class ExportDialogs : public ::testing::Test
{
protected:
    // Declared before ctx and prompter so that it is built first; both references are taken from
    // it in member order.
    TestContext t;
    AppContext& ctx = t.ctx();
    ScriptedPrompter& prompter = t.prompter();
    // Lives for the whole test, so every file or folder the export opens lands in opened.urls
    // instead of starting a program.
    OpenedFiles opened;

    void SetUp() override
    {
        const BetWorld w = BetWorld::make(ctx.db);
        // Bet 1 stakes 11 and is booked at +11 (the won one), bet 2 stakes 12 and stays pending,
        // bet 3 stakes 13 and is booked at -13 (the lost one).
        InsertBetRecord(ctx.db, booked(w.bet(1, BetSingle, 2, 11, 2), 11));
        InsertBetRecord(ctx.db, w.bet(2, BetSingle, 1.5, 12));
        InsertBetRecord(ctx.db, booked(w.bet(3, BetSingle, 3, 13, 0), -13));
        ctx.rates.reload(ctx.db);
        // The tests assert on what the refreshed list holds, so a failed refresh stops the test
        // here.
        ASSERT_TRUE(RefreshBetList(ctx, QDate(2024, 3, 10), {}).ok);
        ASSERT_EQ(ctx.list->rows.count(), 3);
        // Column 1 holds the bet id, so this checks that the newest bet, id 3, is the top row.
        ASSERT_EQ(ctx.list->rows.text(0, 1), "3");
        // Toggling row 0 changes the mark of bet 3, the lost one; the tests then expect stake 13
        // to be missing from every export.
        ToggleExportMark(ctx, 0);
    }

    QString pdfText(const QString& path)
    {
        QProcess p;
        // The "-" argument makes pdftotext write to standard output, and "-layout" keeps each
        // report line on one text line so that whole phrases can be matched.
        p.start("pdftotext", {"-layout", path, "-"});
        p.waitForFinished();
        // If the tool cannot start, the output is empty and every contains() check after it fails.
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
} // namespace

TEST_F(ExportDialogs, PdfReportOfMarkedBetsIsWrittenAndOpened)
{
    const QString chosen = t.dir() + "/mine";
    prompter.files.enqueue(chosen);
    EXPECT_EQ(ExportReport(ctx, ReportFormat::Pdf), ReportWriteResult::Written);
    EXPECT_EQ(prompter.last().kind, "save");
    EXPECT_EQ(prompter.last().caption, ctx.text(622));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), chosen + ".pdf");
    const QString text = pdfText(chosen + ".pdf");
    // Stakes 11 and 12 belong to the two marked bets; the lost bet with stake 13 must be absent,
    // and the pending bet shows "?" as its result.
    EXPECT_TRUE(text.contains("Stake 11 USD.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Stake 12 USD."));
    EXPECT_FALSE(text.contains("Stake 13 USD."));
    EXPECT_TRUE(text.contains("Result: ? USD"));
}

TEST_F(ExportDialogs, ReportNotChosenOrNotWritable)
{
    // No file is queued, so the prompter gives no answer and the export stops as Cancelled before
    // anything is written.
    EXPECT_EQ(ExportReport(ctx, ReportFormat::Html), ReportWriteResult::Cancelled);
    // The folder "missing" does not exist under the test directory, so the write fails, one error
    // is shown and nothing is opened.
    prompter.files.enqueue(t.dir() + "/missing/report.xlsx");
    EXPECT_EQ(ExportReport(ctx, ReportFormat::Xlsx), ReportWriteResult::Failed);
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].startsWith(ctx.text(943)));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(ReportFileKindOf(ReportFormat::Xlsx).filter, "Microsoft Excel files (*.xlsx)");
}

TEST_F(ExportDialogs, ForumPostNumbersFromTheOptionAndStoresTheNext)
{
    // The form's first bet number comes from the BetNumber option.
    ASSERT_TRUE(WriteOption(ctx.iniPath(), "BetNumber", 5));
    QString first;
    {
        TForumForm form(ctx);
        EXPECT_EQ(form.windowTitle(), ctx.text(539));
        EXPECT_EQ(form.Edit10->text(), "5");
        EXPECT_EQ(form.ColourBoxes[2]->currentText(), "Red");
        form.Button1->click();
        first = form.OutputMemo->toPlainText();
        // A second generation from the same start number must give the same text.
        form.Button1->click();
        EXPECT_EQ(form.OutputMemo->toPlainText(), first);
        form.Button6->click();
    }
    const QStringList lines = first.split('\n');
    ASSERT_EQ(lines.size(), 4) << first.toStdString();
    // Four lines: the font line, the won bet 1 (listed at the bottom, so numbered first), the
    // pending bet 2 and the summary.
    EXPECT_EQ(lines[0], "[FONT=\"Courier New\"]");
    EXPECT_TRUE(lines[1].startsWith("[COLOR=\"Blue\"]5> Single.")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("Profit: +11 USD."));
    // Bet 2 shares the event of bet 1, so it takes number 5 with the letter a instead of 6.
    EXPECT_TRUE(lines[2].startsWith("[COLOR=\"Black\"]5a> Single."));
    EXPECT_TRUE(lines[2].contains("Profit: ? USD."));
    // The lost bet left out is not counted: one win, no loss, one pending bet.
    EXPECT_TRUE(lines[3].contains("|  +1-0=0  |")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("(1 bets)[/B][/FONT]"));
    // After number 5 is used, the stored option becomes 6 for the next post.
    EXPECT_EQ(IniFile(ctx.iniPath()).readString("Options", "BetNumber"), "6");

    // Closing without generating leaves the number as it was.
    {
        TForumForm form(ctx);
        form.Edit10->setText("9");
        form.Button6->click();
    }
    // Only generating a post stores a number; the 9 typed before closing is not kept.
    EXPECT_EQ(IniFile(ctx.iniPath()).readString("Options", "BetNumber"), "6");
}

TEST_F(ExportDialogs, ForumTemplatesLoadSaveAndReopen)
{
    const QString path = t.dir() + "/mine.qxt";
    {
        IniFile file(path);
        // Only Template1, Color2 and Color3 are written, so the load also shows what happens to
        // keys the file lacks.
        file.writeString("Template", "Template1", "<id>: <team1>");
        file.writeString("Template", "Color2", "Gold");
        file.writeString("Template", "Color3", "Nonsense");
        ASSERT_TRUE(file.save());
    }
    {
        TForumForm form(ctx);
        prompter.files.enqueue(path);
        // Button2 loads the queued file: TemplateN fills Edits[N] and ColorN fills
        // ColourBoxes[N-1].
        form.Button2->click();
        EXPECT_EQ(form.Edits[1]->text(), "<id>: <team1>");
        EXPECT_TRUE(form.Edits[0]->text().isEmpty());
        EXPECT_EQ(form.ColourBoxes[1]->currentText(), "Gold");
        // "Nonsense" is not a colour the box lists, so the box keeps its Red, and Red is what a
        // later save writes.
        EXPECT_EQ(form.ColourBoxes[2]->currentText(), "Red");
        EXPECT_EQ(IniFile(ctx.iniPath()).readString("Options", "Template"), path);

        form.Edits[9]->setText("[B]<pend>[/B]");
        prompter.files.enqueue(t.dir() + "/saved");
        form.Button3->click();
        form.Button4->click();
        form.Button5->click();
        // Neither Button4 nor Button5 puts text into the output memo.
        EXPECT_TRUE(form.OutputMemo->toPlainText().isEmpty());
    }
    const IniFile saved(t.dir() + "/saved.qxt");
    EXPECT_EQ(saved.readString("Template", "Template9"), "[B]<pend>[/B]");
    EXPECT_EQ(saved.readString("Template", "Color2"), "Gold");
    EXPECT_EQ(saved.readString("Template", "Color3"), "Red");

    TForumForm reopened(ctx);
    EXPECT_EQ(reopened.Edits[1]->text(), "<id>: <team1>");
}

TEST_F(ExportDialogs, AReportNamedWithQuotesSpacesAndPercentIsSavedAsTypedAndItsFolderOffered)
{
    // The quotes, spaces and percent sign must reach the file system unchanged.
    const QString chosen = t.dir() + "/report \"1\" 100%.html";
    prompter.files.enqueue(chosen);
    // Answering yes to the folder question adds a second open request, for the folder.
    prompter.folderAnswers.enqueue(true);
    EXPECT_EQ(ExportReport(ctx, ReportFormat::Html), ReportWriteResult::Written);
    EXPECT_TRUE(QFile::exists(chosen));
    // A name split at its quotes would have produced "1.html"; this checks that it did not.
    EXPECT_FALSE(QFile::exists(t.dir() + "/1.html"));
    ASSERT_EQ(prompter.savedNotices.size(), 1);
    // The notice is a language text followed by the path in the platform's native separators.
    EXPECT_EQ(prompter.savedNotices[0], ctx.text(1220) + '\n' + QDir::toNativeSeparators(chosen));
    // The report opens, then the folder the user asked for.
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toLocalFile(), chosen);
    EXPECT_EQ(QDir(opened.urls[1].toLocalFile()), QDir(t.dir()));
}

TEST_F(ExportDialogs, ForumFirstBetNumberTakesOnlyPositiveWholeNumbers)
{
    // Each case is either typed through the keyboard (typed) or set directly as text the settings
    // file could bring (stored); taken says whether generation accepts it.
    struct Case {
        const char* typed;  // keystrokes into the empty edit, as the user types them
        const char* stored; // or the text the settings file brought, when not null
        bool taken;
    };
    // 0, 40000, negatives, fractions and letters are refused; 7 and 32000 are accepted.
    const Case cases[] = {
        {"abc", nullptr, false}, {"0", nullptr, false}, {"40000", nullptr, false}, {"", "-5", false},
        {"", "abc", false},      {"", "1.5", false},    {"7", nullptr, true},      {"32000", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + (c.stored ? c.stored : ""));
        // Cleared for each case so that errors() holds only what this case showed.
        prompter.shown.clear();
        TForumForm form(ctx);
        // The form opens with the stored BetNumber, so it is emptied before each case's input.
        form.Edit10->clear();
        if (c.stored) {
            form.Edit10->setText(QString::fromLatin1(c.stored));
        }
        QTest::keyClicks(form.Edit10, QString::fromLatin1(c.typed));
        form.Button1->click();
        if (c.taken) {
            EXPECT_TRUE(prompter.errors().isEmpty());
            EXPECT_TRUE(form.OutputMemo->toPlainText().contains(QStringLiteral("[COLOR=\"Blue\"]") +
                                                                QString::fromLatin1(c.typed) + "> "))
                << form.OutputMemo->toPlainText().toStdString();
        } else {
            EXPECT_EQ(prompter.errors(), QStringList{ctx.text(1222)});
            EXPECT_TRUE(form.OutputMemo->toPlainText().isEmpty());
            // A refused number puts the focus back on the edit and leaves the memo empty.
            EXPECT_EQ(form.focusWidget(), form.Edit10);
        }
        form.Button6->click();
    }
}
