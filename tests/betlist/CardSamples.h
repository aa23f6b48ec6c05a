/*
 * Builds each sample bet twice from one set of fields: as the QStringList of column texts indexed
 * by BetCol, starting from EmptyRow, and as the ListedBetRecord with its LegRecords, starting from
 * EmptyBet and Leg. Each row() or Row function pairs the two in a FakeBetRow, so a test can add
 * both to FakeBetRows or, as Oversized does, change the record alone. Fields are kept as text so
 * that a test can give a value that is no number; multi-leg columns are built with Joined.
 */
#pragma once

// Listed bets as the list holds them, one builder per bet type: each gives its typed record
// (what the card draws) beside the column texts the list's geometry and marks read.

#include "core/Settings.h"
#include "betlist/BetRows.h"
#include "support/FakeBetRows.h"

#include <QStringList>
#include <limits>

namespace samples
{

// A sample's number; a text that is no number (a damaged value) stays no number.
inline double Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

inline std::optional<double> Amount(const QString& text)
{
    // An empty text means no amount at all, nullopt rather than zero; any other text gives a
    // present amount, even when that amount is NaN.
    return text.isEmpty() ? std::nullopt : std::optional<double>(Number(text));
}

// The record of EmptyRow: one bet of the type on the main profile's 1 March 2024.
inline ListedBetRecord EmptyBet(int id, int type)
{
    ListedBetRecord b;
    b.id = id;
    b.type = type;
    b.date = QDate(2024, 3, 1);
    b.profile = QStringLiteral("Main");
    return b;
}

// A leg at the main account with the event's names.
inline LegRecord Leg(const QString& sport, const QString& team1, const QString& team2, const QString& market,
                     double odds, const QString& outcome)
{
    LegRecord l;
    l.sport = sport;
    l.team1 = team1;
    l.team2 = team2;
    l.market = market;
    l.odds = odds;
    // The outcome arrives as text and goes through Number before DecodeOutcome reads it against
    // the odds; a pending "-1", a loss "0" and a win equal to the odds all take this path.
    l.outcome = DecodeOutcome(Number(outcome), odds);
    l.bookie = QStringLiteral("Pinnacle");
    l.account = QStringLiteral("Main account");
    l.currency = QStringLiteral("EUR");
    return l;
}

inline QString Joined(const QStringList& values)
{
    // Every value, the last included, is followed by LegSeparator(): two values give value,
    // separator, value, separator; a single value still ends with the separator, and an empty list
    // gives an empty text.
    QString text;
    for (const QString& v : values) {
        text += v + LegSeparator();
    }
    return text;
}

inline QStringList EmptyRow(int id, int type)
{
    // Starts with BetCol::Count empty cells so every column index is valid, then fills the columns
    // all sample types share, with the same profile, date, account and currency that EmptyBet and
    // Leg give the record.
    QStringList c;
    for (int i = 0; i < BetCol::Count; ++i) {
        c.append(QString());
    }
    c[BetCol::Id] = QString::number(id);
    c[BetCol::Type] = QString::number(type);
    c[BetCol::Legs] = QStringLiteral("1");
    c[BetCol::Profile] = QStringLiteral("Main");
    c[BetCol::Date] = QStringLiteral("2024-03-01");
    c[BetCol::Bookie] = QStringLiteral("Pinnacle");
    c[BetCol::Account] = QStringLiteral("Main account");
    c[BetCol::Currency] = QStringLiteral("EUR");
    c[BetCol::Mark] = QStringLiteral("1");
    c[BetCol::AccountId] = QStringLiteral("3");
    c[BetCol::Folded] = QStringLiteral("0");
    return c;
}

// The row colour a single gets from its outcome.
inline int SingleColour(const Settings& s, double odds, double outcome)
{
    // Exact comparisons in this order: -1 gives PenColor, 0 LosColor, 0.5 Los2Color, 1 RetColor,
    // an outcome equal to the odds WinColor; anything else, such as odds 1.85 with outcome 1.4,
    // falls to Win2Color. With odds of 1, an outcome of 1 stops at RetColor before the odds are
    // compared.
    if (outcome == -1) {
        return s.PenColor;
    }
    if (outcome == 0) {
        return s.LosColor;
    }
    if (outcome == 0.5) {
        return s.Los2Color;
    }
    if (outcome == 1) {
        return s.RetColor;
    }
    return outcome == odds ? s.WinColor : s.Win2Color;
}

// The default is a pending single: outcome "-1", no payment, odds 1.85 on a stake of 10. Every
// field is text, and cells() and record() read the same fields, so one change reaches both.
struct Single {
    int id = 1;
    QString odds = QStringLiteral("1.85");
    QString outcome = QStringLiteral("-1");
    QString payment; // empty while pending
    QString potential = QStringLiteral("8.5");
    QString stake = QStringLiteral("10");
    QString currency = QStringLiteral("EUR");
    QString prob = QStringLiteral("55");
    QString side = QStringLiteral("0");
    QString live = QStringLiteral("False");
    QString score;
    QString note = QStringLiteral("Derby@home form");

