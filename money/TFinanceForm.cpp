/*
 * Builds the finance dialog's three tabs: transfers between the outside world, purses and
 * accounts; the purse list with add, edit, delete and balance correction; and the transfer history
 * with a filter, note editing, deletion and money totals. On the transfer tab, the radio buttons
 * choose each side's kind, FillPartyGrid lists that kind's parties, and SetRateMode uses the two
 * currency symbols to decide whether a rate applies and what rate to suggest. The amount, received
 * and rate edits keep each other in step, and Button5Click builds a TransferRequest, asks about
 * overdrafts and books the transfer. Every change ends in refillAll, which recounts m_totalMoney
 * before FillHistory, because the history's total labels read that field. The history delegate
 * draws its rows from m_history, so that list and MGrid's row count must change together.
 */
#include "money/TFinanceForm.h"

#include "widgets/GridCells.h"
#include "money/AskCorrectedBalance.h"
#include "shell/AppContext.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "core/Prompter.h"
#include "money/MoneySummary.h"
#include "money/PurseStore.h"
#include "money/TPurseForm.h"
#include "money/TransferHistoryDelegate.h"
#include "widgets/StringGridDelegate.h"
#include "widgets/TabChain.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QScreen>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Column order of FromGrid and ToGrid; PartyColumns counts the columns and sizes the per-column
// arrays in WidenForWholeNames.
enum PartyColumn { PartyName, PartyDetail, PartyBalance, PartySymbol, PartyColumns };
enum PurseColumn { PurseName, PurseSystem, PurseBalance, PurseSymbol, PurseNote, PurseColumns };

// A balance as the party grids show it: two decimals at most, "0" for zero.
QString balanceText(double balance)
{
    // An empty result from the "0.##" pattern is replaced by "0", so a zero balance never shows as
    // a blank cell.
    const QString text = FormatNumber(balance, QStringLiteral("0.##"));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// A typed number (with "." or ","), or 0 when the text is no number.
double typedOrZero(const QString& text)
{
    double value = 0;
    // Callers treat 0 as "nothing usable typed", so an unparsable text and a typed zero lead to
    // the same branch.
    return ParseTypedNumber(text, &value) ? value : 0;
}

// The name takes the grid's width left over (cut in the middle when it must be, whole in the
// hint); the bookmaker or payment system, the balance and the currency always show whole.
void FitPartyColumns(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    // Every column is first sized to its contents; the next line then overrides only the name
    // column, so this order is needed for the name to be the one that stretches.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(PartyName, QHeaderView::Stretch);
}

// Asks for the room the names of both purses and accounts need whole, as far as the screen allows,
// so switching between them or to the outside world leaves the dialog's parts where they are.
void WidenForWholeNames(QTableWidget* grid, const QList<PartyRow>& rows)
{
    // The cells' own padding on either side of the text, as the grid's painter leaves it.
    constexpr int CellPadding = 8;
    // The needed width is, per column, the larger of the header's size hint and the widest cell
    // text plus padding, summed with both frame edges and a scroll bar. For example, columns of
    // 120, 90, 60 and 40 with a 1-pixel frame and a 17-pixel scroll bar need 329, which stays
    // under the 864-pixel cap of a 1920-pixel-wide screen.
    const QFontMetrics metrics = grid->fontMetrics();
    int columns[PartyColumns] = {};
    for (int c = 0; c < PartyColumns; ++c) {
        columns[c] = grid->horizontalHeader()->sectionSizeHint(c);
    }
    for (const PartyRow& r : rows) {
        // The cells are built exactly as FillPartyGrid writes them, so the widths measured here
        // match the text that is shown.
        const QString cells[PartyColumns] = {r.name, r.detail, balanceText(r.balance), r.symbol};
        for (int c = 0; c < PartyColumns; ++c) {
            columns[c] = qMax(columns[c], metrics.horizontalAdvance(cells[c]) + CellPadding);
        }
    }
    int needed = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (const int width : columns) {
        needed += width;
    }
    const QScreen* screen = grid->screen();
    // The cap is 45% of the screen's available width, or 600 when the grid has no screen yet.
    const int cap = screen ? screen->availableGeometry().width() * 45 / 100 : 600;
    // The minimum only ever grows, so refilling with shorter names never shrinks the dialog back.
    grid->setMinimumWidth(qMax(grid->minimumWidth(), qMin(needed, cap)));
}

QFrame* colouredPanel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QFrame(parent);
    // Without auto-fill, the frame would not paint the Window colour set in its palette, and the
    // side's colour would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keeps the button from becoming the dialog's default just because it had focus, so Enter in a
    // line edit does not press it.
    b->setAutoDefault(false);
    return b;
}

QRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

// The text shown for a refused transfer; 0 when there is none.
int refusalText(TransferRefusal refusal)
{
    // Maps each refusal to an index into the language texts. UnknownParty and NotFound share one
    // text, and None yields 0.
    switch (refusal) {
    case TransferRefusal::NegativeSecond:
        return 440;
    case TransferRefusal::NegativeAmount:
        return 417;
    case TransferRefusal::BothOutside:
        return 432;
    case TransferRefusal::SamePurse:
        return 433;
    case TransferRefusal::SameAccount:
        return 434;
    case TransferRefusal::UnknownCurrency:
        return 448;
    case TransferRefusal::AmountOutOfRange:
        return 921;
    case TransferRefusal::SecondOutOfRange:
        return 922;
    case TransferRefusal::RateOutOfRange:
        return 923;
    case TransferRefusal::BalanceOutOfRange:
        return 892;
    case TransferRefusal::UnknownParty:
    case TransferRefusal::NotFound:
        return 924;
    case TransferRefusal::InvalidDate:
        return 441;
    case TransferRefusal::CommissionAboveAmount:
        return 925;
    case TransferRefusal::None:
        break;
    }
    return 0;
}
} // namespace

TFinanceForm::TFinanceForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    // Start of constructor: builds the three tabs and the close button (connected to accept), then
    // fills everything once.
    KeepTabsInReadingOrder(this);
    setWindowTitle(ctx.lang[380]);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildTransferPage();
    TabSheet2 = buildPursePage();
    TabSheet3 = buildHistoryPage();
    PageControl1->addTab(TabSheet1, ctx.lang[381]);
    PageControl1->addTab(TabSheet2, ctx.lang[382]);
    PageControl1->addTab(TabSheet3, ctx.lang[383]);
    Button1 = makeButton(this, QStringLiteral("Button1"), ctx.lang[7]);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button1);
    layout->addLayout(bottom);
    resize(880, 520);

    // recountTotalMoney comes first because FillHistory writes m_totalMoney into its labels. All
    // the fills run inside one guard, so a database failure skips the ones after it.
    guarded([this] {
        recountTotalMoney();
        FillPurseGrid();
        FillPartyGrid(true);
        FillPartyGrid(false);
        FillHistory();
    });
    // The dialog always opens on the transfer tab.
    PageControl1->setCurrentIndex(0);
}

