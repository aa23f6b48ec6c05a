#pragma once

#include "betlist/BetRows.h"
#include "betlist/RefNames.h"
#include "core/StoredCodes.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <limits>
#include <optional>
#include <vector>

// One `bets` row of a listed bet, typed. Names are positions in the store's reference tables.
struct ListedLeg {
    double prob = 0;
    double odds = 0;
    double stake = 0; // in the account's currency
    double outcome = -1;
    double payment = 0;
    qint32 sport = -1, champ = -1, tour = -1, team1 = -1, team2 = -1, base = -1, bookie = -1, account = -1;
    qint32 result = -1; // position in the store's texts, -1 = empty
    qint8 side = 0;
    bool live = false;
    bool calc = false;
    bool hasPayment = false; // booked with a payment: its payment cell is not empty
};

// What a surebet leg has of its own, where every other leg shares its bet's: few legs are
// surebet legs, so these are kept beside the legs, not in each of them.
struct SurebetLegFigures {
    qint32 leg = 0; // its place in the store's legs
    qint32 profile = -1;
    double mainStake = 0; // its stake in the main currency
};

// What a list of the figures alone keeps of the one leg it reads of a bet that is no surebet:
// a single's odds, and whether the bet is booked.
struct FirstLegFigures {
    double odds = 0;
    bool hasPayment = false;
};

// One listed bet, typed: what the row's 41 texts are made from, with what the statistics
// add up kept as numbers. What the legs hold (payment, odds, pending stakes) is read from them.
// A million of these are held at once, so they keep to 64 bytes: the date as a day number and
// the outcome colour as the state it is picked by.
struct ListedBet {
    enum Flag : quint16 {
        HasReturned = 1 << 0, // column 31 holds a value
        Pending = 1 << 1,
        Won = 1 << 2,
        Lost = 1 << 3,
        Returned = 1 << 4,
        Marked = 1 << 5,
        Unfolded = 1 << 6,
        HasColour = 1 << 7, // the row is coloured by its outcome
        HalfLost = 1 << 8,  // coloured as a half loss
        // Keeps no legs, only its first leg's figures: firstLeg is their place among them.
        FirstLegOnly = 1 << 9,
    };
    // The julian day of a date that did not read: sorts after every real day.
    static constexpr qint32 NoDay = std::numeric_limits<qint32>::min();

    double mainStake = 0;    // column 30
    double mainReturned = 0; // column 31
    double profit = 0;  // the result in the main currency the running balance adds; a surebet's column 16
    double balance = 0; // column 27
    qint32 day = NoDay; // the julian day of the bet's date
    qint32 id = 0;
    qint32 firstLeg = 0; // its first leg in the store's legs
    qint32 profile = -1;
    qint32 note = -1;
    qint16 systemK = 0;
    qint16 legs = 1;
    qint16 height = 0;       // card height unfolded
    qint16 foldedHeight = 0; // layout 3: the folded height
    qint8 type = 1;
    quint16 flags = Marked;

    bool has(Flag f) const { return (flags & f) != 0; }
    void set(Flag f, bool on = true) { flags = on ? (flags | f) : (flags & ~f); }
    QDate date() const { return day == NoDay ? QDate() : QDate::fromJulianDay(day); }
};

// The outcome colours of the settings, which a coloured bet is painted in by its state.
struct OutcomeColours {
    int pending = 0, won = 0, halfWon = 0, returned = 0, halfLost = 0, lost = 0;
    // The colour of a bet with HasColour: a decided state without its own flag is a half win.
    int of(const ListedBet& b) const
    {
        return b.has(ListedBet::Pending)    ? pending
               : b.has(ListedBet::Lost)     ? lost
               : b.has(ListedBet::HalfLost) ? halfLost
               : b.has(ListedBet::Returned) ? returned
               : b.has(ListedBet::Won)      ? won
                                            : halfWon;
    }
};

// The interface texts a row's hint is made of.
struct RowTexts {
    QString express, system, surebet, bonus; // LangText[111..114]
    QString payment;                         // LangText[118]
    QString legs;                            // LangText[712]
};

// The listed bets of one refresh: typed rows and legs, the reference names they point to and
// the texts they repeat. text() builds each column's text on demand.
class BetListStore : public BetRows
{
public:
    int count() const override { return static_cast<int>(m_bets.size()); }
    ListedBetRecord record(int row) const override { return ReadListedBet(*this, row); }
    QString text(int row, int column) const override;
    void setText(int row, int column, const QString& value) override;

