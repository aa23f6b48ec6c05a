/*
 * Drives the bookmaker and account manager dialog, TBookManForm, through its buttons and grids on
 * a TestContext database. Each editor it opens is handled by a NextDialog callback and each
 * message or input is answered by the ScriptedPrompter. Every language text the dialogs use is set
 * to T plus its number, so assertions can tell which message was shown. Tests check what is stored
 * in bookies and accounts, what the grids show, which events are raised and that refusals leave
 * the tables and the open editor as they were. UrlCatcher takes over http and https so that
 * opening a site is recorded, not started.
 */
#include "money/TBookManForm.h"

#include "core/Numbers.h"
#include "money/TAccManForm.h"
#include "money/TAddBookForm.h"
#include "support/DialogDriver.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Catches the addresses handed to the desktop instead of starting a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Registers for both schemes on construction and unregisters on destruction; QDesktopServices
    // then calls the slot named open with each address.
    UrlCatcher()
    {
        for (const QString& scheme : Schemes) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override
    {
        for (const QString& scheme : Schemes) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> opened;
    // Members are built before the constructor body runs, so the registration loop sees both
    // schemes.
    const QStringList Schemes = {QStringLiteral("http"), QStringLiteral("https")};
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class BookManFormTest : public ::testing::Test
{
protected:
    BookManFormTest()
    {
        // Every text the manager and its editors show gets a recognisable value.
        for (int i : {2,   4,   6,   7,   120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
                      132, 135, 136, 137, 138, 150, 151, 152, 153, 154, 155, 156, 157, 158, 160, 350,
                      351, 352, 353, 354, 355, 386, 736, 766, 778, 779, 780, 814, 815, 816, 817, 892}) {
            // Number 766, for instance, becomes T766, the form the prompter's errors are compared
            // with.
            ctx().lang.set(i, QStringLiteral("T%1").arg(i));
        }
    }

    AppContext& ctx() { return m_tc.ctx(); }
    Database& db() { return m_tc.db(); }
    ScriptedPrompter& prompter() { return m_tc.prompter(); }

    // Opens the manager as the main window does, but without blocking.
    TBookManForm& open()
    {
        // Replacing m_form deletes any earlier form. The grids are checked right after open(), so
        // a test makes its rows before calling it.
        m_form = std::make_unique<TBookManForm>(ctx());
        m_form->show();
        return *m_form;
    }
    // The button must exist under that object name on the form.
    void click(const char* button) { m_form->findChild<QPushButton*>(QLatin1String(button))->click(); }
    QTableWidget* grid(const char* name) { return m_form->findChild<QTableWidget*>(QLatin1String(name)); }
    QString cell(const char* gridName, int row, int column)
    {
        const QTableWidgetItem* item = grid(gridName)->item(row, column);
        // A cell with no item reads as an empty string, which the blank-row checks rely on.
        return item ? item->text() : QString();
    }
    // Reads one integer, such as a count, from the test database.
    int count(const QString& sql) { return toInt(db().scalar(sql)); }

    TestContext m_tc;
    std::unique_ptr<TBookManForm> m_form;
};

template <class W> W* child(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QLatin1String(name));
}

// Fills the bookmaker editor and presses OK.
void fillBookmaker(TAddBookForm* f, const QString& name, bool exchange, const QString& commission)
{
    child<QLineEdit>(f, "Edit1")->setText(name);
    child<QCheckBox>(f, "CheckBox1")->setChecked(exchange);
    child<QLineEdit>(f, "Edit3")->setText(commission);
    // Button1 is the editor's OK; the editor may refuse and stay open.
    child<QPushButton>(f, "Button1")->click();
}

TEST_F(BookManFormTest, EmptyTableShowsOneBlankRowAndTheAccountButtonsDoNothing)
{
    TBookManForm& form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("T120"));
    // An empty table still shows one blank row in each grid.
    ASSERT_EQ(grid("BGrid")->rowCount(), 1);
    EXPECT_EQ(cell("BGrid", 0, 0), QString());
    EXPECT_EQ(grid("BGrid")->horizontalHeaderItem(0)->text(), QStringLiteral("T128"));
    ASSERT_EQ(grid("AGrid")->rowCount(), 1);
    EXPECT_EQ(grid("AGrid")->horizontalHeaderItem(3)->text(), QStringLiteral("T817"));

    // A NextDialog with no callback only records whether an editor of that type opened.
    NextDialog<TAccManForm> accountEditor;
    NextDialog<TAddBookForm> bookmakerEditor;
    // With no bookmaker listed, none of these buttons nor a double click on either grid may open
    // an editor or a message.
    for (const char* b : {"Button1", "Button2", "Button4", "Button9", "Button5", "Button6", "Button3"}) {
        click(b);
    }
    doubleClickCell(grid("BGrid"), 0, 0);
    doubleClickCell(grid("AGrid"), 0, 0);
    EXPECT_FALSE(accountEditor.seen());
    EXPECT_FALSE(bookmakerEditor.seen());
    EXPECT_TRUE(prompter().shown.isEmpty());
}

