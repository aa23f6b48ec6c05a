// CSV texts and xlsx workbooks read into rows: encodings, delimiters, quotes, serial dates.
#include "sheets/SheetMapping.h"
#include "sheets/SheetTable.h"
#include "sheets/SheetValues.h"
#include "export/ListCsv.h"

#include <QDir>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QByteArray encoded(const QString& text, const char* encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}
} // namespace

TEST(SheetTable, Windows1251WithSemicolonsAndQuotedLineBreaks)
{
    const QString text =
        QStringLiteral("Дата;Событие;Коэф;Сумма;Итог\r\n"
                       "05.03.2024;\"Спартак – \"\"Зенит\"\"\nвторой тайм\";1,85;100;выигрыш\r\n"
                       "\r\n"
                       "06.03.2024;ЦСКА – Локомотив;2,1;50;проигрыш\r\n");
    const SheetReadResult r = ReadCsvSheet(encoded(text, "windows-1251"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.encoding, QStringLiteral("windows-1251"));
    EXPECT_EQ(r.table.header,
              QStringList({QStringLiteral("Дата"), QStringLiteral("Событие"), QStringLiteral("Коэф"),
                           QStringLiteral("Сумма"), QStringLiteral("Итог")}));
    ASSERT_EQ(r.table.rows.size(), 2);
    EXPECT_EQ(r.table.cell(0, 1), QStringLiteral("Спартак – \"Зенит\"\nвторой тайм"));
    EXPECT_EQ(r.table.cell(0, 2), QStringLiteral("1,85"));
    // The second record starts after the quoted line break and the blank line.
    EXPECT_EQ(r.table.lines, QList<int>({2, 5}));
}

TEST(SheetTable, EncodingsAndDelimitersAreDetectedOrRefused)
{
    // UTF-8 with a byte-order mark and tabs.
    SheetReadResult r = ReadCsvSheet(QByteArray("\xEF\xBB\xBF") +
                                     QStringLiteral("Date\tTeam\n2024-03-05\tMüller\n").toUtf8());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.table.header.first(), QStringLiteral("Date"));
    EXPECT_EQ(r.table.cell(0, 1), QStringLiteral("Müller"));
    // windows-1252: accented letters alone among Latin ones.
    r = ReadCsvSheet(encoded(QStringLiteral("Date,Team\n2024-03-05,Müller\n2024-03-06,Mönchengladbach\n"),
                             "windows-1252"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.encoding, QStringLiteral("windows-1252"));
    EXPECT_EQ(r.table.cell(1, 1), QStringLiteral("Mönchengladbach"));
    // Half the high letters in runs, half alone: no guess, the caller asks.
    r = ReadCsvSheet(QByteArray("Team\n\xC0\xC1 x\xE9y\n"));
    EXPECT_EQ(r.refusal, SheetReadRefusal::EncodingUnsure);
    EXPECT_EQ(r.candidates.size(), 2);
    // Named, it is read.
    EXPECT_TRUE(ReadCsvSheet(QByteArray("Team\n\xC0\xC1 x\xE9y\n"), QStringLiteral("windows-1251")).ok());
    // Damaged UTF-8 is never read as another code page.
    r = ReadCsvSheet(QByteArray("Team\nZ\xC3\xBCrich\nZ\xC3rich\n"));
    EXPECT_EQ(r.refusal, SheetReadRefusal::DamagedUtf8);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(ReadCsvSheet(QByteArray("a,b\n\"open,1\n")).refusal, SheetReadRefusal::UnclosedQuote);
}

TEST(SheetTable, XlsxFirstOrNamedSheetWithSharedStringsAndSerialDates)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bets.xlsx"));
    const QString script =
        QStringLiteral("import sys, datetime, openpyxl\n"
                       "wb = openpyxl.Workbook()\n"
                       "ws = wb.active\n"
                       "ws.title = 'Notes'\n"
                       "ws.append(['nothing'])\n"
                       "ws = wb.create_sheet('Bets')\n"
                       "ws.append(['Date', 'Event', 'Odds', 'Stake'])\n"
                       "ws.append([datetime.datetime(2024, 3, 5, 18, 30), 'Arsenal – Chelsea', 1.85, 100])\n"
                       "ws['A4'] = datetime.date(2024, 3, 6)\n"
                       "ws['D4'] = 50\n"
                       "wb.save(sys.argv[1])\n");
    // The system's Python, where the Debian package puts openpyxl (another Python may come first).
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}), 0);
    SheetReadResult r = ReadXlsxSheet(path, QStringLiteral("bets"));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(r.table.header, QStringList({QStringLiteral("Date"), QStringLiteral("Event"),
                                           QStringLiteral("Odds"), QStringLiteral("Stake")}));
    ASSERT_EQ(r.table.rows.size(), 2);
    // The date cell is the serial number of 18:30 on 5 March 2024, which reads as that day.
    EXPECT_NEAR(r.table.cell(0, 0).toDouble(), 45356.0 + 18.5 / 24, 1e-6);
    EXPECT_EQ(ParseSheetDate(r.table.cell(0, 0), DayOrder::DayFirst), QDate(2024, 3, 5));
    EXPECT_EQ(r.table.cell(0, 1), QStringLiteral("Arsenal – Chelsea"));
    EXPECT_EQ(r.table.cell(0, 2), QStringLiteral("1.85"));
    // A row with a gap keeps its cells in their columns; lines are the sheet's rows.
    EXPECT_EQ(r.table.cell(1, 0), QStringLiteral("45357"));
    EXPECT_EQ(r.table.cell(1, 1), QString());
    EXPECT_EQ(r.table.cell(1, 3), QStringLiteral("50"));
    EXPECT_EQ(r.table.lines, QList<int>({2, 4}));
    r = ReadXlsxSheet(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.table.header, QStringList{QStringLiteral("nothing")});
    EXPECT_EQ(ReadXlsxSheet(path, QStringLiteral("Missing")).refusal, SheetReadRefusal::SheetNotFound);
    EXPECT_EQ(ReadSheetFile(QDir(dir.path()).filePath(QStringLiteral("none.xlsx"))).refusal,
              SheetReadRefusal::XlsxDamaged);
}