    QStringList cells(const Settings& s) const
    {
        QStringList c = EmptyRow(id, 1);
        c[BetCol::Colour] = QString::number(SingleColour(s, odds.toDouble(), outcome.toDouble()));
        c[BetCol::Description] = QStringLiteral("Football >> Premier League >> Arsenal - Chelsea");
        c[BetCol::Prob] = prob;
        c[BetCol::Odds] = odds;
        c[BetCol::PotentialProfit] = potential;
        c[BetCol::Payment] = payment;
        c[BetCol::Result] = score;
        c[BetCol::Currency] = currency;
        c[BetCol::Stake] = stake;
        c[BetCol::Side] = side;
        c[BetCol::Live] = live;
        c[BetCol::Outcome] = outcome;
        c[BetCol::Sport] = QStringLiteral("Football");
        c[BetCol::Champ] = QStringLiteral("Premier League");
        c[BetCol::Team1] = QStringLiteral("Arsenal");
        c[BetCol::Team2] = QStringLiteral("Chelsea");
        c[BetCol::Base] = QStringLiteral("1X2");
        c[BetCol::Note] = note;
        return c;
    }

    ListedBetRecord record(const Settings& s) const
    {
        ListedBetRecord b = EmptyBet(id, 1);
        b.note = note;
        b.colour = SingleColour(s, odds.toDouble(), outcome.toDouble());
        // Only the exact text "-1" makes the record pending; any other outcome, settled or not a
        // number, leaves the state Unknown.
        b.state = outcome == QLatin1String("-1") ? BetState::Pending : BetState::Unknown;
        b.potentialProfit = Amount(potential);
        LegRecord l = Leg(QStringLiteral("Football"), QStringLiteral("Arsenal"), QStringLiteral("Chelsea"),
                          QStringLiteral("1X2"), Number(odds), outcome);
        l.champ = QStringLiteral("Premier League");
        l.prob = Number(prob);
        l.score = score;
        // side is read with toInt and cast straight to ExchangeSide, and live is true only for the
        // exact text "True".
        l.side = static_cast<ExchangeSide>(side.toInt());
        l.live = live == QLatin1String("True");
        l.currency = currency;
        l.stake = Number(stake);
        l.payment = Amount(payment);
        b.legs.push_back(l);
        b.totalOdds = l.odds;
        return b;
    }

    FakeBetRow row(const Settings& s) const { return {cells(s), record(s)}; }
};

// An express (type 2) or system (type 3) with one leg per odds value.
struct MultiLeg {
    int id = 2;
    int type = 2;
    QStringList odds{QStringLiteral("1.5"), QStringLiteral("2.1"), QStringLiteral("1.8")};
    QStringList outcomes{QStringLiteral("1.5"), QStringLiteral("-1"), QStringLiteral("0")};
    QStringList probs{QStringLiteral("60"), QStringLiteral("45"), QStringLiteral("50")};
    QStringList scores{QStringLiteral("2:0"), QString(), QStringLiteral("0:1")};
    QString payment;
    QString potential = QStringLiteral("46.7");
    // k is written to the Total column only for a system, though record() stores k.toInt() for
    // either type.
    QString k = QStringLiteral("2");
    int colour = 255;

