/*
 * Drives the money dialog TFinanceForm through its widgets, against a test database and a scripted
 * prompter that records every message and hands out queued answers and inputs. The fixture gives
 * every text the dialog looks up the value "T" plus its id, so expected captions and messages are
 * compared by id. It also stores one rate block with matching currency rates before any dialog
 * exists. Each test seeds purses, bookmakers and accounts first and then calls open(). Helpers
 * then drive the transfer, purse and history pages, and the tests check both the widgets and the
 * rows written.
 */
#include "money/TFinanceForm.h"

#include "core/Numbers.h"
#include "money/TPurseForm.h"
#include "support/DialogDriver.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Drives the money dialog by its controls, named once here by role.
class FinanceFormTest : public ::testing::Test
{
protected:
    // Texts outside these ids stay unset unless a test sets them, as the overdraft test does for
    // 1161.
    FinanceFormTest()
    {
        for (int i = 380; i <= 448; ++i) {
            ctx().lang.set(i, QStringLiteral("T%1").arg(i));
        }
        for (int i : {4,   736, 757, 774, 775, 778, 779, 780, 787, 788, 789, 790,
                      791, 792, 793, 794, 796, 797, 798, 892, 921, 922, 923, 924}) {
            ctx().lang.set(i, QStringLiteral("T%1").arg(i));
        }
        // Index 1 at 100 and index 2 at 110, the same values the two updates below put on USD and
        // EUR, so 1 EUR converts to 110 / 100 = 1.1 USD, the rate the euro-to-wallet test expects.
        makeRateBlock(db(), QDate(2020, 1, 1), {{1, 100.0}, {2, 110.0}});
        // The cursor is reloaded after the block is written, so conversions in the dialog see it.
        ctx().rates.reload(db());
        db().exec(QStringLiteral("update currencies set rate_currency=100 where symbol_currency='USD'"));
        db().exec(QStringLiteral("update currencies set rate_currency=110 where symbol_currency='EUR'"));
    }

    AppContext& ctx() { return m_tc.ctx(); }
    Database& db() { return m_tc.db(); }
    ScriptedPrompter& prompter() { return m_tc.prompter(); }
    // Builds a fresh dialog and shows it, destroying the previous one through the assignment;
    // tests seed the journal before this call.
    TFinanceForm& open()
    {
        m_form = std::make_unique<TFinanceForm>(ctx());
        m_form->show();
        return *m_form;
    }
    // Valid only after open(); before it the pointer is empty.
    TFinanceForm& f() { return *m_form; }
    // Switches tabs directly: the tests use 0 as the transfer page, 1 as the purse page with PGrid
    // and 2 as the history page with MGrid.
    void showPage(int page) { f().PageControl1->setCurrentIndex(page); }
    // Picks the row whose name cell reads `name` as a click would.
    void pick(QTableWidget* grid, const QString& name)
    {
        // Column 0 must match the whole text exactly, so the first row with that name wins and a
        // partial name never matches.
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->item(r, 0) && grid->item(r, 0)->text() == name) {
                clickCell(grid, r, 0);
                return;
            }
        }
        // A non-fatal failure: the test goes on with whatever row was chosen before.
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // Fills the transfer form and presses the transfer button.
    void transfer(QRadioButton* from, const QString& fromName, QRadioButton* to, const QString& toName,
                  const QString& amount, const QString& second = QString(), bool deducted = false)
    {
        // Always returns to the transfer page first, since a test may have left another tab
        // showing.
        showPage(0);
        // The two side kinds are clicked before any name is picked, so pick searches the grid rows
        // present after the kind is chosen; an empty name skips the pick, as the tests do for
        // outside sides.
        from->click();
        to->click();
        if (!fromName.isEmpty()) {
            pick(f().FromGrid, fromName);
        }
        if (!toName.isEmpty()) {
            pick(f().ToGrid, toName);
        }
        // Both amounts are set on every call, an empty second amount included, so a value from an
        // earlier call never carries over.
        f().Edit1->setText(amount);
        f().Edit3->setText(second);
        (deducted ? f().RadioButton8 : f().RadioButton7)->click();
        f().Button5->click();
    }
    // Reads the stored balance straight from the table, so the check does not depend on how the
    // grid formats numbers.
    double purse(int id)
    {
        return toDouble(
            db().scalar(QStringLiteral("select money_purse from purses where id_purse=%1").arg(id)));
    }
    // The table name is pasted into the SQL text, so only fixed names from the tests go here.
    int count(const QString& table)
    {
        return toInt(db().scalar(QStringLiteral("select count(*) from %1").arg(table)));
    }

    // Declared before the form, so the form is destroyed first: members go in reverse order, and
    // the dialog was built from this context.
    TestContext m_tc;
    std::unique_ptr<TFinanceForm> m_form;
};