template <class F> void TFinanceForm::guarded(F&& handler)
{
    // Only DbError is caught, and its message is shown. Work the handler finished before the throw
    // stays done, and any other exception passes on.
    try {
        handler();
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
}

// ---- Transfer page -------------------------------------------------------------------------

QWidget* TFinanceForm::buildTransferPage()
{
    const LangTexts& t = m_ctx.lang;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    // Both sides share these headers and starting widths; FitPartyColumns then replaces the widths
    // with resize modes.
    const QStringList partyHeaders = {t[384], t[385], t[386], t[387]};
    const QList<int> partyWidths = {80, 100, 93, 55};

    // Builds one side of the transfer tab: pink for the source ("from") panel and pale green for
    // the target ("to") panel. It also stores the side's widgets in the matching members.
    auto side = [&](bool source) {
        QFrame* panel = colouredPanel(page, source ? QColor(255, 192, 203) : QColor(152, 251, 152));
        auto* title = new QLabel(t[source ? 404 : 405], panel);
        title->setObjectName(source ? QStringLiteral("Panel2") : QStringLiteral("Panel4"));
        title->setAlignment(Qt::AlignCenter);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // Source radios get the object names RadioButton1 to 3 and target radios get RadioButton4
        // to 6, matching the members assigned below.
        const int first = source ? 1 : 4;
        const int captions[] = {source ? 406 : 409, source ? 407 : 410, source ? 408 : 411};
        QRadioButton* radios[3];
        auto* group = new QButtonGroup(panel);
        auto* radioRow = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            radios[i] = makeRadio(panel, QStringLiteral("RadioButton%1").arg(first + i), t[captions[i]]);
            group->addButton(radios[i]);
            radioRow->addWidget(radios[i]);
        }
        // The source starts on purses (RadioButton2) and the target on accounts (RadioButton6).
        // This runs before the toggled connections below, so it triggers no fill; the constructor
        // does the first fill once every widget exists.
        radios[source ? 1 : 2]->setChecked(true);
        QTableWidget* grid =
            MakeStringGrid(panel, source ? QStringLiteral("FromGrid") : QStringLiteral("ToGrid"),
                           partyHeaders, partyWidths, 18, QPoint(2, 2));
        FitPartyColumns(grid);
        // The outside world hides the grid; its room stays so the radio buttons keep their place.
        QSizePolicy keepRoom = grid->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        grid->setSizePolicy(keepRoom);
        auto* box = new QVBoxLayout(panel);
        box->addWidget(title);
        box->addLayout(radioRow);
        box->addWidget(grid);
        if (source) {
            Panel2 = title;
            RadioButton1 = radios[0];
            RadioButton2 = radios[1];
            RadioButton3 = radios[2];
            FromGrid = grid;
        } else {
            Panel4 = title;
            RadioButton4 = radios[0];
            RadioButton5 = radios[1];
            RadioButton6 = radios[2];
            ToGrid = grid;
        }
        for (QRadioButton* r : radios) {
            // toggled fires for both the button that loses the check and the one that gains it;
            // only the gaining one refills, so each switch refills once.
            connect(r, &QRadioButton::toggled, this, [this, source](bool on) {
                if (on) {
                    guarded([this, source] { FillPartyGrid(source); });
                }
            });
        }
        // Only a real row change recomputes the rate mode. FillPartyGrid blocks this signal while
        // it reselects a row and calls SetRateMode itself at the end.
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
            if (row != previousRow) {
                guarded([this] { SetRateMode(); });
            }
        });
        return panel;
    };
    QFrame* sourcePanel = side(true);
    QFrame* targetPanel = side(false);

    // The transfer date starts at today.
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), page);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Label1 = new QLabel(t[413], page);
    Label2 = new QLabel(t[435], page);
    Label3 = new QLabel(t[436], page);
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->setObjectName(l == Label1   ? QStringLiteral("Label1")
                         : l == Label2 ? QStringLiteral("Label2")
                                       : QStringLiteral("Label3"));
        l->setWordWrap(true);
    }
    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit3 = new QLineEdit(page);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit5 = new QLineEdit(page);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    RadioButton7 = makeRadio(page, QStringLiteral("RadioButton7"), t[437]);
    RadioButton8 = makeRadio(page, QStringLiteral("RadioButton8"), t[438]);
    // The two commission-mode radios exclude each other. Button5Click turns them into
    // commissionMode 2 for RadioButton8 and 1 otherwise, and SetRateMode hides them in rate mode.
    auto* modeGroup = new QButtonGroup(page);
    modeGroup->addButton(RadioButton7);
    modeGroup->addButton(RadioButton8);
    RadioButton7->setChecked(true);
    Button5 = makeButton(page, QStringLiteral("Button5"), t[412]);
    Edit2 = new QLineEdit(page);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // A transfer note is limited to 250 characters.
    Edit2->setMaxLength(250);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(t[447], page));
    middle->addWidget(DateTimePicker1);
    middle->addWidget(Label1);
    middle->addWidget(Edit1);
    middle->addWidget(Label2);
    middle->addWidget(Edit3);
    middle->addWidget(Label3);
    middle->addWidget(Edit5);
    middle->addWidget(RadioButton7);
    middle->addWidget(RadioButton8);
    middle->addStretch();
    middle->addWidget(Button5);
    auto* row = new QHBoxLayout;
    row->addWidget(sourcePanel, 1);
    row->addLayout(middle);
    row->addWidget(targetPanel, 1);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(t[419], page));
    noteRow->addWidget(Edit2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addLayout(noteRow);

    // Both the amount and the rate recompute the received amount, while the received amount
    // recomputes the rate. Each handler blocks the edit it writes, so the pair never loops.
    connect(Edit1, &QLineEdit::textChanged, this, &TFinanceForm::AmountOrRateChange);
    connect(Edit5, &QLineEdit::textChanged, this, &TFinanceForm::AmountOrRateChange);
    connect(Edit3, &QLineEdit::textChanged, this, &TFinanceForm::Edit3Change);
    connect(Button5, &QPushButton::clicked, this, &TFinanceForm::Button5Click);
    // Another day may have another rate.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { guarded([this] { SetRateMode(); }); });
    return page;
}