TEST_F(BookManFormTest, AddingANonExchangeSavesCommissionZeroWhateverWasTyped)
{
    open();
    // The editor starts with the address prefix, and the commission field shows only while
    // exchange is checked. The commission typed while checked stays in the field when
    // fillBookmaker clears the box.
    NextDialog<TAddBookForm> editor([](TAddBookForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("T350"));
        EXPECT_EQ(child<QLineEdit>(f, "Edit2")->text(), QStringLiteral("http://www."));
        EXPECT_FALSE(child<QLineEdit>(f, "Edit3")->isVisible());
        child<QCheckBox>(f, "CheckBox1")->setChecked(true);
        EXPECT_TRUE(child<QLineEdit>(f, "Edit3")->isVisible());
        EXPECT_TRUE(child<QLabel>(f, "Label4")->isVisible());
        child<QLineEdit>(f, "Edit3")->setText(QStringLiteral("abc"));
        // Exchange is unchecked before OK, so the typed letters are ignored and 0 is stored.
        fillBookmaker(f, QStringLiteral("Plain"), false, QStringLiteral("abc"));
    });
    click("Button7");
    ASSERT_TRUE(editor.seen());
    // leftOpen false means OK accepted and closed the editor.
    EXPECT_FALSE(editor.leftOpen());
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies where name_bookie='Plain' and comm_bookie=0 "
                                   "and exchange_bookie=0 and url_bookie='http://www.'")),
              1);
    EXPECT_EQ(cell("BGrid", 0, 0), QStringLiteral("Plain"));
    EXPECT_TRUE(prompter().errors().isEmpty());
}

// One typed commission for an exchange: whether OK accepts it, and the number then stored.
struct ExchangeCase {
    const char* label;
    const char* typed;
    bool accepted;
    double stored;
};

// Shows the typed text in gtest messages instead of the struct's bytes.
void PrintTo(const ExchangeCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class ExchangeCommissionTest : public BookManFormTest, public ::testing::WithParamInterface<ExchangeCase>
{
};

TEST_P(ExchangeCommissionTest, CommissionIsCheckedAndStoredAsANumber)
{
    const ExchangeCase c = GetParam();
    open();
    // Both are captured inside the callback while the editor exists, to be compared after it
    // returns.
    QWidget* focused = nullptr;
    QWidget* commissionEdit = nullptr;
    NextDialog<TAddBookForm> editor([&](TAddBookForm* f) {
        fillBookmaker(f, QStringLiteral("Exchange"), true, QString::fromUtf8(c.typed));
        focused = f->focusWidget();
        commissionEdit = child<QLineEdit>(f, "Edit3");
    });
    click("Button7");
    // A refused commission keeps the editor open, shows T766, moves focus to the commission field
    // and inserts nothing.
    EXPECT_EQ(editor.leftOpen(), !c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(prompter().errors().isEmpty());
        EXPECT_DOUBLE_EQ(toDouble(db().scalar(QStringLiteral("select comm_bookie from bookies"))), c.stored);
        EXPECT_EQ(count(QStringLiteral("select exchange_bookie from bookies")), 1);
    } else {
        EXPECT_EQ(prompter().errors(), QStringList{QStringLiteral("T766")});
        EXPECT_EQ(focused, commissionEdit);
        EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 0);
    }
}

