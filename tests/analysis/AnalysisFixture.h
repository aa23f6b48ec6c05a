/*
 * Test base for the analysis panels. SetUp builds a journal of two sports on a fresh database,
 * with four single bets all on one fixed day. listed() reads the bet list through RefreshBetList
 * as the panels see it. Bets and reference rows are written straight to the database, so the ids
 * kept in the fields are what the tests compare against.
 */
#pragma once

#include "shell/AppContext.h"
#include "shell/ListRefresh.h"
#include "betlist/BetList.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print a QString in a failure message as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A journal of two sports with their championships, rounds, teams and markets, and bets
// between them, on a fresh database with the English texts.
class AnalysisFixture : public ::testing::Test
{
protected:
    TestContext t;
    AppContext& ctx = t.ctx();
    Database& db = t.db();
    // A fixed day, so the view's period and the bets' dates don't move with the clock.
    const QDate today{2024, 3, 10};

    BetWorld w; // Football: Premier League, Arsenal - Chelsea
    int hockey = 0, khl = 0, nhl = 0, spartak = 0, dynamo = 0, rangers = 0, hockeyBase = 0;
    int leicester = 0, cup = 0, round1 = 0, round2 = 0;
    // Bets: Arsenal-Chelsea, Chelsea-Leicester, Спартак-Динамо (KHL), Rangers-Спартак (NHL).
    int arsenalChelsea = 0, chelseaLeicester = 0, spartakDynamo = 0, rangersSpartak = 0;

    void SetUp() override
    {
        // The world is built first; then the in-memory rates are read from this database.
        w = BetWorld::make(db);
        ctx.rates.reload(db);
        leicester = makeTeam(db, w.sport, QStringLiteral("Leicester"));
        cup = makeChamp(db, w.sport, QStringLiteral("FA Cup"));
        // The hockey names mix Cyrillic and Latin, so the lists and filters meet both.
        hockey = makeSport(db, QStringLiteral("Хоккей"));
        khl = makeChamp(db, hockey, QStringLiteral("КХЛ"));
        nhl = makeChamp(db, hockey, QStringLiteral("NHL"));
        spartak = makeTeam(db, hockey, QStringLiteral("Спартак"));
        dynamo = makeTeam(db, hockey, QStringLiteral("Динамо"));
        rangers = makeTeam(db, hockey, QStringLiteral("Rangers"));
        hockeyBase = makeBase(db, hockey, QStringLiteral("Total"));
        round1 = makeTour(w.champ, QStringLiteral("Round 1"));
        round2 = makeTour(khl, QStringLiteral("Тур 1"));
        arsenalChelsea = bet(w.sport, w.champ, w.team1, w.team2);
        chelseaLeicester = bet(w.sport, cup, w.team2, leicester);
        spartakDynamo = bet(hockey, khl, spartak, dynamo);
        rangersSpartak = bet(hockey, nhl, rangers, spartak);
    }

    int makeTour(int champ, const QString& name)
    {
        const int id = db.nextId(QStringLiteral("tours"), QStringLiteral("id_tour"));
        // A round is inserted with four columns, the last of them 0.
        db.exec(QStringLiteral("insert into tours values (:1,:2,:3,0)"), {id, champ, name});
        return id;
    }

    int bet(int sport, int champ, int team1, int team2)
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        BetRecord r = w.bet(id, BetSingle, 2, 10);
        r.sportId = sport;
        r.champId = champ;
        r.team1Id = team1;
        r.team2Id = team2;
        r.date = today;
        InsertBetRecord(db, r);
        return id;
    }

    // The ids of the bets the list shows with the context's view and filters, newest first.
    QList<int> listed()
    {
        const RefreshResult result = RefreshBetList(ctx, today, {});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QList<int> ids;
        if (ctx.list) {
            for (int row = 0; row < ctx.list->rows.count(); ++row) {
                // Column 1 of each row is read as the bet's id.
                ids << ctx.list->rows.text(row, 1).toInt();
            }
        }
        // Sorted ascending, so the checks don't depend on the list's order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};
