/*
 * Checks Database, the SQLite wrapper, against a fresh database from TestDatabase. It covers the
 * schema's column order, the seeded data, id allocation, nested Transaction guards, error
 * messages, case-folding LIKE and collation, the opening and read-only rules, and statements that
 * are prepared once and kept. Queries run through exec, scalar and exists, with values bound to
 * :1, :2 and so on. Failures arrive as DbError.
 */
#include "db/Database.h"
#include "db/RowIds.h"
#include "db/Schema.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

TEST(Database, EveryTableKeepsItsColumnOrder)
{
    TestDatabase t;
    for (const Schema::TableDef& table : Schema::tables()) {
        const QStringList names = Schema::columnNames(table.name);
        // A positional insert of distinct values reads back in the same places.
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < names.size(); ++i) {
            marks << QStringLiteral(":%1").arg(i + 1);
            values << QVariant(1000 + i);
        }
        t.db().exec(QStringLiteral("insert into %1 values (%2)").arg(table.name, marks.join(',')), values);
        QSqlQuery q =
            t.db().exec(QStringLiteral("select * from %1 where %2=1000").arg(table.name, names.first()));
        ASSERT_TRUE(q.next()) << qPrintable(table.name);
        ASSERT_EQ(q.record().count(), names.size()) << qPrintable(table.name);
        for (int i = 0; i < names.size(); ++i) {
            // Column names are compared ignoring case.
            EXPECT_EQ(q.record().fieldName(i).toLower(), names.at(i).toLower());
            EXPECT_EQ(q.value(i).toInt(), 1000 + i) << qPrintable(table.name + "." + names.at(i));
        }
    }
}

TEST(Database, DeliversPresetVersionCurrenciesAndRates)
{
    TestDatabase t;
    Database& db = t.db();
    QSqlQuery p = db.exec(QStringLiteral("select * from presets"));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value("name_preset").toString(), "Default");
    // The columns at positions 1 to 10 all hold 1 in the seeded preset.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p.value(i).toInt(), 1);
    }
    EXPECT_EQ(p.value("DAY_PRESET").toInt(), 100000);
    EXPECT_EQ(p.value("KMIN_PRESET").toDouble(), 1);
    EXPECT_EQ(p.value("KMAX_PRESET").toDouble(), 1000000);
    EXPECT_EQ(p.value("PMIN_PRESET").toDouble(), 0);
    EXPECT_EQ(p.value("PMAX_PRESET").toDouble(), 100);
    EXPECT_EQ(p.value("PROFILE_PRESET").toString(), "");
    EXPECT_EQ(p.value("LIVE_PRESET").toInt(), 0);
    EXPECT_EQ(p.value("EXCHANGE_PRESET").toInt(), 0);
    EXPECT_FALSE(p.next());

    EXPECT_EQ(db.scalar("select ver from version").toInt(), 7);
    EXPECT_EQ(db.scalar("select cur from version").toInt(), 1);
    // The seed holds 18 currencies, and kurs holds one rate for each on its seeded date. The kurs
    // rate of currency 9 differs from the rate stored in currencies.
    EXPECT_EQ(db.scalar("select count(*) from currencies").toInt(), 18);
    QSqlQuery c =
        db.exec("select name_currency, symbol_currency, rate_currency from currencies where id_currency=9");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "Kyrgyzstan som");
    EXPECT_EQ(c.value(1).toString(), "KGS");
    EXPECT_DOUBLE_EQ(c.value(2).toDouble(), 0.700172);
    EXPECT_EQ(db.scalar("select count(*) from kurs where DATE_RATES='2008-01-01'").toInt(), 18);
    EXPECT_DOUBLE_EQ(db.scalar("select RATE_CURRENCY from kurs where ID_CURRENCY=6").toDouble(), 21.5246);
    EXPECT_DOUBLE_EQ(db.scalar("select RATE_CURRENCY from kurs where ID_CURRENCY=9").toDouble(), 0.392865);
}

TEST(Database, NextIdStartsAtOneAndFollowsTheMaximum)
{
    TestDatabase t;
    // nextId is the column maximum plus one, or 1 for an empty table, so 41 gives 42.
    EXPECT_EQ(t.db().nextId("sports", "id_sport"), 1);
    t.db().exec("insert into sports values (:1,:2,0)", {41, "Chess"});
    EXPECT_EQ(t.db().nextId("sports", "id_sport"), 42);
}

