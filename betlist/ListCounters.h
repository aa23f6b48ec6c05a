#pragma once

#include <memory>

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

class ListCounting;

// Whether the panel counts a combination by its matching legs: with `comboLineBreak` on and a
// filter-bar list set.
bool CountsCombinationLegs(const FilterFragments& filters, const LangTexts& lang, bool comboLineBreak);

// Counts the listed bets. A combination counts by its matching legs only when
// `comboLineBreak` is on, a filter-bar list is set and not every leg matches; otherwise, and
// always for the marked figures, every bet counts whole, so no bet is counted twice.
ListFigures ComputeListStatistics(const BetListStore& rows, const FilterFragments& filters,
                                  const LangTexts& lang, bool comboLineBreak);

// The same count one bet at a time, so that a changed bet is taken out of the figures and put
// in again without counting the others anew.
class ListCounting
{
public:
    // The filter-bar lists a combination's legs are matched against.
    struct Filter;

    ListCounting(const FilterFragments& filters, const LangTexts& lang, bool comboLineBreak);
    ~ListCounting();
    // Adds (`sign` +1) or takes back (-1) the bet of `row` in `figures`.
    void count(const BetListStore& rows, int row, ListFigures& figures, int sign = 1) const;

private:
    std::unique_ptr<Filter> m_filter;
    bool m_byLegs = false;
};
