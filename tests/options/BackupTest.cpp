/*
 * Tests the journal backup. ExportBackup writes every table as a CRLF text section headed "***
 * name ***", and ImportBackup reads such a file back, changing the tables only when the whole file
 * passes its checks. SetUp builds a journal with bets of several kinds, a purse transfer, a rate
 * block and two closing odds. Each test compares a typed snapshot of all rows taken before and
 * after. Refusal tests build files with backupText or spoil an exported file line by line with
 * BackupLines, then check the refusal kind, the line, the table named in the detail, and that the
 * snapshot has not changed. The encoding tests call DetectBackupEncoding on raw bytes.
 */
#include "options/Backup.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "journal/ClosingOdds.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Every row of the fifteen tables in backup order, each value with its kind: NULL, a quoted
// text, an integer or a double at full precision, so that 0, "0", "" and NULL all differ.
std::string snapshot(Database& db)
{
    // Rows are ordered by each table's own key and then rowid, so two snapshots of the same
    // contents come out in the same order and compare as plain strings.
    QStringList rows;
    for (const BackupTable& t : BackupTables()) {
        QSqlQuery q =
            db.exec(QStringLiteral("select * from main.%1 order by %2, rowid").arg(t.name, t.orderBy));
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                // Example: the integer 0 prints as 0, the text "0" as "0" in quotes, and the
                // double 1.85 as 1.8500000000000001 at 17 digits, so a double that lost precision
                // in the text file shows up as a difference.
                values << (v.isNull()                        ? QStringLiteral("NULL")
                           : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                           : v.typeId() == QMetaType::QString
                               ? QLatin1Char('"') + v.toString() + QLatin1Char('"')
                               : v.toString());
            }
            // One line per row, such as sports:1|"Football"|0. Joining the lines with newlines
            // makes a single string that gtest can diff.
            rows << t.name + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows.join(QLatin1Char('\n')).toStdString();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs this void return type. On failure it leaves only this helper, and the
    // fatal failure is still reported against the running test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fifteen headers with the given lines after the named tables' headers.
QString backupText(const QMap<QString, QStringList>& rows)
{
    // Every section is written, including empty ones, and no format line goes first, so the text
    // reads like a file from the older writer. For example {"sports": {"5;Chess;0"}} puts "***
    // sports ***\r\n5;Chess;0\r\n\r\n" in the sports position and a bare header with a blank line
    // everywhere else.
    QString text;
    for (const BackupTable& t : BackupTables()) {
        text += QStringLiteral("*** %1 ***\r\n").arg(t.name);
        for (const QString& line : rows.value(t.name)) {
            text += line + QStringLiteral("\r\n");
        }
        // The blank line closes each section. An exported file ends the same way, with "\r\n\r\n".
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Each test gets a fresh TestDatabase t, which provides the database and a temporary directory,
// and world keeps the bookie and account that SetUp's later rows refer to.
class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = BetWorld::make(t.db(), QStringLiteral("EUR"), 500);
        makeSingle(t.db(), world, 1.85, 10, 1.85);
        makeMultiLeg(t.db(), world, 2, {1.5, 2.2}, {1.5, -1}, 20);
        makeBonus(t.db(), world, 7.5);
        makeComboLeg(t.db(), world.bookie, world.account);
        const int purse = makePurse(t.db(), QStringLiteral("USD"), 12.25);
        makeTransfer(t.db(), 2, purse, 3, world.account, 33.3);
        makeRateBlock(t.db(), QDate(2024, 3, 1), {{1, 90.125}});
        SetClosingOdds(t.db(), {1, 0, 1.8, QString(), QDate(2024, 3, 1)});
        // This source name holds ";" and quotes, so the closings section has to escape the
        // separator for the round trip to hold.
        SetClosingOdds(t.db(), {2, 1, 2.35, QStringLiteral("E0; \"2024\".csv"), QDate(2024, 3, 2)});
    }
    // Paths always sit in the test's own directory. Passing another name, as the missing-file case
    // does, points at a file that was never written.
    QString file(const QString& name = QStringLiteral("Quorvex.csv")) const
    {
        return QDir(t.dir()).filePath(name);
    }

    TestDatabase t;
    BetWorld world;
};

TEST_F(BackupTest, ExportThenImportReproducesEveryValueExactly)
{
    // Empty notes and scores, NULLs, separators, escapes and line breaks of every kind, the
    // older files' line-break marks and words that older files turned into numbers.
    t.db().exec(QStringLiteral("update bets set note_bet=:1, result_bet='' where id_bet=1"),
                {QStringLiteral("first line\nsecond; line\r\nthird\rend \\s \\N \\")});
    // Bet 2 gets an empty note and a NULL result, and bet 1 an empty result, so the file has to
    // tell '' from NULL in both directions.
    t.db().exec(QStringLiteral("update bets set note_bet='', result_bet=NULL where id_bet=2"));
    t.db().exec(QStringLiteral("update bets set note_bet=:1, result_bet='2:1' where id_bet=3"),
                {QString(QChar(0x2028)) + QStringLiteral("True;;False;0") + QChar(0x2029)});
    t.db().exec(QStringLiteral("update accounts set note_account=''"));
    // system_purse holds the text '0', which the snapshot tags differently from the integer 0.
    t.db().exec(QStringLiteral("update purses set note_purse=NULL, system_purse='0'"));
    t.db().exec(QStringLiteral("update sports set id_subst_sport=NULL"));
    t.db().exec(QStringLiteral("insert into profiles values (7, ';', NULL)"));
    t.db().exec(QStringLiteral("insert into bookies values (9, 'Words', NULL, 0, 0)"));
    // A bookie with an empty name, an empty URL and a NULL in the same row.
    t.db().exec(QStringLiteral("insert into bookies values (10, '', '', NULL, 1)"));
    const std::string before = snapshot(t.db());
    const BackupExportResult written = ExportBackup(t.db(), file());
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    // The journal is changed after the export, one row deleted and one added. Matching the earlier
    // snapshot therefore shows that import replaces each table's contents rather than merging into
    // them.
    t.db().exec(QStringLiteral("delete from bets where id_bet=2"));
    t.db().exec(QStringLiteral("insert into sports values (77, 'Stray', 0)"));

    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    // The row count that import reports must equal the count that export wrote.
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(snapshot(t.db()), before);

    // Restoring the restored journal's own backup changes nothing either.
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    EXPECT_EQ(snapshot(t.db()), before);
}

TEST_F(BackupTest, FileWrittenTheOldWayReadsAsBefore)
{
    // No format line: ";" was written as ",", line breaks as marks, NULL and empty texts as 0.
    const QString text = backupText({
        {QStringLiteral("currencies"), {QStringLiteral("1;US Dollar;USD;27.6009")}},
        {QStringLiteral("bookies"), {QStringLiteral("1;Bookie;0;0;True")}},
        {QStringLiteral("accounts"),
         {QStringLiteral("1;Main;1;1;card, limit 100") + QChar(0x2028) + QStringLiteral("second;250.5;1")}},
        {QStringLiteral("sports"), {QStringLiteral("1;Football;NULL")}},
    });
    // With no format line at the top, the reader falls back to the older rules.
    writeAll(file(), text.toUtf8());
    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    EXPECT_EQ(read.rows, 4);
    // The comma is kept as written, and the U+2028 mark in the old text becomes "\n".
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_account from accounts")).toString(),
              QStringLiteral("card, limit 100\nsecond"));
    // An old file wrote NULL and empty text as 0, so the reader cannot tell them apart and keeps
    // the text "0" rather than NULL.
    const QVariant url = t.db().scalar(QStringLiteral("select url_bookie from bookies"));
    EXPECT_FALSE(url.isNull());
    EXPECT_EQ(url.toString(), QStringLiteral("0"));
    // The word True in an old file is read as 1.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select exchange_bookie from bookies")).toInt(), 1);
    // The literal word NULL in an old file gives 0 here, not a NULL value.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select id_subst_sport from sports")).toInt(), 0);
}

