#pragma once

#include "betlist/BetRows.h"
#include "betlist/RefNames.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <vector>

// One `bets` row of a listed bet, typed. Names are positions in the store's reference tables.
struct ListedLeg {
    double prob = 0;
    double odds = 0;
    double stake = 0;     // in the account's currency
    double mainStake = 0; // surebet legs: the same in the main currency
    double outcome = -1;
    double payment = 0;
    qint32 sport = -1, champ = -1, tour = -1, team1 = -1, team2 = -1, base = -1, bookie = -1, account = -1;
    qint32 result = -1; // position in the store's texts, -1 = empty
    qint8 side = 0;
    bool live = false;
    bool calc = false;
    bool hasPayment = false; // booked with a payment: its payment cell is not empty
};

// One listed bet, typed: what the row's 41 texts are made from.
struct ListedBet {
    enum Flag : quint16 {
        HasPotential = 1 << 0, // column 9 holds a value
        HasTotal = 1 << 1,     // column 16 holds a value
        HasReturned = 1 << 2,  // column 31 holds a value
        HasPendingStake = 1 << 3,
        Pending = 1 << 4,
        Won = 1 << 5,
        Lost = 1 << 6,
        Returned = 1 << 7,
        Marked = 1 << 8,
        Unfolded = 1 << 9,
        HasColour = 1 << 10,
        HasPayment = 1 << 11, // column 10 of a one-payment bet is not empty
    };
    QDate date;
    double potential = 0;    // column 9
    double total = 0;        // column 16: express total odds, surebet result in the main currency
    double payment = 0;      // column 10 of every type but the surebet
    double mainStake = 0;    // column 30
    double mainReturned = 0; // column 31
    double mainPending = 0;  // column 33
    double profit = 0;       // the bet's result in the main currency, as the running balance adds it
    double balance = 0;      // column 27
    qint32 id = 0;
    qint32 firstLeg = 0; // its first leg in the store's leg order
    qint32 profile = -1;
    qint32 note = -1;
    qint32 colour = 0;
    qint32 systemK = 0;
    qint16 legs = 1;
    qint16 height = 0;         // card height unfolded
    qint16 foldedHeight = 0;   // layout 3: the folded height
    qint8 type = 1;
    quint16 flags = Marked;

    bool has(Flag f) const { return (flags & f) != 0; }
    void set(Flag f, bool on = true) { flags = on ? (flags | f) : (flags & ~f); }
};

// The interface texts a row's hint is made of.
struct RowTexts {
    QString express, system, surebet, bonus; // LangText[111..114]
    QString payment;                        // LangText[118]
    QString legs;                           // LangText[712]
};

// The listed bets of one refresh: typed rows and legs, the reference names they point to and
// the texts they repeat. text() builds each column's text on demand.
class BetListStore : public BetRows {
public:
    int count() const override { return static_cast<int>(m_bets.size()); }
    QString text(int row, int column) const override;
    void setText(int row, int column, const QString& value) override;

    // Typed access for the statistics, the chart and the painter's geometry.
    const ListedBet& bet(int row) const { return m_bets[static_cast<size_t>(row)]; }
    ListedBet& bet(int row) { return m_bets[static_cast<size_t>(row)]; }
    const ListedLeg& leg(int row, int k) const { return legOf(bet(row), k); }
    const ListedLeg& legOf(const ListedBet& b, int k) const
    {
        return m_legs[static_cast<size_t>(m_legOrder[static_cast<size_t>(b.firstLeg + k)])];
    }
    const RefNames& refs() const { return m_refs; }
    const QString& pooled(int position) const;
    // The row's height in the list now (layout 3: folded or unfolded).
    int rowHeight(int row) const;
    int layout() const { return m_layout; }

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

    // Bytes the store holds, for measuring.
    size_t memoryBytes() const;

private:
    friend class BetListBuilder;

    QString joined(const ListedBet& b, int column) const;
    QString legText(const ListedBet& b, const ListedLeg& l, int column, int k) const;
    QString hint(const ListedBet& b) const;
    bool perLeg(const ListedBet& b, int column) const;

    std::vector<ListedBet> m_bets;
    std::vector<ListedLeg> m_legs;     // in the order they were read
    std::vector<qint32> m_legOrder;    // positions in m_legs, bet by bet in list order
    QVector<QString> m_texts; // scores and notes, each distinct text once
    RefNames m_refs;
    RowTexts m_rowTexts;
    int m_layout = 1;
};
