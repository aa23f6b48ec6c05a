#pragma once

#include "journal/BetDraft.h"

#include <QString>

// Why a bet draft was refused, in the words the command line prints (the imports share them).
QString DraftRefusalText(DraftRefusal refusal);
