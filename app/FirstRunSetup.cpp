#include "app/FirstRunSetup.h"

#include "app/AppContext.h"
#include "core/IniFile.h"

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

    if (choices.profileName.isEmpty()) {
        return NameRefusal::None;
    }
    Database& db = ctx.db;
    if (db.exists(QStringLiteral("select 1 from profiles where name_profile=:1"), {choices.profileName})) {
        return NameRefusal::None;
    }
    const int id = db.nextId(QStringLiteral("profiles"), QStringLiteral("id_profile"));
    db.exec(QStringLiteral("insert into profiles values (:1,:2,NULL)"), {id, choices.profileName});
    return NameRefusal::None;
}
