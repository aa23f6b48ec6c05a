#pragma once

#include <QString>
#include <QStringList>

class Database;

namespace Schema
{

// The schema version this program writes and expects.
constexpr int CurrentVersion = 7;

// One table: its name and its column definitions in physical order.
struct TableDef {
    QString name;
    QStringList columns; // "name type"
};

// Every table of the current schema, columns in physical order.
const QList<TableDef>& tables();

// Column names of a table in physical order (empty for an unknown table).
QStringList columnNames(const QString& table);

// Creates every table and index of the current version in an empty database and
// writes the delivered contents: the "Default" preset, the version row, the
// currencies and the rates of 1 January 2008. Runs in one transaction.
void createFresh(Database& db);

// Adds the indexes of the current version that the file lacks (files made by older versions or
// upgraded from them); a missing table or column leaves its index out.
void ensureIndexes(Database& db);

// The opening probe: true when the file answers "select * from presets", the table every
// database of this program has.
bool probe(Database& db, QString* error = nullptr);

// The eighteen currencies with dated rates: index (= id), name, symbol, rate and the
// rate of 1 January 2008, as the version-5 upgrade seeds them.
struct SeedCurrency {
    int id;
    const char* name;
    const char* symbol;
    double rate;
    double rate2008;
};
const QList<SeedCurrency>& seedCurrencies();

} // namespace Schema
