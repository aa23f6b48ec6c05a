#pragma once

#include "refdata/RefVocabulary.h"

#include <QList>
#include <QObject>

// What changed in the open journal, announced by the window that changed it the moment the
// change is committed. Windows that show the journal subscribe (the main window's list and
// figures, the filter bar's name lists) and follow; nobody reads a flag after a dialog closes.
class JournalEvents : public QObject
{
    Q_OBJECT
public:
    explicit JournalEvents(QObject* parent = nullptr);

    // The bets the next settlement pass must look at: those announced changed since the last
    // pass took them, or every bet (`all`) at the start of a session (an earlier one may have
    // left bets unbooked), after "any bet may have changed" and after a pass that failed.
    struct Unsettled {
        bool all = true;
        QList<int> ids;
    };
    // The bets to settle, forgotten until changes are announced again.
    Unsettled takeUnsettled();
    // A pass that failed: the next one looks at every bet.
    void settleAllNext() { m_unsettled.all = true; }

Q_SIGNALS:
    // Bets were saved, edited, settled, put back to pending or deleted. `betIds` names them; an
    // empty list means any bet may have changed (a journal restored from a backup).
    // `selectBetId` is the bet the list shows as current afterwards, 0 to keep the current one.
    // A list that follows also recomputes the money figures, which bets move.
    void betsChanged(const QList<int>& betIds, int selectBetId);
    // Balances of accounts or purses changed without a bet (transfers, corrections, purses).
    void moneyChanged();
    // Bookmakers or their accounts were added, renamed, deleted or given another currency: the
    // listed bets show their names and count their money in those currencies, and the filter
    // bar lists them.
    void bookmakersChanged();
    // Entries of one vocabulary were added, renamed, deleted or merged.
    void namesChanged(Vocabulary vocabulary);
    // Exchange rates were stored: every figure in the main currency is read anew.
    void ratesChanged();
    // Settings the list is drawn or counted with changed (the options dialog's).
    void viewChanged();

private:
    Unsettled m_unsettled;
};
