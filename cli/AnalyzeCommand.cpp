// analyze: whether the edge of the selected bets is real, and what the next bets may bring.
#include "analysis/ClvBreakdown.h"
#include "analysis/EdgeBets.h"
#include "analysis/EdgeFigures.h"
#include "analysis/RiskReplay.h"
#include "betlist/BetList.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliSelection.h"
#include "core/MoneyLimits.h"
#include "journal/ClosingOdds.h"

#include <QJsonArray>
#include <cmath>

namespace
{

// A figure that does not apply is written as JSON null instead of a number; a valid one passes
// through CliNumber with the given decimals, 4 by default.
QJsonValue figure(bool valid, double value, int decimals = 4)
{
    return valid ? QJsonValue(CliNumber(value, decimals).toDouble()) : QJsonValue();
}

// The replay's inputs from --bets-ahead, --bank and --fraction or --flat; false after saying why.
bool riskInput(const CliArgs& args, RiskInput& in)
{
    // Each option may be left out, and an omitted one keeps the default RiskInput holds.
    bool ok = true;
    if (args.has(QStringLiteral("bets-ahead"))) {
        in.betsPerPath = args.value(QStringLiteral("bets-ahead")).toInt(&ok);
        // toInt fails on text such as "10.5", so a fractional count is refused, as are 0 and
        // anything over 100000.
        if (!ok || in.betsPerPath < 1 || in.betsPerPath > 100000) {
            PrintError(QStringLiteral("--bets-ahead takes a whole number from 1 to 100000"));
            return false;
        }
    }
    if (args.has(QStringLiteral("bank"))) {
        in.bank = args.value(QStringLiteral("bank")).toDouble(&ok);
        // The negated comparison also refuses NaN, which fails every comparison; IsValidBalance
        // then bounds the amount.
        if (!ok || !(in.bank > 0) || !IsValidBalance(in.bank)) {
            PrintError(QStringLiteral("--bank takes an amount above 0"));
            return false;
        }
    }
    // Giving both options is refused before either is read.
    if (args.has(QStringLiteral("fraction")) && args.has(QStringLiteral("flat"))) {
        PrintError(QStringLiteral("--fraction and --flat exclude each other"));
        return false;
    }
    if (args.has(QStringLiteral("fraction"))) {
        const double percent = args.value(QStringLiteral("fraction")).toDouble(&ok);
        if (!ok || !(percent > 0) || percent > 100) {
            PrintError(QStringLiteral("--fraction takes a percentage above 0 up to 100"));
            return false;
        }
        // The percentage is stored as a fraction of the bank: 2.5 becomes 0.025.
        in.stake = percent / 100;
    }
    if (args.has(QStringLiteral("flat"))) {
        // Flat staking stores an amount, not a share of the bank.
        in.staking = RiskStaking::Flat;
        in.stake = args.value(QStringLiteral("flat")).toDouble(&ok);
        if (!ok || !(in.stake > 0) || !IsValidStake(in.stake)) {
            PrintError(QStringLiteral("--flat takes an amount above 0"));
            return false;
        }
    }
    return true;
}

// Each value passes through CliNumber with its default decimals before it is stored.
QJsonArray numbers(const std::vector<double>& values)
{
    QJsonArray out;
    for (double v : values) {
        out.append(CliNumber(v).toDouble());
    }
    return out;
}

// The groups of a closing-line breakdown as JSON objects; a group without bets has no mean.
QJsonArray clvGroups(const QList<ClvGroup>& groups, const QString& key)
{
    QJsonArray out;
    for (const ClvGroup& g : groups) {
        QJsonObject group;
        group.insert(key, g.name);
        group.insert(QStringLiteral("bets"), g.bets);
        // A group with zero bets keeps its name and count but gets null figures.
        group.insert(QStringLiteral("mean_clv"), figure(g.bets > 0, g.meanClv));
        group.insert(QStringLiteral("beat_close_share"), figure(g.bets > 0, g.beatShare));
        out.append(group);
    }
    return out;
}

// The running profits the close implied and the bets made, one point per day with a closed bet:
// a point per day keeps the series as long as the bettor's days, small enough to print whole.
QJsonArray clvSeries(const QList<ClvDayTotals>& days)
{
    QJsonArray out;
    for (const ClvDayTotals& d : days) {
        QJsonObject point;
        // Dates are written in ISO form, and profits with two decimals.
        point.insert(QStringLiteral("date"), d.date.toString(Qt::ISODate));
        point.insert(QStringLiteral("bets"), d.bets);
        point.insert(QStringLiteral("implied_profit"), CliNumber(d.impliedProfit, 2).toDouble());
        point.insert(QStringLiteral("actual_profit"), CliNumber(d.actualProfit, 2).toDouble());
        out.append(point);
    }
    return out;
}

} // namespace

