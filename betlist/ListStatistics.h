#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

class BetListStore;

// One period of a series: the bets dated in it, newest period first.
struct PeriodEntry {
    QDate key;
    double profit = 0;  // sum of payments
    double balance = 0; // cumulative profit up to and including the period
    double stake = 0;
    int count = 0; // bets; each surebet leg counts as one
    int wins = 0;  // wins, losses, returns and pending: singles and expresses only
    int losses = 0;
    int returns = 0;
    int pending = 0;
};

enum SeriesPeriod { SeriesDay = 0, SeriesWeek = 1, SeriesMonth = 2, SeriesYear = 3 };

// The key of the period a date falls in: the day, the Monday on or before it, the first of
// its month, 1 January of its year.
QDate PeriodKey(SeriesPeriod period, const QDate& date);

// A period series, newest period first (the order bets are listed in).
class PeriodSeries
{
public:
    QVector<PeriodEntry> entries;

    // Adds one bet to its period (`sign` +1), or takes it back out (-1) after it changed or
    // left the list: a period left without bets goes, a new one takes its place by date.
    void add(const QDate& key, int type, bool settled, double stake, double payment, int sign = 1);
    // balance(oldest) = profit(oldest); each newer one adds its profit to the next older balance.
    void computeBalances();

private:
    int entryOf(const QDate& key);
    void reindex();

    QHash<qint64, int> m_index;
    qint64 m_lastKey = 0;
    int m_last = -1;
};

// One name of a breakdown with the payments and stakes of its bets.
struct BreakdownEntry {
    QString name;
    double payment = 0;
    double stake = 0;
    int bets = 0; // contributions: the entry goes when the last one is taken back
};

enum BreakdownKind { BreakdownSport = 0, BreakdownChamp = 1, BreakdownBookie = 2, BreakdownProfile = 3 };

// Sums per name in order of first appearance (a name that comes with a later change goes
// last; the grids sort their rows); names compared exactly; an empty name is not entered.
class Breakdown
{
public:
    QVector<BreakdownEntry> entries;
    // `sign` -1 takes a contribution back; a name left without any goes.
    void add(const QString& name, double payment, double stake, int sign = 1);

private:
    // Views of the entries' own names: std::hash is several times cheaper than qHash, and the
    // list adds four names for every bet it folds.
    std::unordered_map<std::u16string_view, int> m_index;
    int m_last = -1; // the last name's entry: bets in a row often share names
    static std::u16string_view keyOf(const QString& name)
    {
        // constData(), not utf16(): it never copies a string made from raw data.
        return {reinterpret_cast<const char16_t*>(name.constData()), static_cast<size_t>(name.size())};
    }
};

// The extremes under the statistics panel and the rows they come from (-1 = none).
struct ListExtremes {
    double MaxWin = 0;
    double MaxLoss = 0;
    int maxWinRow = -1;
    int maxLossRow = -1;
    double MaxWonOdds = 1;
    double MinLostOdds = 100000;
    int maxWonOddsRow = -1;
    int minLostOddsRow = -1;
    double MaxBalance = 0;
    double MinBalance = 0;
    QDate MaxBalanceDate;
    QDate MinBalanceDate;
    double Drawdown = 0;
    QDate DrawdownFrom;
    QDate DrawdownTo;
};

// The running figures of the list walked from its oldest bet: the balance and the extremes so
// far. The extremes' row fields hold ages here (0 = the oldest bet), which an insertion above
// them does not move.
struct RunningState {
    double balance = 0;
    ListExtremes extremes;
};

// What the list accumulates while it loads: the period series, the breakdowns and the extremes.
// Sums (series, breakdowns) take a changed bet out and in again; the running balance and the
// extremes, which no subtraction undoes, are walked again from the oldest changed bet, resuming
// from the last checkpoint before it.
class ListStatistics
{
public:
    std::array<PeriodSeries, 4> series;  // by SeriesPeriod
    std::array<Breakdown, 4> breakdowns; // by BreakdownKind
    ListExtremes extremes;

    // One bet (one surebet leg) in the main currency: the breakdowns for every non-empty
    // name, the four series for a readable date. `sign` -1 takes it back out.
    void AccumulateBet(int type, bool settled, const QString& profile, const QString& bookie,
                       const QString& champ, const QString& sport, double stake, const QDate& date,
                       double payment, int sign = 1);
    // The period balances of the four series.
    void computePeriodBalances();
    // Walks the rows from the oldest: each row's running balance, the biggest win and loss,
    // the highest odds won outright and the lowest lost (singles), the lowest and highest
    // balance with their dates and the deepest drawdown. The walk starts again at the bet of
    // age `fromAge` (0 = the oldest), the first whose result or place changed; the older bets
    // keep their balances.
    void computeRunningBalance(BetListStore& rows, int fromAge = 0);

private:
    // The period keys of the last date accumulated: bets in a row mostly share their day.
    QDate m_keyDate;
    std::array<QDate, 4> m_keys;
    // The running state before every m_checkpointStep-th bet from the oldest.
    std::vector<RunningState> m_checkpoints;
    int m_checkpointStep = 1;
};
