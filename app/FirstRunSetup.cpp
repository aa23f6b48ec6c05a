#include "app/FirstRunSetup.h"

#include "shell/AppContext.h"
#include "core/IniFile.h"
#include "journal/RefLookup.h"

void MarkFirstRunDone(AppContext& ctx)
{
    WriteOption(ctx.iniPath(), QStringLiteral("Master"), 0);
    ctx.settings.ShowWizard = false;
}

NameRefusal ApplyFirstRunChoices(AppContext& ctx, const FirstRunChoices& choices)
{
    // Checked before anything is written, so the wizard can be finished again after a correction.
    if (const NameRefusal refusal = CheckTypedName(choices.profileName); refusal != NameRefusal::None) {
        return refusal;
    }
    if (!choices.currencySymbol.isEmpty()) {
        WriteOption(ctx.iniPath(), QStringLiteral("Currency"), choices.currencySymbol);
        ctx.settings.MainCurrency = choices.currencySymbol;
    }
    WriteOption(ctx.iniPath(), QStringLiteral("OddsType"), choices.oddsType);
    ctx.settings.OddsType = choices.oddsType;

    // A name already taken (or none) leaves the profiles as they are.
    CreateProfile(ctx.db, choices.profileName);
    return NameRefusal::None;
}
