#pragma once

#include <QList>
#include <QString>

class Database;

// One row of `currencies` as the choice lists show it.
struct CurrencyEntry {
    int id = 0;
    QString name;
    QString symbol;
};

// Every currency in the order the database returns them (the order the lists show).
QList<CurrencyEntry> ListCurrencies(const Database& db);
