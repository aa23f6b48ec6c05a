#pragma once

#include "journal/PendingEvents.h"

#include <QDialog>

struct AppContext;
class EventCalcModel;
class QPushButton;
class QTableView;
class QToolButton;

// The event calculator: one row per pending event, market and bookmaker, where the user
// chooses the outcome, may type the score and a note, and confirms. Confirming writes every
// decided row to all unbooked bets of its event, market and bookmaker; the opener then runs
// the settlement pass.
class TCalcForm : public QDialog
{
    Q_OBJECT
public:
    // The rows come from ReadPendingEvents; the opener checks that there is at least one.
    TCalcForm(AppContext& ctx, PendingEventRows rows, QWidget* parent = nullptr);

    QTableView* ScrollBox1;        // the rows: event, outcome, score, note
    QToolButton* PasteSpeedButton; // pastes the clipboard into the current row's score
    QPushButton* Button1;          // OK: writes the decided rows and closes
    QPushButton* CancelButton;     // closes without writing, after asking when rows were changed

    EventCalcModel* model() const { return m_model; }

    // Closing without OK (Cancel, Escape, the window's close button) asks before it drops
    // what the user chose, typed or pasted.
    void reject() override;

private:
    void Button1Click();
    void PasteSpeedButtonClick();

    AppContext& m_ctx;
    EventCalcModel* m_model;
};
