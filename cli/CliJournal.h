#pragma once

#include "betlist/FilterFragments.h"
#include "betlist/ListSource.h"
#include "betlist/ViewSettings.h"
#include "core/AppPaths.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/JournalLock.h"
#include "money/Rates.h"

#include <QString>
#include <memory>

struct BetList;

// The journal a command works on, opened as the program would open it, with the settings,
// texts and rates it is read with.
struct CliJournal {
    AppPaths paths;
    Settings settings;
    LangTexts lang;
    Database db;
    JournalLock lock;
    RatesCursor rates;
    QString path;
    ViewSettings view;
    FilterFragments filters;
    std::shared_ptr<BetList> list;

    ListSource listSource() { return {db, settings, lang, rates, view, filters}; }
};

enum class JournalAccess {
    Read,  // reading only: works beside the running program, never changes the file
    Write, // takes the journal's lock (refused while the program has it open) and brings the
           // schema up to date
};

// Opens the journal named by --db, else the one the settings file names, else the default.
// False with a one-line reason.
bool OpenCliJournal(CliJournal& journal, const QString& dbOption, JournalAccess access, QString* error);
