#include "db/SchemaUpgrade.h"

#include "db/Database.h"
#include "db/Schema.h"

#include <QStringList>

namespace
{

QStringList stepFrom2()
{
    return {QStringLiteral("alter table presets add LIVE_PRESET smallint"),
            QStringLiteral("update version set ver=3")};
}

// Added columns are spelled as the current schema spells them, so an upgraded file equals a fresh
// one; files upgraded earlier hold some names in upper case and "datetime" for DATE_RATES, which
// SQLite treats alike (names ignore case, both types have numeric affinity).
QStringList stepFrom3()
{
    return {QStringLiteral("alter table presets add EXCHANGE_PRESET smallint"),
            QStringLiteral("alter table moneys add money_money_target double"),
            QStringLiteral("alter table moneys add id_currency_money_target byte"),
            QStringLiteral("alter table moneys add rate_money double"),
            QStringLiteral("update version set ver=4")};
}

QStringList stepFrom4()
{
    // The rates' index comes with all the others once the file is opened (Schema::ensureIndexes).
    QStringList sql = {
        QStringLiteral("create table kurs (ID_SOURCE smallint, DATE_RATES date, ID_CURRENCY smallint, "
                       "RATE_CURRENCY double)"),
        QStringLiteral("alter table version add cur integer"),
        QStringLiteral("alter table accounts add active_account bit"),
        QStringLiteral("update accounts set active_account=1"),
        QStringLiteral("delete from currencies"),
    };
    const auto& seeds = Schema::seedCurrencies();
    for (const auto& c : seeds) {
        // Seed values are our own constants, so writing them into the text is safe.
        sql << QStringLiteral("insert into currencies values (%1,'%2','%3',%4)")
                   .arg(c.id)
                   .arg(QString::fromUtf8(c.name), QString::fromLatin1(c.symbol))
                   .arg(c.rate, 0, 'g', 15);
    }
    for (int index : {6, 3, 7, 8, 1, 2, 9, 10, 11, 12, 13, 14, 15, 5, 16, 17, 18, 4}) {
        sql << QStringLiteral("insert into kurs values (1,'2008-01-01',%1,%2)")
                   .arg(index)
                   .arg(seeds.at(index - 1).rate2008, 0, 'g', 15);
    }
    sql << QStringLiteral("update version set ver=5, cur=1");
    return sql;
}

QStringList stepFrom5()
{
    return {QStringLiteral("update currencies set name_currency='Kyrgyzstan som', symbol_currency='KGS', "
                           "rate_currency=0.700172 where id_currency=9"),
            QStringLiteral("update version set ver=6")};
}

QStringList stepFrom6()
{
    return {QStringLiteral("create table closings (id_bet_closing integer, param3_closing integer, "
                           "odds_closing double, source_closing text, date_closing date)"),
            QStringLiteral("update version set ver=7")};
}

} // namespace

QString storedSchemaVersion(Database& db)
{
    const QVariant v = db.scalar(QStringLiteral("select ver from version"));
    return v.isValid() ? v.toString().trimmed() : QString();
}

int UpgradeSchema(Database& db, int targetVersion)
{
    struct Step {
        int from;
        QStringList (*statements)();
    };
    static const Step steps[] = {
        {2, stepFrom2}, {3, stepFrom3}, {4, stepFrom4}, {5, stepFrom5}, {6, stepFrom6}};
    int applied = 0;
    for (const Step& step : steps) {
        if (step.from >= targetVersion) {
            break;
        }
        // The version is read anew before every step, so a file of version 2 passes them all.
        if (storedSchemaVersion(db) != QString::number(step.from)) {
            continue;
        }
        try {
            Transaction tx = db.transaction();
            for (const QString& sql : step.statements()) {
                db.exec(sql);
            }
            tx.commit();
        } catch (const DbError& e) {
            throw UpgradeError(step.from, e.message());
        }
        ++applied;
    }
    return applied;
}
