/*
 * Walks a new user's first session through the real main window: the due wizard dismissed with
 * Escape, a bookmaker and a 1000-euro account made through the bookmaker manager, and a bet whose
 * dialog first asks for a profile. ModalScript answers each top-level modal dialog in turn with
 * one step, and NextDialog answers a dialog opened from inside a step. The database is queried
 * afterwards to check what each step stored. A second test rejects the profile offer twice and
 * expects two input prompts and no profile.
 */
#include "MainFormFixture.h"

#include "app/ToolbarPanel.h"
#include "core/IniFile.h"
#include "db/Database.h"
#include "journal/BetRecord.h"
#include "money/TAccManForm.h"
#include "money/TAddBookForm.h"
#include "support/DialogDriver.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "widgets/TQueryForm.h"
#include "widgets/WidgetPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
template <class W> W* child(QWidget* parent, const char* name)
{
    // A missing child is recorded as a failure that names it.
    W* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void setText(QWidget* dialog, const char* edit, const QString& text)
{
    child<QLineEdit>(dialog, edit)->setText(text);
}

void press(QWidget* dialog, const char* button)
{
    child<QPushButton>(dialog, button)->click();
}

// The program as it starts for a new user: the delivered database, the wizard due, and the
// program's own message boxes and one-line input.
struct NewUser {
    ProgramFolder folder;
    AppContext ctx;
    // Declared after ctx so that it is built from an existing ctx.lang; the order of these members
    // matters.
    WidgetPrompter prompter{ctx.lang};
    std::unique_ptr<TMainForm> form;
    QStringList messages;

    NewUser()
    {
        // Master set to 1 in the ini file makes the wizard due at start-up. The prompter is
        // attached before the form is built from ctx.
        WriteOption(folder.iniPath(), QStringLiteral("Master"), 1);
        ctx.prompter = &prompter;
        form = std::make_unique<TMainForm>(ctx);
    }
    // Resetting in the body destroys the form before any other member, messages included.
    ~NewUser() { form.reset(); }

    int count(const QString& sql) { return toInt(ctx.db.scalar(sql)); }
};
} // namespace

