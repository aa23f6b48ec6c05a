/*
 * Makes a name an alias of an existing entry within one transaction. The target name is resolved
 * to that entry, or to the entry it points to when it is itself an alias, together with that
 * entry's parent. AddEntry then creates the new name under that parent, and MergeEntry points it
 * at the target. Every refusal returns before tx.commit.
 */
#include "refdata/RefAlias.h"

#include "db/Database.h"

#include <QSqlQuery>

AliasResult AddAliasOfName(Database& db, Vocabulary vocabulary, const QString& targetName,
                           const QString& name)
{
    const VocabularyTable& t = TableOf(vocabulary);
    // A vocabulary without a parent selects the constant 0 in place of a parent column, so
    // parentId comes out 0.
    const auto column = [](const char* c) { return c ? QLatin1String(c) : QLatin1String("0"); };
    Transaction tx = db.transaction();
    // The entry of that name, or the one it stands for when it is an alias, with its parent.
    QSqlQuery q = db.exec(
        QStringLiteral("select coalesce(b.%1, a.%1), coalesce(b.%2, a.%2) from %3 as a left join %3 as b "
                       "on b.%1=a.%4 where a.%5=:1 order by a.%1 limit 1")
            .arg(QLatin1String(t.key), column(t.parent), QLatin1String(t.table), QLatin1String(t.subst),
                 QLatin1String(t.name)),
        {targetName});
    // No row bearing targetName gives the Missing merge refusal.
    if (!q.next()) {
        return {0, NameChangeRefusal::None, MergeRefusal::Missing};
    }
    const int targetId = q.value(0).toInt();
    const int parentId = q.value(1).toInt();
    // The lookup query is finished before the writes that follow.
    q.finish();
    const AddResult added = AddEntry(db, vocabulary, parentId, name);
    if (added.refusal != NameChangeRefusal::None) {
        return {0, added.refusal, MergeRefusal::None};
    }
    const MergeRefusal merged = MergeEntry(db, vocabulary, added.id, targetId);
    if (merged != MergeRefusal::None) {
        return {0, NameChangeRefusal::None, merged};
    }
    tx.commit();
    return {added.id, NameChangeRefusal::None, MergeRefusal::None};
}
