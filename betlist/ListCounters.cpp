/*
 * Counts the statistics-panel and marked-bet figures of the listed bets, one bet at a time, so a
 * bet can be added with `sign` +1 or taken back with -1. ListCounting's constructor turns the set
 * filter-bar lists into a Filter once. For each bet, `count` then calls either countWhole or, for
 * a combination under a filter with `comboLineBreak` on, countLegs, which tests each leg with
 * Filter::matches. Marked bets are always counted whole into their own ListCounters.
 * ComputeListStatistics runs `count` over every row of a BetListStore with `sign` +1.
 */
#include "betlist/ListCounters.h"

#include "core/StoredCodes.h"
#include "core/LangTexts.h"
#include "betlist/BetListStore.h"
#include "betlist/FilterFragments.h"
#include "betlist/ListStatistics.h"
#include "journal/BetRecord.h"

#include <vector>

// The filter-bar lists that are set, with the texts legs are matched against.
struct ListCounting::Filter {
    // Every set list except the two team lists, in tag order; a leg must contain each of these
    // texts.
    std::vector<std::pair<int, QString>> lists; // tag, text
    // The team lists' texts, empty when unset; they are matched apart from the others because
    // either text may name either team of the leg.
    QString team1, team2;

    // A leg passes when, ignoring case, its name for each entry in `lists` contains that entry's
    // text and, if a team text is set, a set team text is found in either team name. Example:
    // team1 "Lions" and team2 "Bears" pass a leg "Bears - Wolves", since finding one of the two is
    // enough.
    bool matches(const BetListStore& rows, const ListedBet& b, const ListedLeg& l) const
    {
        auto has = [](const QString& value, const QString& text) {
            return value.contains(text, Qt::CaseInsensitive);
        };
        for (const auto& [tag, text] : lists) {
            bool ok = true;
            switch (tag) {
            case FilterTagSport:
                ok = has(rows.sportName(l), text);
                break;
            case FilterTagChamp:
                ok = has(rows.champName(l), text);
                break;
            case FilterTagTour:
                ok = has(rows.tourName(l), text);
                break;
            case FilterTagBase:
                ok = has(rows.baseName(l), text);
                break;
            case FilterTagBookie:
                ok = has(rows.bookieName(l), text);
                break;
            case FilterTagAccount:
                ok = has(rows.accountName(l), text);
                break;
            case FilterTagProfile:
                // The profile belongs to the bet, not the leg, so every leg of a bet gives the
                // same answer here.
                ok = has(rows.refs().profiles.name(b.profile), text);
                break;
            default:
                break;
            }
            if (!ok) {
                return false;
            }
        }
        // Either team list's text may stand in either team of the leg.
        if (!team1.isEmpty() || !team2.isEmpty()) {
            const QString& t1 = rows.team1Name(l);
            const QString& t2 = rows.team2Name(l);
            bool found = false;
            for (const QString* text : {&team1, &team2}) {
                found = found || (!text->isEmpty() && (has(t1, *text) || has(t2, *text)));
            }
            if (!found) {
                return false;
            }
        }
        return true;
    }
};