// A decimal comma and a point are both read, 2,5 and 2.5 storing 2.5; zero is accepted, letters, a
// negative and empty text are refused. Each label becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Typed, ExchangeCommissionTest,
    ::testing::Values(ExchangeCase{"Letters", "abc", false, 0}, ExchangeCase{"Negative", "-2", false, 0},
                      ExchangeCase{"Empty", "", false, 0}, ExchangeCase{"Zero", "0", true, 0},
                      ExchangeCase{"Comma", "2,5", true, 2.5}, ExchangeCase{"Point", "2.5", true, 2.5}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.label); });

TEST_F(BookManFormTest, EditingFindsTheBookmakerByItsOldName)
{
    // The editor shows the stored values; saving changes the row with the same id, not a new one.
    const int id = makeBookmaker(db(), QStringLiteral("Alpha"), true, 2.5);
    makeBookmaker(db(), QStringLiteral("Zeta"));
    open();
    NextDialog<TAddBookForm> editor([](TAddBookForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("T351"));
        EXPECT_EQ(child<QLineEdit>(f, "Edit1")->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(child<QLineEdit>(f, "Edit2")->text(), QStringLiteral("https://example.com"));
        EXPECT_TRUE(child<QCheckBox>(f, "CheckBox1")->isChecked());
        EXPECT_EQ(child<QLineEdit>(f, "Edit3")->text(), QStringLiteral("2.5"));
        fillBookmaker(f, QStringLiteral("Omega"), true, QStringLiteral("3"));
    });
    click("Button5");
    ASSERT_TRUE(editor.seen());
    EXPECT_EQ(
        db().scalar(QStringLiteral("select name_bookie from bookies where id_bookie=:1"), {id}).toString(),
        QStringLiteral("Omega"));
    EXPECT_DOUBLE_EQ(
        toDouble(db().scalar(QStringLiteral("select comm_bookie from bookies where id_bookie=:1"), {id})), 3);
    // The grid is listed by name after saving: Omega, then Zeta.
    EXPECT_EQ(cell("BGrid", 0, 0), QStringLiteral("Omega"));
    EXPECT_EQ(cell("BGrid", 1, 0), QStringLiteral("Zeta"));
}

TEST_F(BookManFormTest, AnExchangeWithZeroCommissionSavesUnchanged)
{
    makeBookmaker(db(), QStringLiteral("Zero"), true, 0);
    open();
    NextDialog<TAddBookForm> editor([](TAddBookForm* f) {
        EXPECT_EQ(child<QLineEdit>(f, "Edit3")->text(), QStringLiteral("0"));
        child<QPushButton>(f, "Button1")->click();
    });
    // Double-clicking a bookmaker row opens the same editor, and zero must pass the commission
    // check.
    doubleClickCell(grid("BGrid"), 0, 1);
    ASSERT_TRUE(editor.seen());
    EXPECT_FALSE(editor.leftOpen());
    EXPECT_TRUE(prompter().errors().isEmpty());
}

TEST_F(BookManFormTest, ABookmakerNamedByABetOrALegIsNotDeleted)
{
    // BetWorld's bookmaker is named by a single bet, the second only by a combo leg. Both
    // deletions are refused with T137, and no account goes either.
    const BetWorld w = BetWorld::make(db());
    makeSingle(db(), w, 2, 10);
    const int legOnly = makeBookmaker(db(), QStringLiteral("Legs"));
    makeComboLeg(db(), legOnly, 0);
    open();
    for (int row : {0, 1}) { // "Bookie" then "Legs"
        clickCell(grid("BGrid"), row, 0);
        click("Button6");
    }
    EXPECT_EQ(prompter().errors(), (QStringList{QStringLiteral("T137"), QStringLiteral("T137")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 1);
}

TEST_F(BookManFormTest, DeletingABookmakerTakesItsAccountsAfterYes)
{
    // Quotes in the name are kept as typed in the confirmation, inside its outer quotes.
    const QString name = QStringLiteral("Bob's \"Best\"");
    const int id = makeBookmaker(db(), name);
    makeAccount(db(), id);
    makeAccount(db(), id, QStringLiteral("EUR"), 5, QStringLiteral("Second"));
    open();
    EXPECT_EQ(grid("AGrid")->rowCount(), 2);

    // The first answer is No, so nothing is deleted.
    prompter().answers.enqueue(false);
    click("Button6");
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 1);
    EXPECT_EQ(prompter().last().text, QStringLiteral("T138 \"Bob's \"Best\"\"?"));

    click("Button6"); // an empty queue answers Yes
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 0);
    // With no bookmaker left both grids fall back to one blank row.
    EXPECT_EQ(grid("BGrid")->rowCount(), 1);
    EXPECT_EQ(cell("BGrid", 0, 0), QString());
    EXPECT_EQ(cell("AGrid", 0, 0), QString());

    // The deleted bookmaker is no longer the one accounts are added to.
    NextDialog<TAccManForm> accountEditor;
    click("Button1");
    EXPECT_FALSE(accountEditor.seen());
}