    QStringList cells() const
    {
        QStringList c = EmptyRow(id, type);
        const int n = static_cast<int>(odds.size());
        QStringList descriptions, markets, teams;
        const QStringList events{
            QStringLiteral("Football >> Arsenal - Chelsea"), QStringLiteral("Hockey >> Ak Bars - CSKA"),
            QStringLiteral("Tennis >> Nadal - Federer"), QStringLiteral("Football >> Roma - Inter")};
        const QStringList bases{QStringLiteral("1X2"), QStringLiteral("Total over 4.5"),
                                QStringLiteral("Winner"), QStringLiteral("Handicap -1")};
        for (int i = 0; i < n; ++i) {
            descriptions.append(QString::number(i + 1) + QStringLiteral(". ") + events[i % 4]);
            markets.append(bases[i % 4]);
        }
        double total = 1;
        for (const QString& o : odds) {
            total *= o.toDouble();
        }
        c[BetCol::Legs] = QString::number(n);
        c[BetCol::Colour] = QString::number(colour);
        c[BetCol::Description] = Joined(descriptions);
        c[BetCol::Prob] = Joined(probs);
        c[BetCol::Odds] = Joined(odds);
        c[BetCol::PotentialProfit] = potential;
        c[BetCol::Payment] = payment;
        c[BetCol::Result] = Joined(scores);
        c[BetCol::Stake] = QStringLiteral("10");
        // For an express, Total holds the product of the odds to six significant digits: 1.5 × 2.1
        // × 1.8 gives 5.67.
        c[BetCol::Total] = type == 2 ? QString::number(total, 'g', 6) : k;
        c[BetCol::Side] = Joined(QStringList(n, QStringLiteral("0")));
        c[BetCol::Outcome] = Joined(outcomes);
        c[BetCol::Base] = Joined(markets);
        c[BetCol::Note] = QStringLiteral("Weekend accumulator");
        return c;
    }

    ListedBetRecord record() const
    {
        ListedBetRecord b = EmptyBet(id, type);
        b.note = QStringLiteral("Weekend accumulator");
        b.colour = colour;
        b.systemK = k.toInt();
        // Pending exactly when payment is empty, whatever the legs' outcomes say; the payment
        // itself goes on the first leg only.
        b.state = payment.isEmpty() ? BetState::Pending : BetState::Unknown;
        b.potentialProfit = Amount(potential);
        b.totalOdds = 1;
        const QStringList sports{QStringLiteral("Football"), QStringLiteral("Hockey"),
                                 QStringLiteral("Tennis"), QStringLiteral("Football")};
        const QStringList home{QStringLiteral("Arsenal"), QStringLiteral("Ak Bars"), QStringLiteral("Nadal"),
                               QStringLiteral("Roma")};
        const QStringList away{QStringLiteral("Chelsea"), QStringLiteral("CSKA"), QStringLiteral("Federer"),
                               QStringLiteral("Inter")};
        const QStringList bases{QStringLiteral("1X2"), QStringLiteral("Total over 4.5"),
                                QStringLiteral("Winner"), QStringLiteral("Handicap -1")};
        for (int i = 0; i < odds.size(); ++i) {
            LegRecord l =
                Leg(sports[i % 4], home[i % 4], away[i % 4], bases[i % 4], Number(odds[i]), outcomes[i]);
            // An empty chance becomes 0 here, not the NaN that Number would give.
            l.prob = probs[i].isEmpty() ? 0 : Number(probs[i]);
            l.score = scores.value(i);
            l.stake = 10;
            if (i == 0) {
                l.payment = Amount(payment);
            }
            // totalOdds starts at 1 and multiplies in each leg's odds, as the express Total column
            // does.
            b.totalOdds *= l.odds;
            b.legs.push_back(l);
        }
        return b;
    }

