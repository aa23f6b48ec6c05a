#pragma once

#include "betlist/ListStatistics.h"

#include <QDate>
#include <QString>
#include <QVector>

struct BetList;
struct Settings;
class BetListStore;
class LangTexts;

// How the balance chart groups the listed bets: one point per period or one per bet.
enum class ChartGrouping { Day, Week, Month, Year, Bet };
// What a point shows: the running balance at its end or the profit within it.
enum class ChartValue { Balance, Profit };

// Which part of a long series a page shows. Points are numbered from 0, the oldest.
struct ChartPaging {
    int points = 0;
    int perPage = 0; // 0 when paging is off and every point shows
    int pages = 1;
    int page = 1; // from 1
    int first = 0;
    int count = 0;
    bool on() const { return perPage > 0; }
};

// One point of the chart: its value, the turnover bar beside it and its axis label.
struct ChartPoint {
    double value = 0;
    double turnover = 0;
    QString label;
};

// The points per page typed into the field: a whole number, else 100.
int PointsPerPageFromText(const QString& text);
// The largest number of points per page the field takes.
constexpr int MaxPointsPerPage = 1000000;
// True for a whole number above MaxPointsPerPage (however many digits): the chart refuses it
// with a message instead of reading it as 100.
bool PointsPerPageTooLarge(const QString& text);

// Splits `points` into pages of `pointsPerPage`. Paging is off when all points fit on one page,
// when `allOnOnePage` is set, or for a count below 1. `page` is kept when it still exists, else
// the last page shows.
ChartPaging PageChart(int points, int pointsPerPage, bool allOnOnePage, int page);

// The page indicator: page, "of", number of pages.
QString ChartPageLabel(const ChartPaging& paging, const QString& ofText);

// Value marks make a long page slow and unreadable: they go off above 99 points per page.
inline bool ChartMarksForcedOff(int pointsPerPage, int points)
{
    return pointsPerPage > 99 && points > 99;
}

// The series a period grouping reads.
SeriesPeriod SeriesOf(ChartGrouping grouping);

// How many points the grouping draws: one per bet, or one per period when there are at least two.
int ChartPointCount(const BetList& list, ChartGrouping grouping);

// The points first .. first + count - 1 (0 = oldest), values and turnovers rounded to the
// precision. Only these points are built, so a page of a long list costs its own points alone.
QVector<ChartPoint> ChartPoints(const BetList& list, ChartGrouping grouping, ChartValue value, int precision,
                                int first, int count);

// The period under point x of a period grouping; null outside the series.
const PeriodEntry* ChartPeriod(const BetList& list, ChartGrouping grouping, int x);
// The list row of the bet under point x of the bet grouping (rows are newest first); -1 outside.
int ChartBetRow(const BetList& list, int x);
// The newest listed bet in the period under point x (the bet grouping: the bet itself); -1 when none.
int ChartRowOfPoint(const BetList& list, ChartGrouping grouping, int x);

// The results row of a day: "+" wins " -" losses " =" returns " (" share of wins in percent "%)",
// the share cut to a whole number.
QString PeriodResultsText(int wins, int losses, int returns, int bets);

// One step of drawing the information panel: a text or a grey line.
struct InfoStep {
    enum Kind { Text, Line };
    enum Align { Left, Centre, Right };
    Kind kind = Text;
    QString text;
    Align align = Left;
    int x = 0; // Left: the left edge; Centre: the centre; Right: the right edge. Line: from x to x2.
    int x2 = 0;
    int y = 0; // the top of the text, or the line's height
    int size = 8;
    bool bold = false;
    int colour = 0;     // Windows colour value
    int fitWidth = 0;   // above 0: cut to this width with a trailing "." and moved to x = 3
    int splitWidth = 0; // above 0: wider than this, split at the first blank into two lines 14 apart
};

// What the panel shows for a period of width `width`: the date with the day's figures, or the
// week's, month's or year's title.
QVector<InfoStep> PeriodInfoSteps(const PeriodEntry& period, ChartGrouping grouping, const LangTexts& lang,
                                  const Settings& settings, int width);
// The chart's hint for a day when the value marks are off ("@" breaks the line).
QString DayHint(const PeriodEntry& period, const LangTexts& lang, const Settings& settings);
// What the panel shows for the bet in list row `row`.
QVector<InfoStep> BetInfoSteps(const BetListStore& rows, int row, const LangTexts& lang,
                               const Settings& settings, int width);

// A date as the chart labels it.
QString ChartDateText(const QDate& date);
