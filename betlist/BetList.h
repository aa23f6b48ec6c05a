#pragma once

#include "betlist/BetListStore.h"
#include "betlist/ListCounters.h"
#include "betlist/ListStatistics.h"
#include "betlist/StatTexts.h"

// Everything one list refresh computed: the rows, the statistics, the panel's texts, and where
// the list stands. It lives until the next refresh replaces it whole.
struct BetList {
    BetListStore rows;
    ListStatistics stats;
    ListFigures figures;
    StatPanelTexts panel;
    SummaryTexts summary;
    int selectedRow = -1; // the row of the bet the refresh was asked to select, -1 when not listed
    int gridHeight = 0;   // all rows' heights plus one pixel per row
    int missingRates = 0; // amounts that found no exchange rate and counted as 0
    QDate today;          // the day the view's period ended on when the list was read
};
