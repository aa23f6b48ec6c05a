#pragma once

#include <QDate>

// The dates a journal's rows may carry, wherever they come from (typed, imported from a bet
// slip or restored from a backup): from 1 January 1980 to ten years after today.
inline QDate FirstJournalDate()
{
    return QDate(1980, 1, 1);
}

inline QDate LastJournalDate(const QDate& today)
{
    return today.addYears(10);
}
