/*
 * Reads and writes the entries of a vocabulary through SQL built from the column names of its
 * VocabularyTable: listing by a contains search, lookup by exact name, add, rename and guarded
 * delete. Names are matched with LIKE over an escaped pattern, so searches and uniqueness checks
 * ignore case but take "%", "_" and "\" as they stand. Writes run under a Transaction and check
 * their conditions again inside it. Refusals come back as enum values.
 */
#include "refdata/RefEntries.h"

#include "core/TypedNames.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace
{
// line() and EntryNameOfLine share this separator, so the name of an alias line can be read back
// from it.
const QString AliasArrow = QStringLiteral(" -> ");

QLatin1String l1(const char* s)
{
    return QLatin1String(s);
}

// The like pattern that matches the text as typed and nothing else (letters without case): the
// wildcards and the escape character itself are escaped.
QString samePattern(const QString& text)
{
    // Each wildcard and the escape character get a backslash before them; for example, "5%_a"
    // becomes "5\%\_a".
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

// The like pattern that finds names containing the text as typed.
QString containsPattern(const QString& text)
{
    // For example, "ab" becomes "%ab%", and an empty text becomes "%%", which matches every name.
    return QLatin1Char('%') + samePattern(text) + QLatin1Char('%');
}

// " and <parent>=<id>" for a vocabulary with a parent, else nothing.
QString parentCondition(const VocabularyTable& t, int parentId, const QString& alias = QString())
{
    if (!t.parent) {
        return QString();
    }
    // For example, alias "a" and parentId 7 give " and a.<parent column>=7"; without an alias the
    // column stands unqualified.
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral(" and %1%2=%3").arg(prefix, l1(t.parent)).arg(parentId);
}

std::optional<RefEntry> readEntry(Database& db, const VocabularyTable& t, const QString& where,
                                  const QVariantList& params)
{
    // The table is joined to itself: b is the entry that a's alias column points at, so b's name
    // is null when there is no such row. The lowest key wins among the matches.
    QSqlQuery q = db.exec(QStringLiteral("select a.%1, a.%2, a.%3, b.%2 from %4 as a left join %4 as b "
                                         "on b.%1=a.%3 where %5 order by a.%1 limit 1")
                              .arg(l1(t.key), l1(t.name), l1(t.subst), l1(t.table), where),
                          params);
    if (!q.next()) {
        Database::checkFinished(q);
        return std::nullopt;
    }
    return RefEntry{toInt(q.value(0)), q.value(1).toString(), toInt(q.value(2)), q.value(3).toString()};
}

// True when anything still names the entry: an alias of it, a bet, a leg or a child entry.
bool isReferenced(Database& db, const VocabularyTable& t, int id)
{
    // The first test looks for an alias of the entry; then each reference column listed for the
    // vocabulary is tested in turn.
    if (db.exists(
            QStringLiteral("select 1 from %1 where %2=%3 limit 1").arg(l1(t.table), l1(t.subst)).arg(id))) {
        return true;
    }
    for (const RefColumn& ref : t.references) {
        if (db.exists(QStringLiteral("select 1 from %1 where %2=%3 limit 1")
                          .arg(l1(ref.table), l1(ref.column))
                          .arg(id))) {
            return true;
        }
    }
    return false;
}

// True when an entry under the parent other than those called `except` has the name, letters
// compared without case in every script (the journal's like folds case for every alphabet).
bool nameTaken(Database& db, const VocabularyTable& t, int parentId, const QString& name,
               const QString& except = QString())
{
    // The name is matched through samePattern, so wildcards in it count as plain characters.
    QString sql =
        QStringLiteral("select 1 from %1 where %2 like :1 escape '\\'").arg(l1(t.table), l1(t.name));
    QVariantList params{samePattern(name)};
    // Only a non-null except adds the exclusion. It lets a rename keep its own name or change only
    // its case: renaming "tennis" to "Tennis" excludes the rows called "tennis", so the name is
    // not taken.
    if (!except.isNull()) {
        sql += QStringLiteral(" and %1<>:2").arg(l1(t.name));
        params << except;
    }
    return db.exists(sql + parentCondition(t, parentId) + QStringLiteral(" limit 1"), params);
}

NameChangeRefusal checkName(const QString& name)
{
    // Callers pass the trimmed name, so a name of spaces alone arrives here empty.
    if (name.isEmpty()) {
        return NameChangeRefusal::EmptyName;
    }
    switch (CheckTypedName(name)) {
    case NameRefusal::ControlCharacter:
        return NameChangeRefusal::ControlCharacter;
    case NameRefusal::LegSeparator:
        return NameChangeRefusal::LegSeparator;
    case NameRefusal::None:
        break;
    }
    return NameChangeRefusal::None;
}
} // namespace

QString RefEntry::line() const
{
    // An alias whose target row is gone shows its name alone.
    return isAlias() && !aliasName.isNull() ? name + AliasArrow + aliasName : name;
}

QString EntryNameOfLine(const QString& line)
{
    // For example, "Foo -> Bar" gives "Foo".
    const int arrow = line.indexOf(AliasArrow);
    return arrow < 0 ? line : line.left(arrow);
}

QList<RefEntry> ListEntries(Database& db, Vocabulary vocabulary, int parentId, const QString& search)
{
    const VocabularyTable& t = TableOf(vocabulary);
    // Equal names fall back to key order, so the list order is the same from one refill to the
    // next.
    QSqlQuery q =
        db.exec(QStringLiteral("select a.%1, a.%2, a.%3, b.%2 from %4 as a left join %4 as b "
                               "on b.%1=a.%3 where a.%2 like :1 escape '\\'%5 "
                               "order by a.%2 collate UNICODE, a.%1")
                    .arg(l1(t.key), l1(t.name), l1(t.subst), l1(t.table), parentCondition(t, parentId, "a")),
                {containsPattern(search)});
    QList<RefEntry> entries;
    while (q.next()) {
        entries.append({toInt(q.value(0)), q.value(1).toString(), toInt(q.value(2)), q.value(3).toString()});
    }
    Database::checkFinished(q);
    return entries;
}

std::optional<RefEntry> FindEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& name)
{
    const VocabularyTable& t = TableOf(vocabulary);
    // The name is compared with "=" rather than with the LIKE pattern that searches and uniqueness
    // checks use.
    return readEntry(db, t, QStringLiteral("a.%1=:1%2").arg(l1(t.name), parentCondition(t, parentId, "a")),
                     {name});
}