TEST_F(BackupTest, FileHasItsSectionsInOrderWithCrLf)
{
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const QString text = QString::fromUtf8(readAll(file()));
    // The format line comes first, then sports with the fixture's single sport, then currencies.
    EXPECT_TRUE(
        text.startsWith(QLatin1String(BackupFormatLine) +
                        QStringLiteral("\r\n*** sports ***\r\n1;Football;0\r\n\r\n*** currencies ***\r\n")));
    qsizetype at = 0;
    for (const BackupTable& table : BackupTables()) {
        // Each search starts where the previous header was found. A header that is missing, or
        // that comes earlier than the one before it, gives -1 or a smaller position and fails
        // ASSERT_GE.
        const qsizetype found = text.indexOf(QStringLiteral("*** %1 ***\r\n").arg(table.name), at);
        ASSERT_GE(found, at) << table.name.toStdString();
        at = found;
    }
    // Even though a version table exists in the database, no version section is written.
    EXPECT_FALSE(text.contains(QStringLiteral("*** version ***")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
}

TEST_F(BackupTest, NullsEmptyTextsAndSeparatorsAreWrittenApart)
{
    // exchange_bookie is stored here as the text 'True' or 'False', and the export writes it as 1
    // or 0.
    t.db().exec(QStringLiteral("insert into bookies values (9, 'Words', NULL, 0, 'True')"));
    t.db().exec(QStringLiteral("insert into bookies values (10, '', 'a;b\\c', 0, 'False')"));
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const QString text = QString::fromUtf8(readAll(file()));
    // NULL is written as \N.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n9;Words;\\N;0;1\r\n")));
    // Bookie 10's empty name gives an empty field, ";" becomes \s and a backslash becomes two
    // backslashes.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n10;;a\\sb\\\\c;0;0\r\n")));

    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    QSqlQuery q = t.db().exec(
        QStringLiteral("select name_bookie, url_bookie, exchange_bookie from bookies where id_bookie=9"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toInt(), 1);
    q = t.db().exec(
        QStringLiteral("select name_bookie, url_bookie, exchange_bookie from bookies where id_bookie=10"));
    ASSERT_TRUE(q.next());
    // The empty name comes back as an empty QString, not as NULL.
    EXPECT_EQ(q.value(0).typeId(), QMetaType::QString);
    EXPECT_EQ(q.value(0).toString(), QString());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("a;b\\c"));
    EXPECT_EQ(q.value(2).toInt(), 0);
}

TEST_F(BackupTest, NoteThatLooksLikeAHeaderStaysInItsRow)
{
    // A note that reads like a section header. It sits inside a row, after the other fields, so
    // its line is not a header line.
    t.db().exec(QStringLiteral("update bets set note_bet=:1 where id_bet=1"),
                {QStringLiteral("*** sure thing ***")});
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_bet from bets where id_bet=1")).toString(),
              QStringLiteral("*** sure thing ***"));
}

TEST_F(BackupTest, LongLineIsReadWhole)
{
    // 2000 characters in one field, so the row line is well past any short fixed buffer.
    const QString note = QString(2000, QLatin1Char('n'));
    t.db().exec(QStringLiteral("update bets set note_bet=:1 where id_bet=1"), {note});
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const std::string before = snapshot(t.db());
    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    EXPECT_EQ(snapshot(t.db()), before);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_bet from bets where id_bet=1")).toString(), note);
}

struct RefusedCase {
    const char* name;
    QString text;
    BackupRefusal refusal;
    // This is the 1-based line the refusal must name, or 0 when the refusal concerns the file as a
    // whole.
    int line;
};

TEST_F(BackupTest, RefusedFileLeavesTheDatabaseAsItWas)
{
    const QString good = backupText({{QStringLiteral("sports"), {QStringLiteral("5;Chess;0")}}});
    const QList<RefusedCase> cases = {
        {"row before header", QStringLiteral("1;Chess;0\r\n") + good, BackupRefusal::RowBeforeHeader, 1},
        {"unknown table", QStringLiteral("*** version ***\r\n1;1\r\n") + good, BackupRefusal::UnknownTable,
         1},
        {"system table", good + QStringLiteral("*** sqlite_master ***\r\n"), BackupRefusal::UnknownTable, 34},
        {"no number", QString(good).replace(QStringLiteral("5;Chess;0"), QStringLiteral("five;Chess;0")),
         BackupRefusal::BadValue, 2},
        {"too many fields", QString(good).replace(QStringLiteral("5;Chess;0"), QStringLiteral("5;Chess;0;0")),
         BackupRefusal::TooManyFields, 2},
        {"bad date",
         backupText({{QStringLiteral("moneys"), {QStringLiteral("1;2024-02-30;10;1;1;2;1;1;0;0;0;0;0;0")}}}),
         BackupRefusal::BadValue, 24},
        {"amount out of range",
         backupText({{QStringLiteral("accounts"), {QStringLiteral("1;A;1;1;0;1e300;1")}}}),
         BackupRefusal::BadValue, 10},
        {"missing sections", QStringLiteral("*** sports ***\r\n5;Chess;0\r\n"),
         BackupRefusal::MissingSections, 0},
        {"empty file", QString(), BackupRefusal::MissingSections, 0},
    };
    // Every case is compared with the same snapshot, so a refused import that wrote any rows would
    // also break every later comparison.
    const std::string before = snapshot(t.db());
    for (const RefusedCase& c : cases) {
        writeAll(file(), c.text.toUtf8());
        const BackupImportResult read = ImportBackup(t.db(), file());
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
        EXPECT_EQ(read.line, c.line) << c.name;
        EXPECT_EQ(snapshot(t.db()), before) << c.name;
    }
    // A file that does not exist is refused as CannotRead.
    const BackupImportResult missing = ImportBackup(t.db(), file(QStringLiteral("none.csv")));
    EXPECT_EQ(missing.refusal, BackupRefusal::CannotRead);
    EXPECT_EQ(snapshot(t.db()), before);
}

// An exported backup as lines, to be spoilt one row at a time.
class BackupLines
{
public:
    // An exported file ends in CRLF, so split leaves a trailing empty element. bytes() joins it
    // back, and an unchanged file round-trips byte for byte.
    explicit BackupLines(const QByteArray& bytes)
        : m_lines(QString::fromUtf8(bytes).split(QStringLiteral("\r\n")))
    {
    }
    QByteArray bytes() const { return m_lines.join(QStringLiteral("\r\n")).toUtf8(); }
    // The 1-based line of the n-th row of the table.
    int rowLine(const QString& table, int row) const
    {
        return int(m_lines.indexOf(QStringLiteral("*** %1 ***").arg(table))) + 2 + row;
    }
    QString row(const QString& table, int row) const { return m_lines.at(rowLine(table, row) - 1); }
    // Sets one value of the n-th row of the table; returns the row's line.
    int setField(const QString& table, int row, const QString& column, const QString& value)
    {
        const int line = rowLine(table, row);
        // A plain split on ";" is enough because the writer escapes ";" inside values as \s, so
        // every raw ";" is a field separator.
        QStringList fields = m_lines[line - 1].split(QLatin1Char(';'));
        // The field is found by its column's position in the schema, so the file's columns are
        // assumed to be in schema order.
        fields[Schema::columnNames(table).indexOf(column)] = value;
        m_lines[line - 1] = fields.join(QLatin1Char(';'));
        return line;
    }
    // Adds a row after the table's last row; returns its line.
    int appendRow(const QString& table, const QString& text)
    {
        // The walk goes down from the first row to the blank line that closes the section, and the
        // new row is inserted there. If the section is empty, that blank line is the row line
        // itself.
        int line = rowLine(table, 0);
        while (!m_lines.at(line - 1).isEmpty()) {
            ++line;
        }
        m_lines.insert(line - 1, text);
        return line;
    }
    // Keeps the text up to the given line and character of it, with nothing after.
    void cutAt(int line, qsizetype characters)
    {
        m_lines = m_lines.mid(0, line);
        m_lines.last() = m_lines.last().left(characters);
    }

private:
    QStringList m_lines;
};

struct HostileCase {
    const char* name;
    // The line is computed on the spoilt text, since appending rows shifts the line numbers.
    std::function<int(BackupLines&)> spoil; // returns the line the refusal must name
    BackupRefusal refusal;
    const char* table; // the table the refusal must name
};

TEST_F(BackupTest, HostileFileLeavesEveryTableUnchanged)
{
    // The fixture's tables: bets 1 a single, 2 an express of two legs, 3 a bonus.
    const QString bets = QStringLiteral("bets");
    const QString kurs = QStringLiteral("kurs");
    // Copying the preset row under the name Second gives presets a row 1, which the duplicate-name
    // case renames to Default.
    t.db().exec(
        QStringLiteral("insert into presets select 'Second', ODINAR_PRESET, EXPRESS_PRESET, SYSTEM_PRESET, "
                       "VILKA_PRESET, TRADE_PRESET, CALC_PRESET, NOCALC_PRESET, WIN_PRESET, LOS_PRESET, "
                       "RET_PRESET, DAY_PRESET, BEGIN_PRESET, END_PRESET, KMIN_PRESET, KMAX_PRESET, "
                       "PMIN_PRESET, PMAX_PRESET, PROFILE_PRESET, SPORT_PRESET, BOOKIE_PRESET, "
                       "LIVE_PRESET, EXCHANGE_PRESET from presets"));
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const QByteArray good = readAll(file());
    // Each spoiler returns the line it changed, which is the line the refusal must name.
    const auto field = [](const char* table, int row, const char* column, const char* value) {
        return [=](BackupLines& b) {
            return b.setField(QLatin1String(table), row, QLatin1String(column), QString::fromUtf8(value));
        };
    };
    // Appends an exact copy of an existing row at the end of its section, so the file keeps its
    // shape and differs only by the repeated key.
    const auto repeated = [](const char* table, int row) {
        return [=](BackupLines& b) {
            return b.appendRow(QLatin1String(table), b.row(QLatin1String(table), row));
        };
    };
    // Rows are counted from 0 within each section. For bets, row 0 is the single, rows 1 and 2 are
    // the express's legs, and row 3 is the bonus.
    const QList<HostileCase> cases = {
        {"key 0", field("sports", 0, "id_sport", "0"), BackupRefusal::BadKey, "sports"},
        {"negative key", field("sports", 0, "id_sport", "-5"), BackupRefusal::BadKey, "sports"},
        {"key at the end of a 32-bit id", field("accounts", 0, "id_account", "2147483647"),
         BackupRefusal::BadKey, "accounts"},
        {"key at the end of a 64-bit id", field("bets", 0, "id_bet", "9223372036854775807"),
         BackupRefusal::BadKey, "bets"},
        {"empty key", field("teams", 0, "id_team", ""), BackupRefusal::BadKey, "teams"},
        {"NULL key", field("moneys", 0, "id_money", "\\N"), BackupRefusal::BadKey, "moneys"},
        {"negative leg number", field("bets", 1, "param3_bet", "-1"), BackupRefusal::BadKey, "bets"},
        {"second currency 1", repeated("currencies", 0), BackupRefusal::DuplicateKey, "currencies"},
        {"second account 1", repeated("accounts", 0), BackupRefusal::DuplicateKey, "accounts"},
        {"a leg twice", repeated("bets", 2), BackupRefusal::DuplicateKey, "bets"},
        {"a rate twice", repeated("kurs", 0), BackupRefusal::DuplicateKey, "kurs"},
        {"a close twice", repeated("closings", 1), BackupRefusal::DuplicateKey, "closings"},
        {"a close of no bet", field("closings", 0, "id_bet_closing", "99"), BackupRefusal::MissingReference,
         "closings"},
        {"a close of no such leg", field("closings", 1, "param3_closing", "5"),
         BackupRefusal::MissingReference, "closings"},
        {"closing odds of 1", field("closings", 0, "odds_closing", "1"), BackupRefusal::BadValue, "closings"},
        {"a close dated before the journal's", field("closings", 0, "date_closing", "1970-01-01"),
         BackupRefusal::BadValue, "closings"},
        {"a preset name twice", field("presets", 1, "name_preset", "Default"), BackupRefusal::DuplicateKey,
         "presets"},
        {"bet of no account", field("bets", 0, "id_account_bet", "99"), BackupRefusal::MissingReference,
         "bets"},
        {"account of no bookmaker", field("accounts", 0, "id_bookie_account", "99"),
         BackupRefusal::MissingReference, "accounts"},
        {"account of currency 0", field("accounts", 0, "id_currency_account", "0"),
         BackupRefusal::MissingReference, "accounts"},
        {"purse of no currency", field("purses", 0, "id_currency_purse", "\\N"),
         BackupRefusal::MissingReference, "purses"},
        {"stake -100", field("bets", 0, "stake_bet", "-100"), BackupRefusal::BadValue, "bets"},
        {"stake below a cent", field("bets", 0, "stake_bet", "0.001"), BackupRefusal::BadValue, "bets"},
        {"stake 1e12", field("bets", 0, "stake_bet", "1e12"), BackupRefusal::BadValue, "bets"},
        {"stake no number", field("bets", 0, "stake_bet", ""), BackupRefusal::BadValue, "bets"},
        {"odds 0", field("bets", 0, "odds_bet", "0"), BackupRefusal::BadValue, "bets"},
        {"leg odds above the limit", field("bets", 2, "odds_bet", "1e7"), BackupRefusal::BadValue, "bets"},
        {"rate 0", field("currencies", 1, "rate_currency", "0"), BackupRefusal::BadValue, "currencies"},
        {"rate -24.5", field("currencies", 1, "rate_currency", "-24.5"), BackupRefusal::BadValue,
         "currencies"},
        {"dated rate 1e-300", field("kurs", 3, "RATE_CURRENCY", "1e-300"), BackupRefusal::BadValue, "kurs"},
        {"express beyond the combined odds",
         [&](BackupLines& b) {
             // Each leg's 1e5 stays under the 1e7 that the single-leg case refuses, but together
             // they make combined odds of 1e10. The refusal is expected on row 1's line.
             b.setField(bets, 2, QStringLiteral("odds_bet"), QStringLiteral("1e5"));
             return b.setField(bets, 1, QStringLiteral("odds_bet"), QStringLiteral("1e5"));
         },
         BackupRefusal::BetBeyondLimits, "bets"},
        {"express beyond the payment",
         [&](BackupLines& b) {
             // Both legs get stake 1e9 and odds 500, so the combined odds of 250000 times the
             // stake gives a payment of 2.5e14.
             b.setField(bets, 2, QStringLiteral("stake_bet"), QStringLiteral("1e9"));
             b.setField(bets, 2, QStringLiteral("odds_bet"), QStringLiteral("500"));
             b.setField(bets, 1, QStringLiteral("odds_bet"), QStringLiteral("500"));
             return b.setField(bets, 1, QStringLiteral("stake_bet"), QStringLiteral("1e9"));
         },
         BackupRefusal::BetBeyondLimits, "bets"},
        {"single beyond the payment",
         [&](BackupLines& b) {
             // Odds 1e6 on a stake of 1e9 would pay 1e15.
             b.setField(bets, 0, QStringLiteral("odds_bet"), QStringLiteral("1e6"));
             return b.setField(bets, 0, QStringLiteral("stake_bet"), QStringLiteral("1e9"));
         },
         BackupRefusal::BetBeyondLimits, "bets"},
        {"date 1.1.-100", field("bets", 0, "date_bet", "1.1.-100"), BackupRefusal::BadValue, "bets"},
        {"date 1.1.10000", field("bets", 0, "date_bet", "1.1.10000"), BackupRefusal::BadValue, "bets"},
        {"date before the journal's", field("bets", 0, "date_bet", "1979-12-31"), BackupRefusal::BadValue,
         "bets"},
        {"transfer in the next century", field("moneys", 0, "date_money", "2199-01-01"),
         BackupRefusal::BadValue, "moneys"},
        {"stray escape", field("bets", 0, "note_bet", "a\\qb"), BackupRefusal::BadValue, "bets"},
        {"row short of a value",
         [](BackupLines& b) {
             // A copy of account row 0 with key 2, so it is not a duplicate, and with its last
             // value dropped.
             QStringList fields = b.row(QStringLiteral("accounts"), 0).split(QLatin1Char(';'));
             fields[0] = QStringLiteral("2");
             fields.removeLast();
             return b.appendRow(QStringLiteral("accounts"), fields.join(QLatin1Char(';')));
         },
         BackupRefusal::TooFewFields, "accounts"},
        {"ten million separators",
         [](BackupLines& b) {
             // One key and ten million separators on a single line. It must be refused as too many
             // fields, naming that line.
             return b.appendRow(QStringLiteral("sports"),
                                QStringLiteral("5") + QString(10000000, QLatin1Char(';')));
         },
         BackupRefusal::TooManyFields, "sports"},
        {"cut inside the last row",
         [&](BackupLines& b) {
             // Three characters come off the end of kurs row 5, and the text ends there, with no
             // line end.
             const int line = b.rowLine(kurs, 5);
             b.cutAt(line, b.row(kurs, 5).size() - 3);
             return line;
         },
         BackupRefusal::Truncated, "kurs"},
        {"cut between rows of the last table",
         [&](BackupLines& b) {
             const int line = b.rowLine(kurs, 5);
             b.cutAt(line + 1, 0); // the row's line end stays, the next rows and the closing line go
             return line;
         },
         BackupRefusal::Truncated, "kurs"},
    };
    // Each case starts from an unspoilt copy of good, so only that case's change is present.
    const std::string before = snapshot(t.db());
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackupLines lines(good);
        const int line = c.spoil(lines);
        writeAll(file(), lines.bytes());
        const BackupImportResult read = ImportBackup(t.db(), file());
        EXPECT_EQ(read.refusal, c.refusal) << read.detail.toStdString();
        EXPECT_EQ(read.line, line);
        // The detail must begin with the table name and stay within 201 characters, even for the
        // ten-million-separator line.
        EXPECT_TRUE(read.detail.startsWith(QLatin1String(c.table))) << read.detail.toStdString();
        EXPECT_LE(read.detail.size(), 201);
        // A refused import reports no rows.
        EXPECT_EQ(read.rows, 0);
        EXPECT_EQ(snapshot(t.db()), before);
    }
    // The unspoilt file is taken.
    writeAll(file(), good);
    // The same journal's unspoilt export still imports, and it leaves the same contents.
    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    EXPECT_EQ(snapshot(t.db()), before);
}

