#pragma once

#include "journal/BetCodes.h"

#include <QList>
#include <QtGlobal>

// The number of k-subsets of n legs (CountCombinations of the bet codes), -1 when the count
// does not fit in 64 bits.
qint64 CountCombinationsOrMinusOne(int n, int k);

// The positions c1 < c2 < … < ck (1-based) of the m-th k-subset of {1 … n} in lexicographic
// order: m = 1 gives 1 … k, m = CountCombinations(n, k) gives n−k+1 … n. A system bet is paid
// as one express per subset, walked in this order.
QList<int> NthCombination(int n, int k, qint64 m);
