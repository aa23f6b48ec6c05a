#pragma once

#include "shell/AppContext.h"
#include "betlist/BetList.h"
#include "shell/ListRefresh.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QList>
#include <gtest/gtest.h>
#include <ostream>

// Failing comparisons of texts print the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A context on a fresh database with one bet world, the rates loaded and the list's texts set.
class ListFixture : public ::testing::Test
{
protected:
    TestContext t;
    AppContext& ctx = t.ctx();
    Database& db = t.db();
    BetWorld w;
    const QDate today{2024, 3, 10};

    void SetUp() override
    {
        w = BetWorld::make(db);
        ctx.rates.reload(db);
        const std::pair<int, const char*> texts[] = {
            {34, "(all)"},        {111, "Express"},      {112, "System"},        {113, "Surebet"},
            {114, "Bonus"},       {118, "Profit"},       {704, "Min lost odds"}, {705, "Max won odds"},
            {706, "Biggest win"}, {707, "Biggest loss"}, {708, "Min balance"},   {709, "Max balance"},
            {710, "none"},        {712, "Legs:"},        {781, "Drawdown"},      {13, "Sport"},
            {105, "Turnover"},    {106, "Profit"},       {812, "ROI"},           {711, "(own settings)"},
        };
        for (const auto& [index, text] : texts) {
            ctx.lang.set(index, QString::fromUtf8(text));
        }
    }

    // One bet row of this world on a date; booked with `payment` unless it is pending.
    BetRecord row(int id, int type, double odds, double stake, double outcome, double payment,
                  const QDate& date = QDate(2024, 3, 1)) const
    {
        BetRecord b = w.bet(id, type, odds, stake, outcome);
        b.date = date;
        return outcome == OutcomePending && type != BetBonus ? b : booked(b, payment);
    }

    int single(double odds, double stake, double outcome, double payment,
               const QDate& date = QDate(2024, 3, 1))
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        InsertBetRecord(db, row(id, BetSingle, odds, stake, outcome, payment, date));
        return id;
    }

    // Rows of one multi-leg bet: every leg with the same stake and the bet's payment.
    int multi(int type, const QList<double>& odds, const QList<double>& outcomes, double stake,
              double payment, int systemK = 0, const QList<int>& sports = {})
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        const bool open = outcomes.contains(OutcomePending);
        for (int i = 0; i < odds.size(); ++i) {
            BetRecord b = w.bet(id, type, odds.at(i), stake, outcomes.at(i));
            b.leg = i;
            b.systemK = systemK;
            if (i < sports.size()) {
                b.sportId = sports.at(i);
            }
            InsertBetRecord(db, open ? b : booked(b, payment));
        }
        return id;
    }

    // `selectBetId` is the bet whose row becomes the list's selected one (0 for none).
    BetList& refresh(int selectBetId = 0)
    {
        const RefreshResult r = RefreshBetList(ctx, selectBetId, today, {});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return *ctx.list;
    }

    QList<int> listedIds()
    {
        BetList& list = refresh();
        QList<int> ids;
        for (int row = 0; row < list.rows.count(); ++row) {
            ids << list.rows.text(row, 1).toInt();
        }
        return ids;
    }

    QString cell(int row, int column) const { return ctx.list->rows.text(row, column); }
};
