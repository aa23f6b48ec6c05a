#pragma once

#include "sheets/SheetImport.h"
#include "sheets/SheetTable.h"

class LangTexts;

// The texts the import window shows for what the sheet logic returns.

// Why the file could not be read as a sheet (not for EncodingUnsure, which is a question).
QString SheetReadRefusalText(const LangTexts& lang, const QString& fileName, const SheetReadResult& read);

// Why a row was refused, with its line.
QString SheetRowRefusalText(const LangTexts& lang, const SheetBet& bet);

// A name the import would create: its kind, the name, its sport and the stored names close to it.
QString SheetNewNameText(const LangTexts& lang, const SheetNewName& name);

// The dry run's report: the counts, the refused rows with their reasons, the names to be
// created with the closest stored ones, and the rows already stored.
QString SheetPlanReport(const LangTexts& lang, const SheetPlan& plan);
