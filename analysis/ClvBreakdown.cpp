/*
 * Splits the listed bets that have a close into groups by bookmaker, sport and odds band, and sums
 * them into running totals per day. Every group's figures come from SummariseClv over its own
 * bets, so they are filtered and weighted as the whole list's are. The day series filters with
 * HasUsableClose in the same way.
 */
#include "analysis/ClvBreakdown.h"

#include "betlist/BetListStore.h"
#include "core/Numbers.h"

#include <QMap>
#include <algorithm>

namespace
{
ClvGroup GroupOf(const QString& name, const QList<ClvBet>& bets)
{
    // f.bets counts only bets with a usable close, so a group can show fewer bets than it was
    // given.
    const ClvFigures f = SummariseClv(bets);
    return {name, f.bets, f.meanClv, f.beatShare};
}

// The groups of the named bets, sorted by name without regard to case (the same in any locale).
QList<ClvGroup> Grouped(const QMap<QString, QList<ClvBet>>& byName)
{
    QList<ClvGroup> groups;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        groups.append(GroupOf(it.key(), it.value()));
    }
    // QMap orders its keys case-sensitively; the stable sort keeps that order among names that
    // differ only in case, such as "ace" and "Ace".
    std::stable_sort(groups.begin(), groups.end(), [](const ClvGroup& a, const ClvGroup& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return groups;
}
} // namespace

ClvBreakdowns BreakDownClv(const BetListStore& rows, const QList<ListedClvBet>& bets, double k1, double k2)
{
    QMap<QString, QList<ClvBet>> bookmakers, sports;
    std::array<QList<ClvBet>, 3> bands;
    for (const ListedClvBet& listed : bets) {
        const ListedLeg& leg = rows.leg(listed.row, 0);
        bookmakers[rows.bookieName(leg)].append(listed.bet);
        sports[rows.sportName(leg)].append(listed.bet);
        bands[BandOf(listed.bet.taken, k1, k2)].append(listed.bet);
    }
    ClvBreakdowns b;
    b.byBookmaker = Grouped(bookmakers);
    b.bySport = Grouped(sports);
    for (size_t band = 0; band < bands.size(); ++band) {
        // Every band gets a group labelled by its range, even when no bet falls in it.
        b.byOddsBand[band] = GroupOf(OddsBandRange(OddsBand(band), k1, k2), bands[band]);
    }
    return b;
}

QString OddsBandRange(OddsBand band, double k1, double k2)
{
    switch (band) {
    case BandBelowK1:
        return QStringLiteral("< ") + ShortestText(k1);
    case BandK1ToK2:
        return ShortestText(k1) + QStringLiteral("–") + ShortestText(k2);
    case BandAboveK2:
        return QStringLiteral("> ") + ShortestText(k2);
    }
    return QString();
}

QList<ClvDayTotals> CumulativeClvProfit(const BetListStore& rows, const QList<ListedClvBet>& bets)
{
    // QMap keeps the days in date order, so the series comes out oldest first whatever the list
    // order.
    QMap<QDate, ClvDayTotals> days;
    for (const ListedClvBet& listed : bets) {
        if (!HasUsableClose(listed.bet)) {
            continue;
        }
        const QDate date = rows.bet(listed.row).date();
        ClvDayTotals& day = days[date];
        day.date = date;
        ++day.bets;
        day.impliedProfit += CloseImpliedProfit(listed.bet);
        day.actualProfit += listed.bet.profit;
    }
    QList<ClvDayTotals> series;
    // Each appended entry is the total so far: days with 2 and then 3 bets give 2 and then 5.
    ClvDayTotals running;
    for (const ClvDayTotals& day : days) {
        running.date = day.date;
        running.bets += day.bets;
        running.impliedProfit += day.impliedProfit;
        running.actualProfit += day.actualProfit;
        series.append(running);
    }
    return series;
}
