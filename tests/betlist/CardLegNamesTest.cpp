/*
 * Builds a three-leg express in a ListFixture database, reads it back through refresh() and draws
 * its card in layout 1 with the fixed six-pixel measure. The checks show that a team name holding
 * the leg separator stays inside the first leg: each leg is told apart by its number prefix, odds,
 * score and colour.
 */
#include "betlist/CardDrawList.h"

#include "betlist/CardTestSupport.h"
#include "betlist/ListFixture.h"
#include "core/Settings.h"
#include "journal/BetRecord.h"

using namespace cardtest;

namespace
{

// Names an old journal may hold: the list's own leg separator inside a team's name.
class CardLegNamesTest : public ListFixture
{
protected:
    // An express of three legs, the first against a team whose name holds the separator; the legs'
    // scores tell them apart.
    void addExpress(const QString& markedTeam)
    {
        const int team = makeTeam(db, w.sport, markedTeam);
        // The one id from nextId is shared by all three rows, which joins them into one express;
        // each row carries its own leg index, and only leg 0 gets the marked team.
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        // The middle leg's outcome is 0, a loss; the other two pay exactly their odds, which is
        // why the test expects the win colour on legs one and three.
        const struct {
            double odds, outcome;
            const char* score;
        } legs[] = {{1.5, 1.5, "2:0"}, {2.1, 0, "0:3"}, {1.8, 1.8, "1:0"}};
        for (int i = 0; i < 3; ++i) {
            BetRecord b = w.bet(id, BetExpress, legs[i].odds, 10, legs[i].outcome);
            b.leg = i;
            b.result = QString::fromLatin1(legs[i].score);
            if (i == 0) {
                b.team1Id = team;
            }
            InsertBetRecord(db, booked(b, -10));
        }
    }

    CardItems card(const Settings& settings)
    {
        const LangTexts lang = Texts();
        return CardDrawList(settings, lang, 1, FixedMeasure()).build(refresh().rows, 0, false);
    }
};

TEST_F(CardLegNamesTest, ATeamNameHoldingTheSeparatorStaysOnItsOwnLeg)
{
    const QString marked = QStringLiteral("Lyon |=| Reserves");
    addExpress(marked);
    Settings settings;
    const CardItems items = card(settings);

    ASSERT_EQ(CountSlot(items, SlotLegLabel), 3);
    const CardItem* first = Slot(items, SlotLegLabel, 0);
    EXPECT_TRUE(first->text.startsWith(QStringLiteral("1. "))) << first->text.toStdString();
    EXPECT_TRUE(first->text.contains(marked)) << first->text.toStdString();
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            Slot(items, SlotLegLabel, i)->text.startsWith(QString::number(i + 1) + QStringLiteral(". ")));
        EXPECT_FALSE(Slot(items, SlotLegLabel, i)->text.contains(QStringLiteral("Reserves")));
        // Leg lines are 15 pixels apart, so the marked name has not pushed an extra line between
        // the first leg and the second.
        EXPECT_EQ(Slot(items, SlotLegLabel, i)->y, Slot(items, SlotLegLabel, 0)->y + 15 * i);
    }
    const struct {
        const char *odds, *score;
        int colour;
    } expected[] = {{"1.5", "2:0", settings.WinColor},
                    {"2.1", "0:3", settings.LosColor},
                    {"1.8", "1:0", settings.WinColor}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(items, SlotLegOdds, i)->text, QString::fromLatin1(expected[i].odds));
        EXPECT_EQ(Slot(items, SlotLegScore, i)->text, QString::fromLatin1(expected[i].score));
        EXPECT_EQ(Slot(items, SlotLegScore, i)->colour, expected[i].colour);
    }
    // Three legs between the dotted lines, not four.
    EXPECT_EQ(Slot(items, SlotExpressSummary)->text.contains(QStringLiteral("legs 3")), true);
}

} // namespace