TEST_F(FinanceFormTest, OpensOnTheTransferPageWithPurseToAccountChosen)
{
    open();
    EXPECT_EQ(f().windowTitle(), QStringLiteral("T380"));
    EXPECT_EQ(f().PageControl1->currentIndex(), 0);
    EXPECT_EQ(f().PageControl1->tabText(2), QStringLiteral("T383"));
    EXPECT_TRUE(f().RadioButton2->isChecked());
    EXPECT_TRUE(f().RadioButton6->isChecked());
    EXPECT_EQ(f().FromGrid->horizontalHeaderItem(1)->text(), QStringLiteral("T385"));
    EXPECT_EQ(f().ToGrid->horizontalHeaderItem(1)->text(), QStringLiteral("T389"));
    EXPECT_EQ(f().Label1->text(), QStringLiteral("T413"));
    // Nothing chosen: the transfer button does nothing.
    f().Edit1->setText(QStringLiteral("5"));
    // With nothing in the journal no row can be picked, so the click must neither show a message
    // nor write a money row.
    f().Button5->click();
    EXPECT_TRUE(prompter().shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("moneys")), 0);
    // Button1 closes the dialog.
    f().Button1->click();
    EXPECT_FALSE(f().isVisible());
}

TEST_F(FinanceFormTest, PursesAreAddedEditedCorrectedAndDeletedOnTheirPage)
{
    open();
    showPage(1);
    // NextDialog handles the next TPurseForm that opens, so it is set up before the button that
    // opens the modal form; seen() reports whether it appeared.
    NextDialog<TPurseForm> adding([](TPurseForm* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("T390"));
        p->Edit1->setText(QStringLiteral("Card"));
        p->ComboBox1->setEditText(QStringLiteral("My own bank"));
        p->ComboBox2->setCurrentIndex(p->ComboBox2->findText(QStringLiteral("US Dollar")));
        p->Edit2->setText(QStringLiteral("it's mine"));
        p->Button1->click();
    });
    f().Button2->click();
    ASSERT_TRUE(adding.seen());
    EXPECT_FALSE(adding.leftOpen());
    ASSERT_EQ(f().PGrid->item(0, 0)->text(), QStringLiteral("Card"));
    EXPECT_EQ(f().PGrid->item(0, 1)->text(), QStringLiteral("My own bank"));
    // A new purse shows 0 in the balance column and appears at once in FromGrid on the transfer
    // page as well.
    EXPECT_EQ(f().PGrid->item(0, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(f().FromGrid->item(0, 0)->text(), QStringLiteral("Card"));
    const int id = toInt(db().scalar(QStringLiteral("select id_purse from purses where name_purse='Card'")));

    // A correction typed with a comma.
    pick(f().PGrid, QStringLiteral("Card"));
    // The correction first asks whether to go on, answered yes, then reads the balance from an
    // input; the comma is taken as the decimal point, stored as 7.25 and shown back with a comma.
    prompter().answers.enqueue(true);
    prompter().inputs.enqueue(QStringLiteral("7,25"));
    f().Button8->click();
    EXPECT_EQ(purse(id), 7.25);
    EXPECT_EQ(f().PGrid->item(0, 2)->text(), QStringLiteral("7,25"));

    // Another currency keeps the balance number.
    NextDialog<TPurseForm> editing([](TPurseForm* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("T397"));
        EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("My own bank"));
        EXPECT_EQ(p->ComboBox2->currentText(), QStringLiteral("US Dollar"));
        p->ComboBox2->setCurrentIndex(p->ComboBox2->findText(QStringLiteral("Euro")));
        p->Button1->click();
    });
    // Double-clicking a row opens the same purse form for editing; switching it to EUR leaves the
    // stored 7.25 unconverted.
    doubleClickCell(f().PGrid, 0, 0);
    ASSERT_TRUE(editing.seen());
    EXPECT_EQ(f().PGrid->item(0, 3)->text(), QStringLiteral("EUR"));
    EXPECT_EQ(purse(id), 7.25);

    // Named by a transfer: refused; without it: asked and deleted.
    const int named = makeTransfer(db(), 1, 0, 2, id);
    f().Button4->click();
    EXPECT_EQ(prompter().errors().value(0), QStringLiteral("T431"));
    EXPECT_EQ(count(QStringLiteral("purses")), 1);
    // Removing that one money row frees the purse; the second press then asks with the name in
    // quotes and the purse is deleted.
    db().exec(QStringLiteral("delete from moneys where id_money=%1").arg(named));
    f().Button4->click();
    EXPECT_EQ(prompter().last().text, QStringLiteral("T403 \"Card\"?"));
    EXPECT_EQ(count(QStringLiteral("purses")), 0);
}

