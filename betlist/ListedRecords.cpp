/*
 * Turns the store's typed rows into self-contained records. ReadListedBets walks the rows in store
 * order, and ReadListedBet resolves each bet's reference positions and pooled texts into names,
 * with one LegRecord per leg. The text helpers format figures the way the list shows them. Shown
 * parses that text back, so a figure taken from a record equals what the list displays.
 */
#include "betlist/ListedRecords.h"

#include "betlist/BetListStore.h"
#include "betlist/BetRows.h"
#include "core/Numbers.h"

namespace
{
ExchangeSide sideOf(qint8 code)
{
    // Any code other than SideBack or SideLay reads as SideNone, so a stray stored value never
    // becomes an unnamed enum value.
    return code == SideBack ? SideBack : code == SideLay ? SideLay : SideNone;
}
BetState stateOf(const ListedBet& b)
{
    // Checked in this order, so a bet carrying several flags takes the first one: Pending, then
    // Won, Lost, Returned. A bet with none of these flags is Unknown.
    if (b.has(ListedBet::Pending)) {
        return BetState::Pending;
    }
    if (b.has(ListedBet::Won)) {
        return BetState::Won;
    }
    if (b.has(ListedBet::Lost)) {
        return BetState::Lost;
    }
    return b.has(ListedBet::Returned) ? BetState::Returned : BetState::Unknown;
}
} // namespace

ListedBetRecord ReadListedBet(const BetListStore& store, int row)
{
    const ListedBet& b = store.bet(row);
    ListedBetRecord r;
    r.id = b.id;
    // A code outside BetSingle..BetBonus is kept as BetSingle, so every record holds a code from
    // that range.
    r.type = b.type >= BetSingle && b.type <= BetBonus ? int(b.type) : int(BetSingle);
    r.date = b.date();
    r.profile = store.refs().profiles.name(b.profile);
    r.note = store.pooled(b.note);
    r.systemK = b.systemK;
    r.totalOdds = store.totalOdds(b);
    r.surebetResult = b.profit;
    r.marked = b.has(ListedBet::Marked);
    r.state = stateOf(b);
    r.mainStake = b.mainStake;
    // surebetResult above takes b.profit in every state, but mainProfit reads 0 while the bet is
    // pending.
    r.mainProfit = b.has(ListedBet::Pending) ? 0.0 : b.profit;
    if (b.has(ListedBet::HasColour)) {
        r.colour = store.colour(b);
    }
    r.potentialProfit = store.potentialProfit(b);
    // Every listed bet has at least its first leg.
    const int legs = qMax<int>(b.legs, 1);
    r.legs.reserve(static_cast<size_t>(legs));
    // Because of the qMax above, a bet whose stored leg count is 0 or negative still yields
    // exactly one leg, leg 0.
    for (int k = 0; k < legs; ++k) {
        const ListedLeg& l = store.legOf(b, k);
        LegRecord leg;
        leg.sport = store.sportName(l);
        leg.champ = store.champName(l);
        leg.tour = store.tourName(l);
        leg.team1 = store.team1Name(l);
        leg.team2 = store.team2Name(l);
        leg.market = store.baseName(l);
        leg.score = store.pooled(l.result);
        leg.odds = l.odds;
        leg.prob = l.prob;
        leg.side = sideOf(l.side);
        leg.live = l.live;
        leg.outcome = DecodeOutcome(l.outcome, l.odds);
        leg.bookie = store.bookieName(l);
        leg.account = store.accountName(l);
        leg.currency = store.currencySymbol(l);
        leg.stake = l.stake;
        // Without a booking the optional stays empty, which is different from a payment of 0.
        if (l.hasPayment) {
            leg.payment = l.payment;
        }
        r.legs.push_back(std::move(leg));
    }
    return r;
}

std::vector<ListedBetRecord> ReadListedBets(const BetListStore& store)
{
    std::vector<ListedBetRecord> bets;
    // Reserved once for every row, since each row gives exactly one record.
    bets.reserve(static_cast<size_t>(store.count()));
    for (int row = 0; row < store.count(); ++row) {
        bets.push_back(ReadListedBet(store, row));
    }
    return bets;
}

QString LegDescription(const ListedBetRecord& bet, size_t k)
{
    const LegRecord& l = bet.legs.at(k);
    // The single-bet form of the description is chosen only when the type is BetSingle.
    return LegDescription(bet.type == BetSingle, static_cast<int>(k), l.sport, l.champ, l.tour, l.team1,
                          l.team2);
}

QString FigureText(double value)
{
    return ShortestText(value);
}

QString TotalOddsText(double totalOdds)
{
    return FormatNumber(totalOdds, QStringLiteral("0.####"));
}

namespace
{
// A figure as the text the list shows for it reads back.
double Shown(double value, const QString& text)
{
    // shown starts as the value, so text that fails to parse gives back the unrounded figure. For
    // example, 1.23456 goes through "0.####" as "1.2346" and reads back as 1.2346.
    double shown = value;
    return ParseTypedNumber(text, &shown) ? shown : value;
}
} // namespace

double ShownTotalOdds(double totalOdds)
{
    return Shown(totalOdds, TotalOddsText(totalOdds));
}

std::optional<double> ListedBetRecord::settledSurebetResult() const
{
    // A pending bet has no settled result; any other state gives the result rounded through its
    // two-place text.
    if (state == BetState::Pending) {
        return std::nullopt;
    }
    return Shown(surebetResult, SurebetResultText(surebetResult));
}

QString SurebetResultText(double result)
{
    return FormatNumber(result, QStringLiteral("0.##"));
}
