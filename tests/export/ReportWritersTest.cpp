/*
 * Writes reports with the PDF, HTML and XLSX writers and reads them back with outside tools:
 * pdfinfo, pdffonts, pdftotext and pdftoppm for PDF, and unzip plus Qt's XML reader for the
 * workbook. sampleReport builds a report from TestBet records: a pending express at the top, then
 * won singles. run starts a tool and turns any failure into a test failure with empty output.
 * xlsxColumnA and sheetCells pull cell texts out of the unzipped sheets, and darkLineRows counts
 * horizontal rules on a rasterised page. The last test drives WriteReport's progress callback to
 * check cancelling, failing and replacing a file.
 */
#include "export/BetReport.h"
#include "export/ReportWriters.h"

#include "ExportRows.h"
#include "core/LangTexts.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace
{
// The standard output of a reader program; fails the test when it does not run.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 60 seconds; a timeout, crash or nonzero exit all count as failure.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // ADD_FAILURE does not stop the test, so callers go on with an empty result and their own
        // checks fail.
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

LangTexts englishTexts()
{
    LangTexts lang;
    lang.load(SourceDir() + QStringLiteral("/Lang/English.lng"));
    return lang;
}

// A report of `count` bets: settled singles with a Cyrillic name, one pending express.
BetReport sampleReport(int count, bool separators)
{
    QList<TestBet> bets;
    TestBet express;
    express.type = 2;
    express.total = QStringLiteral("4");
    express.legs = {TestLeg{}, TestLeg{}};
    bets.append(express);
    // Starts at 1 because the express is bet 1, so count bets in all give count - 1 singles, each
    // paying 8.5.
    for (int i = 1; i < count; ++i) {
        TestBet single;
        single.id = i + 1;
        single.legs[0].team1 = QString::fromUtf8("Зенит %1").arg(i);
        single.payment = QStringLiteral("8.5");
        bets.append(single);
    }
    return BuildBetReport(recordsOf(bets), englishTexts(), QStringLiteral("USD"), separators);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so content checks fail instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of column A of the first sheet, read from the unzipped workbook (shared or inline strings).
QStringList xlsxColumnA(const QString& path)
{
    QStringList shared;
    const QByteArray list = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    // A workbook may have no shared strings part, so the list of its entries is checked before
    // extracting it.
    if (list.contains("xl/sharedStrings.xml")) {
        QXmlStreamReader xml(
            run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, "xl/sharedStrings.xml"}));
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
                // Shared strings are kept in file order, so a cell's index number finds its text.
                shared.append(xml.readElementText());
            }
            xml.readNext();
        }
    }
    QStringList cells;
    QXmlStreamReader xml(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, "xl/worksheets/sheet1.xml"}));
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("c")) {
            // The type of the current cell decides how its child element is read; each cell must
            // be in column A.
            type = xml.attributes().value(QLatin1String("t")).toString();
            EXPECT_TRUE(xml.attributes().value(QLatin1String("r")).startsWith(QLatin1Char('A')));
        } else if (xml.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells.append(xml.readElementText());
        } else if (xml.name() == QLatin1String("v") && type == QLatin1String("s")) {
            // Cells of type "s" hold an index into the shared list; an index outside it gives an
            // empty text.
            cells.append(shared.value(xml.readElementText().toInt()));
        }
    }
    // Cells of other types, such as numbers, are not collected.
    return cells;
}

// The horizontal lines across most of page 1, rendered at one pixel per report unit: runs of
// pixel rows that are not white along most of the line's width (a thin line greys two rows).
int darkLineRows(const QString& pdf, const QString& dir)
{
    // Only page 1 is rendered, in grey, at 96 dpi.
    run(QStringLiteral("pdftoppm"), {"-gray", "-r", "96", "-f", "1", "-l", "1", pdf, dir + "/page"});
    QByteArray pgm = readFile(dir + "/page-1.pgm");
    // P5 header: magic, width, height, maximum, then the bytes.
    QList<QByteArray> header;
    int at = 0;
    // The header tokens may be spread over several lines, so lines are split until four tokens are
    // found; at then points at the first pixel byte.
    while (header.size() < 4) {
        const int end = pgm.indexOf('\n', at);
        for (const QByteArray& part : pgm.mid(at, end - at).split(' ')) {
            if (!part.isEmpty()) {
                header.append(part);
            }
        }
        at = end + 1;
    }
    const int width = header[1].toInt();
    const int height = header[2].toInt();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < height; ++y) {
        int grey = 0;
        for (int x = 0; x < width; ++x) {
            // A pixel darker than 240 out of 255 counts as not white.
            grey += static_cast<unsigned char>(pgm[at + y * width + x]) < 240 ? 1 : 0;
        }
        // A landscape page of 842 points at 96 dpi is 842 × 96 / 72 ≈ 1123 pixels wide, so more
        // than 900 such pixels means a row crossed by a line over about 80% of the width.
        const bool lineRow = grey > 900;
        // Only the first row of each run counts, so a line that greys two rows counts once.
        lines += lineRow && !inLine ? 1 : 0;
        inLine = lineRow;
    }
    return lines;
}
} // namespace

