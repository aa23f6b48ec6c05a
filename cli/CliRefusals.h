#pragma once

#include "journal/BetDraft.h"
#include "money/BankRates.h"

#include <QString>

// Why a bet draft was refused, in the words the command line prints (the imports share them).
QString DraftRefusalText(DraftRefusal refusal);

// Why a rate list was refused, as the end of a sentence.
QString BankRatesRefusalText(BankRatesRefusal refusal);