PartyKind TFinanceForm::sourceKind() const
{
    // RadioButton1 means outside and RadioButton2 means purse; anything else, including no button
    // checked, counts as an account.
    return RadioButton1->isChecked()   ? PartyKind::Outside
           : RadioButton2->isChecked() ? PartyKind::Purse
                                       : PartyKind::Account;
}

PartyKind TFinanceForm::targetKind() const
{
    return RadioButton4->isChecked()   ? PartyKind::Outside
           : RadioButton5->isChecked() ? PartyKind::Purse
                                       : PartyKind::Account;
}

void TFinanceForm::FillPartyGrid(bool source)
{
    // The outside world has no parties, so its grid is hidden (its room kept) and only the rate
    // mode is refreshed.
    QTableWidget* grid = source ? FromGrid : ToGrid;
    const PartyKind kind = source ? sourceKind() : targetKind();
    grid->setVisible(kind != PartyKind::Outside);
    if (kind != PartyKind::Outside) {
        // The current row's id is read before ResetGridRows replaces the rows, so the same party
        // can be selected again after the refill.
        const int keepId = RowId(grid, grid->currentRow());
        const QList<PartyRow> rows = ListParties(m_ctx.db, kind);
        // If the previously selected party is no longer listed, the first row becomes current.
        int keepRow = 0;
        ResetGridRows(grid, rows.size(), 0);
        // The detail column's header switches between the purse text (385, as in partyHeaders) and
        // the account text (389).
        grid->horizontalHeaderItem(PartyDetail)->setText(m_ctx.lang[kind == PartyKind::Purse ? 385 : 389]);
        for (int i = 0; i < rows.size(); ++i) {
            const PartyRow& r = rows.at(i);
            grid->item(i, PartyName)->setText(r.name);
            grid->item(i, PartyName)->setToolTip(r.name);
            // The id is kept with the row so the selected party can be recovered from the grid
            // later.
            grid->item(i, PartyName)->setData(Qt::UserRole, r.id);
            grid->item(i, PartyDetail)->setText(r.detail);
            grid->item(i, PartyDetail)->setToolTip(r.detail);
            grid->item(i, PartyBalance)->setText(balanceText(r.balance));
            grid->item(i, PartySymbol)->setText(r.symbol);
            if (r.id == keepId) {
                keepRow = i;
            }
        }
        // Signals are blocked only while the current cell is set; the SetRateMode call below
        // covers the change once.
        const QSignalBlocker block(grid);
        grid->setCurrentCell(keepRow, 0);
        // The width is measured over purses and accounts together, so switching kinds on either
        // side does not resize the dialog.
        WidenForWholeNames(grid, ListParties(m_ctx.db, PartyKind::Purse) +
                                     ListParties(m_ctx.db, PartyKind::Account));
    }
    SetRateMode();
}

void TFinanceForm::SetRateMode()
{
    // An outside side has no currency symbol, so an empty symbol is passed for it.
    const QString fromSymbol = sourceKind() == PartyKind::Outside
                                   ? QString()
                                   : CellText(FromGrid, FromGrid->currentRow(), PartySymbol);
    const QString toSymbol =
        targetKind() == PartyKind::Outside ? QString() : CellText(ToGrid, ToGrid->currentRow(), PartySymbol);
    // The parties are passed with id 0, so only their kinds and the two symbols take part in this
    // decision.
    m_rateMode = TransferUsesRate({sourceKind(), 0}, fromSymbol, {targetKind(), 0}, toSymbol);
    // In rate mode the rate edit is shown and the commission radios are hidden; otherwise it is
    // the reverse. The three labels switch texts to match.
    Edit5->setVisible(m_rateMode);
    RadioButton7->setVisible(!m_rateMode);
    RadioButton8->setVisible(!m_rateMode);
    Label1->setText(m_ctx.lang[m_rateMode ? 796 : 413]);
    Label2->setText(m_ctx.lang[m_rateMode ? 797 : 435]);
    Label3->setText(m_ctx.lang[m_rateMode ? 798 : 436]);
    if (m_rateMode) {
        // The day's rate as the dated rates convert it; the currencies' own rates only when the
        // rates hold nothing for that day.
        std::optional<double> rate =
            TransferRateOn(m_ctx.rates, DateTimePicker1->date(), fromSymbol, toSymbol);
        if (!rate) {
            rate = SuggestedRate(m_ctx.db, fromSymbol, toSymbol);
        }
        // When neither source yields a rate, Edit5 keeps its earlier text. Writing Edit5 here is
        // not blocked, so AmountOrRateChange also recomputes the received amount.
        if (rate) {
            Edit5->setText(ShortestText(*rate));
        }
    }
}

