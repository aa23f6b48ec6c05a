#include "export/BetReport.h"

#include "betlist/BetRows.h"
#include "betlist/ExportMark.h"
#include "core/LangTexts.h"
#include "core/StoredCodes.h"
#include "journal/BetCodes.h"

namespace
{
// The bet type's name; empty for a code the program does not know.
QString typeName(const LangTexts& lang, int type)
{
    return type >= BetSingle && type <= BetBonus ? lang[109 + type] : QString();
}

QString first(const BetRows& rows, int row, int column)
{
    return SplitLegs(rows.text(row, column), 0);
}

} // namespace

int ListedLegCount(const BetRows& rows, int row)
{
    bool ok = false;
    const int legs = rows.text(row, BetCol::Legs).toInt(&ok);
    if (!ok || legs < 1) {
        return 1;
    }
    // Each element is followed by the separator; a last one without it counts as well.
    const QString descriptions = rows.text(row, BetCol::Description);
    const int elements = static_cast<int>(descriptions.count(LegSeparator())) +
                         (descriptions.endsWith(LegSeparator()) ? 0 : 1);
    return qMin(legs, qMax(1, elements));
}

namespace
{

void addBet(BetReport& report, const BetRows& rows, int row, const LangTexts& lang,
            const QString& mainCurrency, int oddsFormat)
{
    const QString dot = QStringLiteral(". ");
    const int type = rows.text(row, BetCol::Type).toInt();
    const bool surebet = type == BetSurebet;
    QString typeText = typeName(lang, type);
    if (type == BetExpress) {
        typeText += QStringLiteral(" K=") + OddsCellText(rows.text(row, BetCol::Total), oddsFormat);
    } else if (type == BetSystem) {
        typeText += QLatin1Char(' ') + rows.text(row, BetCol::Total) + QLatin1Char(' ') + lang[251] +
                    QLatin1Char(' ') + QString::number(rows.text(row, BetCol::Legs).toInt());
    }
    const QString date = first(rows, row, BetCol::Date);
    const QString profile = rows.text(row, BetCol::Profile);
    if (surebet) {
        report.lines.push_back(
            {date + dot + typeText + dot + profile + QLatin1Char('.'), ReportLine::Header});
    } else {
        const QString stake = type == BetBonus ? QString()
                                               : lang[210] + QLatin1Char(' ') +
                                                     first(rows, row, BetCol::Stake) + QLatin1Char(' ') +
                                                     first(rows, row, BetCol::Currency) + QLatin1Char('.');
        report.lines.push_back({first(rows, row, BetCol::Bookie) + QStringLiteral(": ") +
                                    first(rows, row, BetCol::Account) + dot + date + dot + typeText + dot +
                                    profile + dot + stake,
                                ReportLine::Header});
    }
    const QString gap = QStringLiteral("   ");
    const QString descriptions = rows.text(row, BetCol::Description);
    const QString markets = rows.text(row, BetCol::Base);
    const QString odds = rows.text(row, BetCol::Odds);
    const QString scores = rows.text(row, BetCol::Result);
    const QString live = rows.text(row, BetCol::Live);
    const QString sides = rows.text(row, BetCol::Side);
    const int legs = ListedLegCount(rows, row);
    for (int j = 0; j < legs; ++j) {
        if (surebet) {
            report.lines.push_back({SplitLegs(rows.text(row, BetCol::Bookie), j) + QStringLiteral(": ") +
                                        SplitLegs(rows.text(row, BetCol::Account), j) + dot + lang[210] +
                                        QLatin1Char(' ') + SplitLegs(rows.text(row, BetCol::Stake), j) +
                                        QLatin1Char(' ') + SplitLegs(rows.text(row, BetCol::Currency), j) +
                                        QLatin1Char('.'),
                                    ReportLine::Account});
        }
        QString marks;
        if (SplitLegs(live, j) == QLatin1String("True")) {
            marks += QStringLiteral(" (LIVE)");
        }
        const QString side = SplitLegs(sides, j);
        if (side == QLatin1String("1")) {
            marks += QStringLiteral(" (BACK)");
        } else if (side == QLatin1String("2")) {
            marks += QStringLiteral(" (LAY)");
        }
        report.lines.push_back({SplitLegs(descriptions, j) + QStringLiteral(": ") + SplitLegs(markets, j) +
                                    marks + gap + OddsCellText(SplitLegs(odds, j), oddsFormat) + gap +
                                    SplitLegs(scores, j),
                                ReportLine::Leg});
    }
    QString result = surebet ? rows.text(row, BetCol::Total) : first(rows, row, BetCol::Payment);
    if (result.isEmpty()) {
        result = QStringLiteral("?");
    }
    const QString currency = surebet ? mainCurrency : first(rows, row, BetCol::Currency);
    report.lines.push_back(
        {lang[118] + QStringLiteral(": ") + result + QLatin1Char(' ') + currency, ReportLine::Result});
    ++report.bets;
}
} // namespace

BetReport BuildBetReport(const BetRows& rows, const LangTexts& lang, const QString& mainCurrency,
                         bool separatorLines, int oddsFormat)
{
    BetReport report;
    report.separatorLines = separatorLines;
    const int count = rows.count();
    report.lines.reserve(static_cast<size_t>(count) * 3);
    for (int row = 0; row < count; ++row) {
        if (!IsMarkedForExport(rows, row)) {
            continue;
        }
        addBet(report, rows, row, lang, mainCurrency, oddsFormat);
    }
    return report;
}