TEST_F(BookManFormTest, AddingAnAccountChecksCurrencyAndNameThenStoresBalanceZero)
{
    const int bookie = makeBookmaker(db(), QStringLiteral("Home"));
    open();
    QStringList errorsSeen;
    // Walks the account editor through both refusals before a valid save. OK with no currency
    // shows T154 and focuses the currency box; OK with a currency but no name shows T160 and
    // focuses the name.
    NextDialog<TAccManForm> editor([&](TAccManForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("T153"));
        EXPECT_EQ(child<QPushButton>(f, "Button1")->text(), QStringLiteral("T151"));
        EXPECT_EQ(child<QLabel>(f, "Label2")->text(), QStringLiteral("Home"));
        // A new account starts active, with none of the 18 currencies chosen.
        EXPECT_TRUE(child<QCheckBox>(f, "CheckBox1")->isChecked());
        auto* currency = child<QComboBox>(f, "ComboBox1");
        EXPECT_EQ(currency->currentIndex(), -1);
        EXPECT_EQ(currency->count(), 18);
        auto* ok = child<QPushButton>(f, "Button1");

        child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("Main"));
        ok->click();
        EXPECT_EQ(f->focusWidget(), currency);

        currency->setCurrentIndex(currency->findText(QStringLiteral("Euro")));
        child<QLineEdit>(f, "Edit1")->clear();
        ok->click();
        EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f, "Edit1"));
        errorsSeen = prompter().errors();
        EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 0);

        // Quotes of both kinds in name and note must be stored and shown unchanged.
        child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("Main \"x\" 'y'"));
        child<QLineEdit>(f, "Edit2")->setText(QStringLiteral("note's \"n\""));
        ok->click();
    });
    click("Button1");
    ASSERT_TRUE(editor.seen());
    EXPECT_FALSE(editor.leftOpen());
    EXPECT_EQ(errorsSeen, (QStringList{QStringLiteral("T154"), QStringLiteral("T160")}));
    QSqlQuery q = db().exec(QStringLiteral("select name_account, id_bookie_account, id_currency_account, "
                                           "note_account, money_account, active_account from accounts"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Main \"x\" 'y'"));
    EXPECT_EQ(toInt(q.value(1)), bookie);
    // Euro is stored as currency id 2.
    EXPECT_EQ(toInt(q.value(2)), 2);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("note's \"n\""));
    // A new account's balance is 0, stored and shown.
    EXPECT_EQ(toDouble(q.value(4)), 0);
    EXPECT_EQ(toInt(q.value(5)), 1);
    EXPECT_EQ(cell("AGrid", 0, 0), QStringLiteral("Main \"x\" 'y'"));
    EXPECT_EQ(cell("AGrid", 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell("AGrid", 0, 2), QStringLiteral("EUR"));
    EXPECT_EQ(cell("AGrid", 0, 3), QStringLiteral("T816"));
}