void TFinanceForm::AmountOrRateChange()
{
    if (!m_rateMode) {
        return;
    }
    const double amount = typedOrZero(Edit1->text());
    // With no usable amount, the received amount is left as it stands.
    if (amount == 0) {
        return;
    }
    // Written quietly, so the received amount's own handler does not recompute the rate.
    const QSignalBlocker block(Edit3);
    Edit3->setText(ShortestText(ReceivedAmount(amount, typedOrZero(Edit5->text()))));
}

void TFinanceForm::Edit3Change()
{
    if (!m_rateMode) {
        return;
    }
    const double amount = typedOrZero(Edit1->text());
    const double received = typedOrZero(Edit3->text());
    // Both figures must be non-zero before the rate is derived from them; otherwise the rate edit
    // is left as it stands.
    if (amount == 0 || received == 0) {
        return;
    }
    // Blocked so AmountOrRateChange does not rewrite the received amount the user is typing.
    const QSignalBlocker block(Edit5);
    Edit5->setText(ShortestText(RateOfTransfer(amount, received)));
}

void TFinanceForm::Button5Click()
{
    const PartyKind fromKind = sourceKind();
    const PartyKind toKind = targetKind();
    // An empty name in the current row means no party is selected, and the click does nothing
    // without a message.
    if (fromKind != PartyKind::Outside && CellText(FromGrid, FromGrid->currentRow(), PartyName).isEmpty()) {
        return;
    }
    if (toKind != PartyKind::Outside && CellText(ToGrid, ToGrid->currentRow(), PartyName).isEmpty()) {
        return;
    }
    TransferRequest r;
    // An empty amount and an unparsable amount get different messages, and focus returns to the
    // amount either way.
    if (Edit1->text().isEmpty() || !ParseTypedNumber(Edit1->text(), &r.amount)) {
        m_ctx.prompter->error(m_ctx.lang[Edit1->text().isEmpty() ? 414 : 415]);
        Edit1->setFocus();
        return;
    }
    // The received amount is optional; when it is empty, r.second keeps its default.
    if (!Edit3->text().isEmpty() && !ParseTypedNumber(Edit3->text(), &r.second)) {
        m_ctx.prompter->error(m_ctx.lang[439]);
        Edit3->setFocus();
        return;
    }
    // Outside rate mode the request carries rate 0.
    r.rate = m_rateMode ? typedOrZero(Edit5->text()) : 0;
    r.date = DateTimePicker1->date();
    r.from = {fromKind, fromKind == PartyKind::Outside ? 0 : RowId(FromGrid, FromGrid->currentRow())};
    r.to = {toKind, toKind == PartyKind::Outside ? 0 : RowId(ToGrid, ToGrid->currentRow())};
    r.commissionMode = RadioButton8->isChecked() ? 2 : 1;
    r.note = Edit2->text();
    TransferRefusal refusal = TransferRefusal::None;
    try {
        // An overdraft is only warned about. The message uses the source row's name, currency
        // symbol and the balance after the transfer, and declining books nothing.
        if (const std::optional<Overdraft> overdraft = TransferOverdraft(m_ctx.db, r)) {
            const QString name = CellText(FromGrid, FromGrid->currentRow(), PartyName);
            const QString symbol = CellText(FromGrid, FromGrid->currentRow(), PartySymbol);
            if (!m_ctx.prompter->ask(m_ctx.lang[1161].arg(name, balanceText(overdraft->after), symbol),
                                     QString(), true)) {
                Edit1->setFocus();
                return;
            }
        }
        refusal = BookTransfer(m_ctx.db, r);
    } catch (const DbError& e) {
        // A database failure shows a general text first and then the database's own message.
        m_ctx.prompter->error(m_ctx.lang[441]);
        m_ctx.prompter->error(e.message());
        return;
    }
    if (refusal != TransferRefusal::None) {
        m_ctx.prompter->error(m_ctx.lang[refusalText(refusal)]);
        // Focus goes to the field the refusal concerns; other refusals leave focus where it is.
        if (refusal == TransferRefusal::NegativeSecond || refusal == TransferRefusal::SecondOutOfRange ||
            refusal == TransferRefusal::CommissionAboveAmount) {
            Edit3->setFocus();
        } else if (refusal == TransferRefusal::NegativeAmount ||
                   refusal == TransferRefusal::AmountOutOfRange) {
            Edit1->setFocus();
        }
        return;
    }
    // Clearing fires both edit handlers, but each returns on the zero it then reads. The rate and
    // the date are kept for the next transfer.
    Edit1->clear();
    Edit3->clear();
    // The note belonged to this transfer; the next one starts without it.
    Edit2->clear();
    refillAll();
}

