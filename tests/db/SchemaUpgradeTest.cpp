#include "FrozenSchemas.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// A database file as an older version left it, made from that version's frozen text.
struct OldFile {
    QTemporaryDir dir;
    Database db;
    explicit OldFile(int version)
    {
        db.create(dir.filePath(QStringLiteral("old.db")));
        db.exec(QStringLiteral("pragma synchronous=OFF")); // a scratch file needs no flushes to disk
        const QString text = QString::fromUtf8(FrozenSchema::text(version));
        for (const QString& sql : text.split(QStringLiteral(";\n"))) {
            if (!sql.trimmed().isEmpty()) {
                db.exec(sql);
            }
        }
    }
};

// SQLite's type affinity of a declared column type: what the type means to SQLite.
QString affinity(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) {
        return QStringLiteral("integer");
    }
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT"))) {
        return QStringLiteral("text");
    }
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) {
        return QStringLiteral("blob");
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB"))) {
        return QStringLiteral("real");
    }
    return QStringLiteral("numeric");
}

// Exact: names and declared types as written. Meaning: names without case, types by affinity,
// which is all SQLite makes of them.
enum class Spelling { Exact, Meaning };

QStringList tableNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.exec(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

// One line per table (its columns with their types, in order) and per index (its table and its
// normalized statement, which holds its columns, uniqueness and condition), sorted.
QStringList shapeOf(Database& db, Spelling spelling)
{
    QStringList lines;
    for (const QString& table : tableNames(db)) {
        QStringList columns;
        QSqlQuery info = db.exec(QStringLiteral("pragma table_info(\"%1\")").arg(table));
        while (info.next()) {
            const QString type = info.value(QStringLiteral("type")).toString();
            columns << info.value(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                           (spelling == Spelling::Exact ? type : affinity(type));
        }
        lines << QStringLiteral("table %1: %2").arg(table, columns.join(QStringLiteral(", ")));
    }
    QSqlQuery indexes =
        db.exec(QStringLiteral("select name, tbl_name, sql from sqlite_master where type='index'"));
    while (indexes.next()) {
        lines << QStringLiteral("index %1 on %2: %3")
                     .arg(indexes.value(0).toString(), indexes.value(1).toString(),
                          indexes.value(2).toString());
    }
    if (spelling == Spelling::Meaning) {
        for (QString& line : lines) {
            line = line.toLower();
        }
    }
    lines.sort();
    return lines;
}

// Every row of a table as one sorted line each.
QStringList rowsOf(Database& db, const QString& table)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("select * from \"%1\"").arg(table));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// The whole file: its shape and every row of every table.
QStringList contentsOf(Database& db)
{
    QStringList all = shapeOf(db, Spelling::Exact);
    for (const QString& table : tableNames(db)) {
        for (const QString& row : rowsOf(db, table)) {
            all << table + QLatin1String(": ") + row;
        }
    }
    return all;
}

// Multi-line text, so that a failure shows the differing lines.
std::string lines(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

struct Expect {
    const char* sql;
    const char* value; // "NULL" for a database NULL
};

struct StepCase {
    int from;
    QStringList seed; // rows the user had, in that version's column layout
    QList<Expect> expect;
};

} // namespace

TEST(SchemaUpgrade, EachStepBringsItsFrozenVersionToTheNext)
{
    const QList<StepCase> cases = {
        {2,
         {"insert into presets values "
          "('Mine',0,1,0,0,0,1,1,1,0,0,30,'2009-03-01','2009-04-01',1.5,3,0,100,'1','2','3')",
          "insert into bets values "
          "(7,1,'2009-03-02',1,2,1,0,1,1,1,1,0,1.85,100,-1,'',0,0,'kept',0,0,0,NULL,1,0,0)"},
         {{"select count(*) from presets", "2"},
          {"select DAY_PRESET || BOOKIE_PRESET from presets where name_preset='Mine'", "303"},
          {"select LIVE_PRESET from presets where name_preset='Mine'", "NULL"},
          {"select note_bet from bets where id_bet=7", "kept"}}},
        {3,
         {"insert into moneys values (1,'2009-03-01',50,1,1,3,0,1,'in',0.5,1)"},
         {{"select money_money || note_money || comm_money from moneys", "50.0in0.5"},
          {"select count(*) from moneys where money_money_target is null and "
           "id_currency_money_target is null and rate_money is null",
           "1"},
          {"select LIVE_PRESET from presets", "0"},
          {"select EXCHANGE_PRESET from presets", "NULL"}}},
        {4,
         {"insert into currencies values (1,'Dollar','USD',30)",
          "insert into currencies values (2,'Rouble','RUB',1)",
          "insert into accounts values (1,'Main',1,1,'memo',100)",
          "insert into accounts values (2,'Spare',1,2,'',0)"},
         {{"select count(*) from accounts where active_account=1", "2"},
          {"select money_account || note_account from accounts where id_account=1", "100.0memo"},
          {"select count(*) from currencies", "18"},
          {"select count(*) from currencies where name_currency='Dollar'", "0"},
          {"select name_currency || symbol_currency || rate_currency from currencies where id_currency=9",
           "Icelandic kronaISK0.240856"},
          {"select count(distinct ID_CURRENCY) from kurs where ID_SOURCE=1 and DATE_RATES='2008-01-01'",
           "18"},
          {"select RATE_CURRENCY from kurs where ID_CURRENCY=6", "21.5246"},
          {"select cur from version", "1"}}},
        {5,
         {"insert into accounts values (1,'Closed',1,9,'',5,0)"},
         {{"select name_currency || symbol_currency || rate_currency from currencies where id_currency=9",
           "Kyrgyzstan somKGS0.700172"},
          {"select RATE_CURRENCY from kurs where ID_CURRENCY=9", "0.392865"},
          {"select count(*) from currencies", "18"},
          {"select active_account from accounts", "0"},
          {"select cur from version", "1"}}},
        {6,
         {"insert into bets values "
          "(7,1,'2024-03-02',1,2,1,0,1,1,1,1,0,1.85,100,-1,'',0,0,'kept',0,0,0,NULL,1,0,0)"},
         {{"select note_bet from bets where id_bet=7", "kept"},
          {"select count(*) from closings", "0"},
          {"select count(*) from currencies", "18"}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.from);
        OldFile f(c.from);
        for (const QString& sql : c.seed) {
            f.db.exec(sql);
        }
        EXPECT_EQ(UpgradeSchema(f.db, c.from + 1), 1);
        EXPECT_EQ(storedSchemaVersion(f.db), QString::number(c.from + 1));
        for (const Expect& e : c.expect) {
            EXPECT_EQ(textOf(f.db.scalar(QString::fromUtf8(e.sql))), QString::fromUtf8(e.value)) << e.sql;
        }
        // The step leaves the tables and columns the next version has (the last one: a fresh
        // file's); the indexes are added after opening, to both alike.
        std::optional<OldFile> next;
        std::optional<TestDatabase> fresh;
        if (c.from + 1 < Schema::CurrentVersion) {
            next.emplace(c.from + 1);
        } else {
            fresh.emplace();
        }
        Database& reference = next ? next->db : fresh->db();
        Schema::ensureIndexes(f.db);
        Schema::ensureIndexes(reference);
        EXPECT_EQ(lines(shapeOf(f.db, Spelling::Meaning)), lines(shapeOf(reference, Spelling::Meaning)));
    }
}

TEST(SchemaUpgrade, AFailingStepRollsBackAndIsTriedAgainAtTheNextOpening)
{
    for (int from = 2; from < Schema::CurrentVersion; ++from) {
        SCOPED_TRACE(from);
        OldFile f(from);
        f.db.exec("insert into sports values (1,'Chess',0)");
        // Every step ends by writing its version; refusing that write fails the step after
        // everything else it does has run.
        f.db.exec("create trigger refuse before update on version begin select raise(abort, 'refused'); end");
        const QStringList before = contentsOf(f.db);
        try {
            UpgradeSchema(f.db);
            FAIL() << "no error raised";
        } catch (const UpgradeError& e) {
            EXPECT_EQ(e.fromVersion(), from);
            EXPECT_TRUE(e.message().contains("refused")) << qPrintable(e.message());
        }
        EXPECT_EQ(lines(contentsOf(f.db)), lines(before));
        f.db.exec("drop trigger refuse");
        EXPECT_EQ(UpgradeSchema(f.db), Schema::CurrentVersion - from);
        EXPECT_EQ(storedSchemaVersion(f.db), QString::number(Schema::CurrentVersion));
    }
}

// A file upgraded now equals a fresh one to the letter. One that older builds upgraded holds
// some names in upper case and Kurs' date column as "datetime" (the spelling of the frozen
// version 5); SQLite makes the same of both, so it must equal a fresh one in meaning.
TEST(SchemaUpgrade, AnUpgradedFileEqualsAFreshOne)
{
    const struct {
        int from;
        Spelling spelling;
    } cases[] = {{2, Spelling::Exact}, {5, Spelling::Meaning}, {6, Spelling::Exact}};
    TestDatabase fresh;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        OldFile f(c.from);
        EXPECT_EQ(UpgradeSchema(f.db), Schema::CurrentVersion - c.from);
        Schema::ensureIndexes(f.db);
        EXPECT_EQ(lines(shapeOf(f.db, c.spelling)), lines(shapeOf(fresh.db(), c.spelling)));
        for (const QString& table :
             {QStringLiteral("currencies"), QStringLiteral("kurs"), QStringLiteral("version")}) {
            EXPECT_EQ(lines(rowsOf(f.db, table)), lines(rowsOf(fresh.db(), table))) << qPrintable(table);
        }
    }
}

TEST(SchemaUpgrade, OpeningAgainChangesNothingAndOtherVersionsAreLeftAlone)
{
    OldFile f(2);
    EXPECT_EQ(UpgradeSchema(f.db), Schema::CurrentVersion - 2);
    const QStringList upgraded = contentsOf(f.db);
    EXPECT_EQ(UpgradeSchema(f.db), 0);
    EXPECT_EQ(lines(contentsOf(f.db)), lines(upgraded));
    for (int version : {1, Schema::CurrentVersion + 1}) {
        OldFile other(2);
        other.db.exec("update version set ver=:1", {version});
        const QStringList before = contentsOf(other.db);
        EXPECT_EQ(UpgradeSchema(other.db), 0);
        EXPECT_EQ(lines(contentsOf(other.db)), lines(before));
    }
}
