#pragma once

#include "refdata/RefVocabulary.h"

class Database;

// Why an entry cannot be merged, or cannot take a merge.
enum class MergeRefusal {
    None,
    Missing,       // the entry or the target no longer exists
    SameEntry,     // an entry cannot be merged into itself
    TargetIsAlias, // the target is itself merged into another entry
    EntryIsTarget, // other entries are merged into the entry
    OtherParent,   // the entry and the target have different parents
};

// Whether the entry can be the target of a merge: it must exist and be no alias.
MergeRefusal CheckMergeTarget(Database& db, Vocabulary vocabulary, int targetId);

// Whether the entry can be merged into the target: besides the target's check, the entry must
// exist under the same parent and no other entry may be merged into it (aliases never chain).
MergeRefusal CheckMerge(Database& db, Vocabulary vocabulary, int entryId, int targetId);

// Merges the entry into the target: every bet, combination leg and child entry that names it
// names the target instead; children of a sport (markets, championships, teams) or of a
// championship (rounds) that now share a name under the target are folded into one keeper, the
// first of them that is no alias, and a name whose rows are all aliases is left as it is; at last
// the entry becomes an alias of the target. All in one transaction, checked again inside it: a
// failure rolls the whole entry back and raises DbError.
MergeRefusal MergeEntry(Database& db, Vocabulary vocabulary, int entryId, int targetId);
