#pragma once

#include <QList>
#include <QtGlobal>

// CountCombinations, with -1 in place of the overflow error: for passes that skip such a bet.
qint64 CombinationCountOrMinusOne(int n, int k);

// The positions c1 < c2 < … < ck (1-based) of the m-th k-subset of {1 … n} in lexicographic
// order: m = 1 gives 1 … k, m = C(n, k) gives n−k+1 … n. A system bet is paid
// as one express per subset, walked in this order.
QList<int> NthCombination(int n, int k, qint64 m);
