/*
 * Keeps the market-to-outcome table as an INI file beside the settings file. LoadClosingMarkets
 * writes the default names when the file is missing, then reads every key of the Markets section
 * and maps its value through the fixed outcome table. ClosingOutcomeName and ClosingOutcomeNamed
 * use that same table in both directions, so a table written here reads back.
 */
#include "journal/ClosingMarkets.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString Section = QStringLiteral("Markets");

const std::pair<ClosingOutcome, const char*> OutcomeNames[] = {
    {ClosingOutcome::Home, "home"},        {ClosingOutcome::Draw, "draw"},
    {ClosingOutcome::Away, "away"},        {ClosingOutcome::Over25, "over2.5"},
    {ClosingOutcome::Under25, "under2.5"},
};
} // namespace

QString ClosingMarketsPath(const QString& iniPath)
{
    return QFileInfo(iniPath).dir().filePath(QStringLiteral("closing-markets.ini"));
}

QString ClosingOutcomeName(ClosingOutcome outcome)
{
    for (const auto& [o, name] : OutcomeNames) {
        if (o == outcome) {
            return QLatin1String(name);
        }
    }
    return QString();
}

std::optional<ClosingOutcome> ClosingOutcomeNamed(const QString& name)
{
    // Trimmed and lower-cased, so " Over2.5 " reads as over2.5.
    const QString folded = name.trimmed().toLower();
    for (const auto& [o, text] : OutcomeNames) {
        if (folded == QLatin1String(text)) {
            return o;
        }
    }
    return std::nullopt;
}

ClosingMarkets LoadClosingMarkets(const QString& path)
{
    ClosingMarkets result;
    if (!QFileInfo::exists(path)) {
        IniFile written(path);
        for (const auto& [name, outcome] : DefaultMarketNames()) {
            written.writeString(Section, name, ClosingOutcomeName(outcome));
        }
        // Nothing is read when the defaults cannot be written; the save's reason goes into detail.
        if (!written.save(&result.detail)) {
            result.refusal = ClosingMarketsRefusal::Unwritable;
            return result;
        }
    }
    IniFile ini(path);
    if (!ini.loaded() || ini.unreadable()) {
        result.refusal = ClosingMarketsRefusal::Unreadable;
        return result;
    }
    const QStringList keys = ini.keys(Section);
    // The first key whose value names no outcome stops the read; the keys before it remain set in
    // `markets`.
    for (const QString& key : keys) {
        const std::optional<ClosingOutcome> outcome = ClosingOutcomeNamed(ini.readString(Section, key));
        if (!outcome) {
            result.refusal = ClosingMarketsRefusal::UnknownOutcome;
            result.detail = key;
            return result;
        }
        result.markets.set(key, *outcome);
    }
    // An empty section is refused even when the file was only just written.
    if (keys.isEmpty()) {
        result.refusal = ClosingMarketsRefusal::Empty;
    }
    return result;
}