int RunAnalyze(const QStringList& words)
{
    CliJournal j;
    CliArgs args;
    // A non-negative result is the exit code of a failed read and is returned as it is; the four
    // names are the options this command accepts.
    if (const int failed = ReadCliList(words, j, args,
                                       {QStringLiteral("bets-ahead"), QStringLiteral("bank"),
                                        QStringLiteral("fraction"), QStringLiteral("flat")});
        failed >= 0) {
        return failed;
    }
    RiskInput risk;
    // Option errors end the command before any figures are computed.
    if (!riskInput(args, risk)) {
        return ExitUsage;
    }
    // The same collected bets feed both the edge figures and the replay's unit returns, so both
    // describe one set of bets.
    const std::vector<EdgeBet> bets = CollectEdgeBets(j.list->rows);
    const EdgeFigures f = ComputeEdgeFigures(bets);
    risk.unitReturns = UnitReturns(bets);
    const RiskResult r = SimulateRisk(risk);

    const Significance& s = f.significance;
    QJsonObject significance;
    significance.insert(QStringLiteral("settled_singles"), s.bets);
    significance.insert(QStringLiteral("profit"), figure(s.valid, s.profit, 2));
    significance.insert(QStringLiteral("turnover"), figure(s.valid, s.turnover, 2));
    significance.insert(QStringLiteral("roi"), figure(s.valid, s.roi));
    significance.insert(QStringLiteral("z"), figure(s.valid, s.z));
    // The p value skips figure and CliNumber and is written as computed.
    significance.insert(QStringLiteral("p_value"), s.valid ? QJsonValue(s.pValue) : QJsonValue());
    // The rounded inverse of the p value: p 0.002 gives 500, and p 0, which would divide by zero,
    // is written as null.
    significance.insert(QStringLiteral("luck_once_in"),
                        figure(s.valid && s.pValue > 0, s.pValue > 0 ? std::round(1 / s.pValue) : 0, 0));
    significance.insert(QStringLiteral("roi_low_95"), figure(s.valid, s.roiLow));
    significance.insert(QStringLiteral("roi_high_95"), figure(s.valid, s.roiHigh));
    const LuckFigures& l = f.luck;
    QJsonObject luck;
    luck.insert(QStringLiteral("bets"), l.bets);
    luck.insert(QStringLiteral("expected_profit"), figure(l.valid, l.expected, 2));
    luck.insert(QStringLiteral("actual_profit"), figure(l.valid, l.actual, 2));
    luck.insert(QStringLiteral("luck"), figure(l.valid, l.luck, 2));
    const Calibration& c = f.calibration;
    QJsonObject calibration;
    calibration.insert(QStringLiteral("bets"), c.bets);
    calibration.insert(QStringLiteral("brier_own"), figure(c.valid, c.brierOwn));
    calibration.insert(QStringLiteral("brier_market"), figure(c.valid, c.brierMarket));
    QJsonArray bins;
    for (size_t k = 0; k < c.bins.size(); ++k) {
        QJsonObject bin;
        // Bins start in steps of 10 percent, so bin 3 starts at 30.
        bin.insert(QStringLiteral("from_percent"), static_cast<int>(k) * 10);
        bin.insert(QStringLiteral("count"), c.bins[k].count);
        bin.insert(QStringLiteral("stated"), figure(c.bins[k].count > 0, c.bins[k].stated));
        bin.insert(QStringLiteral("won"), figure(c.bins[k].count > 0, c.bins[k].actual));
        bins.append(bin);
    }
    calibration.insert(QStringLiteral("bins"), bins);
    QJsonObject futures;
    futures.insert(QStringLiteral("paths"), risk.paths);
    futures.insert(QStringLiteral("bets_ahead"), risk.betsPerPath);
    futures.insert(QStringLiteral("bank"), CliNumber(risk.bank).toDouble());
    futures.insert(QStringLiteral("lose_half"), figure(r.valid, r.lostHalf));
    futures.insert(QStringLiteral("ruin"), figure(r.valid, r.ruined));
    futures.insert(QStringLiteral("drawdown_median"), figure(r.valid, r.drawdownMedian));
    futures.insert(QStringLiteral("drawdown_95"), figure(r.valid, r.drawdown95));
    futures.insert(QStringLiteral("mean_final_bank"), figure(r.valid, r.meanFinal, 2));
    // The fan's bet positions are converted to doubles so they can go through the same numbers
    // helper.
    futures.insert(QStringLiteral("fan_bets"),
                   numbers(std::vector<double>(r.fanBets.begin(), r.fanBets.end())));
    futures.insert(QStringLiteral("fan_5"), numbers(r.fan5));
    futures.insert(QStringLiteral("fan_50"), numbers(r.fan50));
    futures.insert(QStringLiteral("fan_95"), numbers(r.fan95));

    // Closing odds are read from the journal's database and matched against the listed bets.
    const QList<ListedClvBet> clvBets = CollectListedClvBets(j.list->rows, ReadClosingOdds(j.db));
    const ClvFigures clvFigures = SummariseClv(ClvBetsOf(clvBets));
    // Without a bet to compare, every closing-line figure is null.
    const bool clvValid = clvFigures.bets > 0;
    QJsonObject clv;
    clv.insert(QStringLiteral("bets"), clvFigures.bets);
    clv.insert(QStringLiteral("mean_clv"), figure(clvValid, clvFigures.meanClv));
    clv.insert(QStringLiteral("beat_close_share"), figure(clvValid, clvFigures.beatShare));
    clv.insert(QStringLiteral("implied_profit"), figure(clvValid, clvFigures.impliedProfit, 2));
    clv.insert(QStringLiteral("actual_profit"), figure(clvValid, clvFigures.actualProfit, 2));
    clv.insert(QStringLiteral("luck"), figure(clvValid, clvFigures.luck, 2));
    // Standard error and t are written only when the standard error is positive, and are null
    // otherwise.
    clv.insert(QStringLiteral("standard_error"),
               figure(clvFigures.standardError > 0, clvFigures.standardError));
    clv.insert(QStringLiteral("t"), figure(clvFigures.standardError > 0, clvFigures.tStat));
    // Null when the summary yields no count.
    clv.insert(QStringLiteral("bets_profit_alone_needs"),
               clvFigures.betsProfitAloneNeeds ? QJsonValue(double(*clvFigures.betsProfitAloneNeeds))
                                               : QJsonValue());
    // The odds bands use the default band limits.
    const ClvBreakdowns clvGroupsOf = BreakDownClv(j.list->rows, clvBets, DefaultOddsK1, DefaultOddsK2);
    clv.insert(QStringLiteral("by_bookmaker"),
               clvGroups(clvGroupsOf.byBookmaker, QStringLiteral("bookmaker")));
    clv.insert(QStringLiteral("by_sport"), clvGroups(clvGroupsOf.bySport, QStringLiteral("sport")));
    // byOddsBand is copied into a list so it can go through clvGroups.
    clv.insert(
        QStringLiteral("by_odds_band"),
        clvGroups({clvGroupsOf.byOddsBand.begin(), clvGroupsOf.byOddsBand.end()}, QStringLiteral("odds")));
    clv.insert(QStringLiteral("series"), clvSeries(CumulativeClvProfit(j.list->rows, clvBets)));

    // JSON output carries every section, with nulls where a figure does not apply, even when
    // nothing was settled.
    if (args.flags.contains(QStringLiteral("json"))) {
        QJsonObject out;
        out.insert(QStringLiteral("currency"), j.settings.MainCurrency);
        out.insert(QStringLiteral("significance"), significance);
        out.insert(QStringLiteral("luck"), luck);
        out.insert(QStringLiteral("calibration"), calibration);
        out.insert(QStringLiteral("futures"), futures);
        out.insert(QStringLiteral("clv"), clv);
        PrintJson(out);
        return ExitOk;
    }
    // The text output opens with the significance figures, so without a settled single it says so
    // and stops.
    if (!s.valid) {
        PrintOut(QStringLiteral("no settled single among the selected bets: nothing to judge\n"));
        return ExitOk;
    }
    QStringList lines;
    lines << QStringLiteral("settled singles %1, profit %2 %3, ROI %4% (95% interval %5% to %6%)")
                 .arg(s.bets)
                 .arg(CliNumber(s.profit), j.settings.MainCurrency, CliNumber(s.roi * 100),
                      CliNumber(s.roiLow * 100), CliNumber(s.roiHigh * 100));
    // The floor of 1e-15 keeps a p value of 0 from dividing by zero; the ratio is then 10^15
    // instead of infinite.
    lines << QStringLiteral("z %1, one-sided p %2: a result this good happens by luck about once in %3")
                 .arg(CliNumber(s.z), QString::number(s.pValue, 'g', 3),
                      CliNumber(std::round(1 / std::max(s.pValue, 1e-15)), 0));
    // Each further line appears only when its own figures are valid.
    if (l.valid) {
        lines << QStringLiteral("own estimates (%1 bets): expected %2, actual %3, luck %4")
                     .arg(l.bets)
                     .arg(CliNumber(l.expected), CliNumber(l.actual), CliNumber(l.luck));
    }
    if (clvValid) {
        lines << QStringLiteral(
                     "closing line (%1 bets): mean value %2%, %3% beat the close; the close implies %4, "
                     "actual %5, luck %6")
                     .arg(clvFigures.bets)
                     .arg(CliNumber(clvFigures.meanClv * 100), CliNumber(clvFigures.beatShare * 100),
                          CliNumber(clvFigures.impliedProfit), CliNumber(clvFigures.actualProfit),
                          CliNumber(clvFigures.luck));
    }
    if (c.valid) {
        lines << QStringLiteral("Brier score: own %1, market %2 (%3 bets)")
                     .arg(CliNumber(c.brierOwn, 4), CliNumber(c.brierMarket, 4))
                     .arg(c.bets);
    }
    // The median final bank printed is the last value of fan50.
    if (r.valid) {
        lines << QStringLiteral(
                     "next %1 bets from a bank of %2: lose half %3%, lose all %4%, median final %5")
                     .arg(risk.betsPerPath)
                     .arg(CliNumber(risk.bank), CliNumber(r.lostHalf * 100, 1), CliNumber(r.ruined * 100, 1),
                          CliNumber(r.fan50.back()));
    }
    // The lines are joined with line breaks, and the output ends with one.
    PrintOut(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return ExitOk;
}
