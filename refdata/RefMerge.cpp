#include "refdata/RefMerge.h"

#include "db/Database.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace
{
QLatin1String l1(const char* s)
{
    return QLatin1String(s);
}

// Ids written into one statement's CASE at most, so a statement stays of modest length.
constexpr int IdsPerStatement = 400;

struct Row {
    int id = 0;
    int parent = 0;
    int subst = 0;
};

std::optional<Row> readRow(Database& db, const VocabularyTable& t, int id)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select %1, %2 from %3 where %4=%5")
                    .arg(t.parent ? l1(t.parent) : QLatin1String("0"), l1(t.subst), l1(t.table), l1(t.key))
                    .arg(id));
    if (!q.next()) {
        Database::checkFinished(q);
        return std::nullopt;
    }
    return Row{id, toInt(q.value(0)), toInt(q.value(1))};
}

// Points every reference to the entries of `moves` (old id -> new id) at the new ids, one
// statement per column and batch; then lets same-named children meet their keepers.
void moveReferences(Database& db, const VocabularyTable& t, const QList<QPair<int, int>>& moves);

// Folds the same-named children of the vocabulary under one parent into their keeper.
void foldChildren(Database& db, Vocabulary vocabulary, int parentId)
{
    const VocabularyTable& t = TableOf(vocabulary);
    QSqlQuery q = db.exec(QStringLiteral("select %1, %2, %3 from %4 where %5=%6 order by %1")
                              .arg(l1(t.key), l1(t.name), l1(t.subst), l1(t.table), l1(t.parent))
                              .arg(parentId));
    // The rows of each name in id order, names in the order first met.
    QStringList names;
    QHash<QString, QList<Row>> byName;
    while (q.next()) {
        const QString name = q.value(1).toString();
        auto it = byName.find(name);
        if (it == byName.end()) {
            names << name;
            it = byName.insert(name, {});
        }
        it->append(Row{toInt(q.value(0)), parentId, toInt(q.value(2))});
    }
    Database::checkFinished(q);

    QList<QPair<int, int>> moves; // folded row -> keeper
    for (const QString& name : names) {
        const QList<Row>& rows = byName[name];
        if (rows.size() < 2) {
            continue;
        }
        const auto keeper = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.subst == 0; });
        if (keeper == rows.end()) {
            continue; // only aliases carry this name: there is no row to keep
        }
        for (const Row& r : rows) {
            if (r.id != keeper->id) {
                moves.append({r.id, keeper->id});
            }
        }
    }
    if (moves.isEmpty()) {
        return;
    }
    moveReferences(db, t, moves);
    QStringList gone;
    for (const auto& m : moves) {
        gone << QString::number(m.first);
    }
    for (int i = 0; i < gone.size(); i += IdsPerStatement) {
        const QString ids = gone.mid(i, IdsPerStatement).join(QLatin1Char(','));
        // An alias of a folded row now names its keeper, so no alias is left pointing nowhere.
        QString cases;
        for (int j = i; j < qMin(i + IdsPerStatement, moves.size()); ++j) {
            cases += QStringLiteral(" when %1 then %2").arg(moves[j].first).arg(moves[j].second);
        }
        db.exec(QStringLiteral("update %1 set %2=case %2%3 end where %2 in (%4)")
                    .arg(l1(t.table), l1(t.subst), cases, ids));
        db.exec(QStringLiteral("delete from %1 where %2 in (%3)").arg(l1(t.table), l1(t.key), ids));
    }
}

void moveReferences(Database& db, const VocabularyTable& t, const QList<QPair<int, int>>& moves)
{
    QList<int> keepers;
    for (const RefColumn& ref : t.references) {
        for (int i = 0; i < moves.size(); i += IdsPerStatement) {
            QString cases;
            QStringList ids;
            for (int j = i; j < qMin(i + IdsPerStatement, moves.size()); ++j) {
                cases += QStringLiteral(" when %1 then %2").arg(moves[j].first).arg(moves[j].second);
                ids << QString::number(moves[j].first);
            }
            db.exec(QStringLiteral("update %1 set %2=case %2%3 end where %2 in (%4)")
                        .arg(l1(ref.table), l1(ref.column), cases, ids.join(QLatin1Char(','))));
        }
        if (ref.child) {
            // Children moved under a new parent may now share a name with its own children.
            for (const auto& m : moves) {
                if (!keepers.contains(m.second)) {
                    keepers << m.second;
                }
            }
            for (int keeper : keepers) {
                foldChildren(db, *ref.child, keeper);
            }
        }
    }
}
} // namespace

MergeRefusal CheckMergeTarget(Database& db, Vocabulary vocabulary, int targetId)
{
    const std::optional<Row> target = readRow(db, TableOf(vocabulary), targetId);
    if (!target) {
        return MergeRefusal::Missing;
    }
    return target->subst != 0 ? MergeRefusal::TargetIsAlias : MergeRefusal::None;
}

MergeRefusal CheckMerge(Database& db, Vocabulary vocabulary, int entryId, int targetId)
{
    const VocabularyTable& t = TableOf(vocabulary);
    if (entryId == targetId) {
        return MergeRefusal::SameEntry;
    }
    if (const MergeRefusal refusal = CheckMergeTarget(db, vocabulary, targetId);
        refusal != MergeRefusal::None) {
        return refusal;
    }
    const std::optional<Row> entry = readRow(db, t, entryId);
    if (!entry) {
        return MergeRefusal::Missing;
    }
    if (entry->parent != readRow(db, t, targetId)->parent) {
        return MergeRefusal::OtherParent;
    }
    if (db.exists(QStringLiteral("select 1 from %1 where %2=%3 limit 1")
                      .arg(l1(t.table), l1(t.subst))
                      .arg(entryId))) {
        return MergeRefusal::EntryIsTarget;
    }
    return MergeRefusal::None;
}

MergeRefusal MergeEntry(Database& db, Vocabulary vocabulary, int entryId, int targetId)
{
    const VocabularyTable& t = TableOf(vocabulary);
    Transaction guard = db.transaction();
    if (const MergeRefusal refusal = CheckMerge(db, vocabulary, entryId, targetId);
        refusal != MergeRefusal::None) {
        guard.commit(); // nothing written
        return refusal;
    }
    moveReferences(db, t, {{entryId, targetId}});
    db.exec(QStringLiteral("update %1 set %2=%3 where %4=%5")
                .arg(l1(t.table), l1(t.subst))
                .arg(targetId)
                .arg(l1(t.key))
                .arg(entryId));
    guard.commit();
    return MergeRefusal::None;
}
