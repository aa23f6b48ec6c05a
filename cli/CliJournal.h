#pragma once

#include "betlist/FilterFragments.h"
#include "betlist/ListSource.h"
#include "betlist/ViewSettings.h"
#include "core/AppPaths.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/JournalLock.h"
#include "db/OpenJournal.h"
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
    // How it was opened; with JournalAccess::ReadWhileChecking, the quick check still running.
    JournalOpening opening;

    ListSource listSource() { return {db, settings, lang, rates, view, filters}; }
};

// Opens the journal named by --db, else the one the settings file names, else the default, by
// the program's own rules (OpenJournal): reading works beside the running program; writing
// takes the lock and refuses a damaged, newer or read-only journal. False with a one-line reason.
bool OpenCliJournal(CliJournal& journal, const QString& dbOption, JournalAccess access, QString* error);
// Opened with JournalAccess::ReadWhileChecking: waits for the quick check; false with the
// one-line reason when it found the journal damaged. Call before anything read is printed.
bool AwaitCliJournalIntact(CliJournal& journal, QString* error);