    FakeBetRow row() const { return {cells(), record()}; }
};

// A surebet of two legs: a back bet and a live lay bet at two bookmakers.
inline QStringList SurebetCells(int id, const QString& total = QStringLiteral("3.42"))
{
    QStringList c = EmptyRow(id, 4);
    c[BetCol::Legs] = QStringLiteral("2");
    c[BetCol::Description] = Joined(
        {QStringLiteral("1. Tennis >> Nadal - Federer"), QStringLiteral("2. Tennis >> Nadal - Federer")});
    c[BetCol::Prob] = Joined({QStringLiteral("0"), QStringLiteral("0")});
    c[BetCol::Odds] = Joined({QStringLiteral("2.1"), QStringLiteral("1.95")});
    c[BetCol::Payment] = Joined({QStringLiteral("11"), QStringLiteral("-10")});
    c[BetCol::Result] = Joined({QStringLiteral("6:4 6:3"), QStringLiteral("6:4 6:3")});
    c[BetCol::Bookie] = Joined({QStringLiteral("Pinnacle"), QStringLiteral("Betfair")});
    c[BetCol::Account] = Joined({QStringLiteral("Main account"), QStringLiteral("Exchange")});
    c[BetCol::Currency] = Joined({QStringLiteral("EUR"), QStringLiteral("USD")});
    c[BetCol::Stake] = Joined({QStringLiteral("10"), QStringLiteral("10.5")});
    c[BetCol::Total] = total;
    c[BetCol::Side] = Joined({QStringLiteral("1"), QStringLiteral("2")});
    c[BetCol::Live] = Joined({QStringLiteral("False"), QStringLiteral("True")});
    c[BetCol::Outcome] = Joined({QStringLiteral("2.1"), QStringLiteral("0")});
    c[BetCol::Base] = Joined({QStringLiteral("Winner"), QStringLiteral("Winner")});
    c[BetCol::Note] = QStringLiteral("Arbitrage 3%");
    return c;
}

inline FakeBetRow SurebetRow(int id, const QString& total = QStringLiteral("3.42"))
{
    ListedBetRecord b = EmptyBet(id, 4);
    b.note = QStringLiteral("Arbitrage 3%");
    // An empty total stands for an undecided surebet: the state is Pending and the result 0; any
    // other total makes the state Unknown and its number the result.
    b.state = total.isEmpty() ? BetState::Pending : BetState::Unknown;
    b.surebetResult = total.isEmpty() ? 0 : Number(total);
    // The first leg is a back bet won at its odds, paying 11; the second a live lay bet with
    // outcome 0, paying -10 in another currency.
    const struct {
        double odds;
        const char* outcome;
        double payment;
        const char *bookie, *account, *currency;
        double stake;
        ExchangeSide side;
        bool live;
    } legs[] = {{2.1, "2.1", 11, "Pinnacle", "Main account", "EUR", 10, SideBack, false},
                {1.95, "0", -10, "Betfair", "Exchange", "USD", 10.5, SideLay, true}};
    for (const auto& x : legs) {
        LegRecord l = Leg(QStringLiteral("Tennis"), QStringLiteral("Nadal"), QStringLiteral("Federer"),
                          QStringLiteral("Winner"), x.odds, QString::fromLatin1(x.outcome));
        l.payment = x.payment;
        l.score = QStringLiteral("6:4 6:3");
        l.bookie = QString::fromLatin1(x.bookie);
        l.account = QString::fromLatin1(x.account);
        l.currency = QString::fromLatin1(x.currency);
        l.stake = x.stake;
        l.side = x.side;
        l.live = x.live;
        b.legs.push_back(l);
    }
    return {SurebetCells(id, total), b};
}

// A bonus credit of the given amount.
inline QStringList BonusCells(int id, const QString& payment = QStringLiteral("25"))
{
    // Type 5 with one leg, stake 0 and odds and outcome of 1; the single-value columns still go
    // through Joined, so each ends with the separator.
    QStringList c = EmptyRow(id, 5);
    c[BetCol::Description] = Joined({QStringLiteral("1. Football >> Welcome bonus")});
    c[BetCol::Odds] = Joined({QStringLiteral("1")});
    c[BetCol::Payment] = payment;
    c[BetCol::Stake] = QStringLiteral("0");
    c[BetCol::Live] = QStringLiteral("False");
    c[BetCol::Outcome] = Joined({QStringLiteral("1")});
    return c;
}

inline FakeBetRow BonusRow(int id, const QString& payment = QStringLiteral("25"))
{
    ListedBetRecord b = EmptyBet(id, 5);
    LegRecord l = Leg(QStringLiteral("Football"), QStringLiteral("Welcome bonus"), QString(), QString(), 1,
                      QStringLiteral("1"));
    l.payment = Amount(payment);
    b.legs.push_back(l);
    return {BonusCells(id, payment), b};
}

} // namespace samples