void TFinanceForm::refillAll()
{
    // The total is recounted before FillHistory, which shows it, and the main window is told
    // before the grids refill. A database failure stops the steps after it.
    guarded([this] {
        // The money held changed: "money now" and the overall result follow at once rather
        // than when the dialog is opened next, and so does the main window.
        recountTotalMoney();
        Q_EMIT m_ctx.events.moneyChanged();
        FillHistory();
        FillPurseGrid();
        FillPartyGrid(true);
        FillPartyGrid(false);
    });
}

void TFinanceForm::recountTotalMoney()
{
    // The total is taken in the main currency as of today, whatever date the transfer has.
    m_totalMoney =
        ComputeMoneySummary(m_ctx.db, m_ctx.rates, m_ctx.settings.MainCurrency, QDate::currentDate()).total();
}

// ---- Purses page ---------------------------------------------------------------------------

QWidget* TFinanceForm::buildPursePage()
{
    const LangTexts& t = m_ctx.lang;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    // The purse grid has five columns, in PurseColumn order.
    PGrid = MakeStringGrid(page, QStringLiteral("PGrid"), {t[384], t[385], t[386], t[387], t[388]},
                           {90, 100, 80, 60, 210}, 18, QPoint(2, 2));
    Button2 = makeButton(page, QStringLiteral("Button2"), t[400]);
    Button3 = makeButton(page, QStringLiteral("Button3"), t[401]);
    Button4 = makeButton(page, QStringLiteral("Button4"), t[402]);
    Button8 = makeButton(page, QStringLiteral("Button8"), t[778]);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button2, Button3, Button4, Button8}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(PGrid, 1);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &TFinanceForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFinanceForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFinanceForm::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TFinanceForm::Button8Click);
    // Double-clicking a row does what the edit button does.
    connect(PGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0) {
            Button3Click();
        }
    });
    return page;
}

void TFinanceForm::FillPurseGrid()
{
    const QList<Purse> list = PurseStore(m_ctx.db).byName();
    // The current row is passed along so the same row position stays current after the refill.
    ResetGridRows(PGrid, list.size(), PGrid->currentRow());
    for (int i = 0; i < list.size(); ++i) {
        const Purse& p = list.at(i);
        PGrid->item(i, PurseName)->setText(p.name);
        PGrid->item(i, PurseName)->setData(Qt::UserRole, p.id);
        PGrid->item(i, PurseSystem)->setText(p.system);
        // The stored figure as it is, not reformatted.
        PGrid->item(i, PurseBalance)->setText(ShortestText(p.balance));
        PGrid->item(i, PurseSymbol)->setText(p.currencySymbol);
        PGrid->item(i, PurseNote)->setText(p.note);
    }
}

void TFinanceForm::Button2Click()
{
    {
        // "-1" is passed instead of a purse id, unlike Button3Click, which passes the row's id.
        // The inner block destroys the form before the refill, and the refill runs however the
        // form was closed.
        TPurseForm form(m_ctx, QStringLiteral("-1"), this);
        form.exec();
    }
    refillAll();
}