TEST_F(BookManFormTest, EditingAnAccountKeepsItsBalance)
{
    const int bookie = makeBookmaker(db(), QStringLiteral("Home"));
    const int account = makeAccount(db(), bookie, QStringLiteral("GBP"), 123.456, QStringLiteral("Old"));
    db().exec(QStringLiteral("update accounts set active_account=0, note_account='memo' where id_account=:1"),
              {account});
    open();
    // The grid shows two decimals, 123.456 as 123.46, while the stored balance keeps every digit
    // through the edit. An inactive account shows T815, an active one T816.
    EXPECT_EQ(cell("AGrid", 0, 1), QStringLiteral("123.46"));
    EXPECT_EQ(cell("AGrid", 0, 3), QStringLiteral("T815"));
    NextDialog<TAccManForm> editor([](TAccManForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("T152"));
        EXPECT_EQ(child<QPushButton>(f, "Button1")->text(), QStringLiteral("T150"));
        EXPECT_EQ(child<QLineEdit>(f, "Edit1")->text(), QStringLiteral("Old"));
        EXPECT_EQ(child<QLineEdit>(f, "Edit2")->text(), QStringLiteral("memo"));
        EXPECT_FALSE(child<QCheckBox>(f, "CheckBox1")->isChecked());
        auto* currency = child<QComboBox>(f, "ComboBox1");
        EXPECT_EQ(currency->currentText(), QStringLiteral("Pound sterling"));
        currency->setCurrentIndex(currency->findText(QStringLiteral("US Dollar")));
        child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("New"));
        child<QCheckBox>(f, "CheckBox1")->setChecked(true);
        child<QPushButton>(f, "Button1")->click();
    });
    // Double-clicking an account row opens the editor with its edit caption and button text.
    doubleClickCell(grid("AGrid"), 0, 2);
    ASSERT_TRUE(editor.seen());
    QSqlQuery q = db().exec(QStringLiteral("select name_account, id_currency_account, money_account, "
                                           "active_account from accounts"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("New"));
    // US Dollar is stored as currency id 1.
    EXPECT_EQ(toInt(q.value(1)), 1);
    EXPECT_DOUBLE_EQ(toDouble(q.value(2)), 123.456);
    EXPECT_EQ(toInt(q.value(3)), 1);
    EXPECT_EQ(cell("AGrid", 0, 2), QStringLiteral("USD"));
}

TEST_F(BookManFormTest, AnAccountNamedByABetLegOrTransferIsNotDeleted)
{
    // Four accounts, each named by something: BetWorld's by the single, one by a combo leg, one as
    // a transfer's source and one as its target. Every delete is refused with T135 and all four
    // stay.
    const BetWorld w = BetWorld::make(db());
    makeSingle(db(), w, 2, 10);
    const int legAccount = makeAccount(db(), w.bookie, QStringLiteral("USD"), 0, QStringLiteral("B leg"));
    makeComboLeg(db(), w.bookie, legAccount);
    const int fromAccount = makeAccount(db(), w.bookie, QStringLiteral("USD"), 0, QStringLiteral("C from"));
    makeTransfer(db(), 3, fromAccount, 1, 0);
    const int toAccount = makeAccount(db(), w.bookie, QStringLiteral("USD"), 0, QStringLiteral("D to"));
    makeTransfer(db(), 1, 0, 3, toAccount);
    open();
    ASSERT_EQ(grid("AGrid")->rowCount(), 4); // B leg, C from, D to, Main account
    for (int row = 0; row < 4; ++row) {
        clickCell(grid("AGrid"), row, 0);
        click("Button4");
    }
    EXPECT_EQ(prompter().errors(), QStringList(4, QStringLiteral("T135")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 4);
}

TEST_F(BookManFormTest, AFreeAccountIsDeletedAfterYes)
{
    const int bookie = makeBookmaker(db());
    makeAccount(db(), bookie, QStringLiteral("USD"), 50, QStringLiteral("A's \"quoted\""));
    makeAccount(db(), bookie, QStringLiteral("USD"), 50, QStringLiteral("Z kept"));
    open();
    // The No answer shows the quoted name in T136 and deletes nothing; the second click, with no
    // answer queued, deletes.
    prompter().answers.enqueue(false);
    click("Button4");
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 2);
    EXPECT_EQ(prompter().last().text, QStringLiteral("T136 \"A's \"quoted\"\"?"));
    click("Button4");
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 1);
    // Accounts are listed by name, so the first row was the quoted one and the kept account is
    // left alone.
    EXPECT_EQ(cell("AGrid", 0, 0), QStringLiteral("Z kept"));
}

