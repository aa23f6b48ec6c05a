/*
 * Turns the counters and extremes into the display strings of the statistics panel, the summary
 * texts and the breakdown grids. FillPanelFigures formats the counts and money figures.
 * BuildSummaryTexts copies Panel7 to Panel9 from the StatPanelTexts, so FillPanelFigures must run
 * on it first. Breakdown rows are stored only as strings, so SortBreakdownRows parses them back
 * into numbers when sorting by a value column.
 */
#include "betlist/StatTexts.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "betlist/BetListStore.h"
#include "betlist/ListCounters.h"
#include "betlist/ListStatistics.h"

#include <algorithm>

namespace
{

// An amount in the panel's format; an empty text reads "0".
QString amountText(double value, int precision)
{
    const QString text = FormatNumber(RoundToPrecision(value, precision), AmountFormat(precision));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// A profit text with "+" in front of a positive profit that does not round to "0".
QString signedProfit(double profit, const QString& text)
{
    // The test is made on the formatted text, so a positive profit whose text comes out as exactly
    // "0" gets no plus sign.
    return profit > 0 && text != QLatin1String("0") ? QLatin1Char('+') + text : text;
}

QString roiText(double returned, double turnover)
{
    // Returned 110 on turnover 100 gives (110 - 100) * 100 / 100 = 10. A zero turnover yields "0"
    // instead of dividing by zero.
    return turnover != 0 ? FormatNumber((returned - turnover) * 100 / turnover, QStringLiteral("0.##"))
                         : QStringLiteral("0");
}

QString percentHint(int count, int settled)
{
    // The share is taken of settled bets: 3 of 4 gives 75 and the hint "75%". When no bet is
    // settled the hint is empty.
    return settled != 0 ? RoundedText(count * 100.0 / settled, -1) + QLatin1Char('%') : QString();
}

QString money(double value, int precision, const QString& mainCurrency)
{
    return RoundedText(value, precision) + QLatin1Char(' ') + mainCurrency;
}

} // namespace

QString AmountFormat(int precision)
{
    // Only -3, -2 and -1 add decimal places; zero, positive and any other precisions all fall back
    // to whole numbers with separators.
    switch (precision) {
    case -3:
        return QStringLiteral(",.###");
    case -2:
        return QStringLiteral(",.##");
    case -1:
        return QStringLiteral(",.#");
    default:
        return QStringLiteral(",#");
    }
}

void FillPanelFigures(StatPanelTexts& t, int listed, const ListCounters& c, int precision)
{
    t.Panel2 = QString::number(listed);
    t.Panel3 = QString::number(c.WinCount);
    t.Panel4 = QString::number(c.LossCount);
    t.Panel5 = QString::number(c.ReturnCount);
    t.Panel6 = QString::number(c.PendingCount);
    t.Panel7 = amountText(c.Turnover, precision);
    // Returned 120 on turnover 100 gives a profit of 20, shown as "+20".
    const double profit = c.Returned - c.Turnover;
    t.Panel8 = signedProfit(profit, amountText(profit, precision));
    t.Panel9 = roiText(c.Returned, c.Turnover);
    t.Panel13 = amountText(c.PendingStake, precision);
    // Pending bets are left out of the base: with 10 listed, 2 pending and 6 wins, the win hint is
    // 6 * 100 / 8 = 75%.
    const int settled = listed - c.PendingCount;
    t.Panel3Hint = percentHint(c.WinCount, settled);
    t.Panel4Hint = percentHint(c.LossCount, settled);
    t.Panel5Hint = percentHint(c.ReturnCount, settled);
}

void FillExtremeLabels(StatPanelTexts& t, const ListExtremes& x, const BetListStore& rows,
                       const LangTexts& lang, int precision, const QString& mainCurrency)
{
    const QString space = QStringLiteral(" ");
    // An odds value still at 100000 here, or at 1 for the maximum below, shows language text 710
    // instead of a number.
    t.MinKLabel = lang[704] + space + (x.MinLostOdds == 100000 ? lang[710] : RoundedText(x.MinLostOdds, -3));
    // The odds labels take their hint from the Description column, while the win and loss labels
    // below use the Hint column.
    t.MinKHint = rows.text(x.minLostOddsRow, BetCol::Description);
    t.MaxKLabel = lang[705] + space + (x.MaxWonOdds == 1 ? lang[710] : RoundedText(x.MaxWonOdds, -3));
    t.MaxKHint = rows.text(x.maxWonOddsRow, BetCol::Description);
    t.MaxWinLabel = lang[706] + space + money(x.MaxWin, precision, mainCurrency);
    t.MaxWinHint = rows.text(x.maxWinRow, BetCol::Hint);
    t.MaxLosLabel = lang[707] + space + money(x.MaxLoss, precision, mainCurrency);
    t.MaxLosHint = rows.text(x.maxLossRow, BetCol::Hint);
    t.MinBalLabel = lang[708] + space + money(x.MinBalance, precision, mainCurrency);
    t.MinBalHint = ListDateText(x.MinBalanceDate);
    t.MaxBalLabel = lang[709] + space + money(x.MaxBalance, precision, mainCurrency);
    t.MaxBalHint = ListDateText(x.MaxBalanceDate);
    t.ProsadkaLabel = lang[781] + space + money(x.Drawdown, precision, mainCurrency);
    // The drawdown hint joins its start and end dates with "-".
    t.ProsadkaHint = ListDateText(x.DrawdownFrom) + QLatin1Char('-') + ListDateText(x.DrawdownTo);
}

SummaryTexts BuildSummaryTexts(const StatPanelTexts& panel, const ListCounters& all,
                               const ListCounters& marked, int precision, const QString& mainCurrency)
{
    const QString space = QStringLiteral(" ");
    SummaryTexts s;
    // Panel8 already carries any "+" sign, so the summary profit needs no sign handling of its
    // own.
    s.SummaryTurnover = panel.Panel7 + space + mainCurrency;
    s.SummaryProfit = panel.Panel8 + space + mainCurrency;
    s.SummaryRoi = panel.Panel9 + QLatin1Char('%');
    s.SummaryPending = money(all.PendingStake, precision, mainCurrency);
    // The bare rounded number is kept in its own field beside the text with the currency.
    s.MarkedTurnoverValue = RoundedText(marked.Turnover, precision);
    s.MarkedTurnoverText = s.MarkedTurnoverValue + space + mainCurrency;
    const double profit = marked.Returned - marked.Turnover;
    s.MarkedProfitText = signedProfit(profit, RoundedText(profit, precision)) + space + mainCurrency;
    s.MarkedRoiText = roiText(marked.Returned, marked.Turnover) + QLatin1Char('%');
    s.MarkedPendingText = money(marked.PendingStake, precision, mainCurrency);
    return s;
}

QVector<QStringList> BreakdownGridRows(const Breakdown& breakdown, int captionIndex, const LangTexts& lang,
                                       int precision)
{
    QVector<QStringList> rows;
    // One extra slot is reserved for the header row.
    rows.reserve(breakdown.entries.size() + 1);
    rows.append({lang[captionIndex], lang[105], lang[106], lang[812]});
    for (const BreakdownEntry& e : breakdown.entries) {
        // Here the return is payment as a share of stake, so stake 200 with payment 30 gives 15. A
        // zero stake shows "0".
        const QString roi = e.stake != 0 ? RoundedText(e.payment * 100 / e.stake, -1) : QStringLiteral("0");
        rows.append({e.name, RoundedText(e.stake, precision), RoundedText(e.payment, precision), roi});
    }
    return rows;
}

void SortBreakdownRows(QVector<QStringList>& rows, int column)
{
    // Fewer than three rows means a header and at most one data row, which leaves nothing to
    // reorder.
    if (rows.size() < 3) {
        return;
    }
    auto value = [column](const QStringList& row) {
        double v = 0;
        // Text that does not parse leaves v at 0, so such cells sort as zero.
        ParseTypedNumber(row.value(column), &v);
        return v;
    };
    if (column == 0) {
        // Sorting starts after the first row, which keeps the header on top.
        std::stable_sort(rows.begin() + 1, rows.end(),
                         [](const QStringList& a, const QStringList& b) { return a.value(0) < b.value(0); });
    } else {
        // Comparing with ">" sorts from the largest value down, and stable_sort keeps ties in
        // their grid order.
        std::stable_sort(rows.begin() + 1, rows.end(), [&value](const QStringList& a, const QStringList& b) {
            return value(a) > value(b);
        });
    }
}
