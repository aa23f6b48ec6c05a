/*
 * Finds and creates reference rows by kind through a table of SQL names, so the same code builds
 * the query for every kind. Every kind except sports is scoped by a parent id. A lookup by name
 * follows a merged row once, to the row its id_subst column points at. The file also lists names
 * sorted with the UNICODE collation. It finds or creates profiles under a trimmed name that is
 * checked for emptiness, length and duplicates.
 */
#include "journal/RefLookup.h"

#include "core/TypedNames.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace
{
// The SQL names of one reference table: its id column, its parent id column, its name column and
// the id_subst column that readByName follows when it is not 0.
struct RefTable {
    const char* table;
    const char* key;
    const char* parent; // nullptr for sports
    const char* name;
    const char* subst;
};

const RefTable& tableOf(RefKind kind)
{
    // Indexed by the RefKind value, so these rows must stay in the enum's order and kind must be
    // one of the five.
    static const RefTable tables[] = {
        {"sports", "id_sport", nullptr, "name_sport", "id_subst_sport"},
        {"champs", "id_champ", "id_sport_champ", "name_champ", "id_subst_champ"},
        {"tours", "id_tour", "id_champ_tour", "name_tour", "id_subst_tour"},
        {"bases", "id_base", "id_sport_base", "name_base", "id_subst_base"},
        {"teams", "id_team", "id_sport_team", "name_team", "id_subst_team"},
    };
    return tables[static_cast<int>(kind)];
}

// "select <columns> from <table> where <name>=:1 [and <parent>=:2]" with its parameters.
QSqlQuery selectByName(Database& db, const RefTable& t, const QString& columns, const QString& name,
                       int parentId)
{
    // Only fixed column and table names from RefTable are formatted into the SQL; the name and the
    // parent id go in as bound parameters.
    QString sql = QStringLiteral("select %1 from %2 where %3=:1")
                      .arg(columns, QLatin1String(t.table), QLatin1String(t.name));
    QVariantList params{name};
    // For sports there is no parent column, so the parentId argument is ignored.
    if (t.parent) {
        sql += QStringLiteral(" and %1=:2").arg(QLatin1String(t.parent));
        params << parentId;
    }
    return db.exec(sql, params);
}

std::optional<RefRow> readByName(Database& db, const RefTable& t, const QString& name, int parentId)
{
    QSqlQuery q = selectByName(
        db, t,
        QStringLiteral("%1, %2, %3").arg(QLatin1String(t.key), QLatin1String(t.name), QLatin1String(t.subst)),
        name, parentId);
    if (!q.next()) {
        return std::nullopt;
    }
    // When a name occurs more than once under the same parent, only the first row returned is
    // used.
    RefRow row{toInt(q.value(0)), q.value(1).toString()};
    // A name merged into another keeps pointing at the survivor; merges never chain, so once is enough.
    const int target = toInt(q.value(2));
    if (target != 0) {
        QSqlQuery s = db.exec(QStringLiteral("select %1, %2 from %3 where %1=%4")
                                  .arg(QLatin1String(t.key), QLatin1String(t.name), QLatin1String(t.table))
                                  .arg(target));
        // If the target row no longer exists, the merged row itself is returned unchanged.
        if (s.next()) {
            row = {toInt(s.value(0)), s.value(1).toString()};
        }
    }
    return row;
}
} // namespace

RefRow LookupOrCreate(Database& db, RefKind kind, const QString& name, int parentId)
{
    const RefTable& t = tableOf(kind);
    if (std::optional<RefRow> found = readByName(db, t, name, parentId)) {
        return *found;
    }
    // A name that CheckTypedName refuses is never written; the caller gets id 0 with the typed
    // name, so id 0 marks a row that was not saved.
    if (CheckTypedName(name) != NameRefusal::None) {
        return RefRow{0, name};
    }
    const int id = db.nextId(QLatin1String(t.table), QLatin1String(t.key));
    if (t.parent) {
        // The parent id goes second and the id_subst column gets 0, so a new row points at no
        // other row.
        db.exec(QStringLiteral("insert into %1 values (:1,:2,:3,:4)").arg(QLatin1String(t.table)),
                {id, parentId, name, 0});
    } else {
        db.exec(QStringLiteral("insert into %1 values (:1,:2,:3)").arg(QLatin1String(t.table)),
                {id, name, 0});
    }
    // Reading back returns the row as stored; only if that read finds nothing are the new id and
    // the typed name returned.
    return readByName(db, t, name, parentId).value_or(RefRow{id, name});
}

