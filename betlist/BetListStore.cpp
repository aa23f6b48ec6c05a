/*
 * Builds every text of a listed bet on demand from typed ListedBet and ListedLeg records instead
 * of keeping strings. text() sends per-leg columns to joined(), which concatenates them leg by
 * leg, and answers bet-level columns from the bet's flags and numbers. Bets are held oldest first,
 * so row 0 is the last element and rowOfBet and listedHeights walk the vector backward. Names
 * resolve by position through the reference tables and the pooled texts, with -1 meaning empty.
 * setText writes back only the mark and the layout-3 height and fold columns.
 */
#include "betlist/BetListStore.h"

#include "core/StoredCodes.h"
#include "core/Numbers.h"
#include "betlist/CardLayouts.h"
#include "betlist/ListedRecords.h"
#include "betlist/RowHeights.h"
#include "betlist/PotentialProfit.h"
#include "journal/BetRecord.h"

#include <algorithm>

// A journal of a million bets holds about two million legs and a million bets at once: a field
// added to either costs that many times its size.
static_assert(sizeof(ListedLeg) <= 80 && sizeof(ListedBet) <= 64, "a listed leg or bet grew");

namespace
{
QString number(qint64 v)
{
    return QString::number(v);
}

QString boolText(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// A type filled like a single: the single itself, and any code the program does not know.
bool singleLike(int type)
{
    // This relies on the multi-leg codes forming one range from BetExpress to BetBonus.
    return type < BetExpress || type > BetBonus;
}

// Columns that hold one element per leg for every combination and the bonus credit.
bool legColumn(int column)
{
    switch (column) {
    case BetCol::Description:
    case BetCol::Prob:
    case BetCol::Odds:
    case BetCol::Result:
    case BetCol::Side:
    case BetCol::Outcome:
    case BetCol::Sport:
    case BetCol::Champ:
    case BetCol::Tour:
    case BetCol::Team1:
    case BetCol::Team2:
    case BetCol::Base:
        return true;
    default:
        return false;
    }
}

// Columns that hold one element per leg for a surebet only.
bool surebetLegColumn(int column)
{
    switch (column) {
    case BetCol::Payment:
    case BetCol::Bookie:
    case BetCol::Account:
    case BetCol::Currency:
    case BetCol::Stake:
    case BetCol::Live:
        return true;
    default:
        return false;
    }
}
} // namespace

const QString& BetListStore::pooled(int position) const
{
    // The function-local empty string lets -1 return a reference like any pooled text.
    static const QString none;
    return position >= 0 ? m_texts.at(position) : none;
}

const QString& BetListStore::currencySymbol(const ListedLeg& l) const
{
    static const QString none;
    // A -1 or out-of-range account gives an empty symbol. accountCurrency maps an account's
    // position to its currency's position in m_refs.currencies.
    if (l.account < 0 || l.account >= static_cast<int>(m_refs.accountCurrency.size())) {
        return none;
    }
    return m_refs.currencies.name(m_refs.accountCurrency[static_cast<size_t>(l.account)]);
}

QString BetListStore::description(const ListedLeg& l, bool longForm) const
{
    return BetDescription(sportName(l), champName(l), tourName(l), team1Name(l), team2Name(l), longForm);
}

QString BetListStore::legDescription(const ListedBet& b, int k) const
{
    // A negative k still reads the first leg, but k itself is passed on to LegDescription
    // unchanged.
    const ListedLeg& l = legOf(b, qMax(k, 0));
    return LegDescription(singleLike(b.type), k, sportName(l), champName(l), tourName(l), team1Name(l),
                          team2Name(l));
}

double BetListStore::pendingStake(const ListedBet& b) const
{
    // A bet that is not a surebet is either wholly pending or not pending at all. A surebet sums
    // the main-currency stakes of its pending legs only; for example, legs of 100 pending and 50
    // settled give 100.
    if (b.type != BetSurebet) {
        return b.has(ListedBet::Pending) ? b.mainStake : 0.0;
    }
    double pending = 0;
    for (int k = 0; k < b.legs; ++k) {
        if (IsPendingOutcome(legOf(b, k).outcome)) {
            pending += surebetLeg(b, k).mainStake;
        }
    }
    return pending;
}

const SurebetLegFigures& BetListStore::surebetLeg(const ListedBet& b, int k) const
{
    // A surebet's legs sit next to each other in m_surebetLegs, so leg k is k places after the
    // first.
    return m_surebetLegs[surebetLegsAt(b) + static_cast<size_t>(k)];
}

size_t BetListStore::surebetLegsAt(const ListedBet& b) const
{
    // A binary search on the leg field, which needs m_surebetLegs to stay sorted by place in
    // m_legs.
    const auto it = std::lower_bound(m_surebetLegs.begin(), m_surebetLegs.end(), b.firstLeg,
                                     [](const SurebetLegFigures& s, qint32 at) { return s.leg < at; });
    // Every leg of a listed surebet has its entry.
    Q_ASSERT(it != m_surebetLegs.end() && it->leg == b.firstLeg);
    return static_cast<size_t>(it - m_surebetLegs.begin());
}

double BetListStore::totalOdds(const ListedBet& b) const
{
    // Starts from 1, so legs of 1.5 and 2.0 give 3.0, and a bet without legs gives 1.
    double odds = 1;
    for (int k = 0; k < b.legs; ++k) {
        odds *= legOf(b, k).odds;
    }
    return odds;
}

std::optional<double> BetListStore::potentialProfit(const ListedBet& b) const
{
    // A settled bet has no profit to come (a lost express's other legs may still be pending).
    if (!b.has(ListedBet::Pending)) {
        return std::nullopt;
    }
    const ListedLeg& first = legOf(b, 0);
    switch (b.type) {
    case BetSurebet:
    case BetBonus:
        return std::nullopt;
    case BetExpress:
        return PotentialProfit(first.stake, totalOdds(b), m_precision);
    // A system passes each leg's outcome and odds, so settled legs can count toward the
    // combinations of systemK.
    case BetSystem: {
        std::vector<SystemLeg> legs;
        for (int k = 0; k < b.legs; ++k) {
            legs.push_back({legOf(b, k).outcome, legOf(b, k).odds});
        }
        return SystemPotentialProfit(first.stake, legs, b.systemK, m_precision);
    }
    default:
        // Singles and unknown type codes use the first leg's odds alone.
        return PotentialProfit(first.stake, first.odds, m_precision);
    }
}

int BetListStore::rowOfBet(int betId) const
{
    // From the newest: the bet asked for is mostly a recent one.
    for (size_t at = m_bets.size(); at-- > 0;) {
        if (m_bets[at].id == betId) {
            return static_cast<int>(m_bets.size() - 1 - at);
        }
    }
    return -1;
}

void BetListStore::listedHeights(int layout, std::vector<int>& heights) const
{
    heights.resize(m_bets.size());
    // Only the store's own layout has its heights kept in each bet; any other layout is computed
    // from the bet's type and leg count.
    const bool kept = layout == m_layout;
    // For the kept layout, folding means layout 3; for any other, LayoutFolds decides.
    const bool folds = kept ? m_layout == 3 : LayoutFolds(layout);
    // Rows run newest first, the store oldest first. The heights of the store's own layout are
    // kept with each bet; another layout's are worked out from the bet's type and legs.
    auto row = heights.begin();
    for (auto b = m_bets.rbegin(); b != m_bets.rend(); ++b, ++row) {
        if (folds && !b->has(ListedBet::Unfolded)) {
            *row = kept ? b->foldedHeight : FoldedRowHeight;
        } else {
            *row = kept ? b->height : RowHeight(layout, b->type, b->legs);
        }
    }
}

int BetListStore::rowHeight(int row) const
{
    const ListedBet& b = bet(row);
    // Only layout 3 has folded rows, and a row counts as folded until its Unfolded flag is set.
    if (m_layout == 3 && !b.has(ListedBet::Unfolded)) {
        return b.foldedHeight;
    }
    return b.height;
}

bool BetListStore::perLeg(const ListedBet& b, int column) const
{
    // Multi-leg types split the leg columns leg by leg; only a surebet also splits stake, account,
    // currency, payment, bookie and live. A single gets false everywhere and shows its first leg.
    return (!singleLike(b.type) && legColumn(column)) || (b.type == BetSurebet && surebetLegColumn(column));
}

QString BetListStore::legText(const ListedBet& b, const ListedLeg& l, int column, int k) const
{
    switch (column) {
    case BetCol::Description:
        return LegDescription(singleLike(b.type), k, sportName(l), champName(l), tourName(l), team1Name(l),
                              team2Name(l));
    case BetCol::Prob:
        return ShortestText(l.prob);
    case BetCol::Odds:
        return ShortestText(l.odds);
    case BetCol::Payment:
        // A leg booked without a payment shows an empty cell, not 0.
        return l.hasPayment ? ShortestText(l.payment) : QString();
    case BetCol::Result:
        return pooled(l.result);
    case BetCol::Bookie:
        return bookieName(l);
    case BetCol::Account:
        return accountName(l);
    case BetCol::Currency:
        return currencySymbol(l);
    case BetCol::Stake:
        return ShortestText(l.stake);
    case BetCol::Side:
        return number(l.side);
    case BetCol::Live:
        return boolText(l.live);
    case BetCol::Outcome:
        return ShortestText(l.outcome);
    case BetCol::Sport:
        return sportName(l);
    case BetCol::Champ:
        return champName(l);
    case BetCol::Tour:
        return tourName(l);
    case BetCol::Team1:
        return team1Name(l);
    case BetCol::Team2:
        return team2Name(l);
    case BetCol::Base:
        return baseName(l);
    default:
        return {};
    }
}

QString BetListStore::joined(const ListedBet& b, int column) const
{
    QString text;
    for (int k = 0; k < b.legs; ++k) {
        // A separator follows every leg, the last one included.
        text += legText(b, legOf(b, k), column, k) + LegSeparator();
    }
    return text;
}

QString BetListStore::hint(const ListedBet& b) const
{
    const ListedLeg& first = legOf(b, 0);
    // Singles, unknown types and bonuses get a one-leg hint of the form description@payment label:
    // amount symbol, with the long description only for single-like types.
    if (singleLike(b.type) || b.type == BetBonus) {
        const QString payment = first.hasPayment ? ShortestText(first.payment) : QString();
        return description(first, singleLike(b.type)) + QLatin1Char('@') + m_rowTexts.payment +
               QStringLiteral(": ") + payment + QLatin1Char(' ') + currencySymbol(first);
    }
    QString text;
    // A system's hint has no leg label, unlike an express or a surebet.
    if (b.type == BetSystem) {
        text = m_rowTexts.system;
    } else {
        text = (b.type == BetExpress ? m_rowTexts.express : m_rowTexts.surebet) + QStringLiteral(". ") +
               m_rowTexts.legs + QLatin1Char(' ');
    }
    text += QStringLiteral(". 1) ") + description(first, false);
    // At most two legs are described, and "..." follows whenever there is a second leg.
    if (b.legs > 1) {
        text += QStringLiteral(" 2) ") + description(legOf(b, 1), false) + QStringLiteral("...");
    }
    return text;
}

QString BetListStore::text(int row, int column) const
{
    // A row out of range gives an empty text.
    if (row < 0 || row >= count()) {
        return {};
    }
    const ListedBet& b = bet(row);
    // Per-leg columns are checked first, so a surebet's Payment is joined across its legs while
    // the other types reach the Payment case below.
    if (perLeg(b, column)) {
        return joined(b, column);
    }
    const ListedLeg& first = legOf(b, 0);
    switch (column) {
    case BetCol::Id:
        return number(b.id);
    case BetCol::Type:
        return number(b.type);
    case BetCol::Legs:
        return number(b.legs);
    case BetCol::Colour:
        return b.has(ListedBet::HasColour) ? number(colour(b)) : QString();
    case BetCol::Profile:
        return m_refs.profiles.name(b.profile);
    case BetCol::PotentialProfit: {
        const std::optional<double> potential = potentialProfit(b);
        return potential ? ShortestText(*potential) : QString();
    }
    case BetCol::Payment:
        return first.hasPayment ? ShortestText(first.payment) : QString();
    case BetCol::Total:
        switch (b.type) {
        case BetExpress:
            return TotalOddsText(totalOdds(b));
        case BetSystem:
            return number(b.systemK);
        case BetSurebet:
            // No result while a leg is pending.
            return b.has(ListedBet::Pending) ? QString() : SurebetResultText(b.profit);
        default:
            return {};
        }
    case BetCol::Live:
        // An express or system has no single live flag, so its cell stays empty.
        return b.type == BetExpress || b.type == BetSystem ? QString() : boolText(first.live);
    case BetCol::Date:
        return ListDateText(b.date());
    case BetCol::Balance:
        return ShortestText(b.balance);
    case BetCol::Hint:
        return hint(b);
    case BetCol::Mark:
        return b.has(ListedBet::Marked) ? QStringLiteral("1") : QStringLiteral("0");
    case BetCol::MainStake:
        return ShortestText(b.mainStake);
    case BetCol::MainReturned:
        return b.has(ListedBet::HasReturned) ? ShortestText(b.mainReturned) : QString();
    case BetCol::Pending:
        return b.has(ListedBet::Pending) ? QStringLiteral("1") : QString();
    case BetCol::MainPendingStake:
        return b.has(ListedBet::Pending) ? ShortestText(pendingStake(b)) : QString();
    case BetCol::Won:
        return b.has(ListedBet::Won) ? QStringLiteral("1") : QString();
    case BetCol::Lost:
        return b.has(ListedBet::Lost) ? QStringLiteral("1") : QString();
    case BetCol::Returned:
        return b.has(ListedBet::Returned) ? QStringLiteral("1") : QString();
    case BetCol::Note:
        return pooled(b.note);
    case BetCol::AccountId:
        // An account of -1 leaves the cell empty.
        return first.account >= 0 ? number(m_refs.accountId[static_cast<size_t>(first.account)]) : QString();
    case 39: // unfolded height, folded height and fold state: layout 3 only
        return m_layout == 3 ? number(b.height) : QString();
    case 40:
        return m_layout == 3 ? number(b.foldedHeight) : QString();
    case 41:
        return m_layout == 3 ? (b.has(ListedBet::Unfolded) ? QStringLiteral("1") : QStringLiteral("0"))
                             : QString();
    default:
        // Any other column is read from the first leg alone, with k = -1.
        return legText(b, first, column, -1);
    }
}

void BetListStore::setText(int row, int column, const QString& value)
{
    if (row < 0 || row >= count()) {
        return;
    }
    ListedBet& b = bet(row);
    switch (column) {
    case BetCol::Mark:
        // Any value other than "1" clears the flag.
        b.set(ListedBet::Marked, value == QLatin1String("1"));
        break;
    case 39:
        b.height = static_cast<qint16>(value.toInt());
        break;
    case 40:
        b.foldedHeight = static_cast<qint16>(value.toInt());
        break;
    case 41:
        b.set(ListedBet::Unfolded, value == QLatin1String("1"));
        break;
    default:
        break;
    }
}

size_t BetListStore::memoryBytes() const
{
    // Capacities are counted, not sizes, so reserved but unused slots are included.
    size_t bytes = sizeof(*this) + m_refs.memoryBytes() + m_bets.capacity() * sizeof(ListedBet) +
                   m_legs.capacity() * sizeof(ListedLeg) +
                   m_surebetLegs.capacity() * sizeof(SurebetLegFigures) +
                   m_firstLegFigures.capacity() * sizeof(FirstLegFigures);
    for (const QString& t : m_texts) {
        // Each pooled text counts its object, its characters at capacity and a flat 16 bytes.
        bytes += sizeof(QString) + static_cast<size_t>(t.capacity()) * sizeof(QChar) + 16;
    }
    return bytes;
}
