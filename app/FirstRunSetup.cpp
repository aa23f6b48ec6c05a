#include "app/FirstRunSetup.h"

#include "app/AppContext.h"
#include "core/IniFile.h"
#include "journal/RefLookup.h"

void MarkFirstRunDone(AppContext& ctx)
{
    WriteOption(ctx.iniPath(), QStringLiteral("Master"), 0);
    ctx.settings.ShowWizard = false;
}

void ApplyFirstRunChoices(AppContext& ctx, const FirstRunChoices& choices)
{
    if (!choices.currencySymbol.isEmpty()) {
        WriteOption(ctx.iniPath(), QStringLiteral("Currency"), choices.currencySymbol);
        ctx.settings.MainCurrency = choices.currencySymbol;
    }
    WriteOption(ctx.iniPath(), QStringLiteral("OddsType"), choices.oddsType);
    ctx.settings.OddsType = choices.oddsType;

    if (choices.profileName.isEmpty()) {
        return;
    }
    LookupOrCreateProfile(ctx.db, choices.profileName);
}
