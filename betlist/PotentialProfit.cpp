#include "betlist/PotentialProfit.h"

#include "core/StoredCodes.h"
#include "core/Numbers.h"

double PotentialProfit(double stake, double totalOdds, int precision)
{
    return RoundToPrecision(stake * totalOdds - stake, precision);
}

double SystemPotentialProfit(double stake, const std::vector<SystemLeg>& legs, int k, int precision)
{
    const int n = static_cast<int>(legs.size());
    if (k < 0 || k > n) {
        return 0;
    }
    // Summing the products of every k-combination is the k-th elementary symmetric sum; the
    // combinations with a lost leg add nothing to it and each takes its share back, so the
    // total is stake / C × e_k(factors of the legs not lost) − stake, with no C-fold loop.
    std::vector<double> sums(static_cast<size_t>(k) + 1, 0.0);
    std::vector<double> combinations(static_cast<size_t>(k) + 1, 0.0);
    sums[0] = 1;
    combinations[0] = 1;
    for (const SystemLeg& leg : legs) {
        const Outcome outcome = DecodeOutcome(leg.outcome, leg.odds);
        const bool lost = outcome == Outcome::Loss;
        const double factor = outcome == Outcome::Return ? 1.0 : leg.odds;
        for (int j = k; j >= 1; --j) {
            const size_t at = static_cast<size_t>(j);
            combinations[at] += combinations[at - 1];
            if (!lost) {
                sums[at] += sums[at - 1] * factor;
            }
        }
    }
    const double count = combinations[static_cast<size_t>(k)];
    return RoundToPrecision(stake / count * sums[static_cast<size_t>(k)] - stake, precision);
}