TEST_F(BookManFormTest, BalanceCorrectionStoresTheTypedNumberAndShowsTheTypedText)
{
    const int bookie = makeBookmaker(db());
    const int account = makeAccount(db(), bookie, QStringLiteral("USD"), 7);
    open();
    // With the separator set to a point, the typed 1,5 is still read as 1.5, and the grid shows
    // the text as typed.
    SetDecimalSeparator(QLatin1Char('.'));

    prompter().inputs.enqueue(QStringLiteral("1,5"));
    // The prompter first shows T780, then asks for the amount with caption T4 and prompt T779.
    click("Button9");
    EXPECT_DOUBLE_EQ(accountBalance(db(), account), 1.5);
    EXPECT_EQ(cell("AGrid", 0, 1), QStringLiteral("1,5"));
    ASSERT_GE(prompter().shown.size(), 2);
    EXPECT_EQ(prompter().shown.at(0).text, QStringLiteral("T780"));
    EXPECT_EQ(prompter().shown.at(1).kind, QStringLiteral("input"));
    EXPECT_EQ(prompter().shown.at(1).caption, QStringLiteral("T4"));
    EXPECT_EQ(prompter().shown.at(1).text, QStringLiteral("T779"));
}

TEST_F(BookManFormTest, BalanceCorrectionRefusalsAndCancelsWriteNothing)
{
    const int bookie = makeBookmaker(db());
    const int account = makeAccount(db(), bookie, QStringLiteral("USD"), 7);
    open();

    // Text that is no number is an error T736.
    prompter().inputs.enqueue(QStringLiteral("abc"));
    click("Button9");
    EXPECT_EQ(prompter().errors(), QStringList{QStringLiteral("T736")});

    // A negative or empty input ends the correction with no error and no write.
    for (const QString& cancelled : {QStringLiteral("-1"), QString()}) {
        prompter().inputs.enqueue(cancelled);
        click("Button9");
    }
    // No to the first prompt ends the correction before any amount is asked, leaving 99 queued.
    prompter().answers.enqueue(false);
    prompter().inputs.enqueue(QStringLiteral("99"));
    click("Button9");
    EXPECT_EQ(prompter().inputs.size(), 1); // "No" asks for no amount

    EXPECT_DOUBLE_EQ(accountBalance(db(), account), 7);
    EXPECT_EQ(cell("AGrid", 0, 1), QStringLiteral("7"));
    EXPECT_EQ(prompter().errors().size(), 1);
}

TEST_F(BookManFormTest, BalanceCorrectionOutOfRangeIsRefusedAndWritesNothing)
{
    const int bookie = makeBookmaker(db());
    const int account = makeAccount(db(), bookie, QStringLiteral("USD"), 7);
    open();
    // Values past a trillion either way are refused with T892: 1e13 above, and -1000000000000,01
    // one cent past minus one trillion.
    for (const QString& typed : {QStringLiteral("1e13"), QStringLiteral("-1000000000000,01")}) {
        SCOPED_TRACE(typed.toStdString());
        prompter().inputs.enqueue(typed);
        click("Button9");
        EXPECT_EQ(prompter().last().kind, QStringLiteral("error"));
        EXPECT_EQ(prompter().last().text, QStringLiteral("T892"));
        EXPECT_DOUBLE_EQ(accountBalance(db(), account), 7);
        EXPECT_EQ(cell("AGrid", 0, 1), QStringLiteral("7"));
    }
}

