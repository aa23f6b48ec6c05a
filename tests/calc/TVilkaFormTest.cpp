/*
 * Tests the stake calculator dialog in its three modes by typing into its edits, toggling its
 * boxes from the keyboard and reading the figures its panels show. In the two- and three-outcome
 * modes, the stake in Edit4 is split across the odds in Edit1 to Edit3, and each stake and profit
 * is shown; a checked box puts the whole profit on its outcome. The Kelly mode reuses the same
 * edits for other inputs. Each test starts from a shown form, and TearDown puts the decimal
 * separator back to the point.
 */
#include "calc/TVilkaForm.h"

#include "core/Numbers.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// The calculator shown on screen, typed into key by key.
class TVilkaFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // One test switches to a comma, and resetting here keeps every later test on the point
    // whatever the result.
    void TearDown() override { SetDecimalSeparator(QLatin1Char('.')); }
    static void type(QLineEdit* edit, const QString& text)
    {
        // The edit takes focus first because some checks depend on which edit holds the keyboard;
        // Delete after selectAll empties it, so typing an empty text leaves it empty.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Checks or unchecks a box from the keyboard.
    static void toggle(QCheckBox* box)
    {
        box->setFocus();
        // Space toggles a focused check box as a click would, and the box keeps the focus
        // afterwards.
        QTest::keyClick(box, Qt::Key_Space);
    }
    QStringList row(QLabel* a, QLabel* b, QLabel* c = nullptr) const
    {
        QStringList texts = {a->text(), b->text()};
        if (c) {
            texts << c->text();
        }
        return texts;
    }

    TestContext t;
    // The form is built from the context's language table and shown in SetUp before each test.
    TVilkaForm form{t.ctx().lang};
};

TEST_F(TVilkaFormTest, OpensInTheTwoOutcomeMode)
{
    EXPECT_EQ(form.windowTitle(), t.ctx().lang[500]);
    EXPECT_EQ(form.ComboBox1->currentIndex(), TVilkaForm::TwoOutcomes);
    EXPECT_EQ(form.ComboBox1->count(), 3);
    EXPECT_TRUE(form.Edit1->isVisible());
    EXPECT_TRUE(form.Edit2->isVisible());
    EXPECT_FALSE(form.Edit3->isVisible());
    EXPECT_FALSE(form.CheckBox3->isVisible());
    EXPECT_TRUE(form.Edit4->isVisible());
    EXPECT_EQ(form.Panel1->text(), t.ctx().lang[520]);
    EXPECT_EQ(form.Panel6->text(), t.ctx().lang[525]);
    EXPECT_TRUE(form.Edit1->hasFocus());
}

TEST_F(TVilkaFormTest, TwoOutcomesSplitTheStakeAsTheUserTypes)
{
    type(form.Edit1, QStringLiteral("2.1"));
    // The second odds are typed with a comma and still count as 2.1; with no stake typed yet, the
    // panels stay empty.
    type(form.Edit2, QStringLiteral("2,1"));
    EXPECT_EQ(form.Panel10->text(), QString());
    type(form.Edit4, QStringLiteral("100"));
    // Equal odds of 2.1 split 100 into 50 and 50, and each side returns 50 × 2.1 − 100 = 5.
    EXPECT_EQ(row(form.Panel10, form.Panel11), QStringList({"50", "50"}));
    EXPECT_EQ(row(form.Panel13, form.Panel14), QStringList({"5", "5"}));
    EXPECT_EQ(row(form.Panel16, form.Panel17), QStringList({"5", "5"}));

    type(form.Edit1, QStringLiteral("1.9"));
    type(form.Edit2, QStringLiteral("2.2"));
    toggle(form.CheckBox1);
    // With box 1 checked, outcome 2 only breaks even: 100 / 2.2 = 45.45 goes on it, leaving 54.55,
    // whose 54.55 × 1.9 − 100 = 3.64 is the whole profit.
    EXPECT_EQ(row(form.Panel10, form.Panel11), QStringList({"54.55", "45.45"}));
    EXPECT_EQ(row(form.Panel16, form.Panel17), QStringList({"3.64", "0"}));

    // Checking box 2 unchecks box 1 and moves the profit.
    toggle(form.CheckBox2);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    // With box 2 alone, 100 / 1.9 = 52.63 goes on outcome 1, and outcome 2 returns 47.37 × 2.2 −
    // 100 = 4.21.
    EXPECT_EQ(row(form.Panel16, form.Panel17), QStringList({"0", "4.21"}));
    toggle(form.CheckBox2);
    // With neither box checked, the split follows 1/odds, and both sides return 100 / (1/1.9 +
    // 1/2.2) − 100 = 1.95.
    EXPECT_EQ(row(form.Panel16, form.Panel17), QStringList({"1.95", "1.95"}));
}

