/*
 * Picks one of six colour settings for a leg's result, either from its odds and outcome texts or
 * from its decoded Outcome.
 */
#include "betlist/OutcomeColour.h"

#include "core/Settings.h"

int OutcomeColour(const Settings& settings, const QString& oddsText, const QString& outcomeText)
{
    // Compared first, so with odds "1" an outcome of "1" reads as won, not returned.
    if (outcomeText == oddsText) {
        return settings.WinColor;
    }
    if (outcomeText == QLatin1String("0")) {
        return settings.LosColor;
    }
    if (outcomeText == QLatin1String("-1")) {
        return settings.PenColor;
    }
    if (outcomeText == QLatin1String("1")) {
        return settings.RetColor;
    }
    // Both decimal separators are accepted for the half-lost text.
    if (outcomeText == QLatin1String("0.5") || outcomeText == QLatin1String("0,5")) {
        return settings.Los2Color;
    }
    return settings.Win2Color;
}

int OutcomeColour(const Settings& settings, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Win:
        return settings.WinColor;
    case Outcome::Loss:
        return settings.LosColor;
    case Outcome::Pending:
        return settings.PenColor;
    case Outcome::Return:
        return settings.RetColor;
    case Outcome::HalfLoss:
        return settings.Los2Color;
    // Every Outcome not listed above, half won included, takes Win2Color.
    default:
        return settings.Win2Color;
    }
}