void TFinanceForm::Button3Click()
{
    const int row = PGrid->currentRow();
    if (CellText(PGrid, row, PurseName).isEmpty()) {
        return;
    }
    {
        TPurseForm form(m_ctx, QString::number(RowId(PGrid, row)), this);
        form.exec();
    }
    refillAll();
}

void TFinanceForm::Button4Click()
{
    const int row = PGrid->currentRow();
    const QString name = CellText(PGrid, row, PurseName);
    if (name.isEmpty()) {
        return;
    }
    const int id = RowId(PGrid, row);
    guarded([&] {
        PurseStore store(m_ctx.db);
        // A purse used by transfers is not removed; the error is shown and the grids are still
        // refilled afterwards.
        if (store.isNamedByTransfers(id)) {
            m_ctx.prompter->error(m_ctx.lang[431]);
            return;
        }
        if (!m_ctx.prompter->ask(m_ctx.lang[403] + QStringLiteral(" \"") + name + QStringLiteral("\"?"))) {
            return;
        }
        store.remove(id);
    });
    refillAll();
}

void TFinanceForm::Button8Click()
{
    const int row = PGrid->currentRow();
    if (CellText(PGrid, row, PurseName).isEmpty()) {
        return;
    }
    // The prompt starts from the balance text shown in the grid; cancelling returns no value and
    // changes nothing.
    const std::optional<CorrectedBalance> corrected =
        AskCorrectedBalance(m_ctx, CellText(PGrid, row, PurseBalance));
    if (!corrected) {
        return;
    }
    const int id = RowId(PGrid, row);
    // The grid is not refilled here: only the row's balance cell is rewritten with the typed text,
    // and both party grids are refilled so their balances follow.
    guarded([&] {
        PurseStore(m_ctx.db).setBalance(id, corrected->value);
        recountTotalMoney();
        Q_EMIT m_ctx.events.moneyChanged();
        // The typed text stays on show until the grid is refilled.
        PGrid->item(row, PurseBalance)->setText(corrected->typed);
        FillPartyGrid(true);
        FillPartyGrid(false);
    });
}

// ---- History page --------------------------------------------------------------------------

QWidget* TFinanceForm::buildHistoryPage()
{
    const LangTexts& t = m_ctx.lang;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    // One wide column with 37-pixel rows. The cells hold only ids, and the delegate draws each row
    // from m_history, getting null for any row outside that list.
    MGrid = MakeStringGrid(page, QStringLiteral("MGrid"), {t[420]}, {816}, 37, QPoint(2, 2));
    MGrid->horizontalHeader()->setFixedHeight(18);
    MGrid->setItemDelegate(new TransferHistoryDelegate(
        m_ctx.lang,
        [this](int row) { return row >= 0 && row < m_history.size() ? &m_history.at(row) : nullptr; },
        MGrid));
    ComboBox1 = new QComboBox(page);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Six filter entries, whose positions 0 to 5 are cast directly to TransferFilter in
    // FillHistory.
    for (int i = 787; i <= 792; ++i) {
        ComboBox1->addItem(t[i]);
    }
    auto* label6 = new QLabel(t[793], page);
    label6->setObjectName(QStringLiteral("Label6"));
    Label7 = new QLabel(t[794], page);
    Label7->setObjectName(QStringLiteral("Label7"));
    Edit4 = new QLineEdit(page);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    FromLabel = new QLabel(page);
    FromLabel->setObjectName(QStringLiteral("FromLabel"));
    ToLabel = new QLabel(page);
    ToLabel->setObjectName(QStringLiteral("ToLabel"));
    ProfitLabel = new QLabel(page);
    ProfitLabel->setObjectName(QStringLiteral("ProfitLabel"));
    Button6 = makeButton(page, QStringLiteral("Button6"), t[757]);
    Button7 = makeButton(page, QStringLiteral("Button7"), t[774]);

    auto* filter = new QHBoxLayout;
    filter->addWidget(label6);
    filter->addWidget(ComboBox1);
    filter->addWidget(Label7);
    filter->addWidget(Edit4, 1);
    filter->addStretch();
    filter->addWidget(Button7);
    filter->addWidget(Button6);
    auto* totals = new QHBoxLayout;
    totals->addWidget(FromLabel);
    totals->addWidget(ToLabel);
    totals->addWidget(ProfitLabel);
    totals->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filter);
    layout->addWidget(MGrid, 1);
    layout->addLayout(totals);
    // The text filter starts hidden because the first entry takes no text.
    Label7->setVisible(false);
    Edit4->setVisible(false);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFinanceForm::ComboBox1Change);
    connect(Edit4, &QLineEdit::textChanged, this, [this] { guarded([this] { FillHistory(); }); });
    connect(Button6, &QPushButton::clicked, this, &TFinanceForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFinanceForm::Button7Click);
    return page;
}