TEST_F(BookManFormTest, EachStoredChangeIsAnnouncedTheMomentItIsMade)
{
    const int bookie = makeBookmaker(db(), QStringLiteral("Alpha"));
    makeAccount(db(), bookie, QStringLiteral("USD"), 7, QStringLiteral("Main"));
    open();
    // EventLog counts the events raised from here on, per kind.
    EventLog log(ctx().events);

    // A corrected balance moves the money figures; a refused one announces nothing.
    prompter().inputs.enqueue(QStringLiteral("abc"));
    click("Button9");
    EXPECT_EQ(log.count(), 0);
    prompter().inputs.enqueue(QStringLiteral("40"));
    click("Button9");
    // One money event for the stored 40, none for the refused text.
    EXPECT_EQ(log.money, 1);

    // A renamed bookmaker and an added account show on the listed bets and in the filters.
    NextDialog<TAddBookForm> rename(
        [](TAddBookForm* f) { fillBookmaker(f, QStringLiteral("Omega"), false, QString()); });
    click("Button5");
    ASSERT_TRUE(rename.seen());
    // Renaming raises a bookmakers event; adding an account raises a second.
    EXPECT_EQ(log.bookmakers, 1);
    NextDialog<TAccManForm> addAccount([](TAccManForm* f) {
        child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("Second"));
        child<QComboBox>(f, "ComboBox1")->setCurrentIndex(0);
        child<QPushButton>(f, "Button1")->click();
    });
    click("Button1");
    ASSERT_TRUE(addAccount.seen());
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts")), 2);
    EXPECT_EQ(log.bookmakers, 2);

    // Deleting the bookmaker with its accounts.
    click("Button6");
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 0);
    // Deleting raises a third bookmakers event, and no money or bet event though the account with
    // its balance goes too.
    EXPECT_EQ(log.bookmakers, 3);
    EXPECT_EQ(log.money, 1);
    EXPECT_TRUE(log.bets.isEmpty());
}

TEST_F(BookManFormTest, ClickingABookmakerShowsItsAccounts)
{
    const int first = makeBookmaker(db(), QStringLiteral("A"));
    const int second = makeBookmaker(db(), QStringLiteral("B"));
    makeAccount(db(), first, QStringLiteral("USD"), 1, QStringLiteral("of A"));
    makeAccount(db(), second, QStringLiteral("USD"), 1, QStringLiteral("of B 1"));
    makeAccount(db(), second, QStringLiteral("EUR"), 1, QStringLiteral("of B 2"));
    TBookManForm& form = open();
    // On opening, the first listed bookmaker is shown with its accounts.
    EXPECT_EQ(form.shownBookieName(), QStringLiteral("A"));
    EXPECT_EQ(cell("AGrid", 0, 0), QStringLiteral("of A"));
    // Clicking any cell of a row switches the account grid; B's two accounts are listed by name.
    clickCell(grid("BGrid"), 1, 1);
    EXPECT_EQ(form.shownBookieId(), second);
    EXPECT_EQ(grid("AGrid")->rowCount(), 2);
    EXPECT_EQ(cell("AGrid", 1, 0), QStringLiteral("of B 2"));
}

TEST_F(BookManFormTest, TwoBookmakersOfOneNameEachShowTheirOwnAccounts)
{
    // Two rows share one name, so the shown bookmaker must follow the row's id. The order of the
    // twins is not fixed, so either id may come first.
    const int first = makeBookmaker(db(), QStringLiteral("Twin"));
    const int second = makeBookmaker(db(), QStringLiteral("Twin"));
    makeAccount(db(), second, QStringLiteral("USD"), 1, QStringLiteral("second's"));
    TBookManForm& form = open();
    const int shownFirst = form.shownBookieId();
    clickCell(grid("BGrid"), 1, 0);
    EXPECT_NE(form.shownBookieId(), shownFirst);
    EXPECT_EQ(QSet<int>({shownFirst, form.shownBookieId()}), QSet<int>({first, second}));
    // Only the second twin has an account, so the grid holds it only while the second is shown.
    EXPECT_EQ(cell("AGrid", 0, 0), form.shownBookieId() == second ? QStringLiteral("second's") : QString());
}

TEST_F(BookManFormTest, OpeningTheSiteHandsTheAddressToTheDesktop)
{
    makeBookmaker(db(), QStringLiteral("Site"));
    // Registered before the click, unregistered when the catcher leaves scope.
    UrlCatcher catcher;
    open();
    click("Button3");
    ASSERT_EQ(catcher.opened.size(), 1);
    // The address is the one makeBookmaker stores by default, as the edit test also shows.
    EXPECT_EQ(catcher.opened.at(0).toString(), QStringLiteral("https://example.com"));
}