TEST_F(FinanceFormTest, ADepositAndAWithdrawalShowInTheHistoryTotals)
{
    const int wallet = makePurse(db(), QStringLiteral("USD"), 0, QStringLiteral("Wallet"));
    const int bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
    const int account = makeAccount(db(), bookie, QStringLiteral("USD"), 1000, QStringLiteral("Main"));
    open();
    // The money held as the journal has it when the dialog opens.
    EXPECT_EQ(f().ToLabel->text(), QStringLiteral("T445 1000 USD"));
    // A deposit from outside into the wallet with 2 as the second amount: the wallet gains the
    // full 100 and the amount field is emptied after the booking.
    transfer(f().RadioButton1, QString(), f().RadioButton5, QStringLiteral("Wallet"), QStringLiteral("100"),
             QStringLiteral("2"));
    EXPECT_TRUE(prompter().errors().isEmpty());
    EXPECT_EQ(purse(wallet), 100);
    EXPECT_TRUE(f().Edit1->text().isEmpty());
    EXPECT_EQ(f().ToGrid->item(0, 2)->text(), QStringLiteral("100"));
    // A withdrawal from Main to outside with 5 as the second amount and the deducted choice; the
    // account loses exactly 100.
    transfer(f().RadioButton3, QStringLiteral("Main"), f().RadioButton4, QString(), QStringLiteral("100"),
             QStringLiteral("5"), true);
    EXPECT_EQ(accountBalance(db(), account), 900);
    ASSERT_EQ(f().history().size(), 2);
    // The -7 equals the second amounts 2 and 5 taken together, and the 993 is 1000 less those 7.
    EXPECT_EQ(f().FromLabel->text(), QStringLiteral("T444 -7 USD"));
    // The wallet's 100 and the account's 900 in US dollars.
    EXPECT_EQ(f().ToLabel->text(), QStringLiteral("T445 1000 USD"));
    EXPECT_EQ(f().ProfitLabel->text(), QStringLiteral("T446 993 USD"));

    // The filter by account name keeps only the withdrawal.
    showPage(2);
    // Filter choice 4 shows the text box Edit4; "mai" keeps the row for Main, so a partial
    // lower-case name matches.
    f().ComboBox1->setCurrentIndex(4);
    EXPECT_TRUE(f().Edit4->isVisible());
    f().Edit4->setText(QStringLiteral("mai"));
    ASSERT_EQ(f().history().size(), 1);
    EXPECT_EQ(f().history().first().to.kind, PartyKind::Outside);

    // A note, typed in the input dialog.
    clickCell(f().MGrid, 0, 0);
    // The note keeps its quotes as typed; the row is looked up by its to_money value of 1, which
    // here singles out the withdrawal.
    prompter().inputs.enqueue(QStringLiteral("fee \"5\""));
    f().Button7->click();
    EXPECT_EQ(db().scalar(QStringLiteral("select note_money from moneys where to_money=1")).toString(),
              QStringLiteral("fee \"5\""));
}

