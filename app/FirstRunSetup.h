#pragma once

#include "core/TypedNames.h"

#include <QString>

struct AppContext;

// What the first-run wizard asks for.
struct FirstRunChoices {
    QString currencySymbol; // empty: keep the main currency as it is
    int oddsType = 0;       // 0 decimal, 1 American, 2 fractional
    QString profileName;    // empty: create no profile
};

// Clears the settings key that shows the wizard, so it appears only once.
void MarkFirstRunDone(AppContext& ctx);

// Stores the wizard's choices: the main currency and the odds format in the settings file and
// in the context, and the profile when none of that name exists yet. A profile name that
// CheckTypedName refuses stores nothing at all and returns the refusal.
NameRefusal ApplyFirstRunChoices(AppContext& ctx, const FirstRunChoices& choices);
