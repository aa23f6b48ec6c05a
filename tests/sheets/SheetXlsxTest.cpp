// Workbooks written by a spreadsheet library, read back as sheets: shared and inline strings,
// numbers, booleans, serial dates by their cell style, a sheet chosen by name or number, and
// files that are no workbook refused.
#include "core/CNumericLocale.h"
#include "db/Database.h"
#include "sheets/SheetImport.h"
#include "sheets/SheetTable.h"
#include "sheets/XlsxDates.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

namespace
{
// Builds a date and time for libxlsxwriter with the seconds always zero. A zero year, month and
// day leave only a time of day.
lxw_datetime day(int y, int m, int d, int h = 0, int min = 0)
{
    return lxw_datetime{y, m, d, h, min, 0};
}

// A workbook of a notes sheet and a "Bets" sheet: header, two bets, a blank row, a third bet.
// With `inlineStrings` the library writes in its constant-memory mode, which stores strings
// in the cells instead of the shared table.
void writeBetsWorkbook(const QString& path, bool inlineStrings)
{
    // The library prints numbers in the process's numeric locale; a workbook holds them in C form.
    const CNumericLocale cNumbers;
    // Zero-initialised, so every option not set below keeps the library's default.
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    // QFile::encodeName gives the path in the file system's encoding, as this C library takes a
    // plain char path.
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* notes = workbook_add_worksheet(book, "Notes");
    lxw_worksheet* bets = workbook_add_worksheet(book, "Bets");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm");
    lxw_format* time = workbook_add_format(book);
    // A 12-hour format behind a locale tag, yet the reader still gives 19:30, as the check below
    // shows.
    format_set_num_format(time, "[$-409]h:mm AM/PM");
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00 \"days\" [$\xE2\x82\xAC-407]"); // a 'd' only in quotes
    // Notes comes first, so a read that names no sheet gets this single cell as its header.
    worksheet_write_string(notes, 0, 0, "my bets of March", nullptr);

