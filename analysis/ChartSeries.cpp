/*
 * Turns a BetList into chart data: page arithmetic, the points of one page, the way back from a
 * point to its period entry or list row, and the drawing steps for the information panel. Point x
 * = 0 is the oldest point, and every lookup reverses x against the stored order as size - 1 - x.
 * PageChart picks the range of x that is shown, and ChartPoints reads that range. ChartPeriod,
 * ChartBetRow and ChartRowOfPoint map a hovered or clicked x back to data. PeriodInfoSteps and
 * BetInfoSteps describe the panel as positioned text and line steps.
 */
#include "analysis/ChartSeries.h"

#include "betlist/BetList.h"
#include "betlist/BetRows.h"
#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/StoredCodes.h"
#include "journal/BetCodes.h"
#include "betlist/OutcomeColour.h"

#include <QLocale>
#include <algorithm>

namespace
{
constexpr int Grey = 8421504;
constexpr int Black = 0;

// Builds a text step from the given values; the colour defaults to Black and the kind is left at
// its default, which line() overrides.
InfoStep text(const QString& s, InfoStep::Align align, int x, int y, int size, bool bold = false,
              int colour = Black)
{
    InfoStep step;
    step.text = s;
    step.align = align;
    step.x = x;
    step.y = y;
    step.size = size;
    step.bold = bold;
    step.colour = colour;
    return step;
}

// A horizontal grey rule from x to x2 at height y.
InfoStep line(int x, int x2, int y)
{
    InfoStep step;
    step.kind = InfoStep::Line;
    step.x = x;
    step.x2 = x2;
    step.y = y;
    step.colour = Grey;
    return step;
}

// Exactly "0" is a return, any text holding a minus sign is a loss and everything else is a win,
// so "-12.5" takes LosColor.
int resultColour(const Settings& s, const QString& result)
{
    if (result == QLatin1String("0")) {
        return s.RetColor;
    }
    return result.contains(QLatin1Char('-')) ? s.LosColor : s.WinColor;
}

int profitColour(const Settings& s, double profit)
{
    return profit > 0 ? s.WinColor : profit < 0 ? s.LosColor : s.RetColor;
}

// Only positive values get a leading '+', and only when their rounded text is not "0", so a tiny
// gain never shows as "+0".
QString signedAmount(double value, int precision)
{
    const QString text = RoundedText(value, precision);
    return value > 0 && text != QLatin1String("0") ? QLatin1Char('+') + text : text;
}
} // namespace

// Text that is not a whole number (empty, letters, out of int range) falls back to 100, the same
// as PointsPerPage's default. Zero and negative numbers pass through, and PageChart then turns
// paging off.
int PointsPerPageFromText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 100;
}

// True only for trimmed text made of plain digits that is above MaxPointsPerPage or too long for a
// qlonglong. Signs, inner blanks, letters and empty text never count as too large here.
bool PointsPerPageTooLarge(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        return false;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    return !ok || n > MaxPointsPerPage;
}

// Paging is off (perPage 0, a single page of every point) for all-on-one-page, for a page size
// below 1, or when one page already holds every point. A page outside 1..pages goes to the last
// page. Example: 250 points, 100 per page, page 9 gives pages = 3, page = 3, first = 200, count =
// 50.
ChartPaging PageChart(int points, int pointsPerPage, bool allOnOnePage, int page)
{
    ChartPaging p;
    p.points = std::max(points, 0);
    p.perPage = (allOnOnePage || pointsPerPage < 1 || pointsPerPage >= p.points) ? 0 : pointsPerPage;
    p.pages = p.on() ? (p.points + p.perPage - 1) / p.perPage : 1;
    p.page = (page >= 1 && page <= p.pages) ? page : p.pages;
    p.first = p.on() ? (p.page - 1) * p.perPage : 0;
    p.count = p.on() ? std::min(p.perPage, p.points - p.first) : p.points;
    return p;
}

QString ChartPageLabel(const ChartPaging& paging, const QString& ofText)
{
    return QStringLiteral("%1 %2 %3").arg(paging.page).arg(ofText).arg(paging.pages);
}

// Bet has no period series, so it falls to the day series; every caller here checks for Bet before
// reading a series.
SeriesPeriod SeriesOf(ChartGrouping grouping)
{
    switch (grouping) {
    case ChartGrouping::Week:
        return SeriesWeek;
    case ChartGrouping::Month:
        return SeriesMonth;
    case ChartGrouping::Year:
        return SeriesYear;
    default:
        return SeriesDay;
    }
}

