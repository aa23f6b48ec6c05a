/*
 * The bookmakers and accounts manager. The upper grid lists the bookmakers, and the lower grid
 * lists the accounts of the bookmaker current above. The buttons beside each grid open the editor
 * dialogs, delete rows, open a bookmaker's address or correct an account's balance. Each row's
 * name cell carries its record id in Qt::UserRole, and an account row also carries its active
 * flag, so the handlers act by id. FillAccGrid sets m_bookieId and m_bookieName, and the account
 * buttons rely on them. Database errors go through guarded, which shows them and leaves the dialog
 * open.
 */
#include "money/TBookManForm.h"

#include "widgets/GridCells.h"
#include "money/AskCorrectedBalance.h"
#include "shell/AppContext.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "shell/OpenUrl.h"
#include "core/Prompter.h"
#include "widgets/StringGridDelegate.h"
#include "money/AccountStore.h"
#include "money/BookmakerStore.h"
#include "money/TAccManForm.h"
#include "money/TAddBookForm.h"
#include "widgets/TabChain.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// BookColumns and AccColumns come after the last column, so they equal the column counts.
enum BookColumn { BName, BUrl, BookColumns };
enum AccColumn { AName, ABalance, ACurrency, AActive, ANote, AccColumns };
// The account's active flag beside its id, so editing does not depend on the two texts differing.
constexpr int ActiveRole = Qt::UserRole + 1;

// For example, the question Delete and the name Main give: Delete "Main"?
QString namedQuestion(const QString& question, const QString& name)
{
    return question + QStringLiteral(" \"") + name + QStringLiteral("\"?");
}
} // namespace

TBookManForm::TBookManForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    setWindowTitle(ctx.lang[120]);
    BGrid = MakeStringGrid(this, QStringLiteral("BGrid"), {ctx.lang[128], ctx.lang[129]}, {102, 264});
    AGrid = MakeStringGrid(this, QStringLiteral("AGrid"),
                           {ctx.lang[130], ctx.lang[386], ctx.lang[131], ctx.lang[817], ctx.lang[132]},
                           {80, 70, 44, 26, 160});
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With autoDefault off, Enter does not press whichever button holds focus.
        b->setAutoDefault(false);
        return b;
    };
    Button3 = button(QStringLiteral("Button3"), ctx.lang[121]);
    Button7 = button(QStringLiteral("Button7"), ctx.lang[122]);
    Button5 = button(QStringLiteral("Button5"), ctx.lang[123]);
    Button6 = button(QStringLiteral("Button6"), ctx.lang[124]);
    Button1 = button(QStringLiteral("Button1"), ctx.lang[125]);
    Button2 = button(QStringLiteral("Button2"), ctx.lang[126]);
    Button4 = button(QStringLiteral("Button4"), ctx.lang[127]);
    Button9 = button(QStringLiteral("Button9"), ctx.lang[778]);
    Button8 = button(QStringLiteral("Button8"), ctx.lang[7]);

    auto* layout = new QGridLayout(this);
    auto* bookButtons = new QVBoxLayout;
    for (QPushButton* b : {Button3, Button7, Button5, Button6}) {
        bookButtons->addWidget(b);
    }
    bookButtons->addStretch();
    auto* accButtons = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button4, Button9}) {
        accButtons->addWidget(b);
    }
    accButtons->addStretch();
    layout->addWidget(BGrid, 0, 0);
    layout->addLayout(bookButtons, 0, 1);
    layout->addWidget(AGrid, 1, 0);
    layout->addLayout(accButtons, 1, 1);
    layout->addWidget(Button8, 2, 1);
    resize(560, 440);

    // currentCellChanged also fires when only the column changes, and BGridCurrentChanged skips
    // those calls.
    connect(BGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { BGridCurrentChanged(row, previousRow); });
    connect(BGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { BGridDblClick(row); });
    connect(AGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { AGridDblClick(row); });
    connect(Button1, &QPushButton::clicked, this, &TBookManForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TBookManForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TBookManForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TBookManForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TBookManForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TBookManForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TBookManForm::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button9, &QPushButton::clicked, this, &TBookManForm::Button9Click);

    // The grids are filled last, once every widget and connection exists.
    refillGrids();
}