TEST(ReportWriters, PdfReadsBackWithPagesLinesAndDocumentInfo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    // 60 bets: one pending express and 59 won singles.
    const BetReport report = sampleReport(60, true);
    ASSERT_TRUE(WritePdfReport(report, path).ok());

    const QString info = QString::fromUtf8(run("pdfinfo", {path}));
    // The 60 bets fill six pages.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+6\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Pellago\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+Pellago PDF export\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Pellago \\(https://quorvex.app\\)\\n")));
    // 842 × 595 points is an A4 page in landscape.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595")));
    const QString fonts = QString::fromUtf8(run("pdffonts", {path}));
    EXPECT_TRUE(
        fonts.contains(QRegularExpression("Liberation\\S*Mono\\S*\\s+(CID )?TrueType\\S*\\s+\\S+\\s+yes")))
        << fonts.toStdString();

    const QString text = QString::fromUtf8(run("pdftotext", {"-layout", path, "-"}));
    EXPECT_TRUE(text.contains("Bet1: Acc1. 2024-03-01. Express K=4. Main. Stake 10 EUR."));
    EXPECT_TRUE(text.contains("Result: ? EUR"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Football >> Premier >> R1 >> Зенит 59 - Chelsea: P1   2")));
    // Each of the 59 singles pays 8.5, so the result appears 59 times.
    EXPECT_EQ(text.count("Result: 8.5 EUR"), 59);
}

TEST(ReportWriters, PdfSeparatorLinesOnlyWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePdfReport(sampleReport(3, true), dir.filePath("with.pdf")).ok());
    ASSERT_TRUE(WritePdfReport(sampleReport(3, false), dir.filePath("without.pdf")).ok());
    // Three bets give three separator lines; without separators no line crosses the page.
    EXPECT_EQ(darkLineRows(dir.filePath("with.pdf"), dir.path()), 3);
    EXPECT_EQ(darkLineRows(dir.filePath("without.pdf"), dir.path()), 0);
}

TEST(ReportWriters, HtmlEscapesEveryTextAndHasNoSeparators)
{
    TestBet bet;
    bet.legs[0].team1 = QStringLiteral("<script>alert('x')</script> & \"Co\"");
    bet.profile = QString::fromUtf8("Профиль");
    bet.note = QStringLiteral("<script>note</script>");
    QTemporaryDir dir;
    const QString path = dir.filePath("report.html");
    ASSERT_TRUE(WriteHtmlReport(BuildBetReport(recordsOf({bet}), englishTexts(), "USD", false), path).ok());
    const QByteArray html = readFile(path);
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_FALSE(html.contains("<script"));
    // Every <, >, &, ' and " from the name is written as an entity, so no tag from a bet reaches
    // the page.
    EXPECT_TRUE(html.contains("Football &gt;&gt; Premier &gt;&gt; R1 &gt;&gt; "
                              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                              "&quot;Co&quot; - Chelsea: P1   2   "));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Профиль").toUtf8()));
    EXPECT_TRUE(html.contains("width: 1100px"));
    EXPECT_FALSE(html.contains("<hr"));
    // One single gives three report lines (header, leg and result), each written as one div.
    EXPECT_EQ(html.count("<div class=\"l"), 3);
}

TEST(ReportWriters, SpreadsheetHoldsOneLinePerRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.xlsx");
    BetReport report = sampleReport(3, false);
    // An empty Leg line is inserted after the first line to check that empty lines leave no text
    // in the sheet.
    report.lines.insert(report.lines.begin() + 1, ReportLine{QString(), ReportLine::Leg});
    ASSERT_TRUE(WriteXlsxReport(report, path).ok());
    QStringList expected;
    for (const ReportLine& l : report.lines) {
        if (!l.text.isEmpty()) {
            expected.append(l.text);
        }
    }
    EXPECT_EQ(xlsxColumnA(path), expected);
    // The express gives a header, two legs and a result (4 lines) and each of the two singles
    // gives 3, so 4 + 3 + 3 = 10.
    EXPECT_EQ(expected.size(), 10);
}

namespace
{
// One cell of a sheet as the file stores it: its type attribute, formula and value or text.
struct SheetCell {
    QString type;
    QString formula;
    QString value;
};

// The cells of a sheet of the unzipped workbook by reference ("B3"), inline strings as their text.
QHash<QString, SheetCell> sheetCells(const QString& path, const char* sheet)
{
    // Only cells present in the sheet's XML end up in the hash, so a missing cell reads as absent.
    QHash<QString, SheetCell> cells;
    QXmlStreamReader xml(run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QLatin1String(sheet)}));
    QString at;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("c")) {
            at = xml.attributes().value(QLatin1String("r")).toString();
            // A cell's formula and value arrive as its child elements, filed under the reference
            // taken here.
            cells[at].type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.name() == QLatin1String("f")) {
            cells[at].formula = xml.readElementText();
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            // An inline string's <t> and a value's <v> both land in value.
            cells[at].value = xml.readElementText();
        }
    }
    return cells;
}
} // namespace