AddResult AddEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& name)
{
    const VocabularyTable& t = TableOf(vocabulary);
    const QString trimmed = name.trimmed();
    // The parent is checked before the name, so NoParent wins over every other refusal.
    if (t.parent && parentId <= 0) {
        return {0, NameChangeRefusal::NoParent};
    }
    if (const NameChangeRefusal refusal = checkName(trimmed); refusal != NameChangeRefusal::None) {
        return {0, refusal};
    }
    Transaction guard = db.transaction();
    if (nameTaken(db, t, parentId, trimmed)) {
        guard.commit(); // nothing written; an enclosing transaction stays sound
        return {0, NameChangeRefusal::NameTaken};
    }
    const int id = db.nextId(l1(t.table), l1(t.key));
    if (t.parent) {
        // The positional insert depends on the column order key, parent, name, alias (key, name,
        // alias without a parent), with the alias column left NULL.
        db.exec(QStringLiteral("insert into %1 values (:1,:2,:3,NULL)").arg(l1(t.table)),
                {id, parentId, trimmed});
    } else {
        db.exec(QStringLiteral("insert into %1 values (:1,:2,NULL)").arg(l1(t.table)), {id, trimmed});
    }
    guard.commit();
    return {id, NameChangeRefusal::None};
}

NameChangeRefusal RenameEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& oldName,
                              const QString& newName)
{
    const VocabularyTable& t = TableOf(vocabulary);
    const QString trimmed = newName.trimmed();
    if (const NameChangeRefusal refusal = checkName(trimmed); refusal != NameChangeRefusal::None) {
        return refusal;
    }
    Transaction guard = db.transaction();
    // The old name is excluded from the clash test, so renaming to the same name or changing only
    // its case is not refused.
    if (nameTaken(db, t, parentId, trimmed, oldName)) {
        guard.commit();
        return NameChangeRefusal::NameTaken;
    }
    // Rows are matched by their old name, not by id, so every entry of that name under the parent
    // is renamed.
    db.exec(QStringLiteral("update %1 set %2=:1 where %2=:2%3")
                .arg(l1(t.table), l1(t.name), parentCondition(t, parentId)),
            {trimmed, oldName});
    guard.commit();
    return NameChangeRefusal::None;
}

DeleteRefusal CheckDelete(Database& db, Vocabulary vocabulary, int id)
{
    const VocabularyTable& t = TableOf(vocabulary);
    // Existence is tested first, so a row that is gone reports Missing rather than None.
    if (!db.exists(QStringLiteral("select 1 from %1 where %2=%3").arg(l1(t.table), l1(t.key)).arg(id))) {
        return DeleteRefusal::Missing;
    }
    return isReferenced(db, t, id) ? DeleteRefusal::InUse : DeleteRefusal::None;
}

int CountBetsUsing(Database& db, Vocabulary vocabulary, int id)
{
    QStringList tests;
    for (const RefColumn& ref : TableOf(vocabulary).references) {
        // Only reference columns in the bets table count. With several such columns, the tests are
        // joined with "or", and count distinct id_bet counts a bet once even when several of its
        // columns name the entry.
        if (QLatin1String(ref.table) == QLatin1String("bets")) {
            tests << QStringLiteral("%1=%2").arg(l1(ref.column)).arg(id);
        }
    }
    if (tests.isEmpty()) {
        return 0;
    }
    return toInt(db.scalar(QStringLiteral("select count(distinct id_bet) from bets where ") +
                           tests.join(QStringLiteral(" or "))));
}

DeleteRefusal DeleteEntry(Database& db, Vocabulary vocabulary, int id)
{
    const VocabularyTable& t = TableOf(vocabulary);
    Transaction guard = db.transaction();
    // The check is repeated inside the transaction that deletes, so the refusal and the delete see
    // the same state.
    if (const DeleteRefusal refusal = CheckDelete(db, vocabulary, id); refusal != DeleteRefusal::None) {
        guard.commit();
        return refusal;
    }
    db.exec(QStringLiteral("delete from %1 where %2=%3").arg(l1(t.table), l1(t.key)).arg(id));
    guard.commit();
    return DeleteRefusal::None;
}