// Only DbError is caught, and its message is shown. Anything the handler finished before the throw
// stays done.
template <class F> void TBookManForm::guarded(F&& handler)
{
    try {
        handler();
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
}

// The bookmakers are filled first, because FillAccGrid reads the current bookmaker row.
void TBookManForm::refillGrids()
{
    guarded([this] {
        FillBookGrid();
        FillAccGrid();
    });
}

void TBookManForm::FillBookGrid()
{
    const QList<Bookmaker> list = BookmakerStore(m_ctx.db).all();
    ResetGridRows(BGrid, list.size(), BGrid->currentRow());
    for (int i = 0; i < list.size(); ++i) {
        const Bookmaker& b = list.at(i);
        BGrid->item(i, BName)->setText(b.name);
        // The id rides in the name cell, so later handlers act on this record even when two
        // bookmakers share a name.
        BGrid->item(i, BName)->setData(Qt::UserRole, b.id);
        BGrid->item(i, BUrl)->setText(b.url);
    }
}

void TBookManForm::FillAccGrid()
{
    const int row = BGrid->currentRow();
    // An empty name cell is treated as no bookmaker being current.
    const QString name = CellText(BGrid, row, BName);
    if (name.isEmpty()) {
        // No bookmaker is shown: the account buttons must not act for one shown earlier.
        m_bookieId = 0;
        m_bookieName.clear();
        ResetGridRows(AGrid, 0, 0);
        return;
    }
    // The row's own id, so that two bookmakers of one name each show their own accounts.
    const int id = RowId(BGrid, row);
    // Refilling the same bookmaker keeps the current account row. A different bookmaker starts at
    // row 0.
    const int keepRow = id == m_bookieId ? AGrid->currentRow() : 0;
    m_bookieName = name;
    m_bookieId = id;
    const QList<Account> list = AccountStore(m_ctx.db).ofBookmaker(m_bookieId);
    ResetGridRows(AGrid, list.size(), keepRow);
    for (int i = 0; i < list.size(); ++i) {
        const Account& a = list.at(i);
        AGrid->item(i, AName)->setText(a.name);
        AGrid->item(i, AName)->setData(Qt::UserRole, a.id);
        // The flag is stored as data beside the shown text, so Button2Click can read it without
        // parsing the text.
        AGrid->item(i, AName)->setData(ActiveRole, a.active);
        AGrid->item(i, ABalance)->setText(FormatNumber(a.balance, QStringLiteral("#######0.##")));
        AGrid->item(i, ACurrency)->setText(a.currencySymbol);
        // The active column shows a language text chosen by the flag.
        AGrid->item(i, AActive)->setText(m_ctx.lang[a.active ? 816 : 815]);
        AGrid->item(i, ANote)->setText(a.note);
    }
}

void TBookManForm::BGridCurrentChanged(int row, int previousRow)
{
    if (row != previousRow) {
        guarded([this] { FillAccGrid(); });
    }
}

void TBookManForm::BGridDblClick(int row)
{
    // Negative rows are ignored. A valid row opens the same bookmaker editor as Button5.
    if (row >= 0) {
        Button5Click();
    }
}

void TBookManForm::AGridDblClick(int row)
{
    // A valid row opens the same account editor as Button2.
    if (row >= 0) {
        Button2Click();
    }
}

void TBookManForm::Button3Click()
{
    const QString url = CellText(BGrid, BGrid->currentRow(), BUrl);
    if (!url.isEmpty()) {
        OpenUrl(url);
    }
}

void TBookManForm::Button7Click()
{
    // The editor opens with no name, so it adds a bookmaker. The exchange flag is off, there is no
    // commission, and the address is prefilled. Both grids are refilled whether the dialog was
    // accepted or cancelled.
    TAddBookForm form(m_ctx, false, QString(), QStringLiteral("http://www."), QString(), this);
    form.exec();
    refillGrids();
}

void TBookManForm::Button5Click()
{
    // The bookmaker is looked up by the shown name, matching how TAddBookForm saves by the old
    // name.
    const QString name = CellText(BGrid, BGrid->currentRow(), BName);
    if (name.isEmpty()) {
        return;
    }
    std::optional<Bookmaker> b;
    guarded([&] { b = BookmakerStore(m_ctx.db).findByName(name); });
    // Nothing opens when the lookup finds nothing, or when it failed and guarded has already shown
    // the error.
    if (!b) {
        return;
    }
    // "##0.##" rather than "###.##": a commission of 0 must read "0", or saving the exchange
    // unchanged would be refused as a commission that is no number.
    TAddBookForm form(m_ctx, b->exchange, FormatNumber(b->commission, QStringLiteral("##0.##")), b->url,
                      b->name, this);
    form.exec();
    refillGrids();
}

void TBookManForm::Button6Click()
{
    const int row = BGrid->currentRow();
    const QString name = CellText(BGrid, row, BName);
    if (name.isEmpty()) {
        return;
    }
    // Deletion goes by the row's id, even though the question shows the name.
    const int id = RowId(BGrid, row);
    guarded([&] {
        BookmakerStore store(m_ctx.db);
        // A bookmaker still referenced by bets is refused before any confirmation is asked.
        if (store.isNamedByBets(id)) {
            m_ctx.prompter->error(m_ctx.lang[137]);
            return;
        }
        if (!m_ctx.prompter->ask(namedQuestion(m_ctx.lang[138], name))) {
            return;
        }
        store.remove(id);
        Q_EMIT m_ctx.events.bookmakersChanged();
        // Both grids are refilled so that the deleted bookmaker's accounts are not left on show.
        FillBookGrid();
        FillAccGrid();
    });
}

void TBookManForm::Button1Click()
{
    // An empty m_bookieName means no bookmaker is current, so there is nothing to add an account
    // to.
    if (m_bookieName.isEmpty()) {
        return;
    }
    // The edit flag stays false and active stays true, so the editor adds a new active account.
    TAccManForm::Values values;
    values.bookieName = m_bookieName;
    values.bookieId = m_bookieId;
    TAccManForm form(m_ctx, values, this);
    form.exec();
    refillGrids();
}

void TBookManForm::Button2Click()
{
    const int row = AGrid->currentRow();
    const QString name = CellText(AGrid, row, AName);
    if (name.isEmpty()) {
        return;
    }
    TAccManForm::Values values;
    // The editor starts from the grid's cells and stored data, not from a fresh read of the
    // account.
    values.active = AGrid->item(row, AName)->data(ActiveRole).toBool();
    values.accountId = RowId(AGrid, row);
    // The currency symbol text lets the editor preselect that currency in its list.
    values.currencySymbol = CellText(AGrid, row, ACurrency);
    values.note = CellText(AGrid, row, ANote);
    values.name = name;
    values.bookieName = m_bookieName;
    values.bookieId = m_bookieId;
    values.edit = true;
    TAccManForm form(m_ctx, values, this);
    form.exec();
    refillGrids();
}

void TBookManForm::Button4Click()
{
    const int row = AGrid->currentRow();
    const QString name = CellText(AGrid, row, AName);
    if (name.isEmpty()) {
        return;
    }
    const int id = RowId(AGrid, row);
    guarded([&] {
        AccountStore store(m_ctx.db);
        // An account in use is refused before any confirmation is asked.
        if (store.isInUse(id)) {
            m_ctx.prompter->error(m_ctx.lang[135]);
            return;
        }
        if (!m_ctx.prompter->ask(namedQuestion(m_ctx.lang[136], name))) {
            return;
        }
        store.remove(id);
        Q_EMIT m_ctx.events.bookmakersChanged();
        // Only the accounts grid is refilled, because the bookmaker list has not changed.
        FillAccGrid();
    });
}

void TBookManForm::Button9Click()
{
    const int row = AGrid->currentRow();
    if (CellText(AGrid, row, AName).isEmpty()) {
        return;
    }
    // The dialog starts from the balance text on show. With no result nothing is written.
    const std::optional<CorrectedBalance> corrected =
        AskCorrectedBalance(m_ctx, CellText(AGrid, row, ABalance));
    if (!corrected) {
        return;
    }
    const int id = RowId(AGrid, row);
    guarded([&] {
        // The balance is written by the account's id, and moneyChanged is emitted only if that
        // write succeeded.
        AccountStore(m_ctx.db).setBalance(id, corrected->value);
        Q_EMIT m_ctx.events.moneyChanged();
        // The typed text stays on show until the grid is refilled.
        AGrid->item(row, ABalance)->setText(corrected->typed);
    });
}