// The second sheet holds the bets by field: numbers and dates as numbers a spreadsheet sums,
// texts as texts, and a totals row of sums over the bets.
TEST(ReportWriters, SpreadsheetFieldSheetHoldsNumbersAndTotals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.xlsx");
    ASSERT_TRUE(WriteXlsxReport(sampleReport(3, false), path).ok());
    EXPECT_TRUE(run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, "xl/workbook.xml"})
                    .contains("name=\"Bets by field\""));
    const QHash<QString, SheetCell> c = sheetCells(path, "xl/worksheets/sheet2.xml");
    const auto number = [&](const char* at) {
        const SheetCell cell = c.value(QLatin1String(at));
        // A number cell is stored either without a type or with type "n".
        EXPECT_TRUE(cell.type.isEmpty() || cell.type == QLatin1String("n"))
            << at << " is " << cell.type.toStdString();
        return cell.value.toDouble();
    };
    const auto text = [&](const char* at) { return c.value(QLatin1String(at)).value; };
    // Headers, then the pending express on row 2 and the two won singles.
    EXPECT_EQ(text("A1"), "Date");
    EXPECT_EQ(text("F1"), "Odds");
    EXPECT_EQ(text("L1"), "Profit, USD");
    // Dates are spreadsheet serial numbers: days counted from 1899-12-30 to the bet's date.
    EXPECT_EQ(number("A2"), double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1))));
    EXPECT_EQ(text("B2"), "Express");
    EXPECT_EQ(text("C2"), "Football >> Arsenal - Chelsea | Football >> Arsenal - Chelsea");
    EXPECT_EQ(number("F2"), 4);
    EXPECT_EQ(text("I2"), "Pending");
    // The pending express has no payment, so no profit cell is written.
    EXPECT_FALSE(c.contains("J2"));
    EXPECT_EQ(text("C3"), QString::fromUtf8("Football >> Premier >> R1 >> Зенит 1 - Chelsea"));
    EXPECT_EQ(number("F3"), 2);
    EXPECT_EQ(number("G3"), 10);
    EXPECT_EQ(text("H3"), "EUR");
    EXPECT_EQ(text("I3"), "Won");
    EXPECT_EQ(number("J3"), 8.5);
    // Totals: every bet is in euros, so the own-currency columns are summed as well.
    EXPECT_EQ(text("A5"), "Total");
    // Rows 2 to 4 hold the three bets, so the totals go to row 5.
    EXPECT_EQ(c.value("G5").formula, "SUM(G2:G4)");
    // Three stakes of 10 sum to 30, and two payments of 8.5 sum to 17.
    EXPECT_EQ(number("G5"), 30);
    EXPECT_EQ(c.value("J5").formula, "SUM(J2:J4)");
    EXPECT_EQ(number("J5"), 17);
    EXPECT_EQ(c.value("K5").formula, "SUM(K2:K4)");
    EXPECT_EQ(number("K5"), 30);
    EXPECT_EQ(number("L5"), 17);
}

// Every writer leaves nothing of its own under the chosen name when cancelled or failing.
TEST(ReportWriters, CancelOrFailureLeavesNoHalfWrittenFile)
{
    // 200 bets give enough progress steps for the callbacks below to stop partway.
    const BetReport report = sampleReport(200, true);
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Xlsx}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.out");
        int calls = 0;
        const ReportWriteResult cancelled =
            WriteReport(format, report, path, [&](int percent) { return ++calls < 3 && percent < 50; });
        EXPECT_EQ(cancelled.status, ReportWriteResult::Cancelled);
        // A cancelled first write must leave no file under the chosen name.
        EXPECT_FALSE(QFile::exists(path));

        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        EXPECT_EQ(WriteReport(format, report, path, [](int percent) { return percent < 50; }).status,
                  ReportWriteResult::Cancelled);
        // A cancelled write over an existing file leaves it unchanged.
        EXPECT_EQ(readFile(path), "old report");
        // Hidden files are counted too, so no temporary file may be left beside the old report.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        const ReportWriteResult failed = WriteReport(format, report, dir.filePath("missing/report.out"));
        EXPECT_EQ(failed.status, ReportWriteResult::Failed);
        // A failure must come with an error text for the user.
        EXPECT_FALSE(failed.error.isEmpty());

        std::vector<int> seen;
        EXPECT_TRUE(WriteReport(format, report, path, [&](int percent) {
                        seen.push_back(percent);
                        return true;
                    }).ok());
        // A full write reports 100% last and replaces the old content.
        EXPECT_EQ(seen.back(), 100);
        EXPECT_NE(readFile(path), "old report");
    }
}
