#include "db/Database.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Columns that later versions added, by table.
bool addedAfter(int version, const QString& table, const QString& column)
{
    const QString c = column.toLower();
    if (version < 3 && table == "presets" && c == "live_preset") return true;
    if (version < 4 && table == "presets" && c == "exchange_preset") return true;
    if (version < 4 && table == "moneys" &&
        (c == "money_money_target" || c == "id_currency_money_target" || c == "rate_money")) return true;
    if (version < 5 && table == "accounts" && c == "active_account") return true;
    if (version < 5 && table == "version" && c == "cur") return true;
    return false;
}

// A database file as an older version of the program left it.
void createAtVersion(Database& db, int version)
{
    for (const Schema::TableDef& t : Schema::tables()) {
        if (version < 5 && t.name == "kurs") {
            continue;
        }
        QStringList cols;
        for (const QString& c : t.columns) {
            if (!addedAfter(version, t.name, c.section(' ', 0, 0))) {
                cols << c;
            }
        }
        db.exec(QStringLiteral("create table %1 (%2)").arg(t.name, cols.join(", ")));
    }
    if (version >= 5) {
        db.exec("insert into version values (:1, 1)", {version});
        for (const auto& c : Schema::seedCurrencies()) {
            db.exec("insert into currencies values (:1,:2,:3,:4)", {c.id, c.name, c.symbol, c.rate});
            db.exec("insert into kurs values (1,'2008-01-01',:1,:2)", {c.id, c.rate2008});
        }
    } else {
        db.exec("insert into version values (:1)", {version});
        db.exec("insert into currencies values (1,'Dollar','USD',30)");
        db.exec("insert into currencies values (2,'Rouble','RUB',1)");
    }
    db.exec(version >= 5 ? "insert into accounts values (1,'Main',1,1,'',100,0)"
                         : "insert into accounts values (1,'Main',1,1,'',100)");
}

struct OldFile {
    QTemporaryDir dir;
    Database db;
    explicit OldFile(int version)
    {
        db.create(dir.filePath("old.db"));
        createAtVersion(db, version);
    }
};

} // namespace

TEST(SchemaUpgrade, VersionTwoReachesSixInOneCall)
{
    OldFile f(2);
    EXPECT_EQ(UpgradeSchema(f.db), 4);
    Database& db = f.db;
    EXPECT_EQ(storedSchemaVersion(db), "6");
    EXPECT_EQ(db.scalar("select cur from version").toInt(), 1);
    EXPECT_EQ(db.scalar("select active_account from accounts").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from currencies").toInt(), 18);
    EXPECT_EQ(db.scalar("select symbol_currency from currencies where id_currency=9").toString(), "KGS");
    EXPECT_EQ(db.scalar("select count(*) from kurs where DATE_RATES='2008-01-01'").toInt(), 18);
    EXPECT_DOUBLE_EQ(db.scalar("select RATE_CURRENCY from kurs where ID_CURRENCY=9").toDouble(), 0.392865);
    QSqlQuery p = db.exec("select * from presets");
    EXPECT_EQ(p.record().indexOf("LIVE_PRESET"), 21);
    EXPECT_EQ(p.record().indexOf("EXCHANGE_PRESET"), 22);
    EXPECT_EQ(db.exec("select * from moneys").record().count(), 14);
    // The indexes of the current version are added once the file is up to date.
    Schema::ensureIndexes(db);
    EXPECT_TRUE(db.exists("select name from sqlite_master where type='index' and name='ix_bets_unbooked'"));
    EXPECT_TRUE(db.exists("select name from sqlite_master where type='index' and name='ix_bets_id'"));
    Schema::ensureIndexes(db); // a second time is harmless
    // Running it again changes nothing.
    EXPECT_EQ(UpgradeSchema(f.db), 0);
    EXPECT_EQ(db.scalar("select count(*) from kurs").toInt(), 18);
}

TEST(SchemaUpgrade, VersionFiveOnlyRenamesTheNinthCurrency)
{
    OldFile f(5);
    EXPECT_EQ(UpgradeSchema(f.db), 1);
    EXPECT_EQ(storedSchemaVersion(f.db), "6");
    EXPECT_EQ(f.db.scalar("select name_currency from currencies where id_currency=9").toString(), "Kyrgyzstan som");
    EXPECT_DOUBLE_EQ(f.db.scalar("select rate_currency from currencies where id_currency=9").toDouble(), 0.700172);
    EXPECT_EQ(f.db.scalar("select active_account from accounts").toInt(), 0); // untouched by this step
}

TEST(SchemaUpgrade, AFailingStepRollsBackAndKeepsTheVersion)
{
    OldFile f(4);
    f.db.exec("drop table accounts"); // the step's "alter table accounts" now fails
    try {
        UpgradeSchema(f.db);
        FAIL() << "no error raised";
    } catch (const UpgradeError& e) {
        EXPECT_EQ(e.fromVersion(), 4);
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(storedSchemaVersion(f.db), "4");
    EXPECT_EQ(f.db.scalar("select count(*) from currencies").toInt(), 2);
    EXPECT_FALSE(f.db.exists("select name from sqlite_master where name='Kurs'"));
}

TEST(SchemaUpgrade, VersionsOutsideTheStepsAreLeftAlone)
{
    for (int version : {1, 7}) {
        OldFile f(2);
        f.db.exec("update version set ver=:1", {version});
        EXPECT_EQ(UpgradeSchema(f.db), 0);
        EXPECT_EQ(storedSchemaVersion(f.db), QString::number(version));
    }
}