namespace
{
using LegFilter = ListCounting::Filter;

// Adds `d` into `c` scaled by `sign`; with -1 it undoes an earlier add of the same `d`, which is
// how a changed bet leaves the figures.
void addCounters(ListCounters& c, const ListCounters& d, int sign)
{
    c.WinCount += sign * d.WinCount;
    c.LossCount += sign * d.LossCount;
    c.ReturnCount += sign * d.ReturnCount;
    c.PendingCount += sign * d.PendingCount;
    c.Turnover += sign * d.Turnover;
    c.Returned += sign * d.Returned;
    c.PendingStake += sign * d.PendingStake;
}

void countWhole(const BetListStore& rows, const ListedBet& b, ListCounters& c)
{
    // A pending bet adds only its pending count and stake; it reaches neither the turnover nor the
    // outcome counts.
    if (b.has(ListedBet::Pending)) {
        ++c.PendingCount;
        c.PendingStake += rows.pendingStake(b);
        return;
    }
    // Turnover and returned are added before the bonus check, so an unbooked bonus still adds its
    // stake and return but no win, loss or return count.
    c.Turnover += b.mainStake;
    if (b.has(ListedBet::HasReturned)) {
        c.Returned += b.mainReturned;
    }
    // A bonus credit counts once it is booked; every other settled bet by the sign of the result
    // the running balance adds: "0" returned, "-" lost, anything else won.
    if (b.type == BetBonus && !rows.hasPayment(b)) {
        return;
    }
    const double result = b.profit;
    if (result == 0) {
        ++c.ReturnCount;
    } else if (result < 0) {
        ++c.LossCount;
    } else {
        ++c.WinCount;
    }
}

// Adds the matching legs of a combination; false (nothing added) when every leg matches.
bool countLegs(const BetListStore& rows, int row, const LegFilter& filter, ListCounters& c)
{
    const ListedBet& b = rows.bet(row);
    ListCounters share;
    int matching = 0;
    for (int k = 0; k < b.legs; ++k) {
        const ListedLeg& l = rows.leg(row, k);
        if (!filter.matches(rows, b, l)) {
            continue;
        }
        ++matching;
        // A surebet leg carries its own stake; other combinations split the main stake evenly.
        // Example: 30 over 3 legs gives 10 a leg, and a won leg at odds 2.5 then returns 25.
        const double stake = b.type == BetSurebet ? rows.surebetLeg(b, k).mainStake : b.mainStake / b.legs;
        switch (DecodeOutcome(l.outcome, l.odds)) {
        case Outcome::Win:
            ++share.WinCount;
            share.Turnover += stake;
            share.Returned += l.odds * stake;
            break;
        case Outcome::Loss:
            ++share.LossCount;
            share.Turnover += stake;
            break;
        case Outcome::Return:
            ++share.ReturnCount;
            share.Turnover += stake;
            share.Returned += stake;
            break;
        case Outcome::Pending:
            ++share.PendingCount;
            share.PendingStake += stake;
            break;
        default:
            break;
        }
    }
    // When every leg matches, the leg split would equal the whole bet, so the caller counts it
    // whole instead. When no leg matches, this returns true with an empty share and the bet adds
    // nothing to the panel.
    if (matching == b.legs) {
        return false;
    }
    addCounters(c, share, 1);
    return true;
}

} // namespace

bool CountsCombinationLegs(const FilterFragments& filters, const LangTexts& lang, bool comboLineBreak)
{
    return comboLineBreak && filters.anySet(lang);
}

ListCounting::ListCounting(const FilterFragments& filters, const LangTexts& lang, bool comboLineBreak)
    : m_filter(std::make_unique<Filter>())
{
    // Tags run from 1 to 9, so index 0 of ListText is never read.
    for (int tag = FilterTagSport; tag <= FilterTagProfile; ++tag) {
        if (!filters.isSet(tag, lang)) {
            continue;
        }
        const QString& text = filters.ListText[static_cast<size_t>(tag)];
        if (tag == FilterTagTeam1) {
            m_filter->team1 = text;
        } else if (tag == FilterTagTeam2) {
            m_filter->team2 = text;
        } else {
            m_filter->lists.emplace_back(tag, text);
        }
    }
    m_byLegs = CountsCombinationLegs(filters, lang, comboLineBreak);
}

ListCounting::~ListCounting() = default;

void ListCounting::count(const BetListStore& rows, int row, ListFigures& figures, int sign) const
{
    const ListedBet& b = rows.bet(row);
    // Only expresses, systems and surebets are split by legs; every other type counts whole.
    const bool combination = b.type == BetExpress || b.type == BetSystem || b.type == BetSurebet;
    ListCounters panel;
    // countLegs runs only when counting by legs applies to a combination. When it declines because
    // every leg matches, the bet falls back to countWhole, so each bet lands in the panel exactly
    // once.
    if (!(m_byLegs && combination && countLegs(rows, row, *m_filter, panel))) {
        countWhole(rows, b, panel);
    }
    addCounters(figures.panel, panel, sign);
    // The marked figures ignore the leg split and take the whole bet, counted anew into their own
    // counters.
    if (b.has(ListedBet::Marked)) {
        ListCounters marked;
        countWhole(rows, b, marked);
        addCounters(figures.marked, marked, sign);
    }
}

ListFigures ComputeListStatistics(const BetListStore& rows, const FilterFragments& filters,
                                  const LangTexts& lang, bool comboLineBreak)
{
    // The filter is built once here and shared by every row.
    const ListCounting counting(filters, lang, comboLineBreak);
    ListFigures f;
    for (int row = 0; row < rows.count(); ++row) {
        counting.count(rows, row, f);
    }
    return f;
}
