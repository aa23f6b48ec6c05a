#pragma once

class BetListStore;
class LangTexts;
struct FilterFragments;

// The counts and amounts of the statistics panel (all listed bets) or of the marked bets.
struct ListCounters {
    int WinCount = 0;
    int LossCount = 0;
    int ReturnCount = 0;
    int PendingCount = 0;
    double Turnover = 0;
    double Returned = 0;
    double PendingStake = 0;
};

struct ListFigures {
    ListCounters panel;  // every listed bet; a combination under a filter by its matching legs
    ListCounters marked; // the bets marked for export, always whole
};

// Counts the listed bets. A combination counts by its matching legs only when
// `comboLineBreak` is on, a filter-bar list is set and not every leg matches; otherwise, and
// always for the marked figures, every bet counts whole, so no bet is counted twice.
ListFigures ComputeListStatistics(const BetListStore& rows, const FilterFragments& filters,
                                  const LangTexts& lang, bool comboLineBreak);