    // The outcome colour of a coloured bet.
    int colour(const ListedBet& b) const { return m_colours.of(b); }
    // Typed access for the statistics, the chart and the painter's geometry.
    const ListedBet& bet(int row) const { return m_bets[m_bets.size() - 1 - static_cast<size_t>(row)]; }
    ListedBet& bet(int row) { return m_bets[m_bets.size() - 1 - static_cast<size_t>(row)]; }
    const ListedLeg& leg(int row, int k) const { return legOf(bet(row), k); }
    const ListedLeg& legOf(const ListedBet& b, int k) const
    {
        Q_ASSERT(!b.has(ListedBet::FirstLegOnly));
        return m_legs[static_cast<size_t>(b.firstLeg + k)];
    }
    // The odds of a bet's first leg, also of one that keeps only its first leg's figures.
    double firstLegOdds(const ListedBet& b) const
    {
        return b.has(ListedBet::FirstLegOnly) ? m_firstLegFigures[static_cast<size_t>(b.firstLeg)].odds
                                              : legOf(b, 0).odds;
    }
    const RefNames& refs() const { return m_refs; }
    const QString& pooled(int position) const;
    // The row's height in the list now (layout 3: folded or unfolded).
    int rowHeight(int row) const;
    int layout() const { return m_layout; }
    int rowOfBet(int betId) const override;
    void listedHeights(int layout, std::vector<int>& heights) const override;

    // Names of a leg.
    const QString& sportName(const ListedLeg& l) const { return m_refs.sports.name(l.sport); }
    const QString& champName(const ListedLeg& l) const { return m_refs.champs.name(l.champ); }
    const QString& tourName(const ListedLeg& l) const { return m_refs.tours.name(l.tour); }
    const QString& team1Name(const ListedLeg& l) const { return m_refs.teams.name(l.team1); }
    const QString& team2Name(const ListedLeg& l) const { return m_refs.teams.name(l.team2); }
    const QString& baseName(const ListedLeg& l) const { return m_refs.bases.name(l.base); }
    const QString& bookieName(const ListedLeg& l) const { return m_refs.bookies.name(l.bookie); }
    const QString& accountName(const ListedLeg& l) const { return m_refs.accounts.name(l.account); }
    const QString& currencySymbol(const ListedLeg& l) const;
    // The description of one leg: long form for a single, short otherwise.
    QString description(const ListedLeg& l, bool longForm) const;
    // The description of leg k as the list shows it (see LegDescription).
    QString legDescription(const ListedBet& b, int k) const;

    // Column 10 of a bet with one payment (every type but the surebet): the first leg's.
    bool hasPayment(const ListedBet& b) const
    {
        return b.has(ListedBet::FirstLegOnly) ? m_firstLegFigures[static_cast<size_t>(b.firstLeg)].hasPayment
                                              : legOf(b, 0).hasPayment;
    }
    double payment(const ListedBet& b) const { return legOf(b, 0).payment; }
    // Column 33: the stake still pending in the main currency (a surebet's pending legs).
    double pendingStake(const ListedBet& b) const;
    // The own figures of leg k of a surebet.
    const SurebetLegFigures& surebetLeg(const ListedBet& b, int k) const;
    // Column 9: the profit a single, express or system brings if it wins; empty for the others.
    std::optional<double> potentialProfit(const ListedBet& b) const;
    // An express's total odds: the product of its legs' odds.
    double totalOdds(const ListedBet& b) const;

    // Bytes the store holds, for measuring.
    size_t memoryBytes() const;

private:
    friend class BetListBuilder;

    QString joined(const ListedBet& b, int column) const;
    // Where surebet b's first leg is in m_surebetLegs; its other legs follow it.
    size_t surebetLegsAt(const ListedBet& b) const;
    QString legText(const ListedBet& b, const ListedLeg& l, int column, int k) const;
    QString hint(const ListedBet& b) const;
    bool perLeg(const ListedBet& b, int column) const;

    // Oldest first, the reverse of the list: a new bet, mostly the newest, goes at the end and
    // a change to a recent bet moves only the bets after it.
    std::vector<ListedBet> m_bets;
    // No bet held has a greater id: a bet saved since is looked for nowhere.
    qint32 m_maxBetId = 0;
    // Bet by bet in list order as read; a bet read again since has its legs after them all.
    std::vector<ListedLeg> m_legs;
    std::vector<SurebetLegFigures> m_surebetLegs;   // by place in m_legs: a bet's legs side by side
    std::vector<FirstLegFigures> m_firstLegFigures; // of the bets that keep no legs
    QVector<QString> m_texts;                       // scores and notes, each distinct text once
    RefNames m_refs;
    RowTexts m_rowTexts;
    OutcomeColours m_colours;
    int m_layout = 1;
    int m_precision = 0; // money rounding of the potential profit
    // A list of the figures alone may keep of a bet that is no surebet only its first leg's
    // figures (FirstLegOnly): its cards and texts cannot be made from it.
    bool m_firstLegsOnly = false;
};
