#pragma once

#include "betlist/BetList.h"
#include "betlist/FilterFragments.h"
#include "betlist/ListSource.h"
#include "betlist/ViewSettings.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/JournalLock.h"
#include "money/Rates.h"

#include <QDate>
#include <QString>
#include <memory>

// The day the generated journals end on, the benchmarks' "today".
inline const QDate BenchToday(2024, 12, 31);

// A journal of `bets` bets, generated once into the temporary folder and kept for later runs.
QString BenchJournalPath(int bets);

// What the list is read with, as the program holds it: the journal, default settings, the
// "Default" view and the rates loaded.
struct BenchJournal {
    Database db;
    JournalLock lock;
    Settings settings;
    LangTexts lang;
    RatesCursor rates;
    ViewSettings view;
    FilterFragments filters;
    std::shared_ptr<BetList> list;

    ListSource source() { return {db, settings, lang, rates, view, filters}; }
};

std::unique_ptr<BenchJournal> OpenBenchJournal(int bets);
// The same for the journal at `path` (a working copy a benchmark writes to).
std::unique_ptr<BenchJournal> OpenBenchJournalAt(const QString& path);
// Opens the journal and reads its list as the main window would; stops the program on failure.
std::unique_ptr<BenchJournal> OpenListedBenchJournal(int bets);
// One refresh as the main window runs it: the old list dropped, the list read anew, then the
// money summary. Empty, or the reason the list could not be read.
QString RefreshBenchList(BenchJournal& ctx);

// A fresh copy of the seeded journal at `work`, open: each timed run of a benchmark that writes
// starts from the same journal.
std::unique_ptr<Database> OpenWorkingCopy(const QString& seeded, const QString& work);

// A figure of /proc/self/status in kB ("VmRSS" the resident size now, "VmHWM" its peak).
long ProcessStatusKb(const char* key);
// Lowers the resident peak to the size now, so that VmHWM measures what follows.
void ResetPeakMemory();
