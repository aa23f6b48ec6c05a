#pragma once

#include "journal/PendingEvents.h"

#include <QAbstractTableModel>
#include <QColor>
#include <array>

class LangTexts;
struct Settings;

// The event calculator's rows: one per pending event, market and bookmaker, with the user's
// outcome choice, score and note for each. Only the choices are kept per row, so a journal of
// thousands of pending events opens at once; the view paints the visible rows only.
class EventCalcModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { EventColumn = 0, OutcomeColumn, ScoreColumn, NoteColumn, ClosingColumn, ColumnCount };

    EventCalcModel(PendingEventRows rows, const LangTexts& lang, const Settings& settings,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The texts of the outcome choices 0 (pending) … 5 (half loss).
    QStringList outcomeTexts() const;
    // The event of a row as it is shown: sport and date, both teams, the market with the
    // exchange side, the bookmaker, one to a line.
    QString eventText(int row) const;
    // What the user chose on every row, in row order (rows left pending included), closes typed
    // in the odds format read as decimal odds.
    QList<EventChoice> choices() const;
    // The first row whose typed close is no odds a bet may carry; -1 when every close reads.
    int unreadableClosingRow() const;
    // Whether the user changed any row: an outcome chosen, a score or note other than stored.
    bool hasChanges() const;

private:
    struct Decision {
        int choice = 0;
        QString result;
        QString note;
        QString closing; // as typed; empty for none
    };

    PendingEventRows m_rows;
    QVector<Decision> m_decisions;
    const LangTexts& m_lang;
    // The row colour of each outcome choice 0 … 5: pending, won, lost, returned, half won, half lost.
    std::array<QColor, 6> m_colors;
    int m_oddsFormat = 0; // the format closing odds are typed in
};
