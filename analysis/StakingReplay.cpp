/*
 * Reads the amount typed for a staking rule and replays the list's settled single bets under that
 * rule. ReplayStakes takes each single's first leg, decodes its outcome and adds the simulated
 * profit, turnover and running balance. StakingBoxTexts then formats the totals for the three
 * display boxes.
 */
#include "analysis/StakingReplay.h"

#include "betlist/BetListStore.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "core/StoredCodes.h"

#include <cmath>

bool ReadStakingAmount(const QString& text, double* amount)
{
    // The amount is written only when accepted. On refusal, *amount keeps its old value.
    return CheckStakingAmount(text, amount) == StakingAmountRefusal::None;
}

StakingAmountRefusal CheckStakingAmount(const QString& text, double* amount)
{
    double value = 0;
    // NaN is refused explicitly as no number, even when the parser accepted the text.
    if (!ParseTypedNumber(text, &value) || std::isnan(value)) {
        return StakingAmountRefusal::NotNumber;
    }
    if (!IsValidStake(value)) {
        return StakingAmountRefusal::OutOfRange;
    }
    *amount = value;
    return StakingAmountRefusal::None;
}

StakingReplay ReplayStakes(const BetListStore& rows, StakingRule rule, double amount)
{
    StakingReplay replay;
    double running = 0;
    // The last row is replayed first, which is the order the header calls oldest first. `balance`
    // accumulates in this order.
    for (int row = rows.count() - 1; row >= 0; --row) {
        const ListedBet& b = rows.bet(row);
        if (b.type != BetSingle) {
            continue;
        }
        // A single is read through its leg 0 only.
        const ListedLeg& leg = rows.leg(row, 0);
        const Outcome outcome = DecodeOutcome(leg.outcome, leg.odds);
        if (outcome == Outcome::Pending) {
            continue;
        }
        const double o = leg.odds;
        // Under the profit rule the stake is amount / (odds - 1), which has no usable value at
        // odds of 1 or below.
        if (rule == StakingRule::Profit && o <= 1) {
            // A win at odds 1 pays nothing, whatever the stake.
            ++replay.skippedAtOddsOne;
            continue;
        }
        // For example, with amount 10 at odds 3 the profit rule stakes 10/2 = 5 and a win returns
        // 15 - 5 = 10. A flat stake of 10 wins 20.
        const double s = rule == StakingRule::Flat ? amount : amount / (o - 1);
        double r = 0;
        switch (outcome) {
        case Outcome::Win:
            r = o * s - s;
            break;
        case Outcome::Loss:
            r = -s;
            break;
        case Outcome::Return:
            r = 0;
            break;
        case Outcome::HalfLoss:
            r = -0.5 * s;
            break;
        // Any remaining decoded outcome is treated as a half win: half the full win profit.
        default: // a half win
            r = (o * s - s) * 0.5;
            break;
        }
        replay.profit += r;
        replay.turnover += s;
        running += r;
        replay.profits.append(r);
        replay.balance.append(running);
    }
    return replay;
}

StakingBoxes StakingBoxTexts(const StakingReplay& replay, int precision)
{
    auto amount = [precision](double value) {
        const QString text = FormatNumber(RoundToPrecision(value, precision), QStringLiteral(",#"));
        // Rounding can leave an empty text or a lone minus sign, for example from a tiny negative
        // value, so both are shown as "0".
        return text.isEmpty() || text == QLatin1String("-") ? QStringLiteral("0") : text;
    };
    StakingBoxes boxes;
    boxes.turnover = amount(replay.turnover);
    boxes.profit = amount(replay.profit);
    // Return in percent: profit 25 on turnover 200 gives 12.5.
    boxes.roi = replay.turnover != 0
                    ? FormatNumber(replay.profit * 100 / replay.turnover, QStringLiteral("0.##"))
                    : QStringLiteral("0");
    return boxes;
}
