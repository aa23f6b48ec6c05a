#pragma once

#include "analysis/ClvBreakdown.h"

#include <QWidget>

class LangTexts;
class QChartView;
class QTableWidget;

// The closing-line part of the edge panel beyond its figures: a chart of the running profit the
// close implied beside the running profit made, and the mean value by bookmaker, sport and odds.
class ClvSection : public QWidget
{
    Q_OBJECT
public:
    explicit ClvSection(const LangTexts& lang, QWidget* parent = nullptr);

    // Shows the groups and the running totals (both empty: nothing to show).
    void setFigures(const ClvBreakdowns& groups, const QList<ClvDayTotals>& days);
    void retranslate();

    QChartView* ProfitChart;
    QTableWidget* GroupTable; // heading rows "by …" followed by their groups: name, bets, mean %

private:
    void fillChart();
    void fillTable();

    const LangTexts& m_lang;
    ClvBreakdowns m_groups;
    QList<ClvDayTotals> m_days;
};
