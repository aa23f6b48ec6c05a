#pragma once

#include "analysis/OddsBands.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>

struct AppContext;
class QBarSet;
class QChartView;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class UpDownButtons;

// The breakdown of the listed bets by sport, championship, bookmaker and profile (turnover,
// profit and return per name, sortable by a double click on a column's header), and the odds
// bands chart: the settled singles and expresses below K1, between K1 and K2, and above K2.
class Anal2Panel : public QWidget
{
    Q_OBJECT
public:
    explicit Anal2Panel(AppContext& ctx, QWidget* parent = nullptr);

    void applyTexts();
    // The list was read anew: the tables fill now when shown, else when shown next. The odds
    // bands keep their last result until Button1 is pressed.
    void listChanged();
    // Writes the four tables from the list's breakdowns, each sorted by its sort column.
    void fillTables();
    // Sorts the grid's rows by the column: names in character-code order, figures largest first.
    void SortBreakdownTable(QTableWidget* grid, int column);
    // Button1: checks K1 and K2 and draws the three bands.
    void ShowOddsBands();
    // The values of the three bars now drawn.
    std::array<double, 3> bandValues() const;

    QTableWidget* SportGrid;
    QTableWidget* ChampGrid;
    QTableWidget* BookieGrid;
    QTableWidget* ProfileGrid;
    // The column each grid is sorted by (the return at start), kept for the whole run.
    std::array<int, 4> BreakdownSortColumn{{3, 3, 3, 3}};
    QLineEdit* K1Edit;
    QLineEdit* K2Edit;
    UpDownButtons* UpDown1;
    UpDownButtons* UpDown2;
    QRadioButton* RadioButton3; // turnover
    QRadioButton* RadioButton4; // profit
    QPushButton* Button1;
    QChartView* Chart3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* makeGrid(int tag, const QColor& tint);
    void writeGrid(int index);
    static void step(QLineEdit* edit, double by);

    AppContext& m_ctx;
    std::array<QTableWidget*, 4> m_grids{};
    std::array<QVector<QStringList>, 4> m_rows; // header row first
    std::array<QBarSet*, 3> m_bands{};
    bool m_stale = true;
};
