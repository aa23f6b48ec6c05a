#include "BetFormDriver.h"

#include "journal/BetCodes.h"
#include "journal/ClosingOdds.h"

TEST(AddBetForm, ASinglesClosingOddsAreSavedShownAgainAndForgottenWhenEmptied)
{
    BetFormWorld s;
    const auto closes = [&s] { return ReadClosingOdds(s.db()); };
    int id = 0;
    {
        BetFormDriver d(s.t);
        d.event(QStringLiteral("Football"), QStringLiteral("Premier League"), QStringLiteral("Arsenal"),
                QStringLiteral("Chelsea"), QStringLiteral("1X2"));
        d.setText("Edit2", QStringLiteral("2,05"));
        d.setText("Edit1", QStringLiteral("10"));
        d.setText("ClosingEdit", QStringLiteral("1,95"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk()) << s.prompter().errors().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(closes().size(), 1);
        id = closes().first().betId;
        EXPECT_DOUBLE_EQ(closes().first().odds, 1.95);
        EXPECT_EQ(closes().first().source, QString());
    }
    // A close imported from a file keeps its file when the bet is saved again unchanged.
    s.db().exec(QStringLiteral("update closings set source_closing='E0.csv'"));
    {
        BetFormDriver d(s.t, QString::number(id));
        d.setText("Edit1", QStringLiteral("12"));
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
        ASSERT_EQ(closes().size(), 1);
        EXPECT_EQ(closes().first().source, QStringLiteral("E0.csv"));
    }
    // Shown again in the odds format chosen (a fraction as its value); a close that is no odds is
    // refused with the focus on the field.
    s.t.ctx().settings.OddsType = 2;
    {
        BetFormDriver d(s.t, QString::number(id));
        EXPECT_TRUE(d.edit("ClosingEdit")->isVisible());
        EXPECT_EQ(d.edit("ClosingEdit")->text(), QStringLiteral("0.95"));
        d.setText("ClosingEdit", QStringLiteral("0"));
        d.press("Button1");
        EXPECT_FALSE(d.form->isHidden());
        EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("L1342")});
        EXPECT_EQ(d.focused(), d.edit("ClosingEdit"));
        EXPECT_DOUBLE_EQ(closes().first().odds, 1.95);
        d.setText("ClosingEdit", QString());
        d.press("Button1");
        ASSERT_TRUE(d.closedWithOk());
    }
    EXPECT_TRUE(closes().isEmpty());
    // A combination's legs take their close from the list once saved: no field for them.
    BetFormDriver d(s.t);
    d.pickType(1);
    EXPECT_FALSE(d.edit("ClosingEdit")->isVisible());
}
