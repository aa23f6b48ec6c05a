#pragma once

#include "db/DbError.h"
#include "db/Schema.h"

class Database;

// Raised when an upgrade step failed and was rolled back; carries the database's message.
class UpgradeError : public DbError
{
public:
    UpgradeError(int fromVersion, const QString& message) : DbError(message), m_fromVersion(fromVersion) {}
    int fromVersion() const { return m_fromVersion; }

private:
    int m_fromVersion;
};

// Brings a database of version 2 to 6 up to the current version, one step per
// transaction; a lower targetVersion stops earlier (tests run one step at a time). Files at
// other versions are left untouched. Returns the number of steps applied; a failing step is
// rolled back and raised as UpgradeError.
int UpgradeSchema(Database& db, int targetVersion = Schema::CurrentVersion);

// The schema version stored in the file, as text ("" when it cannot be read).
QString storedSchemaVersion(Database& db);
