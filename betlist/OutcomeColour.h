#pragma once

#include "core/StoredCodes.h"

#include <QString>

struct Settings;

// The colour (Windows colour value) of a leg's result from its odds and outcome texts: outcome
// equal to the odds is won, then "0" lost, "-1" pending, "1" returned, "0.5" half lost, and
// anything else half won.
int OutcomeColour(const Settings& settings, const QString& oddsText, const QString& outcomeText);
// The colour of a leg's decoded outcome; an outcome the program never writes reads as half won.
int OutcomeColour(const Settings& settings, Outcome outcome);