TEST_F(BookManFormTest, NamesWithQuotesRoundTrip)
{
    // Both quote kinds in a name must survive adding and renaming, leaving one row.
    const QString name = QStringLiteral("O'Neil \"Bets\"");
    open();
    NextDialog<TAddBookForm> adder(
        [&](TAddBookForm* f) { fillBookmaker(f, name, true, QStringLiteral("1")); });
    click("Button7");
    EXPECT_EQ(cell("BGrid", 0, 0), name);
    EXPECT_EQ(db().scalar(QStringLiteral("select name_bookie from bookies")).toString(), name);

    const QString renamed = name + QStringLiteral(" 'II'");
    NextDialog<TAddBookForm> editor([&](TAddBookForm* f) {
        EXPECT_EQ(child<QLineEdit>(f, "Edit1")->text(), name);
        child<QLineEdit>(f, "Edit1")->setText(renamed);
        child<QPushButton>(f, "Button1")->click();
    });
    click("Button5");
    ASSERT_TRUE(editor.seen());
    EXPECT_EQ(db().scalar(QStringLiteral("select name_bookie from bookies")).toString(), renamed);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bookies")), 1);
}

TEST_F(BookManFormTest, CloseButtonEndsTheDialog)
{
    TBookManForm& form = open();
    EXPECT_EQ(child<QPushButton>(&form, "Button8")->text(), QStringLiteral("T7"));
    // Button8, captioned T7, hides the dialog with an accepted result.
    click("Button8");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace

#include "BookManFormTest.moc"

// A line break in a bookmaker name is refused with T870, a text the fixture does not set, so it is
// set here.
TEST_F(BookManFormTest, ABookmakerNameWithALineBreakIsRefusedAndTheEditorStaysOpen)
{
    ctx().lang.set(870, QStringLiteral("T870"));
    open();
    NextDialog<TAddBookForm> editor(
        [](TAddBookForm* f) { fillBookmaker(f, QStringLiteral("AAA\r\nDatabase=/x.db"), false, QString()); });
    click("Button7");
    ASSERT_TRUE(editor.seen());
    EXPECT_TRUE(editor.leftOpen());
    EXPECT_EQ(prompter().errors(), QStringList{QStringLiteral("T870")});
    EXPECT_EQ(toInt(db().scalar(QStringLiteral("select count(*) from bookies"))), 0);
}

TEST_F(BookManFormTest, EveryHeaderFitsItsColumnAndBalancesShowTheirDigits)
{
    // The program's own English captions, which the first widths cut.
    const QList<QPair<int, QString>> captions = {
        {128, QStringLiteral("Bookmaker")}, {129, QStringLiteral("Website")},
        {130, QStringLiteral("Account")},   {386, QStringLiteral("Balance")},
        {131, QStringLiteral("Currency")},  {817, QStringLiteral("Active")},
        {132, QStringLiteral("Note")}};
    // Real captions replace the T-number texts, so widths are measured on real lengths.
    for (const auto& [index, text] : captions) {
        ctx().lang.set(index, text);
    }
    const int bookie = makeBookmaker(db(), QStringLiteral("Home"));
    // Balances show at most two decimals with trailing zeros dropped: 0.004 as 0, -0.5 as -0.5,
    // 1234567.891 as 1234567.89. Each account is named by its balance to three decimals.
    const struct {
        double balance;
        const char* shown;
    } balances[] = {{0, "0"}, {0.004, "0"}, {-0.5, "-0.5"}, {1234567.891, "1234567.89"}};
    for (const auto& b : balances) {
        makeAccount(db(), bookie, QStringLiteral("USD"), b.balance, QString::number(b.balance, 'f', 3));
    }
    open();
    for (const char* name : {"BGrid", "AGrid"}) {
        QTableWidget* g = grid(name);
        const QFontMetrics metrics(g->horizontalHeader()->font());
        for (int c = 0; c < g->columnCount(); ++c) {
            const QString caption = g->horizontalHeaderItem(c)->text();
            // Each column must be at least the caption's width in the header font plus 8 pixels.
            EXPECT_GE(g->columnWidth(c), metrics.horizontalAdvance(caption) + 8)
                << name << " " << caption.toStdString();
        }
    }
    QStringList shown;
    for (int r = 0; r < grid("AGrid")->rowCount(); ++r) {
        shown << cell("AGrid", r, 1);
    }
    // Accounts are listed by name: -0.500, 0.000, 0.004, 1234567.891.
    EXPECT_EQ(shown, (QStringList{"-0.5", "0", "0", "1234567.89"}));
}
