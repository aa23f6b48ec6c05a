#pragma once

#include "core/TypedNames.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// One row of `bookies`.
struct Bookmaker {
    int id = 0;
    QString name;
    QString url;
    double commission = 0; // percent, exchanges only
    bool exchange = false;
};

// The commission to store for a bookmaker as the editor holds it: the typed number for an
// exchange, 0 for any other bookmaker whatever was typed. Empty when an exchange's text is no
// number or is negative.
std::optional<double> StoredCommission(bool exchange, const QString& typed);

// Reads and writes bookmakers. Names are always bound, never put into the statement text.
class BookmakerStore
{
public:
    explicit BookmakerStore(Database& db) : m_db(db) {}

    // Every bookmaker ordered by name in the user's language.
    QList<Bookmaker> all() const;
    // The first bookmaker of that name.
    std::optional<Bookmaker> findByName(const QString& name) const;
    // Why a bookmaker as typed cannot be stored; None when it can.
    static NameRefusal check(const Bookmaker& bookmaker);
    // Inserts with the next id (the given id is ignored) and returns that id; 0, writing
    // nothing, when check() refuses it.
    int add(const Bookmaker& bookmaker);
    // Changes every bookmaker called oldName, so that a rename finds the row by its old name.
    // False, changing nothing, when check() refuses the new values.
    bool updateByName(const QString& oldName, const Bookmaker& bookmaker);
    // True while a bet or a combination leg names the bookmaker: it cannot be deleted then.
    bool isNamedByBets(int id) const;
    // Deletes the bookmaker and its accounts together.
    void remove(int id);

private:
    Database& m_db;
};
