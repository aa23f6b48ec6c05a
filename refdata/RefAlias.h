#pragma once

#include "refdata/RefEntries.h"
#include "refdata/RefMerge.h"

class Database;

// Why a name did not become an alias, by the check that refused it.
struct AliasResult {
    int id = 0; // the new alias entry
    NameChangeRefusal nameRefusal = NameChangeRefusal::None;
    MergeRefusal mergeRefusal = MergeRefusal::None;

    bool added() const { return id > 0; }
};

// Makes `name` another name of the entry called `targetName` (the first of that name, or the
// entry it is itself an alias of), as the reference editor makes an alias: the name is added
// under the target's parent and merged into the target, in one transaction. Missing when no
// entry bears `targetName`. Raises DbError after rolling back.
AliasResult AddAliasOfName(Database& db, Vocabulary vocabulary, const QString& targetName,
                           const QString& name);
