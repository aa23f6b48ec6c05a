/*
 * Tests TQueryForm, a dialog that shows a text box when its choice list is empty and a fixed list
 * otherwise. Each test builds the form from texts, choices, starting text, prompt and caption. It
 * then presses a button and reads answer() and result(). The last test goes through
 * WidgetPrompter.input, answering the modal dialogs with ModalScript handlers, and checks that
 * every scripted handler was used.
 */
#include "widgets/TQueryForm.h"

#include "core/LangTexts.h"
#include "widgets/WidgetPrompter.h"
#include "support/ModalScript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
LangTexts texts()
{
    LangTexts t;
    // Text number 2 is the one the Cancel button shows, as the first test checks.
    t.set(2, "Cancel");
    return t;
}
} // namespace

TEST(TQueryForm, TextModeGivesTheTypedTextOfAtMost250Characters)
{
    const LangTexts t = texts();
    // An empty choice list puts the form in text mode: the edit box shows and the combo box is
    // hidden.
    TQueryForm form(t, {}, "start", "Name:", "New preset");
    EXPECT_EQ(form.windowTitle(), "New preset");
    EXPECT_EQ(form.Label1->text(), "Name:");
    EXPECT_TRUE(form.Edit1->isVisibleTo(&form));
    EXPECT_FALSE(form.ComboBox1->isVisibleTo(&form));
    EXPECT_EQ(form.Edit1->text(), "start");
    EXPECT_EQ(form.OkButton->text(), "OK");
    EXPECT_TRUE(form.OkButton->isDefault());
    EXPECT_EQ(form.CancelButton->text(), "Cancel");

    // Typing 300 characters gives an answer cut to its first 250.
    form.Edit1->setText(QString(300, 'a'));
    form.OkButton->click();
    EXPECT_EQ(form.answer(), QString(250, 'a'));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(TQueryForm, CancelGivesMinusOne)
{
    const LangTexts t = texts();
    for (const QStringList& choices : {QStringList{}, QStringList{"a", "b"}}) {
        TQueryForm form(t, choices, "a", "Prompt", "Caption");
        form.CancelButton->click();
        // Cancel answers "-1" in text mode and in choice mode alike.
        EXPECT_EQ(form.answer(), "-1");
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
}

TEST(TQueryForm, ChoiceModeOffersAListThatCannotBeTypedInto)
{
    const LangTexts t = texts();
    struct Case {
        const char* initial;
        const char* answer;
    };
    // A starting text that is no entry leaves no choice: the answer is "", which callers ignore.
    for (const Case& c : {Case{"Euro", "Euro"}, Case{"Peso", ""}}) {
        TQueryForm form(t, {"Dollar", "Euro", "Yen"}, c.initial, "Currency", "Choose");
        EXPECT_TRUE(form.ComboBox1->isVisibleTo(&form));
        EXPECT_FALSE(form.ComboBox1->isEditable());
        EXPECT_FALSE(form.Edit1->isVisibleTo(&form));
        EXPECT_EQ(form.ComboBox1->count(), 3);
        form.OkButton->click();
        EXPECT_EQ(form.answer(), c.answer) << c.initial;
    }
}

TEST(TQueryForm, WindowHasNoTitleBarButtons)
{
    const LangTexts t = texts();
    TQueryForm form(t, {}, "", "p", "c");
    const Qt::WindowFlags flags = form.windowFlags();
    // CustomizeWindowHint is set and the close, system-menu, minimise/maximise and help hints are
    // cleared, so the title bar shows no buttons.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST(TQueryForm, PrompterInputAsksThroughIt)
{
    const LangTexts t = texts();
    WidgetPrompter prompter(t);
    ModalScript script{[](QWidget* w) {
                           auto* form = qobject_cast<TQueryForm*>(w);
                           ASSERT_NE(form, nullptr);
                           EXPECT_EQ(form->windowTitle(), "Balance");
                           form->Edit1->setText("125.50");
                           form->OkButton->click();
                       },
                       [](QWidget* w) {
                           auto* form = qobject_cast<TQueryForm*>(w);
                           ASSERT_NE(form, nullptr);
                           form->CancelButton->click();
                       }};
    // The first dialog is answered by typing and pressing OK; the second, shown with choices, is
    // cancelled and gives "-1".
    EXPECT_EQ(prompter.input("Balance", "New balance", "100"), "125.50");
    EXPECT_EQ(prompter.input("Balance", "New balance", "100", {"a", "b"}), "-1");
    EXPECT_EQ(script.remaining(), 0);
}
