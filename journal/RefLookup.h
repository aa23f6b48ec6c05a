#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Database;

// The five reference tables an event is made of, each a name under a parent (the sport, or for
// rounds the championship; sports have none).
enum class RefKind { Sport, Champ, Tour, Base, Team };

// One reference row as the bet dialog keeps it: its id and its stored name.
struct RefRow {
    int id = 0;
    QString name;
};

// Finds the row of that exact name under the parent, following a merge alias once, and creates
// it when there is none. The name is always bound as a parameter. A name CheckTypedName refuses
// is never created: the result then has id 0.
RefRow LookupOrCreate(Database& db, RefKind kind, const QString& name, int parentId = 0);

// The id of the one row of that exact name under the parent (aliases are not followed); none when
// no row or several rows carry the name.
std::optional<int> FindUniqueRef(Database& db, RefKind kind, const QString& name, int parentId = 0);

// The row of that id (its stored name); none when there is no such row.
std::optional<RefRow> FindRefById(Database& db, RefKind kind, int id);

// The names under a parent in name order: sports (parent ignored), championships, markets and
// teams of a sport, rounds of a championship.
QStringList RefNames(Database& db, RefKind kind, int parentId = 0);

// The teams that played in the championship's bets, in name order.
QStringList TeamNamesOfChamp(Database& db, int champId);

// The first column of every row of a query, as texts (for the name lists).
QStringList ReadNames(Database& db, const QString& sql, const QVariantList& params = {});

// Every profile name in order, and the id of a profile by name (none when absent).
QStringList ProfileNames(Database& db);
std::optional<int> FindProfileId(Database& db, const QString& name);

// The longest profile name the program takes.
constexpr int MaxProfileNameLength = 50;

// Why a profile was not created.
enum class ProfileRefusal { None, EmptyName, NameTooLong, NameTaken };

// The new profile's id, or why there is none.
struct ProfileResult {
    int id = 0;
    ProfileRefusal refusal = ProfileRefusal::None;
};

// Creates a profile of the (trimmed) name; a name that is empty, longer than
// MaxProfileNameLength or already taken is refused and nothing is written. Raises DbError.
ProfileResult CreateProfile(Database& db, const QString& name);

// The id of the profile of that (trimmed) name, created when there is none; 0 when
// CreateProfile refuses the name. Raises DbError.
int LookupOrCreateProfile(Database& db, const QString& name);
