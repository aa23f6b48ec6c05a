#include "journal/Combinations.h"

#include "journal/BetCodes.h"

#include <algorithm>
#include <functional>

qint64 CombinationCountOrMinusOne(int n, int k)
{
    try {
        return CountCombinations(n, k);
    } catch (const CombinationOverflow&) {
        return -1;
    }
}

QList<int> NthCombination(int n, int k, qint64 m)
{
    QList<int> c;
    const qint64 count = CombinationCountOrMinusOne(n, k);
    if (k < 1 || m < 1 || count == 0 || (count > 0 && m > count)) {
        return c;
    }
    // Position j takes the smallest value i whose subsets (those that go on from the positions
    // chosen so far with i, C(n − i, k − j) of them) reach past the rank left. Each such count
    // is at most C(n, k); one that does not fit 64 bits is more than any rank.
    qint64 rest = m - 1;
    int next = 1;
    for (int j = 1; j <= k; ++j) {
        for (int i = next; i <= n; ++i) {
            const qint64 starting = CombinationCountOrMinusOne(n - i, k - j);
            if (starting < 0 || rest < starting) {
                c << i;
                next = i + 1;
                break;
            }
            rest -= starting;
        }
    }
    return c;
}

double CombinedOdds(const QList<double>& legOdds, int k)
{
    QList<double> sorted = legOdds;
    std::sort(sorted.begin(), sorted.end(), std::greater<double>());
    const int taken = k > 0 && k < sorted.size() ? k : int(sorted.size());
    double product = 1;
    for (int i = 0; i < taken; ++i) {
        product *= sorted.at(i);
    }
    return product;
}
