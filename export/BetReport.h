#pragma once

#include <QString>
#include <vector>

class BetRows;
class LangTexts;

// One line of a bet report and its role in its bet's block.
struct ReportLine {
    enum Kind : unsigned char { Header, Account, Leg, Result };
    QString text;
    Kind kind = Header;
};

// The plain-text report of the listed bets marked for export: per bet a header line, its leg
// lines (a surebet's each after its account and stake line) and a result line. Separator lines
// under each result line are drawn by the PDF writer only.
struct BetReport {
    std::vector<ReportLine> lines;
    bool separatorLines = false;
    int bets = 0;
};

// The report's page geometry in report units (1/96 inch): every line a text box of this
// height at `LineLeft`, the running y growing by `LineStep`, after a result line by `BetStep`.
namespace ReportGeometry
{
constexpr int LineLeft = 5;
constexpr int LineWidth = 1100;
constexpr int LineHeight = 17;
constexpr int LineStep = 18;
constexpr int BetStep = 28;
constexpr int TopY = 5;
constexpr double FontPoints = 9;
constexpr double SideMarginMm = 3;
} // namespace ReportGeometry

// The legs of a listed bet: its leg count, at least one and never more than its joined
// description cell holds, so a damaged count cannot multiply lines.
int ListedLegCount(const BetRows& rows, int row);

// The report of the rows from the top of the list (newest) down, leaving out unmarked bets.
// A surebet's result is in the main currency.
// Odds show in `oddsFormat` (the settings' OddsType).
BetReport BuildBetReport(const BetRows& rows, const LangTexts& lang, const QString& mainCurrency,
                         bool separatorLines, int oddsFormat = 0);
