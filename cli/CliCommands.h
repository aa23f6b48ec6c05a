#pragma once

#include <QStringList>

struct CliJournal;

// The commands of quorvex-cli, each taking the words after its name and returning the exit code.
int RunStats(const QStringList& args);
int RunList(const QStringList& args);
int RunSettle(const QStringList& args);
int RunAnalyze(const QStringList& args);
int RunGenerate(const QStringList& args);
int RunRates(const QStringList& args);
int RunReport(const QStringList& args);
int RunForum(const QStringList& args);
int RunBackup(const QStringList& args);
int RunImport(const QStringList& args);
int RunClv(const QStringList& args);
int RunImportSheet(const QStringList& args);

// The central bank's rates fetched into the open journal (rates update).
int UpdateCliRates(CliJournal& j);
