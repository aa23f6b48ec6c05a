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
    using QObject::QObject;

Q_SIGNALS:
    // Bets were saved, edited, settled, put back to pending or deleted. `betIds` names them; an
    // empty list means any bet may have changed (a journal restored from a backup).
    // `selectBetId` is the bet the list shows as current afterwards, 0 to keep the current one.
    // A list that follows also recomputes the money figures, which bets move.
    void betsChanged(const QList<int>& betIds, int selectBetId);
    // Balances of accounts or purses changed without a bet (transfers, corrections, accounts).
    void moneyChanged();
    // Entries of one vocabulary were added, renamed, deleted or merged.
    void namesChanged(Vocabulary vocabulary);
    // Exchange rates were stored: every figure in the main currency is read anew.
    void ratesChanged();
    // Settings the list is drawn or counted with changed (the options dialog's).
    void viewChanged();
};