int ChartPointCount(const BetList& list, ChartGrouping grouping)
{
    if (grouping == ChartGrouping::Bet) {
        return list.rows.count();
    }
    const int periods = static_cast<int>(list.stats.series[SeriesOf(grouping)].entries.size());
    // A single period makes no line.
    return periods < 2 ? 0 : periods;
}

// The range is clamped to the points that exist, so a first past the end gives an empty vector.
// Bet points keep no turnover and are labelled 1-based; period points carry the rounded stake as
// turnover and the period's date as label.
QVector<ChartPoint> ChartPoints(const BetList& list, ChartGrouping grouping, ChartValue value, int precision,
                                int first, int count)
{
    QVector<ChartPoint> points;
    const int total = ChartPointCount(list, grouping);
    first = std::max(first, 0);
    count = std::max(0, std::min(count, total - first));
    points.reserve(count);
    for (int x = first; x < first + count; ++x) {
        ChartPoint p;
        if (grouping == ChartGrouping::Bet) {
            const ListedBet& b = list.rows.bet(total - 1 - x);
            // A pending bet has no profit yet and counts 0.
            p.value = RoundToPrecision(value == ChartValue::Balance ? b.balance : b.profit, precision);
            p.label = QString::number(x + 1);
        } else {
            // The dereference is sound because the clamping above keeps x in 0..total-1, and total
            // is the entry count here.
            const PeriodEntry& e = *ChartPeriod(list, grouping, x);
            p.value = RoundToPrecision(value == ChartValue::Balance ? e.balance : e.profit, precision);
            p.turnover = RoundToPrecision(e.stake, precision);
            p.label = ChartDateText(e.key);
        }
        points.append(p);
    }
    return points;
}

// With 5 entries, x = 0 reads entries[4] and x = 4 reads entries[0]. A negative x, or an x at or
// past the size, gives null.
const PeriodEntry* ChartPeriod(const BetList& list, ChartGrouping grouping, int x)
{
    if (grouping == ChartGrouping::Bet) {
        return nullptr;
    }
    const QVector<PeriodEntry>& entries = list.stats.series[SeriesOf(grouping)].entries;
    const int i = static_cast<int>(entries.size()) - x - 1;
    return (x < 0 || i < 0) ? nullptr : &entries[i];
}

// The same reversal applies to rows: with 10 rows, x = 0 is row 9, and an x outside 0..9 gives -1.
int ChartBetRow(const BetList& list, int x)
{
    const int row = list.rows.count() - x - 1;
    return (x < 0 || row < 0) ? -1 : row;
}

// For a period point, this scans the rows in order and returns the first whose valid date has the
// period's key. It gives -1 when the period is missing or no listed bet falls in it.
int ChartRowOfPoint(const BetList& list, ChartGrouping grouping, int x)
{
    if (grouping == ChartGrouping::Bet) {
        return ChartBetRow(list, x);
    }
    const PeriodEntry* period = ChartPeriod(list, grouping, x);
    if (!period) {
        return -1;
    }
    const SeriesPeriod kind = SeriesOf(grouping);
    for (int row = 0; row < list.rows.count(); ++row) {
        const QDate date = list.rows.bet(row).date();
        if (date.isValid() && PeriodKey(kind, date) == period->key) {
            return row;
        }
    }
    return -1;
}

// The share is a whole percent, rounded down, of all bets including returns: 3 wins, 1 loss and 1
// return in 5 bets give "+3 -1 =1 (60%)". Zero bets show 0% rather than dividing by zero.
QString PeriodResultsText(int wins, int losses, int returns, int bets)
{
    const int share = bets > 0 ? wins * 100 / bets : 0;
    return QStringLiteral("+%1 -%2 =%3 (%4%)").arg(wins).arg(losses).arg(returns).arg(share);
}

