#pragma once

#include "betlist/ListSource.h"
#include "core/AppPaths.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "betlist/FilterFragments.h"
#include "betlist/ViewSettings.h"
#include "db/Database.h"
#include "db/JournalLock.h"
#include "money/Rates.h"
#include "shell/JournalEvents.h"

#include <QDate>
#include <memory>

struct BetList;
class Prompter;

// The event of the last single bet or bonus credit saved in the bet dialog, which its repeat
// button fills in again; an empty sport means none yet.
struct PreviousBetEvent {
    QString sport, champ, tour, base, team1, team2;
    QDate date;
};

// What the main window owns and hands to every dialog: the database, the settings read at
// start-up, the language texts, the rates, the view state and the announcements of what changed.
// Tests build one without a main window.
struct AppContext {
    AppPaths paths;
    Settings settings;
    LangTexts lang;
    Database db;
    // Held while the journal is open, so no second copy writes it at the same time.
    JournalLock journalLock;
    Prompter* prompter = nullptr;
    // The dated exchange rates, in memory.
    RatesCursor rates;

    // What changed in the journal, announced by the window that changed it.
    JournalEvents events;
    // Pixel offset the list is scrolled to after a refresh.
    int ListScrollPos = 0;
    // Kept for the whole run by the bet dialog (its repeat button).
    PreviousBetEvent PreviousEvent;

    // The view record and the filter bar's conditions the bet list is read with.
    ViewSettings view;
    FilterFragments filters;
    // The listed bets and their figures from the last successful refresh; null before the first.
    std::shared_ptr<BetList> list;

    const QString& text(int index) const { return lang[index]; }
    // An amount on a date in the main currency; empty when no rates are available.
    std::optional<double> toMainCurrency(const QString& symbol, const QDate& date, double amount) const
    {
        return rates.convert(symbol, date, amount, settings.MainCurrency);
    }
    QString iniPath() const { return paths.iniPath; }
    // What the bet list is read and counted with.
    ListSource listSource() { return {db, settings, lang, rates, view, filters}; }
};
