/*
 * Turns what the sheet import returns into the texts the import window shows: why a file or a row
 * was refused, the names an import would create, and the dry run's full report. SheetPlanReport
 * builds on the other functions: it counts the plan's bets by state, then gathers each refused row
 * through SheetRowRefusalText, each new name through SheetNewNameText and each duplicate through
 * betLine. Every text is taken from LangTexts by number and filled with QString::arg, where each
 * call fills the lowest-numbered placeholder still left.
 */
#include "sheets/SheetPlanText.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "sheets/SheetPreviewGrid.h"
#include "shell/DraftRefusalText.h"

namespace
{
// The field whose cell a refusal names; none for the refusals with texts of their own.
std::optional<SheetField> refusedField(SheetRowRefusal refusal)
{
    // Only refusals about one unreadable cell map to a field here; they share one text naming that
    // field, and every other refusal falls through to nullopt and gets its own text in
    // SheetRowRefusalText.
    switch (refusal) {
    case SheetRowRefusal::DateUnreadable:
        return SheetField::Date;
    case SheetRowRefusal::TimeUnreadable:
        return SheetField::Time;
    case SheetRowRefusal::OddsUnreadable:
        return SheetField::Odds;
    case SheetRowRefusal::StakeUnreadable:
        return SheetField::Stake;
    case SheetRowRefusal::ResultUnknown:
        return SheetField::Result;
    case SheetRowRefusal::ProfitUnreadable:
        return SheetField::Profit;
    case SheetRowRefusal::CommissionUnreadable:
        return SheetField::Commission;
    case SheetRowRefusal::SideUnknown:
        return SheetField::Side;
    case SheetRowRefusal::BetTypeUnknown:
        return SheetField::BetType;
    case SheetRowRefusal::LegsUnreadable:
        return SheetField::Legs;
    default:
        break;
    }
    return std::nullopt;
}

// Market has no return of its own; it breaks out to the final return, as would any value outside
// the enum.
int kindText(SheetNewName::Kind kind)
{
    switch (kind) {
    case SheetNewName::Sport:
        return 202;
    case SheetNewName::Championship:
        return 203;
    case SheetNewName::Team:
        return 1397;
    case SheetNewName::Market:
        break;
    }
    return 207;
}

QString betLine(const SheetBet& bet)
{
    const BetDraft& d = bet.draft;
    QString text = d.date.toString(Qt::ISODate);
    for (const DraftLeg& leg : d.legs) {
        text += QStringLiteral(" · ") + leg.event.team1.name;
        // The dash and second team are added only when the leg names a second team.
        if (!leg.event.team2.name.isEmpty()) {
            text += QStringLiteral(" – ") + leg.event.team2.name;
        }
        text += QStringLiteral(" @ ") + QString::number(leg.odds.decimal, 'g', 6);
    }
    // The line number fills %1 first; the two strings then fill %2 and %3 in one pass, so a "%"
    // inside a team name is not taken as a placeholder.
    return QStringLiteral("%1: %2, %3").arg(bet.line).arg(text, QString::number(d.money.stake, 'f', 2));
}
} // namespace

QString SheetReadRefusalText(const LangTexts& lang, const QString& fileName, const SheetReadResult& read)
{
    // None and EncodingUnsure give an empty text: the first is no refusal, and the second is asked
    // as a choice of encoding rather than reported.
    switch (read.refusal) {
    case SheetReadRefusal::None:
    case SheetReadRefusal::EncodingUnsure:
        break;
    case SheetReadRefusal::Unreadable:
        return lang[1384].arg(fileName, read.detail);
    case SheetReadRefusal::DamagedUtf8:
        // The file name and line go in opposite orders in these two texts; since each arg fills
        // the lowest placeholder left, the order must follow how each text numbers them.
        return lang[1385].arg(fileName).arg(read.line);
    case SheetReadRefusal::UnclosedQuote:
        return lang[1386].arg(read.line).arg(fileName);
    case SheetReadRefusal::Empty:
        return lang[1387].arg(fileName);
    case SheetReadRefusal::NotWorkbook:
        return lang[1388].arg(fileName);
    // The four workbook faults share one text, with the detail carrying what differs between them.
    case SheetReadRefusal::XlsxDamaged:
    case SheetReadRefusal::XlsxTooLarge:
    case SheetReadRefusal::SheetTooLarge:
    case SheetReadRefusal::SheetNotFound:
        return lang[1389].arg(fileName, read.detail);
    }
    return QString();
}