TEST_F(FinanceFormTest, ARateFollowsTheReceivedAmountAndDeletingGivesBothSidesBack)
{
    const int wallet = makePurse(db(), QStringLiteral("USD"), 0, QStringLiteral("Wallet"));
    const int bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
    const int euros = makeAccount(db(), bookie, QStringLiteral("EUR"), 1000, QStringLiteral("Euros"));
    open();
    // Euros to Wallet crosses currencies, so the page switches to rate mode: Edit5 appears and
    // RadioButton7 is hidden.
    f().RadioButton3->click();
    f().RadioButton5->click();
    pick(f().FromGrid, QStringLiteral("Euros"));
    pick(f().ToGrid, QStringLiteral("Wallet"));
    ASSERT_TRUE(f().rateMode());
    EXPECT_TRUE(f().Edit5->isVisible());
    EXPECT_FALSE(f().RadioButton7->isVisible());
    EXPECT_EQ(f().Label2->text(), QStringLiteral("T797"));
    // The proposed rate is 110 / 100 = 1.1 from the fixture's block; an amount of 100 then fills
    // the received amount with 100 × 1.1 = 110.
    EXPECT_EQ(f().Edit5->text(), QStringLiteral("1.1"));
    f().Edit1->setText(QStringLiteral("100"));
    EXPECT_EQ(f().Edit3->text(), QStringLiteral("110"));
    // Typing the received amount works the rate back instead: 120 / 100 = 1.2, the rate stored
    // with the row.
    f().Edit3->setText(QStringLiteral("120"));
    EXPECT_EQ(f().Edit5->text(), QStringLiteral("1.2"));
    f().Button5->click();
    EXPECT_TRUE(prompter().errors().isEmpty());
    // The sender loses its 100 euros and the wallet gains the 120 typed, not the 110 first
    // proposed.
    EXPECT_EQ(accountBalance(db(), euros), 900);
    EXPECT_EQ(purse(wallet), 120);
    EXPECT_EQ(toDouble(db().scalar(QStringLiteral("select rate_money from moneys"))), 1.2);

    showPage(2);
    clickCell(f().MGrid, 0, 0);
    // Deleting the history row asks first, answered yes, then restores both balances and removes
    // the row.
    prompter().answers.enqueue(true);
    f().Button6->click();
    EXPECT_EQ(prompter().last().text, QStringLiteral("T443"));
    EXPECT_EQ(accountBalance(db(), euros), 1000);
    EXPECT_EQ(purse(wallet), 0);
    EXPECT_EQ(count(QStringLiteral("moneys")), 0);
}

TEST_F(FinanceFormTest, RefusedTransfersShowTheirMessageAndWriteNothing)
{
    makePurse(db(), QStringLiteral("USD"), 50, QStringLiteral("Wallet"));
    open();
    // The labels pair RadioButton1 with RadioButton4 as both sides outside and RadioButton2 with
    // RadioButton5 as the same purse; Wallet is the only purse, so that pair names it twice.
    const struct {
        const char* label;
        QRadioButton* from;
        QRadioButton* to;
        const char* amount;
        const char* second;
        const char* message;
    } cases[] = {
        {"same purse", f().RadioButton2, f().RadioButton5, "10", "", "T433"},
        {"both outside", f().RadioButton1, f().RadioButton4, "10", "", "T432"},
        {"empty amount", f().RadioButton2, f().RadioButton4, "", "", "T414"},
        {"amount no number", f().RadioButton2, f().RadioButton4, "abc", "", "T415"},
        {"commission no number", f().RadioButton2, f().RadioButton4, "10", "x", "T439"},
        {"negative commission", f().RadioButton2, f().RadioButton4, "-1", "-1", "T440"},
        {"negative amount", f().RadioButton2, f().RadioButton4, "-1", "", "T417"},
        {"amount too large", f().RadioButton2, f().RadioButton4, "1e13", "", "T921"},
    };
    // The "negative commission" case sets both values to -1 and expects T440, not the T417 of a
    // negative amount alone, so a bad commission is reported first.
    for (const auto& c : cases) {
        // Cleared each time so errors() holds only this case's message.
        prompter().shown.clear();
        transfer(c.from, QString(), c.to, QString(), QString::fromLatin1(c.amount),
                 QString::fromLatin1(c.second));
        EXPECT_EQ(prompter().errors(), QStringList{QString::fromLatin1(c.message)}) << c.label;
    }
    // No case writes a money row, and the wallet keeps its starting 50.
    EXPECT_EQ(count(QStringLiteral("moneys")), 0);
    EXPECT_EQ(purse(1), 50);
}

