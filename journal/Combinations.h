#pragma once

#include <QList>
#include <QtGlobal>

// The most legs a system bet may have. A system is paid as one express per k-subset of its legs:
// 20 legs taken 10 at a time are already 184,756 expresses, each with a share of the stake far
// below a cent, well past any system a bookmaker offers, and from 67 legs their number no longer
// fits 64 bits. The bet dialog and the bet import refuse more legs; the settlement pass leaves
// stored ones unbooked and names them.
constexpr int MaxSystemLegs = 20;

// CountCombinations, with -1 in place of the overflow error: for passes that skip such a bet.
qint64 CombinationCountOrMinusOne(int n, int k);

// The positions c1 < c2 < … < ck (1-based) of the m-th k-subset of {1 … n} in lexicographic
// order: m = 1 gives 1 … k, m = C(n, k) gives n−k+1 … n. A system bet is paid
// as one express per subset, walked in this order.
QList<int> NthCombination(int n, int k, qint64 m);

// The odds of the dearest combination a bet pays as one: the product of all legs of an express,
// the product of the k highest legs of a system (its stake share times the sum over all
// combinations never pays more than the whole stake at these odds). What the money limits check
// as combined odds, and stake times it as the payment.
double CombinedOdds(const QList<double>& legOdds, int k);