QString SheetRowRefusalText(const LangTexts& lang, const SheetBet& bet)
{
    // A cell refusal gives the line, the field's name in the current language and the detail in
    // one text.
    if (const std::optional<SheetField> field = refusedField(bet.refusal)) {
        return lang[1379].arg(bet.line).arg(lang[SheetPreviewGrid::fieldText(*field)], bet.detail);
    }
    switch (bet.refusal) {
    case SheetRowRefusal::DateOutOfRange:
        return lang[1380].arg(bet.line).arg(bet.detail);
    case SheetRowRefusal::ProfitMismatch:
        // The sheet's profit is printed with two decimals, or 0.00 when the row had none, ahead of
        // the detail.
        return lang[1381].arg(bet.line).arg(QString::number(bet.profit.value_or(0), 'f', 2), bet.detail);
    case SheetRowRefusal::AccountNotFound:
        return lang[1382].arg(bet.line).arg(bet.detail);
    case SheetRowRefusal::Checks:
        // Checks carries the draft's own refusal, worded by DraftRefusalText for the bet's type.
        return lang[1383].arg(bet.line).arg(lang[DraftRefusalText(bet.draftRefusal, bet.draft.type)]);
    default:
        break;
    }
    // Any other refusal reuses the Checks text with an empty reason.
    return lang[1383].arg(bet.line).arg(QString());
}

QString SheetNewNameText(const LangTexts& lang, const SheetNewName& name)
{
    // Without a sport the name reads as its kind and the quoted name; with one, a language text
    // adds the sport as a third argument.
    QString text = name.sport.isEmpty() ? QStringLiteral("%1 “%2”").arg(lang[kindText(name.kind)], name.name)
                                        : lang[1399].arg(lang[kindText(name.kind)], name.name, name.sport);
    if (!name.closest.isEmpty()) {
        // The stored names close to the new one are appended comma-joined, so a near match can be
        // seen beside it.
        text += QStringLiteral(", ") + lang[1398].arg(name.closest.join(QStringLiteral(", ")));
    }
    return text;
}

QString SheetPlanReport(const LangTexts& lang, const SheetPlan& plan)
{
    QStringList lines;
    lines << lang[1376]
                 .arg(plan.count(SheetBetState::Import))
                 .arg(plan.count(SheetBetState::Duplicate))
                 .arg(plan.count(SheetBetState::Refused));
    // Refused and duplicate rows are gathered in one pass over the bets, each indented by two
    // spaces, so a section is added only when it has rows.
    QStringList refused, duplicates;
    for (const SheetPlanBet& p : plan.bets) {
        if (p.state == SheetBetState::Refused) {
            refused << QStringLiteral("  ") + SheetRowRefusalText(lang, p.bet);
        } else if (p.state == SheetBetState::Duplicate) {
            duplicates << QStringLiteral("  ") + betLine(p.bet);
        }
    }
    // Sections follow in a fixed order: refused rows, new names, duplicates, each after a blank
    // line and its heading.
    if (!refused.isEmpty()) {
        lines << QString() << lang[1373] << refused;
    }
    if (!plan.newNames.isEmpty()) {
        lines << QString() << lang[1374];
        for (const SheetNewName& n : plan.newNames) {
            lines << QStringLiteral("  ") + SheetNewNameText(lang, n);
        }
    }
    if (!duplicates.isEmpty()) {
        lines << QString() << lang[1375] << duplicates;
    }
    // Lines are joined with '\n', with no newline after the last.
    return lines.join(QLatin1Char('\n'));
}
