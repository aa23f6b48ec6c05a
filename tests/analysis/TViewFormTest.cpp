/*
 * Drives the view-settings dialog TViewForm through its controls on an AnalysisFixture journal.
 * The tests check what OK writes into ctx.view, into the stored presets, into the Options/Preset
 * key of the ini file and into the listed bets. They cover opening on a stored or vanished preset,
 * the name switching to the lang[711] text once a control changes, refusal of bad days and
 * impossible ranges with their message and focus, the up-down steppers' limits, preset create,
 * save and delete through the scripted prompter, and the Tab walk. Inputs and answers must be
 * queued on the prompter before the click that asks for them.
 */
#include "AnalysisFixture.h"

#include "analysis/Presets.h"
#include "analysis/TViewForm.h"
#include "core/IniFile.h"
#include "support/ScriptedPrompter.h"
#include "widgets/UpDownButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace
{
// Drives the view dialog by its controls, as the user would.
class ViewDialog : public AnalysisFixture
{
protected:
    QString presetOption() const
    {
        // Reads what the dialog left in the Options/Preset key of the fixture's ini file.
        return IniFile(ctx.iniPath()).readString(QStringLiteral("Options"), QStringLiteral("Preset"));
    }

    // Ticks the item of a check list whose text is `name`.
    static void tick(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // An ASSERT inside this void helper returns only from the helper, so the calling test goes
        // on after a failed lookup.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
};
} // namespace

TEST_F(ViewDialog, OpensOnThePresetAndAChangedBoxMakesTheSettingsOwn)
{
    ViewSettings mine;
    mine.Vilka = false;
    mine.Days = 14;
    // A sport listed in HiddenSports shows as a ticked item, so hockey's id makes the Хоккей item
    // ticked.
    mine.HiddenSports = QString::number(hockey);
    ASSERT_EQ(InsertPreset(db, QStringLiteral("Mine"), mine), PresetInsert::Done);
    ctx.view.PresetName = QStringLiteral("Mine");
    TViewForm form(ctx);
    EXPECT_EQ(form.windowTitle(), ctx.lang[670]);
    EXPECT_EQ(form.PresetComboBox->currentText(), QStringLiteral("Mine"));
    EXPECT_FALSE(form.VilkaCheckBox->isChecked());
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("14"));
    EXPECT_EQ(
        form.SportCheckListBox->findItems(QStringLiteral("Хоккей"), Qt::MatchExactly).first()->checkState(),
        Qt::Checked);
    EXPECT_EQ(form.presetName(), QStringLiteral("Mine"));

    // Any changed box switches presetName to the lang[711] text, while the combo keeps showing the
    // preset.
    form.OdinarCheckBox->click();
    EXPECT_EQ(form.presetName(), ctx.lang[711]);
    // The preset list still shows the preset.
    EXPECT_EQ(form.PresetComboBox->currentText(), QStringLiteral("Mine"));
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ctx.view.PresetName, ctx.lang[711]);
    EXPECT_FALSE(ctx.view.Odinar);
    // OK stores the lang[711] name in ctx.view, but the ini option still names "Mine".
    EXPECT_EQ(presetOption(), QStringLiteral("Mine"));
    // With singles switched off, the fixture's list shows no bets.
    EXPECT_EQ(listed(), (QList<int>{}));
    EXPECT_EQ(ctx.view.HiddenSports, QString::number(hockey));
}

TEST_F(ViewDialog, OkTakesEveryControlAndTheListFollows)
{
    ctx.view.PresetName = ctx.lang[711];
    TViewForm form(ctx);
    tick(form.SportCheckListBox, QStringLiteral("Football"));
    // This radio button swaps the days edit for the date pickers, and on OK Days becomes -1 with
    // Begin taken from the first picker.
    form.RadioButton2->click();
    EXPECT_FALSE(form.Edit5->isVisibleTo(&form));
    EXPECT_TRUE(form.DateTimePicker1->isVisibleTo(&form));
    form.DateTimePicker1->setDate(today);
    form.DateTimePicker2->setDate(today);
    form.RadioButton5->click();
    form.LBirRadioButton->click();
    // An empty odds maximum is taken as 1000000 on OK, whereas a new preset stores it as 100.
    form.Edit2->clear();
    // Unticking Calc disables the outcome boxes below it and stores Calc as false.
    form.CalcCheckBox->click();
    EXPECT_FALSE(form.WinCheckBox->isEnabled());
    form.Button1->click();
    EXPECT_EQ(ctx.view.Days, -1);
    EXPECT_EQ(ctx.view.Begin, today);
    EXPECT_EQ(ctx.view.Live, 2);
    EXPECT_EQ(ctx.view.Exchange, 3);
    EXPECT_DOUBLE_EQ(ctx.view.KMax, 1000000);
    EXPECT_FALSE(ctx.view.Calc);
    EXPECT_EQ(ctx.view.HiddenSports, QString::number(w.sport));
    // No bet was laid at an exchange; without that, the pending Хоккей bets of today.
    EXPECT_EQ(listed(), QList<int>{});
    // listed() reads ctx.view as it stands, so clearing Exchange alone brings back the two pending
    // hockey bets of today.
    ctx.view.Exchange = 0;
    EXPECT_EQ(listed(), (QList<int>{spartakDynamo, rangersSpartak}));
}