QString ChartDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Week, month and year points get only a centred bold title: the week spans its key to six days
// later, and the month uses the locale's month name. Other groupings get the date, a rule, and
// four caption/value rows 20 apart, with captions at 20% and values at 70% of the width.
QVector<InfoStep> PeriodInfoSteps(const PeriodEntry& period, ChartGrouping grouping, const LangTexts& lang,
                                  const Settings& settings, int width)
{
    QVector<InfoStep> steps;
    const int centre = width / 2;
    switch (grouping) {
    case ChartGrouping::Week:
        steps.append(text(lang[773] + QLatin1Char(' ') + ChartDateText(period.key) + QStringLiteral(" - ") +
                              ChartDateText(period.key.addDays(6)),
                          InfoStep::Centre, centre, 4, 11, true));
        return steps;
    case ChartGrouping::Month:
        steps.append(text(QLocale().toString(period.key, QStringLiteral("MMMM yyyy")), InfoStep::Centre,
                          centre, 4, 11, true));
        return steps;
    case ChartGrouping::Year:
        steps.append(text(QString::number(period.key.year()), InfoStep::Centre, centre, 4, 11, true));
        return steps;
    default:
        break;
    }
    const QString currency = QLatin1Char(' ') + settings.MainCurrency;
    const int labels = width * 20 / 100;
    const int values = width * 70 / 100;
    steps.append(text(ChartDateText(period.key), InfoStep::Centre, centre, 4, 10, true));
    steps.append(line(5, width - 5, 24));
    steps.append(text(lang[713], InfoStep::Centre, labels, 28, 12));
    steps.append(text(QString::number(period.count), InfoStep::Centre, values, 28, 12, true));
    steps.append(text(lang[714], InfoStep::Centre, labels, 48, 12));
    steps.append(text(PeriodResultsText(period.wins, period.losses, period.returns, period.count),
                      InfoStep::Centre, values, 48, 12));
    steps.append(text(lang[715], InfoStep::Centre, labels, 68, 12));
    steps.append(text(RoundedText(period.stake, settings.Precision) + currency, InfoStep::Centre, values, 68,
                      12, true));
    // A zero profit takes the same caption as a gain; the value is signed by signedAmount and
    // coloured by profitColour.
    steps.append(text(period.profit >= 0 ? lang[716] : lang[750], InfoStep::Centre, labels, 88, 12));
    steps.append(text(signedAmount(period.profit, settings.Precision) + currency, InfoStep::Centre, values,
                      88, 12, true, profitColour(settings, period.profit)));
    return steps;
}

// Date, balance, profit and turnover are joined with '@' between the fields, each amount after its
// caption and followed by the main currency.
QString DayHint(const PeriodEntry& period, const LangTexts& lang, const Settings& settings)
{
    const QString currency = QLatin1Char(' ') + settings.MainCurrency;
    const int precision = settings.Precision;
    return ChartDateText(period.key) + QLatin1Char('@') + lang[752] + QLatin1Char(' ') +
           RoundedText(period.balance, precision) + currency + QLatin1Char('@') + lang[716] +
           QLatin1Char(' ') + RoundedText(period.profit, precision) + currency + QLatin1Char('@') +
           lang[715] + QLatin1Char(' ') + RoundedText(period.stake, precision) + currency;
}

