#pragma once

class QWidget;
struct AppContext;

// Fetches the central bank's rates from the day after the newest stored block to today, with a
// progress window that can cancel, stores them and announces the rates changed. Tells the user what
// came of it through the prompter.
void UpdateRatesFromBank(AppContext& ctx, QWidget* parent);

// Asks for a saved daily or dynamic rate file of the central bank, imports it and announces
// the rates changed. Tells the user what came of it through the prompter.
void ImportBankRatesFile(AppContext& ctx, QWidget* parent);