TEST_F(TVilkaFormTest, InvalidInputsEmptyTheResults)
{
    type(form.Edit1, QStringLiteral("2.1"));
    type(form.Edit2, QStringLiteral("2.1"));
    type(form.Edit4, QStringLiteral("100"));
    ASSERT_EQ(form.Panel10->text(), QStringLiteral("50"));
    // Odds of 0.9, which are not above 1, empty both the stakes and the profits.
    type(form.Edit2, QStringLiteral("0.9"));
    EXPECT_EQ(row(form.Panel10, form.Panel11), QStringList({"", ""}));
    EXPECT_EQ(row(form.Panel16, form.Panel17), QStringList({"", ""}));
    type(form.Edit2, QStringLiteral("2.1"));
    type(form.Edit4, QString());
    EXPECT_EQ(row(form.Panel13, form.Panel14), QStringList({"", ""}));
    type(form.Edit4, QStringLiteral("1x"));
    EXPECT_EQ(form.Panel10->text(), QString());
    // The keyboard stays in the bad stake because the user is typing there.
    EXPECT_TRUE(form.Edit4->hasFocus());
}

TEST_F(TVilkaFormTest, ABadNumberTakesTheFocusOnlyWhenTheUserIsNotTypingElsewhere)
{
    type(form.Edit1, QStringLiteral("abc"));
    type(form.Edit2, QStringLiteral("2"));
    // Typing on in another edit keeps that edit's focus and text, even though Edit1 holds a bad
    // number.
    EXPECT_TRUE(form.Edit2->hasFocus());
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("2"));
    toggle(form.CheckBox1);
    // Toggling a box is not typing, so the focus jumps to the bad Edit1.
    EXPECT_TRUE(form.Edit1->hasFocus());
}

TEST_F(TVilkaFormTest, ThreeOutcomes)
{
    form.ComboBox1->setCurrentIndex(TVilkaForm::ThreeOutcomes);
    EXPECT_TRUE(form.Edit3->isVisible());
    EXPECT_TRUE(form.Panel18->isVisible());
    type(form.Edit1, QStringLiteral("3"));
    type(form.Edit2, QStringLiteral("3"));
    type(form.Edit3, QStringLiteral("3"));
    type(form.Edit4, QStringLiteral("90"));
    EXPECT_EQ(row(form.Panel10, form.Panel11, form.Panel12), QStringList({"30", "30", "30"}));
    EXPECT_EQ(row(form.Panel13, form.Panel14, form.Panel15), QStringList({"0", "0", "0"}));
    // Odds of 3 on all three outcomes with a stake of 90 give 30 each and no profit.
    EXPECT_EQ(row(form.Panel16, form.Panel17, form.Panel18), QStringList({"0", "0", "0"}));
    toggle(form.CheckBox3);
    type(form.Edit3, QStringLiteral("3.4"));
    // Box 3 keeps outcomes 1 and 2 at break-even, 30 × 3 = 90, so raising the third odds leaves
    // the stakes alone and gives 30 × 3.4 − 90 = 12.
    EXPECT_EQ(row(form.Panel10, form.Panel11, form.Panel12), QStringList({"30", "30", "30"}));
    EXPECT_EQ(form.Panel18->text(), QStringLiteral("12"));
}

TEST_F(TVilkaFormTest, KellyStakeAndTheModeChangeEmptyingEverything)
{
    type(form.Edit1, QStringLiteral("2.1"));
    toggle(form.CheckBox1);
    form.ComboBox1->setCurrentIndex(TVilkaForm::Kelly);
    // Changing the mode clears what was typed and checked before.
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox1->isVisible());
    EXPECT_FALSE(form.Edit3->isVisible());
    EXPECT_TRUE(form.Panel13->isVisible());
    EXPECT_FALSE(form.Panel10->isVisible());
    EXPECT_EQ(form.Panel1->text(), t.ctx().lang[526]);
    EXPECT_EQ(form.Panel5->text(), t.ctx().lang[530]);
    EXPECT_FALSE(form.Panel6->isVisible());
    type(form.Edit1, QStringLiteral("1000"));
    type(form.Edit2, QStringLiteral("2,0"));
    type(form.Edit4, QStringLiteral("55"));
    // The figures fit a bank of 1000, odds of 2 and 55 percent: 0.55 × 2 − 1 = 0.1 shows as 10,
    // and 0.1 / (2 − 1) of 1000 is 100.
    EXPECT_EQ(form.Panel16->text(), QStringLiteral("10"));
    EXPECT_EQ(form.Panel13->text(), QStringLiteral("100"));
    type(form.Edit4, QStringLiteral("40"));
    // At 40 percent, 0.4 × 2 − 1 = −0.2 shows as −20.
    EXPECT_EQ(form.Panel16->text(), QStringLiteral("-20"));
    type(form.Edit2, QStringLiteral("1"));
    // With odds of 1, odds − 1 is zero and the stake panel is left empty.
    EXPECT_EQ(form.Panel13->text(), QString());
}

TEST_F(TVilkaFormTest, ReadsCommaAndPointUnderACommaSeparator)
{
    SetDecimalSeparator(QLatin1Char(','));
    type(form.Edit1, QStringLiteral("1.9"));
    type(form.Edit2, QStringLiteral("2,2"));
    type(form.Edit4, QStringLiteral("100"));
    toggle(form.CheckBox1);
    // Under the comma separator both "1.9" and "2,2" are read, and the results are printed with a
    // comma.
    EXPECT_EQ(row(form.Panel10, form.Panel11), QStringList({"54,55", "45,45"}));
}
} // namespace