TEST_F(FinanceFormTest, TheProposedRateIsTheDaysConversionOfTheRates)
{
    makePurse(db(), QStringLiteral("USD"), 500, QStringLiteral("Wallet"));
    const int bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
    makeAccount(db(), bookie, QStringLiteral("EUR"), 0, QStringLiteral("Euros"));
    // A day between the two new blocks uses the earlier one, and a day before both still uses the
    // fixture's 2020 block.
    makeRateBlock(db(), QDate(2024, 3, 1), {{1, 90.0}, {2, 91.6984}});
    makeRateBlock(db(), QDate(2024, 3, 5), {{1, 92.5}, {2, 99.75}});
    ctx().rates.reload(db());
    open();
    f().DateTimePicker1->setDate(QDate(2024, 3, 3));
    f().RadioButton2->click();
    f().RadioButton6->click();
    pick(f().FromGrid, QStringLiteral("Wallet"));
    pick(f().ToGrid, QStringLiteral("Euros"));
    ASSERT_TRUE(f().rateMode());
    const struct {
        QDate date;
        const char* shown;
    } days[] = {
        {QDate(2024, 3, 3), "0.981478"}, // the block of 1 March is in force: 90 / 91.6984
        {QDate(2024, 3, 5), "0.927318"}, // that day's own block
        {QDate(2022, 6, 1), "0.909091"}, // the block of 2020 still in force: 100 / 110
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.date.toString(Qt::ISODate).toStdString());
        f().DateTimePicker1->setDate(d.date);
        // The expected text is also derived from the cursor's own USD-to-EUR conversion of 1,
        // rounded to six places and printed in its shortest form; the literal beside it pins the
        // value.
        const std::optional<double> cursor =
            ctx().rates.convert(QStringLiteral("USD"), d.date, 1, QStringLiteral("EUR"));
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(f().Edit5->text(), ShortestText(RoundToPrecision(*cursor, -6)));
        EXPECT_EQ(f().Edit5->text(), QString::fromLatin1(d.shown));
    }
    // On 3 March an amount of 200 gives 200 × 0.981478 ≈ 196.2956 received, shown as 196.3.
    f().DateTimePicker1->setDate(QDate(2024, 3, 3));
    f().Edit1->setText(QStringLiteral("200"));
    EXPECT_EQ(f().Edit3->text(), QStringLiteral("196.3"));
}

TEST_F(FinanceFormTest, ATransferThatTakesASideBelowZeroAsksFirst)
{
    // Placeholders for the name, the resulting balance and the currency let the whole question be
    // compared.
    ctx().lang.set(1161, QStringLiteral("%1 ends at %2 %3"));
    const int wallet = makePurse(db(), QStringLiteral("USD"), 200, QStringLiteral("Wallet"));
    const int bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
    const int account = makeAccount(db(), bookie, QStringLiteral("USD"), 0, QStringLiteral("Dollars"));
    open();

    // Within the purse's money: no question.
    transfer(f().RadioButton2, QStringLiteral("Wallet"), f().RadioButton6, QStringLiteral("Dollars"),
             QStringLiteral("150"));
    // 200 less 150 leaves 50, not below zero, so nothing is asked.
    EXPECT_TRUE(prompter().shown.isEmpty());
    EXPECT_EQ(purse(wallet), 50);

    // 50 more and a commission of 1 on top: "No" books nothing.
    prompter().answers.enqueue(false);
    // 50 plus the commission of 1 would leave 50 − 51 = −1; the question is asked and the queued
    // "No" books nothing, so the purse, the account's 150 and the one money row stay.
    transfer(f().RadioButton2, QStringLiteral("Wallet"), f().RadioButton6, QStringLiteral("Dollars"),
             QStringLiteral("50"), QStringLiteral("1"));
    ASSERT_EQ(prompter().shown.size(), 1);
    EXPECT_EQ(prompter().last().kind, QStringLiteral("ask"));
    EXPECT_EQ(prompter().last().text, QStringLiteral("Wallet ends at -1 USD"));
    EXPECT_EQ(purse(wallet), 50);
    EXPECT_EQ(accountBalance(db(), account), 150);
    EXPECT_EQ(count(QStringLiteral("moneys")), 1);

    // "Yes" books it.
    prompter().answers.enqueue(true);
    // 5000 from the 50 left gives −4950; "Yes" books it and the account reaches 150 + 5000 = 5150.
    transfer(f().RadioButton2, QStringLiteral("Wallet"), f().RadioButton6, QStringLiteral("Dollars"),
             QStringLiteral("5000"));
    EXPECT_EQ(prompter().last().text, QStringLiteral("Wallet ends at -4950 USD"));
    EXPECT_EQ(purse(wallet), -4950);
    EXPECT_EQ(accountBalance(db(), account), 5150);

    // An account sending back more than it holds is asked about too.
    prompter().answers.enqueue(false);
    // 5150.01 against the account's 5150 would end at −0.01, so an account sending is checked as a
    // purse is, and "No" leaves two money rows.
    transfer(f().RadioButton3, QStringLiteral("Dollars"), f().RadioButton5, QStringLiteral("Wallet"),
             QStringLiteral("5150.01"));
    EXPECT_EQ(prompter().last().text, QStringLiteral("Dollars ends at -0.01 USD"));
    EXPECT_EQ(accountBalance(db(), account), 5150);
    EXPECT_EQ(count(QStringLiteral("moneys")), 2);
}

} // namespace
