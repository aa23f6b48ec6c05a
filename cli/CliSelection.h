#pragma once

#include "betlist/BetListBuilder.h"
#include "cli/CliArgs.h"

#include <QSet>

struct CliJournal;

// The options that choose which bets a command reads, as the main window's view and filter bar
// would: --preset NAME, --days N, --from DATE --to DATE, --sport TEXT, --bookie TEXT.
const QSet<QString>& CliSelectionOptions();

// Opens the journal for reading and reads the list the options select, besides the options in
// `extraValued`: whole, or with ListDetail::Figures only what its statistics figures count.
// Returns the exit code of a failure (having said why), or -1 with the list in `journal`.
int ReadCliList(const QStringList& words, CliJournal& journal, CliArgs& args,
                const QSet<QString>& extraValued = {}, ListDetail detail = ListDetail::Full);

// Sets the journal's view and filters from the options. False with the reason for a bad value
// (a usage error) or a preset that does not exist.
bool ApplyCliSelection(CliJournal& journal, const CliArgs& args, QString* error);
