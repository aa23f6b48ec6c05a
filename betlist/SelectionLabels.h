#pragma once

#include <QString>

class BetRows;
struct ListSource;

// The two lines under the statistics panel that describe the selected bet.
struct SelectionLabels {
    // Label32: what the bet returns (stake + payment) in its currency, with the main currency
    // in brackets when they differ.
    QString returned;
    // ValutaLabel: the stake in the main currency.
    QString stakeInMain;
};

// The labels for a row (from 0); both empty for surebets, bonus credits and rows without the
// needed amounts.
SelectionLabels SelectedBetLabels(const ListSource& source, const BetRows& rows, int row);