void TFinanceForm::ComboBox1Change()
{
    const int filter = ComboBox1->currentIndex();
    // Only entries 2 to 5 take a typed text.
    const bool withText = filter >= 2 && filter <= 5;
    Label7->setVisible(withText);
    Edit4->setVisible(withText);
    guarded([this] { FillHistory(); });
}

void TFinanceForm::FillHistory()
{
    // The index is clamped to 0..5, so an index of -1 (no entry selected) becomes filter 0.
    const int filter = qBound(0, ComboBox1->currentIndex(), 5);
    m_history = ListTransfers(m_ctx.db, static_cast<TransferFilter>(filter), Edit4->text());
    // m_history and MGrid's row count are changed together, and the delegate looks up rows by
    // index in m_history.
    ResetGridRows(MGrid, m_history.size(), MGrid->currentRow());
    for (int i = 0; i < m_history.size(); ++i) {
        MGrid->item(i, 0)->setData(Qt::UserRole, m_history.at(i).id);
    }
    const TransferTotals totals = SumTransfers(m_history, m_ctx.rates, m_ctx.settings.MainCurrency);
    // Balance is withdrawals minus deposits, and the profit label adds the money held. For
    // example, deposits of 500, withdrawals of 200 and 450 held give a balance of -300 and a
    // profit of 150.
    const double balance = totals.withdrawals - totals.deposits;
    auto money = [this](double value) {
        return FormatNumber(value, QStringLiteral("#######0.##")) + QLatin1Char(' ') +
               m_ctx.settings.MainCurrency;
    };
    FromLabel->setText(m_ctx.lang[444] + QLatin1Char(' ') + money(balance));
    ToLabel->setText(m_ctx.lang[445] + QLatin1Char(' ') + money(m_totalMoney));
    ProfitLabel->setText(m_ctx.lang[446] + QLatin1Char(' ') + money(balance + m_totalMoney));
    // The cells' texts do not change, so the viewport is repainted explicitly for the delegate to
    // draw the new rows.
    MGrid->viewport()->update();
}

void TFinanceForm::Button6Click()
{
    const int row = MGrid->currentRow();
    // The bounds check keeps an empty or stale selection from indexing past m_history.
    if (row < 0 || row >= m_history.size()) {
        return;
    }
    if (!m_ctx.prompter->ask(m_ctx.lang[443])) {
        return;
    }
    TransferRefusal refusal = TransferRefusal::None;
    try {
        refusal = DeleteTransfer(m_ctx.db, m_history.at(row).id);
    } catch (const DbError& e) {
        m_ctx.prompter->error(m_ctx.lang[442]);
        m_ctx.prompter->error(e.message());
        return;
    }
    // A refused deletion shows its text, but the grids are refilled either way.
    if (refusal != TransferRefusal::None) {
        m_ctx.prompter->error(m_ctx.lang[refusalText(refusal)]);
    }
    refillAll();
}

void TFinanceForm::Button7Click()
{
    const int row = MGrid->currentRow();
    if (row < 0 || row >= m_history.size()) {
        return;
    }
    const QString note = m_ctx.prompter->input(m_ctx.lang[4], m_ctx.lang[775], m_history.at(row).note);
    // The reply "-1" is taken as a cancel, and the note stays unchanged.
    if (note == QLatin1String("-1")) {
        return;
    }
    guarded([&] {
        // The row is resolved against m_history before FillHistory replaces that list.
        SetTransferNote(m_ctx.db, m_history.at(row).id, note);
        FillHistory();
    });
}