TEST(Database, NextIdRefusesRatherThanWrapAtTheTopOfTheRange)
{
    TestDatabase t;
    t.db().exec("insert into sports values (:1,'Top',0)", {MaxRowId - 1});
    EXPECT_EQ(t.db().nextId("sports", "id_sport"), MaxRowId);
    struct Case {
        const char* name;
        QVariant top;
    };
    // Each case leaves only MaxRowId − 1 and one more id that is larger or not numeric. SQLite's
    // max() ranks text above numbers, so 'x' becomes the maximum. In every case nextId throws
    // DbError instead of returning an id.
    const Case cases[] = {
        {"the last id", MaxRowId},
        {"the end of a 32-bit id", qint64(2147483647)},
        {"the end of a 64-bit id", qint64(9223372036854775807)},
        {"no number", QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("delete from sports where id_sport<>:1", {MaxRowId - 1});
        t.db().exec("insert into sports values (:1,'Beyond',0)", {c.top});
        EXPECT_THROW(t.db().nextId("sports", "id_sport"), DbError);
    }
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    TestDatabase t;
    {
        Transaction tx = t.db().transaction();
        t.db().exec("insert into sports values (1,'A',0)");
        {
            Transaction inner = t.db().transaction(); // joins the outer one
            t.db().exec("insert into sports values (2,'B',0)");
            inner.commit();
        }
    }
    // The inner commit saved nothing by itself. The outer guard went out of scope uncommitted and
    // rolled back both inserts.
    EXPECT_EQ(t.db().scalar("select count(*) from sports").toInt(), 0);
    {
        Transaction tx = t.db().transaction();
        t.db().exec("insert into sports values (1,'A',0)");
        tx.commit();
    }
    EXPECT_EQ(t.db().scalar("select count(*) from sports").toInt(), 1);
}

TEST(Database, AnInnerRollbackRollsBackTheWholeTransaction)
{
    TestDatabase t;
    // A service whose own guard failed, called by another that catches the failure and
    // commits: the outer commit must not save the half before the failure.
    {
        Transaction outer = t.db().transaction();
        t.db().exec("insert into sports values (1,'A',0)");
        try {
            Transaction inner = t.db().transaction();
            t.db().exec("insert into sports values (2,'B',0)");
            throw DbError(QStringLiteral("inner step failed"));
        } catch (const DbError&) {
        }
        // Once any guard rolls back, the shared transaction is marked failed. The outer commit
        // then throws, and both inserts are gone.
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(t.db().scalar("select count(*) from sports").toInt(), 0);
    // The next transaction starts clean.
    {
        Transaction tx = t.db().transaction();
        t.db().exec("insert into sports values (3,'C',0)");
        tx.commit();
    }
    EXPECT_EQ(t.db().scalar("select count(*) from sports").toInt(), 1);
}

TEST(Database, ErrorsCarryTheDatabaseMessage)
{
    TestDatabase t;
    try {
        t.db().exec("select * from no_such_table");
        FAIL() << "no error raised";
    } catch (const DbError& e) {
        // The DbError message carries SQLite's own text, which names the missing table.
        EXPECT_TRUE(e.message().contains("no_such_table")) << qPrintable(e.message());
    }
}

TEST(Database, LikeAndOrderingFoldNonLatinLetters)
{
    TestDatabase t;
    Database& db = t.db();
    db.exec("insert into sports values (1,:1,0)", {QStringLiteral("Футбол")});
    db.exec("insert into sports values (2,:1,0)", {QStringLiteral("хоккей")});
    db.exec("insert into sports values (3,:1,0)", {QStringLiteral("Баскетбол")});
    db.exec("insert into sports values (4,:1,0)", {QStringLiteral("tennis \"open\"")});
    EXPECT_EQ(
        db.scalar("select id_sport from sports where name_sport like :1", {QStringLiteral("%фут%")}).toInt(),
        1);
    EXPECT_EQ(
        db.scalar("select id_sport from sports where name_sport like :1", {QStringLiteral("%ХОК%")}).toInt(),
        2);
    EXPECT_EQ(
        db.scalar("select id_sport from sports where name_sport like :1", {QStringLiteral("%\"OPEN\"%")})
            .toInt(),
        4);
    // LIKE folds case for Cyrillic letters too. The '_' demands one more character, which 'Футбол'
    // lacks, so nothing matches.
    EXPECT_EQ(db.scalar("select count(*) from sports where name_sport like 'футбол_'").toInt(), 0);
    QSqlQuery q = db.exec("select id_sport from sports where id_sport<4 order by name_sport collate UNICODE");
    QList<int> order;
    while (q.next()) {
        order << q.value(0).toInt();
    }
    // The UNICODE collation orders Баскетбол, Футбол, хоккей, which gives ids 3, 1, 2.
    EXPECT_EQ(order, (QList<int>{3, 1, 2}));
}

TEST(Database, OpeningRefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    Database db;
    QString error;
    EXPECT_FALSE(db.open(dir.filePath("missing.db"), &error));
    // A failed open must not leave an empty database file behind. A file that is not SQLite is
    // refused with a message.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(db.open(junk.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Database, CheckFinishedTellsAnErrorFromTheEndOfTheRows)
{
    TestDatabase t;
    Database& db = t.db();
    // abs() of the smallest integer overflows when the third row is stepped to.
    QSqlQuery failing = db.exec(QStringLiteral(
        "select abs(v) from (select 1 as v union all select 2 union all select -9223372036854775808)"));
    int rows = 0;
    while (failing.next()) {
        ++rows;
    }
    EXPECT_EQ(rows, 2);
    // next() returns false both at the end of the rows and on an error, so only checkFinished
    // tells the two apart. It throws here after two rows and stays quiet after a complete read.
    EXPECT_THROW(Database::checkFinished(failing), DbError);

    QSqlQuery complete = db.exec(QStringLiteral("select id_currency from currencies"));
    rows = 0;
    while (complete.next()) {
        ++rows;
    }
    EXPECT_GT(rows, 0);
    EXPECT_NO_THROW(Database::checkFinished(complete));
}

TEST(Database, ReadOnlyOpenRefusesEveryChangeAndLeavesTheFileAlone)
{
    TestDatabase t;
    const QString path = t.path();
    t.db().close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's bytes are kept so the test can later prove the read-only session wrote nothing.
    const QByteArray before = f.readAll();
    f.close();

    Database db;
    ASSERT_TRUE(db.openReadOnly(path));
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_TRUE(db.exists(QStringLiteral("select * from presets")));
    // Both data changes and schema changes are refused.
    EXPECT_THROW(db.exec(QStringLiteral("delete from presets")), DbError);
    EXPECT_THROW(db.exec(QStringLiteral("create index ix_extra on presets (name_preset)")), DbError);
    // The session's own sentence replaces SQLite's for refused changes, not for other errors.
    db.setReadOnlyMessage(QStringLiteral("Opened for reading only."));
    for (const QString& change :
         {QStringLiteral("delete from presets"), QStringLiteral("update presets set name_preset=:1"),
          QStringLiteral("insert into sports values (99, 'Chess', NULL)")}) {
        try {
            db.exec(change, change.contains(':') ? QVariantList{QStringLiteral("x")} : QVariantList{});
            ADD_FAILURE() << change.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Opened for reading only.")) << change.toStdString();
        }
    }
    try {
        db.exec(QStringLiteral("select * from no_such_table"));
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_table")));
    }
    // The connection's scratch table lives outside the file.
    EXPECT_NO_THROW(db.usePrivateScratch());
    db.close();
    // close also clears the read-only state.
    EXPECT_FALSE(db.isReadOnly());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(Database, StatementsPreparedOnceRunAgainWithNewValuesAndFollowAReopenedFile)
{
    TestDatabase first;
    TestDatabase second;
    // Each statement text is prepared once and kept. The loop reruns the same insert, scalar and
    // exists with new values inside one transaction.
    Database& db = first.db();
    {
        Transaction tx = db.transaction();
        for (int id = 1; id <= 3; ++id) {
            db.exec(QStringLiteral("insert into sports values (:1, :2, 0)"),
                    {id, QStringLiteral("S%1").arg(id)});
            // A prepared read in between leaves nothing running that would stop the commit.
            EXPECT_EQ(db.scalar(QStringLiteral("select name_sport from sports where id_sport = :1"), {id})
                          .toString(),
                      QStringLiteral("S%1").arg(id));
            EXPECT_TRUE(db.exists(QStringLiteral("select 1 from sports where id_sport = :1"), {id}));
        }
        db.exec(QStringLiteral("update sports set name_sport = :2 where id_sport = :1"),
                {2, QStringLiteral("Two")});
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select name_sport from sports where id_sport = :1"), {2}).toString(),
              QStringLiteral("Two"));
    EXPECT_FALSE(db.exists(QStringLiteral("select 1 from sports where id_sport = :1"), {9}));
    db.exec(QStringLiteral("insert into sports values (:1, :2, 0)"), {4, QStringLiteral("S4")});
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from sports where id_sport > :1"), {0}).toInt(), 4);
    // The same statements on another file read and write that file.
    const QString other = second.path();
    second.db().close();
    db.close();
    // After closing and opening another file, the kept statements run against the new file. The
    // second database's own connection to that file is closed first.
    ASSERT_TRUE(db.open(other));
    EXPECT_FALSE(db.exists(QStringLiteral("select 1 from sports where id_sport = :1"), {2}));
    db.exec(QStringLiteral("insert into sports values (:1, :2, 0)"), {7, QStringLiteral("Seven")});
    EXPECT_EQ(db.scalar(QStringLiteral("select name_sport from sports where id_sport = :1"), {7}).toString(),
              QStringLiteral("Seven"));
}

TEST(Database, KeptStatementsBindAndReadValuesAsTheQtDriverDoes)
{
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("create table kinds (k integer, v)"));
    // A null QVariant, a null QString and an invalid QDate store NULL, while an empty but non-null
    // string stores text. A valid date is stored as ISO text, and a bool as an integer.
    const struct {
        int k;
        QVariant value;
        const char* storedType;
    } cases[] = {
        {1, QVariant(), "null"},
        {2, QVariant(QString()), "null"},
        {3, QVariant(QString::fromUtf8("")), "text"},
        {4, QVariant(QDate()), "null"},
        {5, QVariant(QDate(2024, 3, 1)), "text"},
        {6, QVariant(2.5), "real"},
        {7, QVariant(true), "integer"},
        {8, QVariant(qlonglong(1) << 40), "integer"},
        {9, QVariant(QString::fromUtf8("Зенит \"1\"")), "text"},
    };
    for (const auto& c : cases) {
        db.exec(QStringLiteral("insert into kinds values (:1, :2)"), {c.k, c.value});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(db.scalar(QStringLiteral("select typeof(v) from kinds where k = :1"), {c.k}).toString(),
                  QLatin1String(c.storedType));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select v from kinds where k = :1"), {5}).toString(),
              QStringLiteral("2024-03-01"));
    EXPECT_EQ(db.scalar(QStringLiteral("select v from kinds where k = :1"), {9}).toString(),
              QString::fromUtf8("Зенит \"1\""));
    EXPECT_EQ(db.scalar(QStringLiteral("select v from kinds where k = :1"), {8}).toLongLong(), qlonglong(1)
                                                                                                   << 40);
    // scalar tells a row whose value is NULL (a valid but null QVariant) from no row at all (an
    // invalid QVariant).
    const QVariant none = db.scalar(QStringLiteral("select v from kinds where k = :1"), {1});
    EXPECT_TRUE(none.isValid() && none.isNull());
    EXPECT_FALSE(db.scalar(QStringLiteral("select v from kinds where k = :1"), {99}).isValid());
}

TEST(Database, AFailedKeptWriteSaysWhyAndTheNextRunWorks)
{
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("create table once (k integer primary key)"));
    const QString insert = QStringLiteral("insert into once values (:1)");
    db.exec(insert, {1});
    try {
        // Inserting key 1 a second time breaks the primary key, and the error names the UNIQUE
        // constraint. The later insert of 2 shows that the failed statement can run again.
        db.exec(insert, {1});
        FAIL() << "no error raised";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("UNIQUE"))) << qPrintable(e.message());
    }
    db.exec(insert, {2});
    // More fixed reads than are kept at once: the oldest are let go, every one still answers.
    for (int k = 0; k < 600; ++k) {
        // Each k gives a new statement text, so 600 of them exceed the number kept and push the
        // oldest out.
        ASSERT_EQ(db.scalar(QStringLiteral("select count(*) + %1 from once").arg(k)).toInt(), k + 2);
    }
    db.close(); // kept statements are let go first, or the connection would not close
    EXPECT_FALSE(db.isOpen());
}