// Gives no steps for a row outside the list. The top carries the date, profile, bookie and
// account, the rules at 28 and 92 frame the bet's content, and the result and stake line sits at
// 97.
QVector<InfoStep> BetInfoSteps(const BetListStore& rows, int row, const LangTexts& lang,
                               const Settings& settings, int width)
{
    QVector<InfoStep> steps;
    if (row < 0 || row >= rows.count()) {
        return steps;
    }
    const ListedBetRecord bet = ReadListedBet(rows, row);
    const LegRecord& first = bet.legs.front();
    const int type = bet.type;
    const int precision = settings.Precision;
    const QString space = QStringLiteral(" ");
    steps.append(text(ChartDateText(bet.date), InfoStep::Centre, width / 2, 8, 8));
    steps.append(text(bet.profile, InfoStep::Left, 3, 8, 8));
    // Surebets leave out the header bookie and account; each of their legs names its own bookie
    // further down.
    if (type != BetSurebet) {
        steps.append(text(first.bookie, InfoStep::Right, width - 3, 2, 8));
        steps.append(text(first.account, InfoStep::Right, width - 3, 14, 8));
    }
    QString result;
    // A surebet's result is the settled surebet figure, empty when there is none; other bets show
    // the first leg's payment when it has one.
    if (type == BetSurebet) {
        const std::optional<double> sure = bet.settledSurebetResult();
        result = sure ? SurebetResultText(*sure) : QString();
    } else if (first.payment) {
        result = RoundedText(*first.payment, precision);
    }
    // No result text means no result step. The currency is the main currency for surebets and the
    // first leg's currency otherwise.
    if (!result.isEmpty()) {
        const QString currency = type == BetSurebet ? settings.MainCurrency : first.currency;
        steps.append(text(result + space + currency, InfoStep::Centre, width * 825 / 1000, 97, 9, true,
                          resultColour(settings, result)));
    }
    steps.append(line(5, width - 5, 28));
    steps.append(line(5, width - 5, 92));

    const QString stakeText = RoundedText(first.stake, precision);
    // A leg's odds as the list shows them in the chosen format.
    auto legOdds = [&settings](const LegRecord& l) {
        return OddsCellText(FigureText(l.odds), settings.OddsType);
    };
    const int legs = static_cast<int>(bet.legs.size());
    // Single and bonus bets describe one event. Only a single shows stake and odds, while a bonus
    // shows a fixed caption in that place.
    if (type == BetSingle || type == BetBonus) {
        QString title = first.sport + QStringLiteral(". ") + first.champ + QStringLiteral(". ");
        if (!first.tour.isEmpty()) {
            title += first.tour + QLatin1Char('.');
        }
        InfoStep t = text(title, InfoStep::Centre, width / 2, 34, 9, true);
        t.fitWidth = width - 6;
        steps.append(t);
        steps.append(text(first.team1, InfoStep::Left, 3, 50, 8));
        steps.append(text(first.team2, InfoStep::Left, 3, 64, 8));
        // The panel splits a market wider than half of it at its first blank.
        InfoStep market = text(first.market, InfoStep::Centre, width * 75 / 100, 50, 8, true);
        market.splitWidth = width / 2;
        steps.append(market);
        if (type == BetSingle) {
            steps.append(text(stakeText + space + first.currency + space + lang[746] + space +
                                  FormatOdds(first.odds, settings.OddsType),
                              InfoStep::Centre, width * 325 / 1000, 97, 9, true));
        } else {
            steps.append(text(lang[114], InfoStep::Left, 3, 97, 9, true));
        }
    } else if (type == BetExpress || type == BetSystem) {
        // Express and system bets list at most four legs, 14 apart from y = 32, each with its odds
        // coloured by outcome. The summary gives the total odds for an express, or for a system
        // its k and the leg count.
        for (int i = 0; i < std::min(legs, 4); ++i) {
            const LegRecord& l = bet.legs[static_cast<size_t>(i)];
            const int y = 32 + 14 * i;
            steps.append(
                text(QString::number(i + 1) + QStringLiteral(". ") + l.market, InfoStep::Left, 3, y, 8));
            steps.append(text(legOdds(l), InfoStep::Centre, width * 90 / 100, y, 8, true,
                              OutcomeColour(settings, l.outcome)));
        }
        QString summary;
        if (type == BetExpress) {
            summary = stakeText + space + first.currency + space + lang[746] + space +
                      FormatOdds(ShownTotalOdds(bet.totalOdds), settings.OddsType);
        } else {
            summary = stakeText + space + first.currency + QStringLiteral(" (") +
                      QString::number(bet.systemK) + space + lang[251] + space + QString::number(legs) +
                      QLatin1Char(')');
        }
        steps.append(text(summary, InfoStep::Centre, width * 325 / 1000, 97, 9, true));
    } else if (type == BetSurebet) {
        // Surebets show at most two legs, 28 apart, each with its market and odds on one line and
        // its bookie, stake and currency on the next.
        steps.append(text(lang[113], InfoStep::Left, 3, 97, 9, true));
        for (int i = 0; i < std::min(legs, 2); ++i) {
            const LegRecord& l = bet.legs[static_cast<size_t>(i)];
            steps.append(text(QString::number(i + 1) + QStringLiteral(". ") + l.market, InfoStep::Left, 3,
                              32 + 28 * i, 8));
            steps.append(text(legOdds(l), InfoStep::Centre, width * 90 / 100, 32 + 28 * i, 9, true,
                              OutcomeColour(settings, l.outcome)));
            steps.append(text(l.bookie + QStringLiteral(" (") + FigureText(l.stake) + space + l.currency +
                                  QLatin1Char(')'),
                              InfoStep::Left, 3, 46 + 28 * i, 8));
        }
    }
    return steps;
}