TEST_F(ViewDialog, AWrongNumberOfDaysChangesNothing)
{
    const ViewSettings before = ctx.view;
    TViewForm form(ctx);
    form.OdinarCheckBox->click();
    // A non-number in the days edit raises lang[905] and leaves the dialog open. ctx.view keeps
    // even the Odinar box clicked before.
    form.Edit5->setText(QStringLiteral("many"));
    form.Button1->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(t.prompter().errors(), QStringList{ctx.lang[905]});
    EXPECT_EQ(ctx.view.Odinar, before.Odinar);
    EXPECT_EQ(ctx.view.Days, before.Days);
}

TEST_F(ViewDialog, UpDownButtonsStepAndStopAtTheirLimits)
{
    TViewForm form(ctx);
    form.Edit1->setText(QStringLiteral("1"));
    // The first edit cannot go below 1 and steps by 0.01, so 1 goes to 1.01 and then 1.02.
    form.UpDown1->clickDown();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));
    form.UpDown1->clickUp();
    form.UpDown1->clickUp();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1.02"));
    form.Edit4->setText(QStringLiteral("100"));
    // Edit4 stops at 100, Edit3 stops at 0 and steps by 1, and Edit5 may go down to 0.
    form.UpDown4->clickUp();
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("100"));
    form.Edit3->setText(QStringLiteral("0"));
    form.UpDown3->clickDown();
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
    form.UpDown3->clickUp();
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("1"));
    form.Edit5->setText(QStringLiteral("1"));
    form.UpDown5->clickDown();
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("0"));
}

TEST_F(ViewDialog, ANewPresetStoresAnEmptyOddsMaximumAs100)
{
    ctx.view.PresetName = QStringLiteral("Default");
    TViewForm form(ctx);
    form.Edit2->clear();
    // The name mixes an apostrophe, double quotes, a percent sign and Cyrillic, and it must be
    // stored and found again unchanged.
    t.prompter().inputs.enqueue(QStringLiteral("It's \"50%\" Футбол"));
    form.SpeedButton4->click();
    EXPECT_TRUE(t.prompter().errors().isEmpty());
    EXPECT_EQ(form.PresetComboBox->currentText(), QStringLiteral("It's \"50%\" Футбол"));
    const std::optional<ViewSettings> stored = LoadViewSettings(db, QStringLiteral("It's \"50%\" Футбол"));
    ASSERT_TRUE(stored);
    // The cleared odds maximum is stored as 100 in the new preset, and no start date is stored.
    EXPECT_DOUBLE_EQ(stored->KMax, 100);
    EXPECT_FALSE(stored->Begin.isValid());
    // The same name again is refused; a cancelled name does nothing.
    t.prompter().inputs.enqueue(QStringLiteral("It's \"50%\" Футбол"));
    form.SpeedButton4->click();
    EXPECT_EQ(t.prompter().errors(), QStringList{ctx.lang[680]});
    t.prompter().inputs.enqueue(QStringLiteral("-1"));
    form.SpeedButton4->click();
    // Two names remain, Default and the new preset, so neither the duplicate nor the cancelled
    // name added one.
    EXPECT_EQ(PresetNames(db).size(), 2);
}

TEST_F(ViewDialog, SaveOnTheOwnSettingsOnlyBeepsAndDefaultCanBeOverwritten)
{
    ctx.view.PresetName = ctx.lang[711];
    TViewForm form(ctx);
    form.TradeCheckBox->click();
    // Under the lang[711] name, Save only beeps, so Default keeps its Trade value.
    form.SaveSpeedButton->click();
    ASSERT_EQ(t.prompter().shown.size(), 1);
    EXPECT_EQ(t.prompter().last().kind, QStringLiteral("beep"));
    EXPECT_TRUE(LoadViewSettings(db, QStringLiteral("Default"))->Trade);

    form.PresetComboBox->setCurrentText(QStringLiteral("Default"));
    form.TradeCheckBox->setChecked(false);
    // Saving over Default needs no question: the prompter's shown list stays at one entry.
    form.SaveSpeedButton->click();
    EXPECT_EQ(t.prompter().shown.size(), 1);
    EXPECT_FALSE(LoadViewSettings(db, QStringLiteral("Default"))->Trade);
}