    const char* header[] = {"Date", "Event", "Odds", "Stake", "Result", "Paid", "Kickoff"};
    for (int c = 0; c < 7; ++c) {
        worksheet_write_string(bets, 0, lxw_col_t(c), header[c], nullptr);
    }
    lxw_datetime d1 = day(2024, 3, 5);
    worksheet_write_datetime(bets, 1, 0, &d1, date);
    worksheet_write_string(bets, 1, 1, "\xD0\xA1\xD0\xBF\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0\xD0\xBA – Zenit",
                           nullptr);
    worksheet_write_number(bets, 1, 2, 1.85, nullptr);
    worksheet_write_number(bets, 1, 3, 100.5, money);
    worksheet_write_string(bets, 1, 4, "won", nullptr);
    // Booleans read back as TRUE and FALSE.
    worksheet_write_boolean(bets, 1, 5, 1, nullptr);
    // A time-only value for the Kickoff column.
    lxw_datetime kickoff = day(0, 0, 0, 19, 30);
    worksheet_write_datetime(bets, 1, 6, &kickoff, time);
    // The odds cell left empty.
    lxw_datetime d2 = day(2024, 3, 6, 18, 45);
    worksheet_write_datetime(bets, 2, 0, &d2, dateTime);
    worksheet_write_string(bets, 2, 1, "Arsenal – Chelsea", nullptr);
    worksheet_write_number(bets, 2, 3, 40, nullptr);
    worksheet_write_string(bets, 2, 4, "lost", nullptr);
    worksheet_write_boolean(bets, 2, 5, 0, nullptr);
    // Row 4 blank; row 5 a third bet.
    lxw_datetime d3 = day(2024, 3, 7);
    // Sheet row index 4 is the fifth row, which leaves the fourth blank.
    worksheet_write_datetime(bets, 4, 0, &d3, date);
    worksheet_write_string(bets, 4, 1, "Everton – Fulham", nullptr);
    worksheet_write_number(bets, 4, 2, 2.5, nullptr);
    worksheet_write_number(bets, 4, 3, 20, nullptr);
    worksheet_write_string(bets, 4, 4, "void", nullptr);
    // The workbook file is only complete once workbook_close has written it.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}
// A zip archive of the named parts; a part's text is repeated `times` times.
struct ZipEntry {
    const char* name;
    QByteArray text;
    // Repeating a text builds a large unpacked part from a small buffer, as the oversized case
    // needs.
    int times = 1;
};

// An ASSERT failure here returns from this helper only. The test then goes on with an archive that
// is incomplete or absent.
void writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& e : entries) {
        // Deflated at the fastest level with zip64 on. Long runs of spaces pack to a small
        // fraction of their size.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, e.name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_BEST_SPEED, 1),
                  ZIP_OK);
        for (int i = 0; i < e.times; ++i) {
            ASSERT_EQ(zipWriteInFileInZip(zip, e.text.constData(), unsigned(e.text.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Points rId1, the id the test workbook gives its one sheet, at worksheets/sheet1.xml, which the
// reader resolves under xl/ as the case details show.
const QByteArray Relations =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
} // namespace

TEST(SheetXlsx, WorkbookOfTheLibraryReadsAsItsCellsShow)
{
    // Both string storages must give the same table.
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bets.xlsx"));
        writeBetsWorkbook(path, inlineStrings);

        QStringList names;
        ASSERT_TRUE(ReadXlsxSheetNames(path, &names).ok());
        EXPECT_EQ(names, QStringList({QStringLiteral("Notes"), QStringLiteral("Bets")}));
        // The first sheet unless another is named or numbered.
        EXPECT_EQ(ReadSheetFile(path).table.header, QStringList({QStringLiteral("my bets of March")}));
        // A number picks a sheet by its position, counted from 1.
        EXPECT_EQ(ReadSheetFile(path, QStringLiteral("2")).sheet, QStringLiteral("Bets"));
        EXPECT_EQ(ReadSheetFile(path, QStringLiteral("Summary")).refusal, SheetReadRefusal::SheetNotFound);

        // Sheet names match regardless of case.
        const SheetReadResult r = ReadSheetFile(path, QStringLiteral("bets"));
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        EXPECT_EQ(r.sheet, QStringLiteral("Bets"));
        EXPECT_EQ(r.table.header,
                  QStringList({QStringLiteral("Date"), QStringLiteral("Event"), QStringLiteral("Odds"),
                               QStringLiteral("Stake"), QStringLiteral("Result"), QStringLiteral("Paid"),
                               QStringLiteral("Kickoff")}));
        ASSERT_EQ(r.table.rows.size(), 3);
        // Lines are worksheet row numbers, so the blank fourth row is skipped but still counted.
        EXPECT_EQ(r.table.lines, QList<int>({2, 3, 5}));
        // Dates print as ISO text whatever their format. The stake reads as a plain number despite
        // the days in its format, and the kickoff shows in 24-hour form.
        EXPECT_EQ(r.table.rows.at(0),
                  QStringList({QStringLiteral("2024-03-05"), QStringLiteral("Спартак – Zenit"),
                               QStringLiteral("1.85"), QStringLiteral("100.5"), QStringLiteral("won"),
                               QStringLiteral("TRUE"), QStringLiteral("19:30")}));
        // The empty odds cell reads as a null string, and the row ends at its last written cell,
        // so it has six cells, not seven.
        EXPECT_EQ(
            r.table.rows.at(1),
            QStringList({QStringLiteral("2024-03-06 18:45"), QStringLiteral("Arsenal – Chelsea"), QString(),
                         QStringLiteral("40"), QStringLiteral("lost"), QStringLiteral("FALSE")}));
        EXPECT_EQ(r.table.cell(2, 2), QStringLiteral("2.5"));
    }
}

TEST(SheetXlsx, SerialsOfBothDateSystems)
{
    struct Case {
        double serial;
        XlsxDateKind kind;
        bool date1904;
        const char* text;
    };
    // 0.78125 × 24 = 18.75 hours, which gives 18:45. The 1900 system counts serial 60 as a 29
    // February that year never had, so 61 is 1 March. The 1904 system counts 1462 fewer days:
    // 45356 − 43894. 0.50001157407 × 86400 is 43201 seconds, which is 12:00:01, and seconds show
    // only when they are not zero. 45356.999999999 falls 0.0000864 seconds short of midnight and
    // rounds to the next day.
    const Case cases[] = {
        {45356, XlsxDateKind::Date, false, "2024-03-05"},
        {45356.78125, XlsxDateKind::Date, false, "2024-03-05 18:45"},
        {43890.5, XlsxDateKind::Date, false, "2020-02-29 12:00"},
        {61, XlsxDateKind::Date, false, "1900-03-01"}, // after the leap day 1900 never had
        {1, XlsxDateKind::Date, false, "1900-01-01"},
        {43894, XlsxDateKind::Date, true, "2024-03-05"}, // the same day, counted from 1904
        {0, XlsxDateKind::Date, true, "1904-01-01"},
        {0.8125, XlsxDateKind::Time, false, "19:30"},
        {0.50001157407, XlsxDateKind::Time, false, "12:00:01"},
        {45356.999999999, XlsxDateKind::Date, false, "2024-03-06"}, // rounds up to the next day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XlsxSerialText(c.serial, c.kind, c.date1904), QString::fromUtf8(c.text));
    }
}

TEST(SheetXlsx, NumberFormatsThatShowDates)
{
    struct Case {
        int id;
        const char* code;
        XlsxDateKind kind;
    };
    // Ids below 164 are the built-in formats, known without a code: 14 and 22 show dates, 20 a
    // time and 4 a plain number. From 164 on the code decides. Letters in quotes don't count, and
    // tags such as [$-F800] and [Red] are skipped, so the two money formats stay numbers. [h]
    // still marks a time, and mmm alone, a month, marks a date.
    const Case cases[] = {
        {14, "", XlsxDateKind::Date},
        {22, "", XlsxDateKind::Date},
        {20, "", XlsxDateKind::Time},
        {4, "", XlsxDateKind::None},
        {164, "dd/mm/yy;@", XlsxDateKind::Date},
        {164, "[$-F800]dddd, mmmm dd, yyyy", XlsxDateKind::Date},
        {164, "[h]:mm:ss", XlsxDateKind::Time},
        {164, "mmm", XlsxDateKind::Date},
        {164, "0.00 \"days\"", XlsxDateKind::None},
        {164, "#,##0.00\\ [$\xE2\x82\xAC-407];[Red]-#,##0.00", XlsxDateKind::None},
        {164, "General", XlsxDateKind::None},
        {164, "0.0_);\\(0.0\\)", XlsxDateKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(XlsxFormatDateKind(c.id, QString::fromUtf8(c.code)), c.kind);
    }
}

TEST(SheetXlsx, FilesThatAreNoWorkbookAreRefused)
{
    QTemporaryDir dir;
    // A CSV renamed, and a zip archive of other files.
    const QString text = dir.filePath(QStringLiteral("bets.xlsx"));
    // A CSV saved under an .xlsx name.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Odds\n2024-03-05,1.85\n");
    f.close();
    // This is not a zip archive, so it is not a workbook, and no rows come back.
    SheetReadResult r = ReadSheetFile(text);
    EXPECT_EQ(r.refusal, SheetReadRefusal::NotWorkbook);
    EXPECT_TRUE(r.table.rows.isEmpty());
    // A zip archive without a workbook part.
    const QString other = dir.filePath(QStringLiteral("other.xlsx"));
    writeZip(other, {{"bets.csv", "Date,Odds\n"}});
    r = ReadSheetFile(other);
    EXPECT_EQ(r.refusal, SheetReadRefusal::NotWorkbook);
    // The detail names the workbook relationships part, which this archive does not contain.
    EXPECT_EQ(r.detail, QStringLiteral("no xl/_rels/workbook.xml.rels"));
}

TEST(SheetXlsx, DamagedAndOversizedWorkbooksAreRefused)
{
    QTemporaryDir dir;
    // A minimal workbook whose one sheet S is tied by rId1 to the part named in Relations.
    const QByteArray book =
        "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
        "</sheets></workbook>";
    struct Case {
        const char* what;
        QList<ZipEntry> entries;
        SheetReadRefusal refusal;
        const char* detail;
    };
    // 257 repeats of 1 MiB unpack to 257 MiB, over the reader's limit. XFD is the last column and
    // 1048576 the last row of the format, so XFE1 and row 1048577 are one beyond. The broken XML
    // leaves a cell unclosed.
    const Case cases[] = {
        // A part packed small that unpacks to 257 MB.
        {"bomb",
         {{"xl/_rels/workbook.xml.rels", Relations},
          {"xl/workbook.xml", book},
          {"xl/worksheets/sheet1.xml", QByteArray(1 << 20, ' '), 257}},
         SheetReadRefusal::XlsxTooLarge,
         "xl/worksheets/sheet1.xml"},
        {"sheet part missing",
         {{"xl/_rels/workbook.xml.rels", Relations}, {"xl/workbook.xml", book}},
         SheetReadRefusal::XlsxDamaged,
         "no xl/worksheets/sheet1.xml"},
        {"broken XML",
         {{"xl/_rels/workbook.xml.rels", Relations},
          {"xl/workbook.xml", book},
          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>"}},
         SheetReadRefusal::XlsxDamaged,
         nullptr},
        {"beyond the last column",
         {{"xl/_rels/workbook.xml.rels", Relations},
          {"xl/workbook.xml", book},
          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"
                                       "</sheetData></worksheet>"}},
         SheetReadRefusal::SheetTooLarge,
         "XFE1"},
        {"beyond the last row",
         {{"xl/_rels/workbook.xml.rels", Relations},
          {"xl/workbook.xml", book},
          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1048577\"><c><v>1</v></c></row>"
                                       "</sheetData></worksheet>"}},
         SheetReadRefusal::SheetTooLarge,
         "row 1048577"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".xlsx"));
        writeZip(path, c.entries);
        const SheetReadResult r = ReadSheetFile(path);
        EXPECT_EQ(r.refusal, c.refusal);
        // Where detail is null only the refusal is compared.
        if (c.detail) {
            EXPECT_EQ(r.detail, QString::fromLatin1(c.detail));
        }
        // Whatever the refusal, no partial table comes back.
        EXPECT_TRUE(r.table.rows.isEmpty());
    }
}

TEST(SheetXlsx, WorkbookBetsAreImported)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bets.xlsx"));
    writeBetsWorkbook(path, false);
    const SheetReadResult read = ReadSheetFile(path, QStringLiteral("Bets"));
    ASSERT_TRUE(read.ok());
    SheetMapping m;
    m.name = QStringLiteral("workbook");
    // Paid is left unmapped. The sheet has no sport, championship or market columns, so the
    // mapping names them.
    m.columns = {
        {SheetField::Date, QStringLiteral("Date")},     {SheetField::Event, QStringLiteral("Event")},
        {SheetField::Odds, QStringLiteral("Odds")},     {SheetField::Stake, QStringLiteral("Stake")},
        {SheetField::Result, QStringLiteral("Result")}, {SheetField::Time, QStringLiteral("Kickoff")}};
    m.sport = QStringLiteral("Football");
    m.championship = QStringLiteral("Premier League");
    m.market = QStringLiteral("1X2");
    m.results = DefaultResultWords();
    const SheetTarget target{DraftRef::byName(QStringLiteral("Bookie")),
                             DraftRef::byName(QStringLiteral("Main account")),
                             DraftRef::byName(QStringLiteral("Main"))};
    SheetImportOptions options;
    // The second data row has no odds, and skipRefused lets the other two through.
    options.skipRefused = true;
    const SheetImportResult r =
        ImportSheetBets(db, ReadSheetBets(db, read.table, m, target, QDate(2025, 1, 1)), options);
    ASSERT_EQ(r.status, SheetImportStatus::Saved);
    // The row without odds is refused and left out; the other two saved with their dates and
    // the kickoff time of the first.
    EXPECT_EQ(r.saved, 2);
    EXPECT_EQ(r.plan.bets.at(1).state, SheetBetState::Refused);
    EXPECT_EQ(r.plan.bets.at(1).bet.line, 3);
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 2);
    // The first row is stored with the workbook's odds and stake and its date as an ISO day.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from bets where odds_bet = 1.85 and stake_bet = 100.5 "
                                 "and date_bet = '2024-03-05'"))
            .toInt(),
        1);
    Q_UNUSED(w);
}