TEST(FirstRunPath, FromACancelledWizardToASavedBet)
{
    NewUser u;
    {
        ModalScript wizard({[](QWidget* w) {
            EXPECT_EQ(QLatin1String(w->metaObject()->className()), QLatin1String("TMasterForm"));
            // The wizard step expects TMasterForm and dismisses it with Escape.
            QTest::keyClick(w, Qt::Key_Escape);
        }});
        ASSERT_TRUE(u.form->startUp(u.folder.dir(), 0));
        u.form->show();
        // The wizard opens only after show, so the test waits until the step has run.
        ASSERT_TRUE(WaitUntil([&] { return wizard.remaining() == 0; }));
    }
    // After the dismissed wizard, Master is 0 and no profile exists yet.
    EXPECT_EQ(u.folder.option(QStringLiteral("Master")), QStringLiteral("0"));
    EXPECT_EQ(u.count(QStringLiteral("select count(*) from profiles")), 0);

    // A bookmaker and an account of 1000 euros through the bookmaker manager.
    {
        // Dialogs opened from inside a step are answered by their own watchers.
        ModalScript manager({[](QWidget* w) {
            {
                NextDialog<TAddBookForm> bookmaker([](TAddBookForm* f) {
                    setText(f, "Edit1", QStringLiteral("Bookie"));
                    press(f, "Button1");
                });
                // Button7 must open the bookmaker dialog, which the watcher fills in and closes
                // before the click returns.
                press(w, "Button7");
                EXPECT_TRUE(bookmaker.seen() && !bookmaker.leftOpen());
            }
            {
                NextDialog<TAccManForm> account([](TAccManForm* f) {
                    setText(f, "Edit1", QStringLiteral("Main"));
                    auto* currency = child<QComboBox>(f, "ComboBox1");
                    currency->setCurrentIndex(currency->findText(QStringLiteral("Euro")));
                    press(f, "Button1");
                });
                press(w, "Button1");
                EXPECT_TRUE(account.seen() && !account.leftOpen());
            }
            {
                // The question is answered Yes, and then the balance query is set to 1000.
                NextDialog<QMessageBox> question(
                    [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
                NextDialog<TQueryForm> balance([](TQueryForm* f) {
                    f->Edit1->setText(QStringLiteral("1000"));
                    f->OkButton->click();
                });
                press(w, "Button9"); // correct the new account's balance
                EXPECT_TRUE(balance.seen() && !balance.leftOpen());
            }
            // Button8 is pressed last; no step is left after the toolbar click, so the manager was
            // handled and closed.
            press(w, "Button8");
        }});
        u.form->Panel1->BookSpeedButton->click();
        EXPECT_EQ(manager.remaining(), 0);
    }
    // Exactly one account holds 1000.
    ASSERT_EQ(u.count(QStringLiteral("select count(*) from accounts where money_account=1000")), 1);

    // The bet dialog asks for a first profile before the bet is entered.
    QString offeredName;
    // Step one must be the profile offer and step two the bet dialog itself.
    ModalScript betEntry(
        {[&](QWidget* w) {
             auto* query = qobject_cast<TQueryForm*>(w);
             if (!query) {
                 ADD_FAILURE() << "no profile offered but " << w->metaObject()->className();
                 // An unexpected dialog is rejected so that its modal loop ends and the test can
                 // go on.
                 static_cast<QDialog*>(w)->reject();
                 return;
             }
             offeredName = query->Edit1->text();
             query->Edit1->setText(QStringLiteral("Value bets"));
             query->OkButton->click();
         },
         [&](QWidget* w) {
             EXPECT_EQ(child<QComboBox>(w, "ProfileComboBox")->currentText(), QStringLiteral("Value bets"));
             auto name = [&](const char* box, const QString& text) {
                 child<QComboBox>(w, box)->setEditText(text);
             };
             name("SportComboBox", QStringLiteral("Football"));
             name("ChampComboBox", QStringLiteral("Premier League"));
             name("Team1ComboBox", QStringLiteral("Arsenal"));
             name("Team2ComboBox", QStringLiteral("Chelsea"));
             name("BaseComboBox", QStringLiteral("1X2"));
             setText(w, "Edit2", QStringLiteral("1.85"));
             setText(w, "Edit1", QStringLiteral("100"));
             // Any message box raised by the save is recorded, and the list must stay empty.
             NextDialog<QMessageBox> refusal([&](QMessageBox* box) { u.messages << box->text(); });
             press(w, "Button1");
         }});
    u.form->Panel1->AddSpeedButton->click();
    EXPECT_EQ(betEntry.remaining(), 0);
    EXPECT_TRUE(u.messages.isEmpty()) << u.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(offeredName, QStringLiteral("Default"));

    EXPECT_EQ(u.ctx.db.scalar(QStringLiteral("select name_profile from profiles")).toString(),
              QStringLiteral("Value bets"));
    QSqlQuery bet = u.ctx.db.exec(
        QStringLiteral("select name_profile, stake_bet, money_account from bets, profiles, accounts "
                       "where id_profile=id_profile_bet and id_account=id_account_bet"));
    ASSERT_TRUE(bet.next());
    EXPECT_EQ(bet.value(0).toString(), QStringLiteral("Value bets"));
    EXPECT_DOUBLE_EQ(toDouble(bet.value(1)), 100);
    // The account's 1000 less the stake of 100 leaves 900.
    EXPECT_DOUBLE_EQ(toDouble(bet.value(2)), 900);
    EXPECT_FALSE(bet.next());
}

TEST(FirstRunPath, CancellingTheProfileOfferLeavesTheDialogUsableAndAsksAgainNextTime)
{
    MainFormHarness h;
    {
        Database db;
        db.open(h.folder.databasePath());
        const int bookie = makeBookmaker(db);
        makeAccount(db, bookie);
    }
    ASSERT_TRUE(h.startUp());
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt rejects the first modal dialog, the profile offer.
        ModalScript script({[](QWidget* w) { static_cast<QDialog*>(w)->reject(); }});
        h.form->Panel1->AddSpeedButton->click();
        EXPECT_EQ(script.remaining(), 0);
    }
    QStringList inputs;
    for (const ScriptedPrompter::Shown& s : h.prompter.shown) {
        if (s.kind == QLatin1String("input")) {
            inputs << s.caption;
        }
    }
    // Collecting the captions of input prompts from the prompter shows the offer was made on each
    // attempt, while no profile was stored.
    EXPECT_EQ(inputs.size(), 2);
    EXPECT_EQ(toInt(h.ctx.db.scalar(QStringLiteral("select count(*) from profiles"))), 0);
}