TEST_F(ViewDialog, DefaultCannotBeDeletedAnotherPresetIsAfterTheQuestion)
{
    ASSERT_EQ(InsertPreset(db, QStringLiteral("Old"), ViewSettings()), PresetInsert::Done);
    ctx.view.PresetName = QStringLiteral("Default");
    TViewForm form(ctx);
    // Deleting Default is refused with lang[677].
    form.SpeedButton5->click();
    EXPECT_EQ(t.prompter().errors(), QStringList{ctx.lang[677]});
    form.PresetComboBox->setCurrentText(QStringLiteral("Old"));
    // The first question is answered no and keeps both presets. The second is answered yes and
    // removes Old, after which the combo falls back to Default.
    t.prompter().answers.enqueue(false);
    form.SpeedButton5->click();
    EXPECT_EQ(PresetNames(db).size(), 2);
    EXPECT_EQ(t.prompter().last().text, ctx.lang[678] + QStringLiteral("Old'?"));
    EXPECT_EQ(t.prompter().last().caption, ctx.lang[679]);
    t.prompter().answers.enqueue(true);
    form.SpeedButton5->click();
    EXPECT_EQ(PresetNames(db), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(form.PresetComboBox->currentText(), QStringLiteral("Default"));
}

TEST_F(ViewDialog, APresetThatIsGoneOpensAsTheOwnSettingsInForce)
{
    ctx.view.PresetName = QStringLiteral("Gone");
    ctx.view.Days = 9;
    TViewForm form(ctx);
    // A name with no stored preset puts the combo at index 0 and fills the fields from ctx.view,
    // here 9 days.
    EXPECT_EQ(form.PresetComboBox->currentIndex(), 0);
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("9"));
    form.Button1->click();
    EXPECT_EQ(ctx.view.PresetName, ctx.lang[711]);
    EXPECT_EQ(ctx.view.Days, 9);
}

TEST_F(ViewDialog, AnImpossibleRangeIsRefusedWithItsOwnMessageOnItsField)
{
    struct Case {
        const char* kMin;
        const char* kMax;
        const char* pMin;
        const char* pMax;
        int text;
        int field; // 1..4: Edit1..Edit4
    };
    // A percent outside 0..100 (1e9, 150) raises 1224 on that field. An odds value above 1000000
    // raises 1223 on that field. A minimum above its maximum raises 1225 on the minimum's field.
    const Case cases[] = {
        {"1", "1000000", "1e9", "100", 1224, 3}, {"1", "1000000", "0", "150", 1224, 4},
        {"1", "1e12", "0", "100", 1223, 2},      {"2000000", "1000000", "0", "100", 1223, 1},
        {"5", "2", "0", "100", 1225, 1},         {"1", "1000000", "70", "30", 1225, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kMin) + " " + c.kMax + " " + c.pMin + " " + c.pMax);
        t.prompter().shown.clear();
        const ViewSettings before = ctx.view;
        TViewForm form(ctx);
        // The form is shown so that focus can move to the offending edit. selectAll followed by
        // keyClicks replaces each text as typing would.
        form.show();
        QLineEdit* edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4};
        const char* typed[] = {c.kMin, c.kMax, c.pMin, c.pMax};
        for (int i = 0; i < 4; ++i) {
            edits[i]->selectAll();
            QTest::keyClicks(edits[i], QString::fromLatin1(typed[i]));
        }
        form.Button1->click();
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(t.prompter().errors(), QStringList{ctx.lang[c.text]});
        EXPECT_EQ(form.focusWidget(), edits[c.field - 1]);
        EXPECT_EQ(ctx.view.PMin, before.PMin);
        EXPECT_EQ(ctx.view.KMax, before.KMax);
    }
}

TEST_F(ViewDialog, PossibleRangesAtTheirEndsAreTaken)
{
    TViewForm form(ctx);
    form.Edit1->setText(QStringLiteral("1000000"));
    form.Edit2->setText(QStringLiteral("1000000"));
    form.Edit3->setText(QStringLiteral("100"));
    form.Edit4->setText(QStringLiteral("100"));
    // Both ends are inclusive, and a minimum equal to its maximum is accepted: odds 1000000 to
    // 1000000 and percent 100 to 100.
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(t.prompter().errors().isEmpty());
    EXPECT_EQ(ctx.view.PMin, 100);
    EXPECT_EQ(ctx.view.KMin, 1000000);
}

TEST_F(ViewDialog, TabWalksTheControlsInReadingOrder)
{
    ctx.view.PresetName = ctx.lang[711];
    TViewForm form(ctx);
    form.show();
    // Key clicks move focus only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.OdinarCheckBox->setFocus();
    QStringList walked;
    // The walk ends when focus returns to OdinarCheckBox. The 40-step cap ends a chain that never
    // returns.
    for (int i = 0; i < 40; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == form.OdinarCheckBox) {
            break;
        }
    }
    // A group of radio buttons is one stop, at its chosen button.
    const QStringList expected = {"OdinarCheckBox",
                                  "ExpressCheckBox",
                                  "SystemCheckBox",
                                  "VilkaCheckBox",
                                  "TradeCheckBox",
                                  "CalcCheckBox",
                                  "WinCheckBox",
                                  "LosCheckBox",
                                  "RetCheckBox",
                                  "NoCalcCheckBox",
                                  "RadioButton3",
                                  "AllBirRadioButton",
                                  "RadioButton1",
                                  "Edit5",
                                  "Edit1",
                                  "Edit2",
                                  "Edit3",
                                  "Edit4",
                                  "ProfileCheckListBox",
                                  "SportCheckListBox",
                                  "BookieCheckListBox",
                                  "PresetComboBox",
                                  "SpeedButton4",
                                  "SpeedButton5",
                                  "SaveSpeedButton",
                                  "Button1",
                                  "Button2"};
    EXPECT_EQ(walked, expected);
}
