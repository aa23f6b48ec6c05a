#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class LangTexts;
struct ListedBetRecord;

// One line of a bet report and its role in its bet's block.
struct ReportLine {
    enum Kind : unsigned char { Header, Account, Leg, Result };
    QString text;
    Kind kind = Header;
};

// One reported bet with one value per field, for a sheet a spreadsheet can sum: the legs of a
// combination joined by " | ", an express's odds its total odds.
struct ReportBetFields {
    QDate date;
    QString type, event, market, bookmaker, currency, outcome;
    std::optional<double> odds; // none for a system or surebet, whose legs have odds of their own
    double stake = 0;
    std::optional<double> profit; // none while not booked
    double mainStake = 0;
    double mainProfit = 0;
};

// The field sheet's titles: its name, the column headers in the order of ReportBetFields and the
// totals row's label.
struct ReportFieldTitles {
    QString sheet;
    QStringList headers;
    QString total;
};

// The plain-text report of the listed bets marked for export: per bet a header line, its leg
// lines (a surebet's each after its account and stake line) and a result line. Separator lines
// under each result line are drawn by the PDF writer only.
struct BetReport {
    std::vector<ReportLine> lines;
    bool separatorLines = false;
    int bets = 0;
    // The same bets by field, for the spreadsheet's second sheet.
    std::vector<ReportBetFields> fields;
    ReportFieldTitles titles;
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

// The report of the listed bets from the top of the list (newest) down, leaving out unmarked
// bets. A surebet's result is in the main currency. Odds show in `oddsFormat` (the settings'
// OddsType).
BetReport BuildBetReport(const std::vector<ListedBetRecord>& bets, const LangTexts& lang,
                         const QString& mainCurrency, bool separatorLines, int oddsFormat = 0);