std::optional<int> FindUniqueRef(Database& db, RefKind kind, const QString& name, int parentId)
{
    QSqlQuery q = selectByName(db, tableOf(kind), QLatin1String(tableOf(kind).key), name, parentId);
    if (!q.next()) {
        return std::nullopt;
    }
    const int id = toInt(q.value(0));
    // A second match makes the name ambiguous, and that too returns none: for example, two teams
    // with the same name under one sport.
    if (q.next()) {
        return std::nullopt;
    }
    return id;
}

// Unlike the lookup by name, this returns the row under the given id without following id_subst.
std::optional<RefRow> FindRefById(Database& db, RefKind kind, int id)
{
    const RefTable& t = tableOf(kind);
    QSqlQuery q = db.exec(QStringLiteral("select %1 from %2 where %3=:1")
                              .arg(QLatin1String(t.name), QLatin1String(t.table), QLatin1String(t.key)),
                          {id});
    if (!q.next()) {
        return std::nullopt;
    }
    return RefRow{id, q.value(0).toString()};
}

QStringList RefNames(Database& db, RefKind kind, int parentId)
{
    const RefTable& t = tableOf(kind);
    QString sql = QStringLiteral("select %1 from %2").arg(QLatin1String(t.name), QLatin1String(t.table));
    if (t.parent) {
        // parentId is an int, so formatting it into the SQL puts in only digits.
        sql += QStringLiteral(" where %1=%2").arg(QLatin1String(t.parent)).arg(parentId);
    }
    sql += QStringLiteral(" order by %1 collate UNICODE").arg(QLatin1String(t.name));
    return ReadNames(db, sql);
}

QStringList ReadNames(Database& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = db.exec(sql, params);
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

QStringList TeamNamesOfChamp(Database& db, int champId)
{
    return ReadNames(
        db, QStringLiteral("select distinct name_team from bets, teams where (id_team=id_team2_bet "
                           "or id_team=id_team1_bet) and id_champ_bet=%1 order by name_team collate UNICODE")
                .arg(champId));
}

QStringList ProfileNames(Database& db)
{
    return ReadNames(
        db, QStringLiteral("select name_profile from profiles order by name_profile collate UNICODE"));
}

std::optional<int> FindProfileId(Database& db, const QString& name)
{
    const QVariant v =
        db.scalar(QStringLiteral("select id_profile from profiles where name_profile=:1"), {name});
    // An invalid value from scalar is taken to mean that no profile has this name.
    if (!v.isValid()) {
        return std::nullopt;
    }
    return toInt(v);
}

ProfileResult CreateProfile(Database& db, const QString& name)
{
    const QString trimmed = name.trimmed();
    // Every check and the insert use the trimmed name, so "  Main " is stored as "Main", and a
    // name made only of spaces is refused as empty.
    if (trimmed.isEmpty()) {
        return {0, ProfileRefusal::EmptyName};
    }
    if (trimmed.size() > MaxProfileNameLength) {
        return {0, ProfileRefusal::NameTooLong};
    }
    if (FindProfileId(db, trimmed)) {
        return {0, ProfileRefusal::NameTaken};
    }
    const int id = db.nextId(QStringLiteral("profiles"), QStringLiteral("id_profile"));
    // The third column of a new profile is left NULL.
    db.exec(QStringLiteral("insert into profiles values (:1,:2,NULL)"), {id, trimmed});
    return {id, ProfileRefusal::None};
}

int LookupOrCreateProfile(Database& db, const QString& name)
{
    // The search and the creation share one transaction, which is committed on both paths.
    Transaction guard = db.transaction();
    if (const std::optional<int> found = FindProfileId(db, name.trimmed())) {
        guard.commit();
        return *found;
    }
    // If CreateProfile refuses the name, for example because it is too long, its id of 0 is what
    // this returns.
    const ProfileResult created = CreateProfile(db, name);
    guard.commit();
    return created.id;
}
