#pragma once

#include "support/FakeBetRows.h"

#include <QStringList>
#include <ostream>

// Failing comparisons of texts print the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// One leg of a listed bet as its row cells hold it.
struct TestLeg {
    QString team1 = QStringLiteral("Arsenal"), team2 = QStringLiteral("Chelsea");
    QString base = QStringLiteral("P1"), odds = QStringLiteral("2"), outcome = QStringLiteral("-1");
    QString score;
    QString side = QStringLiteral("0");
    QString live = QStringLiteral("False");
    // Surebet legs: where the stake was placed and what the leg paid.
    QString bookie = QStringLiteral("Bet1"), account = QStringLiteral("Acc1"),
            currency = QStringLiteral("EUR");
    QString stake = QStringLiteral("10"), payment;
};

// A listed bet as the row store gives it: per-leg cells joined, each element followed by "|=|".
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

    QStringList cells() const
    {
        QStringList c;
        for (int i = 0; i < BetCol::Count; ++i) {
            c.append(QString());
        }
        const bool single = type == 1 || type == 5;
        const bool surebet = type == 4;
        auto joined = [&](auto value) {
            if (single) {
                return value(legs.first());
            }
            QString s;
            for (const TestLeg& l : legs) {
                s += value(l) + QStringLiteral("|=|");
            }
            return s;
        };
        c[BetCol::Id] = QString::number(id);
        c[BetCol::Type] = QString::number(type);
        c[BetCol::Legs] = QString::number(legs.size());
        c[BetCol::Profile] = profile;
        int k = 0;
        c[BetCol::Description] = joined([&](const TestLeg& l) {
            const QString d = QStringLiteral("Football >> ") + l.team1 + QStringLiteral(" - ") + l.team2;
            return single ? d : QString::number(++k) + QStringLiteral(". ") + d;
        });
        c[BetCol::Odds] = joined([](const TestLeg& l) { return l.odds; });
        c[BetCol::Result] = joined([](const TestLeg& l) { return l.score; });
        c[BetCol::Side] = joined([](const TestLeg& l) { return l.side; });
        c[BetCol::Outcome] = joined([](const TestLeg& l) { return l.outcome; });
        c[BetCol::Sport] = joined([](const TestLeg&) { return QStringLiteral("Football"); });
        c[BetCol::Champ] = joined([](const TestLeg&) { return QStringLiteral("Premier"); });
        c[BetCol::Tour] = joined([](const TestLeg&) { return QStringLiteral("R1"); });
        c[BetCol::Team1] = joined([](const TestLeg& l) { return l.team1; });
        c[BetCol::Team2] = joined([](const TestLeg& l) { return l.team2; });
        c[BetCol::Base] = joined([](const TestLeg& l) { return l.base; });
        if (surebet) {
            auto perLeg = [&](auto value) {
                QString s;
                for (const TestLeg& l : legs) {
                    s += value(l) + QStringLiteral("|=|");
                }
                return s;
            };
            c[BetCol::Bookie] = perLeg([](const TestLeg& l) { return l.bookie; });
            c[BetCol::Account] = perLeg([](const TestLeg& l) { return l.account; });
            c[BetCol::Currency] = perLeg([](const TestLeg& l) { return l.currency; });
            c[BetCol::Stake] = perLeg([](const TestLeg& l) { return l.stake; });
            c[BetCol::Payment] = perLeg([](const TestLeg& l) { return l.payment; });
            c[BetCol::Live] = perLeg([](const TestLeg& l) { return l.live; });
        } else {
            c[BetCol::Bookie] = bookie;
            c[BetCol::Account] = account;
            c[BetCol::Currency] = currency;
            c[BetCol::Stake] = stake;
            c[BetCol::Payment] = payment;
            c[BetCol::Live] = type == 2 || type == 3 ? QString() : legs.first().live;
        }
        c[BetCol::Total] = total;
        c[BetCol::Date] = date;
        c[BetCol::Mark] = mark;
        c[BetCol::Note] = note;
        return c;
    }
};

// Rows in list order: the first bet given is the top (newest) row.
inline void addBets(FakeBetRows& rows, const QList<TestBet>& bets)
{
    for (const TestBet& b : bets) {
        rows.add(b.cells());
    }
}
