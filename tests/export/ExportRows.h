#pragma once

#include "betlist/ListedRecords.h"

#include <QDate>
#include <QStringList>
#include <vector>
#include <ostream>

// Failing comparisons of texts print the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// One leg of a listed bet, its values as the list shows them.
struct TestLeg {
    QString team1 = QStringLiteral("Arsenal"), team2 = QStringLiteral("Chelsea");
    QString base = QStringLiteral("P1"), odds = QStringLiteral("2"), outcome = QStringLiteral("-1");
    QString score;
    QString side = QStringLiteral("0");
    bool live = false;
    // Surebet legs: where the stake was placed and what the leg paid.
    QString bookie = QStringLiteral("Bet1"), account = QStringLiteral("Acc1"),
            currency = QStringLiteral("EUR");
    QString stake = QStringLiteral("10"), payment;
};

// A listed bet as the list's typed records give it.
struct TestBet {
    int id = 1;
    int type = 1;
    QList<TestLeg> legs{TestLeg{}};
    QString date = QStringLiteral("2024-03-01");
    QString profile = QStringLiteral("Main");
    QString bookie = QStringLiteral("Bet1"), account = QStringLiteral("Acc1"),
            currency = QStringLiteral("EUR");
    QString stake = QStringLiteral("10");
    QString payment; // empty while pending
    QString total;   // express total odds, system k, surebet result
    QString mark = QStringLiteral("1");
    QString note;

    ListedBetRecord record() const
    {
        ListedBetRecord r;
        r.id = id;
        r.type = type;
        r.date = QDate::fromString(date, Qt::ISODate);
        r.profile = profile;
        r.note = note;
        r.marked = mark == QLatin1String("1");
        const bool surebet = type == BetSurebet;
        r.systemK = type == BetSystem ? total.toInt() : 0;
        r.surebetResult = surebet ? total.toDouble() : 0;
        r.totalOdds = 1;
        for (const TestLeg& l : legs) {
            LegRecord leg;
            leg.sport = QStringLiteral("Football");
            leg.champ = QStringLiteral("Premier");
            leg.tour = QStringLiteral("R1");
            leg.team1 = l.team1;
            leg.team2 = l.team2;
            leg.market = l.base;
            leg.score = l.score;
            leg.odds = l.odds.toDouble();
            leg.side = static_cast<ExchangeSide>(l.side.toInt());
            leg.live = l.live;
            leg.outcome = DecodeOutcome(l.outcome.toDouble(), leg.odds);
            // Every leg of a bet with one stake stores the bet's money; a surebet leg its own.
            leg.bookie = surebet ? l.bookie : bookie;
            leg.account = surebet ? l.account : account;
            leg.currency = surebet ? l.currency : currency;
            leg.stake = (surebet ? l.stake : stake).toDouble();
            const QString paid = surebet ? l.payment : payment;
            if (!paid.isEmpty()) {
                leg.payment = paid.toDouble();
            }
            r.totalOdds *= leg.odds;
            r.legs.push_back(leg);
        }
        if (type == BetExpress && !total.isEmpty()) {
            r.totalOdds = total.toDouble();
        }
        const std::optional<double> paid = r.legs.front().payment;
        r.state = surebet     ? (total.isEmpty() ? BetState::Pending : BetState::Won)
                  : !paid     ? BetState::Pending
                  : *paid > 0 ? BetState::Won
                  : *paid < 0 ? BetState::Lost
                              : BetState::Returned;
        r.mainStake = stake.toDouble();
        r.mainProfit = surebet ? r.surebetResult : paid.value_or(0);
        return r;
    }
};

// Records in list order: the first bet given is the top (newest) row.
inline std::vector<ListedBetRecord> recordsOf(const QList<TestBet>& bets)
{
    std::vector<ListedBetRecord> records;
    for (const TestBet& b : bets) {
        records.push_back(b.record());
    }
    return records;
}
