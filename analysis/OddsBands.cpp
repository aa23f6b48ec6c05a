/*
 * Splits the turnover and profit of settled singles and expresses into three odds bands, bounded
 * by limits K1 and K2. The limits are read from the user's text, and the text is refused unless
 * both parse to finite numbers with K1 below K2.
 */
#include "analysis/OddsBands.h"

#include "betlist/BetListStore.h"
#include "core/Numbers.h"
#include "core/StoredCodes.h"

#include <cmath>

OddsLimits ReadOddsLimits(const QString& k1Text, const QString& k2Text)
{
    OddsLimits limits;
    // The checks run in order, so only the first failure is reported. isfinite refuses infinite or
    // NaN parses.
    if (!ParseTypedNumber(k1Text, &limits.k1) || !std::isfinite(limits.k1)) {
        limits.refusal = OddsLimitsRefusal::K1NotNumber;
    } else if (!ParseTypedNumber(k2Text, &limits.k2) || !std::isfinite(limits.k2)) {
        limits.refusal = OddsLimitsRefusal::K2NotNumber;
    } else if (limits.k1 >= limits.k2) {
        limits.refusal = OddsLimitsRefusal::K1NotBelowK2;
    }
    return limits;
}

OddsBand BandOf(double odds, double k1, double k2)
{
    // With K1 = 1.5 and K2 = 2: 1.49 is below, 1.5 and 2 are in the middle band, and 2.01 is
    // above.
    if (odds < k1) {
        return BandBelowK1;
    }
    return odds <= k2 ? BandK1ToK2 : BandAboveK2;
}

OddsBandSums SumOddsBands(const BetListStore& rows, double k1, double k2)
{
    OddsBandSums sums;
    for (int row = rows.count() - 1; row >= 0; --row) {
        const ListedBet& b = rows.bet(row);
        if ((b.type != BetSingle && b.type != BetExpress) || !rows.hasPayment(b)) {
            continue;
        }
        // The express's total odds as the list writes them ("0.####"), so that a product such
        // as 1.25 x 1.6 is 2 and not a last digit above it.
        const double odds =
            b.type == BetSingle ? rows.leg(row, 0).odds : std::round(rows.totalOdds(b) * 10000) / 10000;
        const OddsBand band = BandOf(odds, k1, k2);
        // The band values are 0..2, so they index the arrays directly.
        sums.turnover[band] += b.mainStake;
        sums.profit[band] += b.profit;
    }
    return sums;
}
