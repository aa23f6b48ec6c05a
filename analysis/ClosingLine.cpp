#include "analysis/ClosingLine.h"

#include <cmath>

double ClosingLineValue(double taken, double close)
{
    return taken / close - 1;
}

double LayClosingLineValue(double taken, double close)
{
    const double field = taken / (taken - 1);
    const double closingField = close / (close - 1);
    return field / closingField - 1;
}

QList<double> FairProbabilities(const QList<double>& closes)
{
    double book = 0;
    for (const double c : closes) {
        if (!(c > 1) || !std::isfinite(c)) {
            return {};
        }
        book += 1 / c;
    }
    QList<double> fair;
    fair.reserve(closes.size());
    for (const double c : closes) {
        fair.append(1 / c / book);
    }
    return fair;
}

double ExpectedReturn(double taken, double fairProbability)
{
    return taken * fairProbability - 1;
}

namespace
{
// A lay's expected return at the fair probability p of the backed outcome: it wins the stake with
// 1 − p and pays the liability with p, per unit of liability.
double ExpectedReturnOf(const ClvBet& b)
{
    if (b.fairProbability <= 0) {
        return ClvOf(b);
    }
    if (!b.lay) {
        return ExpectedReturn(b.taken, b.fairProbability);
    }
    return ((1 - b.fairProbability) - b.fairProbability * (b.taken - 1)) / (b.taken - 1);
}
} // namespace

bool HasUsableClose(const ClvBet& b)
{
    return b.taken > 1 && b.close > 1 && b.stake > 0 && std::isfinite(b.taken) && std::isfinite(b.close);
}

double RiskedBy(const ClvBet& b)
{
    return b.lay ? b.stake * (b.taken - 1) : b.stake;
}

double ClvOf(const ClvBet& b)
{
    return b.lay ? LayClosingLineValue(b.taken, b.close) : ClosingLineValue(b.taken, b.close);
}

double CloseImpliedProfit(const ClvBet& b)
{
    return RiskedBy(b) * ExpectedReturnOf(b);
}

namespace
{
// The weighted mean, the weighted variance and the effective number of the values.
struct Spread {
    double mean = 0;
    double variance = 0;
    double effective = 0;
};

Spread SpreadOf(const QList<double>& values, const QList<double>& weights)
{
    double sum = 0, squares = 0, weighted = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        sum += weights[i];
        squares += weights[i] * weights[i];
        weighted += weights[i] * values[i];
    }
    Spread s;
    if (sum <= 0) {
        return s;
    }
    s.mean = weighted / sum;
    for (qsizetype i = 0; i < values.size(); ++i) {
        s.variance += weights[i] * (values[i] - s.mean) * (values[i] - s.mean);
    }
    s.variance /= sum;
    s.effective = sum * sum / squares;
    return s;
}
} // namespace

ClvFigures SummariseClv(const QList<ClvBet>& bets)
{
    ClvFigures f;
    QList<double> values, returns, weights;
    int beating = 0;
    for (const ClvBet& b : bets) {
        if (!HasUsableClose(b)) {
            continue;
        }
        const double risked = RiskedBy(b);
        const double value = ClvOf(b);
        values.append(value);
        returns.append(b.profit / risked);
        weights.append(risked);
        beating += value > 0 ? 1 : 0;
        f.impliedProfit += CloseImpliedProfit(b);
        f.actualProfit += b.profit;
    }
    f.bets = int(values.size());
    if (f.bets == 0) {
        return f;
    }
    f.beatShare = double(beating) / f.bets;
    f.luck = f.actualProfit - f.impliedProfit;
    const Spread clv = SpreadOf(values, weights);
    f.meanClv = clv.mean;
    // Values alike to the last digits have no spread: rounding noise is no standard error.
    if (clv.variance > 1e-18 && clv.effective > 1) {
        f.standardError = std::sqrt(clv.variance / clv.effective);
        f.tStat = clv.mean / f.standardError;
    }
    // Were the edge the close shows real, profit alone would show it with the confidence of the
    // close after (t · spread of the returns ÷ edge)² bets.
    const Spread profit = SpreadOf(returns, weights);
    if (f.tStat > 0 && profit.variance > 0) {
        const double perBet = f.meanClv / std::sqrt(profit.variance);
        const double needed = std::ceil(f.tStat * f.tStat / (perBet * perBet));
        // Beyond a trillion bets the count says nothing a person could use.
        if (needed <= 1e12) {
            f.betsProfitAloneNeeds = static_cast<long long>(needed);
        }
    }
    return f;
}
