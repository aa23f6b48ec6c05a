#include "options/Backup.h"

#include "db/Database.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace
{
// Every row of the fifteen tables in backup order. `asRestored` shows a NULL or an empty text
// as "0", which is how a backup brings them back.
std::string snapshot(Database& db, bool asRestored = false)
{
    QStringList rows;
    for (const BackupTable& t : BackupTables()) {
        QSqlQuery q =
            db.exec(QStringLiteral("select * from main.%1 order by %2, rowid").arg(t.name, t.orderBy));
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                if (asRestored && (v.isNull() || v.toString().isEmpty())) {
                    values << QStringLiteral("0");
                    continue;
                }
                values << (v.isNull()                        ? QStringLiteral("NULL")
                           : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                             : v.toString());
            }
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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fifteen headers with the given lines after the named tables' headers.
QString backupText(const QMap<QString, QStringList>& rows)
{
    QString text;
    for (const BackupTable& t : BackupTables()) {
        text += QStringLiteral("*** %1 ***\r\n").arg(t.name);
        for (const QString& line : rows.value(t.name)) {
            text += line + QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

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
    }
    QString file(const QString& name = QStringLiteral("Quorvex.csv")) const
    {
        return QDir(t.dir()).filePath(name);
    }

    TestDatabase t;
    BetWorld world;
};

TEST_F(BackupTest, ExportThenImportReproducesEveryRow)
{
    t.db().exec(QStringLiteral("update bets set note_bet=:1 where id_bet=1"),
                {QStringLiteral("first line\nsecond line\r\nthird\rend")});
    const std::string before = snapshot(t.db(), true);
    const BackupExportResult written = ExportBackup(t.db(), file());
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    t.db().exec(QStringLiteral("delete from bets where id_bet=2"));
    t.db().exec(QStringLiteral("insert into sports values (77, 'Stray', 0)"));

    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.line << " " << read.detail.toStdString();
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(snapshot(t.db()), before);
    EXPECT_EQ(snapshot(t.db(), true), before);
    // The note's line breaks did not split its row.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_bet from bets where id_bet=1")).toString(),
              QStringLiteral("first line\nsecond line\r\nthird\rend"));
}

TEST_F(BackupTest, FileHasFifteenSectionsInOrderWithCrLf)
{
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const QString text = QString::fromUtf8(readAll(file()));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("*** sports ***\r\n1;Football;0\r\n\r\n*** currencies ***\r\n")));
    qsizetype at = 0;
    for (const BackupTable& table : BackupTables()) {
        const qsizetype found = text.indexOf(QStringLiteral("*** %1 ***\r\n").arg(table.name), at);
        ASSERT_GE(found, at) << table.name.toStdString();
        at = found;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("*** version ***")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
}

TEST_F(BackupTest, NullsAndBooleanWordsComeBackAsZeroAndOne)
{
    t.db().exec(QStringLiteral("insert into bookies values (9, 'Words', NULL, 0, 'True')"));
    t.db().exec(QStringLiteral("insert into bookies values (10, '', 'x', 0, 'False')"));
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const QString text = QString::fromUtf8(readAll(file()));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n9;Words;0;0;1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n10;0;x;0;0\r\n")));

    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    QSqlQuery q =
        t.db().exec(QStringLiteral("select url_bookie, exchange_bookie from bookies where id_bookie=9"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select exchange_bookie from bookies where id_bookie=10")).toInt(),
              0);
}

TEST_F(BackupTest, SemicolonInANoteIsWrittenAsComma)
{
    t.db().exec(QStringLiteral("update accounts set note_account=:1"), {QStringLiteral("card; limit 100")});
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    EXPECT_TRUE(QString::fromUtf8(readAll(file())).contains(QStringLiteral(";card, limit 100;")));
    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_account from accounts")).toString(),
              QStringLiteral("card, limit 100"));
}

TEST_F(BackupTest, ShortRowIsFilledWithZero)
{
    writeAll(file(), backupText({{QStringLiteral("sports"), {QStringLiteral("5;Chess")}},
                                 {QStringLiteral("accounts"), {QStringLiteral("3;Cash")}}})
                         .toUtf8());
    const BackupImportResult read = ImportBackup(t.db(), file());
    ASSERT_EQ(read.refusal, BackupRefusal::None) << read.detail.toStdString();
    EXPECT_EQ(read.rows, 2);
    QSqlQuery q = t.db().exec(QStringLiteral("select * from sports"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Chess"));
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(
        t.db().scalar(QStringLiteral("select money_account from accounts where id_account=3")).toDouble(), 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from bets")).toInt(), 0);
}

TEST_F(BackupTest, NoteThatLooksLikeAHeaderStaysInItsRow)
{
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
    const QString note = QString(2000, QLatin1Char('n'));
    t.db().exec(QStringLiteral("update bets set note_bet=:1 where id_bet=1"), {note});
    ASSERT_TRUE(ExportBackup(t.db(), file()).ok);
    const std::string before = snapshot(t.db(), true);
    ASSERT_EQ(ImportBackup(t.db(), file()).refusal, BackupRefusal::None);
    EXPECT_EQ(snapshot(t.db()), before);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_bet from bets where id_bet=1")).toString(), note);
}

struct RefusedCase {
    const char* name;
    QString text;
    BackupRefusal refusal;
    int line;
};

TEST_F(BackupTest, RefusedFileLeavesTheDatabaseAsItWas)
{
    const QString good = backupText({{QStringLiteral("sports"), {QStringLiteral("5;Chess;0")}}});
    const QList<RefusedCase> cases = {
        {"row before header", QStringLiteral("1;Chess;0\r\n") + good, BackupRefusal::RowBeforeHeader, 1},
        {"unknown table", QStringLiteral("*** version ***\r\n1;1\r\n") + good, BackupRefusal::UnknownTable,
         1},
        {"system table", good + QStringLiteral("*** sqlite_master ***\r\n"), BackupRefusal::UnknownTable, 32},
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
    const std::string before = snapshot(t.db());
    for (const RefusedCase& c : cases) {
        writeAll(file(), c.text.toUtf8());
        const BackupImportResult read = ImportBackup(t.db(), file());
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
        EXPECT_EQ(read.line, c.line) << c.name;
        EXPECT_EQ(snapshot(t.db()), before) << c.name;
    }
    const BackupImportResult missing = ImportBackup(t.db(), file(QStringLiteral("none.csv")));
    EXPECT_EQ(missing.refusal, BackupRefusal::CannotRead);
    EXPECT_EQ(snapshot(t.db()), before);
}

TEST_F(BackupTest, WindowsFileInCodePage1251WithCommaDecimalsAndDottedDates)
{
    const QString text = backupText({
        {QStringLiteral("sports"), {QStringLiteral("1;Футбол;0")}},
        {QStringLiteral("currencies"),
         {QStringLiteral("4;Российский рубль;RUB;1"), QStringLiteral("1;Доллар США;USD;27,6009")}},
        {QStringLiteral("accounts"), {QStringLiteral("1;Основной;1;1;;1234,56;True")}},
        {QStringLiteral("moneys"), {QStringLiteral("1;05.01.2008;100,5;1;1;3;0;1;Пополнение;0;0;0;0;0")}},
        {QStringLiteral("kurs"), {QStringLiteral("1;01.01.2008 0:00:00;1;24,5462")}},
    });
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
    EXPECT_EQ(t.db().scalar(QStringLiteral("select date_money from moneys")).toString(),
              QStringLiteral("2008-01-05"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select note_money from moneys")).toString(),
              QStringLiteral("Пополнение"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select date_rates from kurs")).toString(),
              QStringLiteral("2008-01-01"));
}

TEST(BackupEncoding, DetectsTheCodePagePerFile)
{
    EXPECT_EQ(DetectBackupEncoding(QStringLiteral("1;Fútbol;0").toUtf8()), QStringLiteral("UTF-8"));
    EXPECT_EQ(
        DetectBackupEncoding(QStringEncoder("windows-1252").encode(QStringLiteral("1;Fútbol Müller;0"))),
        QStringLiteral("windows-1252"));
    EXPECT_EQ(
        DetectBackupEncoding(QStringEncoder("windows-1251").encode(QStringLiteral("1;Хоккей с мячом;0"))),
        QStringLiteral("windows-1251"));
}

TEST_F(BackupTest, FailedExportLeavesNoFileUnderTheName)
{
    const QString path = QDir(t.dir()).filePath(QStringLiteral("missing/Quorvex.csv"));
    const BackupExportResult result = ExportBackup(t.db(), path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // A database failure midway keeps the earlier file as it was.
    writeAll(file(), "old backup");
    t.db().close();
    EXPECT_FALSE(ExportBackup(t.db(), file()).ok);
    EXPECT_EQ(readAll(file()), QByteArray("old backup"));
}
} // namespace
