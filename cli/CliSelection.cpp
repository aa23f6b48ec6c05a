/*
 * Narrows what a command reads to the options on its command line: a preset view, a period given
 * as days or as from/to dates, and text filters for sport and bookmaker. ApplyCliSelection needs a
 * journal already opened by OpenCliJournal, since it reads its database, settings and texts. It
 * stops at the first bad option with a reason, and what it set before that stays set.
 */
#include "cli/CliSelection.h"

#include "analysis/FilterLists.h"
#include "betlist/RefreshBetList.h"
#include "cli/CliJournal.h"

#include <QDate>

const QSet<QString>& CliSelectionOptions()
{
    // Option names without "--", as ParseCliArgs stores them.
    static const QSet<QString> options = {QStringLiteral("preset"), QStringLiteral("days"),
                                          QStringLiteral("from"),   QStringLiteral("to"),
                                          QStringLiteral("sport"),  QStringLiteral("bookie")};
    return options;
}

namespace
{

bool readDate(const CliArgs& args, const QString& name, QDate* date, QString* error)
{
    *date = QDate::fromString(args.value(name), Qt::ISODate);
    if (!date->isValid()) {
        *error = QStringLiteral("--%1 takes a date as YYYY-MM-DD").arg(name);
        return false;
    }
    return true;
}

} // namespace

bool ApplyCliSelection(CliJournal& j, const CliArgs& args, QString* error)
{
    // "--preset=" with an empty value acts as no preset and falls to the configured one.
    const QString preset =
        args.has(QStringLiteral("preset")) ? args.value(QStringLiteral("preset")) : QString();
    if (!preset.isEmpty()) {
        std::optional<ViewSettings> view = LoadViewSettings(j.db, preset);
        if (!view) {
            *error = QStringLiteral("no preset named \"%1\"").arg(preset);
            return false;
        }
        j.view = *view;
    } else if (std::optional<ViewSettings> view =
                   ConfiguredPresetView(j.db, j.settings.PresetName, j.lang[711])) {
        j.view = *view;
    }
    if (args.has(QStringLiteral("days"))) {
        bool ok = false;
        const int days = args.value(QStringLiteral("days")).toInt(&ok);
        // "30" is taken; "0", "100001" and "30.5" are refused.
        if (!ok || days < 1 || days > 100000) {
            *error = QStringLiteral("--days takes a whole number from 1 to 100000");
            return false;
        }
        j.view.Days = days;
    }
    const bool from = args.has(QStringLiteral("from"));
    const bool to = args.has(QStringLiteral("to"));
    if (from != to) {
        *error = QStringLiteral("--from and --to go together");
        return false;
    }
    if (from) {
        if (args.has(QStringLiteral("days"))) {
            *error = QStringLiteral("--days and --from/--to exclude each other");
            return false;
        }
        if (!readDate(args, QStringLiteral("from"), &j.view.Begin, error) ||
            !readDate(args, QStringLiteral("to"), &j.view.End, error)) {
            return false;
        }
        // Days -1 marks a period given by Begin and End instead of a count of days.
        j.view.Days = -1;
    }
    // The filter bar's lists: names containing the text, as typed into the bar.
    const std::pair<const char*, int> lists[] = {{"sport", FilterTagSport}, {"bookie", FilterTagBookie}};
    for (const auto& [name, tag] : lists) {
        const QString option = QString::fromLatin1(name);
        if (args.has(option)) {
            // Each value is applied as if typed into the filter bar's list for that tag.
            ApplyFilterText(j.db, j.filters, tag, args.value(option), j.lang[34], false);
        }
    }
    return true;
}