TEST(SheetMapping, SavedMappingIsFoundAgainByItsHeader)
{
    QTemporaryDir dir;
    const QString folder = SheetMappingFolder(QDir(dir.path()).filePath(QStringLiteral("Quorvex.ini")));
    SheetMapping m;
    m.name = QStringLiteral("My book");
    m.header = {QStringLiteral("Дата"), QStringLiteral("Событие"), QStringLiteral("Коэф")};
    m.columns = {{SheetField::Date, QStringLiteral("Дата")},
                 {SheetField::Event, QStringLiteral("Событие")},
                 {SheetField::Odds, QStringLiteral("Коэф")}};
    m.championship = QStringLiteral("Разное");
    m.results = DefaultResultWords();
    m.results.insert(QStringLiteral("зашла"), 1);
    ASSERT_TRUE(SaveSheetMapping(folder, m));

    SheetMapping found;
    // The same columns in another order and case.
    ASSERT_TRUE(FindSheetMappingByHeader(
        folder, {QStringLiteral("коэф"), QStringLiteral("Дата"), QStringLiteral("Событие ")}, &found));
    EXPECT_EQ(found.name, m.name);
    EXPECT_EQ(found.columns, m.columns);
    EXPECT_EQ(found.championship, m.championship);
    EXPECT_EQ(found.results.value(QStringLiteral("зашла")), 1);
    EXPECT_EQ(found.results.value(QStringLiteral("выигрыш")), 1);
    ASSERT_TRUE(FindSheetMappingByName(folder, QStringLiteral("my book"), &found));
    EXPECT_FALSE(FindSheetMappingByHeader(folder, {QStringLiteral("Дата"), QStringLiteral("Коэф")}, &found));
    // The program's own list export is known by its header.
    ASSERT_TRUE(FindSheetMappingByHeader(folder, ListCsvColumns(), &found));
    EXPECT_EQ(found.name, QStringLiteral("quorvex-list"));
    EXPECT_TRUE(MissingSheetColumns(found, ListCsvColumns()).isEmpty());
}
