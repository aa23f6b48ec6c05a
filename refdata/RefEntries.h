#pragma once

#include "refdata/RefVocabulary.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// One entry of a vocabulary as the editor lists it.
struct RefEntry {
    int id = 0;
    QString name;
    // The entry this one is merged into (0 = none), and its name when that row exists.
    int aliasOf = 0;
    QString aliasName;

    bool isAlias() const { return aliasOf != 0; }
    // The list line: the name, and for an alias " -> " and the target's name.
    QString line() const;
};

// The entry name of a list line: the text up to the first " -> " (the whole line without one).
QString EntryNameOfLine(const QString& line);

// The entries under the parent (ignored for sports and profiles) whose name contains the search
// text, letters compared without case in every script and "%" and "_" taken as they stand; in
// name order.
QList<RefEntry> ListEntries(Database& db, Vocabulary vocabulary, int parentId, const QString& search);

// The first entry of exactly that name under the parent; none when there is no such entry.
std::optional<RefEntry> FindEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& name);

// Why a name was not stored.
enum class NameChangeRefusal {
    None,
    EmptyName,        // nothing but spaces
    ControlCharacter, // a line break, tab or other control character
    LegSeparator,     // the mark between the legs of a list cell ("|=|")
    NameTaken,        // another entry under the same parent has that name, in any case
    NoParent,         // a page with a parent and none chosen
};

// The new entry's id, or why there is none.
struct AddResult {
    int id = 0;
    NameChangeRefusal refusal = NameChangeRefusal::None;
};

// Names are unique under a parent without regard to case ("tennis" is taken by "Tennis", and so
// for every alphabet).

// Adds an entry of the (trimmed) name under the parent with the next id and no alias; writes
// nothing when refused. Raises DbError.
AddResult AddEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& name);

// Renames the entries called oldName under the parent to the (trimmed) new name; renaming to the
// same name changes nothing and is no refusal. Raises DbError.
NameChangeRefusal RenameEntry(Database& db, Vocabulary vocabulary, int parentId, const QString& oldName,
                              const QString& newName);

// Why an entry cannot be deleted.
enum class DeleteRefusal {
    None,
    Missing, // no such entry any more
    InUse,   // a bet, a combination leg, a child entry or an alias still names it
};

// Whether the entry can be deleted: nothing may refer to it.
DeleteRefusal CheckDelete(Database& db, Vocabulary vocabulary, int id);

// How many bets (a combination counted once) name the entry.
int CountBetsUsing(Database& db, Vocabulary vocabulary, int id);

// Deletes the entry when CheckDelete allows it, checking again in the same transaction.
// Raises DbError after rolling back.
DeleteRefusal DeleteEntry(Database& db, Vocabulary vocabulary, int id);
