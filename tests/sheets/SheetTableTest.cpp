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