TEST_F(BackupTest, ABackupWithoutClosingOddsRestoresWithNone)
{
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    QByteArray older = readAll(file());
    const qsizetype section = older.indexOf("*** closings ***");
    ASSERT_GT(section, 0);
    // Everything from the closings header onward is removed, so the file has no closings section
    // at all.
    older.truncate(section);
    writeAll(file(), older);
    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    // Restoring such a file empties closings. The four bet rows are the single, the express's two
    // legs and the bonus.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from closings")).toInt(), 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from bets")).toInt(), 4);
}

TEST_F(BackupTest, WindowsFileInCodePage1251WithCommaDecimalsAndDottedDates)
{
    // Written in the old layout: comma decimals, day.month.year dates, a date with a time in kurs,
    // and the word True.
    const QString text = backupText({
        {QStringLiteral("sports"), {QStringLiteral("1;Футбол;0")}},
        {QStringLiteral("currencies"),
         {QStringLiteral("4;Российский рубль;RUB;1"), QStringLiteral("1;Доллар США;USD;27,6009")}},
        {QStringLiteral("bookies"), {QStringLiteral("1;Букмекер;0;0;False")}},
        {QStringLiteral("accounts"), {QStringLiteral("1;Основной;1;1;;1234,56;True")}},
        {QStringLiteral("moneys"), {QStringLiteral("1;05.01.2008;100,5;1;1;3;0;1;Пополнение;0;0;0;0;0")}},
        {QStringLiteral("kurs"), {QStringLiteral("1;01.01.2008 0:00:00;1;24,5462")}},
    });
    // The encoder must be able to represent every character, so that the file is pure code page
    // text.
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    ASSERT_FALSE(encoder.hasError());
    writeAll(file(), bytes);

    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    EXPECT_EQ(read.encoding, QStringLiteral("windows-1251"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select name_sport from sports")).toString(),
              QStringLiteral("Футбол"));
    EXPECT_DOUBLE_EQ(
        t.db().scalar(QStringLiteral("select rate_currency from currencies where id_currency=1")).toDouble(),
        27.6009);
    QSqlQuery account =
        t.db().exec(QStringLiteral("select name_account, money_account, active_account from accounts"));
    ASSERT_TRUE(account.next());
    EXPECT_EQ(account.value(0).toString(), QStringLiteral("Основной"));
    EXPECT_DOUBLE_EQ(account.value(1).toDouble(), 1234.56);
    EXPECT_EQ(account.value(2).toInt(), 1);
    // The dotted date 05.01.2008 is stored as 2008-01-05, and the kurs date loses its time part.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select date_money from moneys")).toString(),
              QStringLiteral("2008-01-05"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_money from moneys")).toString(),
              QStringLiteral("Пополнение"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select date_rates from kurs")).toString(),
              QStringLiteral("2008-01-01"));
}

TEST(BackupEncoding, DetectsTheCodePagePerFile)
{
    // Detection returns an encoding name. Valid UTF-8 with a non-ASCII letter gives UTF-8.
    EXPECT_EQ(DetectBackupEncoding(QStringLiteral("1;Fútbol;0").toUtf8()), QStringLiteral("UTF-8"));
    EXPECT_EQ(
        DetectBackupEncoding(QStringEncoder("windows-1252").encode(QStringLiteral("1;Fútbol Müller;0"))),
        QStringLiteral("windows-1252"));
    EXPECT_EQ(
        DetectBackupEncoding(QStringEncoder("windows-1251").encode(QStringLiteral("1;Хоккей с мячом;0"))),
        QStringLiteral("windows-1251"));
    // The code page's quotes, "ё" and "№" sit where UTF-8 continues a character, and a capital
    // before "»" even forms one: still the code page, not damaged UTF-8.
    EXPECT_EQ(DetectBackupEncoding(
                  QStringEncoder("windows-1251")
                      .encode(QStringLiteral("1;«СПАРТАК» ещё № 5, всё её;0\r\n2;Ёлка – “Юг”;0\r\n"))),
              QStringLiteral("windows-1251"));
}

TEST(BackupEncoding, DamagedUtf8IsNoCodePage)
{
    const QByteArray text = QStringLiteral("1;Спартак;0\r\n2;Зенит;0\r\n3;Динамо;0\r\n").toUtf8();
    struct Case {
        const char* name;
        QByteArray bytes;
        int line;
    };
    // zenit is the offset just after "2;", the first byte of the second line's first letter. zenit
    // + 1 is that letter's second byte.
    const qsizetype zenit = text.indexOf("2;") + 2;
    const QList<Case> cases = {
        {"a byte lost", QByteArray(text).remove(zenit + 1, 1), 2},
        {"a byte replaced", QByteArray(text).replace(zenit + 1, 1, "x"), 2},
        {"a stray byte", QByteArray(text).insert(text.indexOf("3;") + 2, '\xFF'), 3},
        {"after a byte-order mark", QByteArray("\xEF\xBB\xBF") + QByteArray(text).replace(zenit, 1, "\xE0"),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int line = 0;
        // Damaged text gives an empty name rather than a code page guess, and the line goes out
        // through the pointer.
        EXPECT_EQ(DetectBackupEncoding(c.bytes, &line), QString());
        EXPECT_EQ(line, c.line);
    }
    // The same text without damage, after a byte-order mark, is UTF-8.
    EXPECT_EQ(DetectBackupEncoding(QByteArray("\xEF\xBB\xBF") + text), QStringLiteral("UTF-8"));
}

TEST_F(BackupTest, DamagedUtf8FileIsRefusedNamingItsLine)
{
    t.db().exec(QStringLiteral("update teams set name_team=name_team||' Спартак'"));
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    QByteArray bytes = readAll(file());
    const qsizetype at = bytes.indexOf(QStringLiteral("Спартак").toUtf8());
    ASSERT_GT(at, 0);
    // Line is 1 plus the number of line ends before the damaged word.
    const int line = 1 + int(bytes.left(at).count('\n'));
    bytes.remove(at + 3, 1); // the second byte of "п"
    writeAll(file(), bytes);
    const std::string before = snapshot(t.db());

    const BackupImportResult read = ImportBackup(t.db(), file());
    EXPECT_EQ(read.refusal, BackupRefusal::DamagedText);
    EXPECT_EQ(read.line, line);
    // The detail is exactly the table's name, with nothing added.
    EXPECT_EQ(read.detail, QStringLiteral("teams"));
    EXPECT_EQ(snapshot(t.db()), before);
}

TEST_F(BackupTest, FailedExportLeavesNoFileUnderTheName)
{
    // The directory does not exist, so export fails, and nothing may appear under the name.
    const QString path = QDir(t.dir()).filePath(QStringLiteral("missing/Quorvex.csv"));
    const BackupExportResult result = ExportBackup(t.db(), path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // A database failure midway keeps the earlier file as it was.
    writeAll(file(), "old backup");
    // With the database closed, the export fails after it has started, and the earlier file must
    // keep its bytes.
    t.db().close();
    EXPECT_FALSE(ExportBackup(t.db(), file()).ok);
    EXPECT_EQ(readAll(file()), QByteArray("old backup"));
}
} // namespace
