#include "journal/Combinations.h"

#include "journal/BetCodes.h"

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
    if (n == 1 || n == k) {
        for (int i = 1; i <= k; ++i) {
            c << i;
        }
        return c;
    }
    if (k == 1) {
        c << int(m);
        return c;
    }
    c.resize(k);
    // a = the number of subsets that start with the candidate position, C(n−1, k−1) first;
    // b = the rank of the first subset that starts there; every division below is exact.
    qint64 a = 1;
    for (int t = 1; t <= k - 1; ++t) {
        a = a * (n - t) / t;
    }
    qint64 b = 1;
    int low = 1;
    for (int j = 1; j <= k - 1; ++j) {
        int cj = n;
        for (int i = low + 1; i <= n; ++i) {
            if (b + a > m) {
                cj = i - 1;
                break;
            }
            b += a;
            a = a * (n - i + 1 - k + j) / (n - i + 1);
        }
        c[j - 1] = cj;
        a = a * (k - j) / (n - cj);
        low = cj + 1;
    }
    c[k - 1] = int(m + low - b);
    return c;
}
