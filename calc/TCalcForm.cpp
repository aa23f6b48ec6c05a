/*
 * Builds the modal event calculator around an EventCalcModel it owns: a table whose cells edit in
 * place, a button that pastes the clipboard into a row's score, and OK and Cancel. OK first makes
 * sure every typed close reads, then writes all choices through ApplyEventChoices and closes only
 * when that succeeds. Every way of leaving without OK goes through reject, which asks before
 * dropping changes.
 */
#include "calc/TCalcForm.h"

#include "shell/AppContext.h"
#include "calc/EventChoicesCommand.h"
#include "calc/EventCalcDelegate.h"
#include "calc/EventCalcModel.h"
#include "core/Prompter.h"
#include "widgets/TabChain.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TCalcForm::TCalcForm(AppContext& ctx, PendingEventRows rows, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    setWindowTitle(ctx.lang[170]);
    setModal(true);
    resize(640, 512);

    // The model is parented to the dialog and lives as long as it does.
    m_model = new EventCalcModel(std::move(rows), ctx.lang, ctx.settings, this);

    ScrollBox1 = new QTableView(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setModel(m_model);
    // The delegate gets the outcome texts in choice order.
    ScrollBox1->setItemDelegate(new EventCalcDelegate(m_model->outcomeTexts(), ScrollBox1));
    ScrollBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ScrollBox1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any trigger, a single click or typing included, opens an editor, so a change reaches the
    // model as soon as the editor commits it.
    ScrollBox1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ScrollBox1->setWordWrap(false);
    ScrollBox1->setTextElideMode(Qt::ElideRight);
    ScrollBox1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row has the same height, so the view never measures the rows it does not show.
    QHeaderView* rowsHeader = ScrollBox1->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Five text lines, the number eventText always produces, plus 10 pixels of margin.
    rowsHeader->setDefaultSectionSize(5 * ScrollBox1->fontMetrics().lineSpacing() + 10);
    QHeaderView* columns = ScrollBox1->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    ScrollBox1->setColumnWidth(EventCalcModel::EventColumn, 230);
    ScrollBox1->setColumnWidth(EventCalcModel::OutcomeColumn, 130);
    ScrollBox1->setColumnWidth(EventCalcModel::ScoreColumn, 90);
    ScrollBox1->setColumnWidth(EventCalcModel::ClosingColumn, 90);

    PasteSpeedButton = new QToolButton(this);
    PasteSpeedButton->setObjectName(QStringLiteral("PasteSpeedButton"));
    PasteSpeedButton->setAutoRaise(true);
    PasteSpeedButton->setToolTip(ctx.lang[179]);
    const QIcon paste = QIcon::fromTheme(QStringLiteral("edit-paste"));
    // Themes without this icon get the text instead, so the button is never blank.
    if (paste.isNull()) {
        PasteSpeedButton->setText(ctx.lang[179]);
    } else {
        PasteSpeedButton->setIcon(paste);
    }

    Button1 = new QPushButton(ctx.lang[6], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    CancelButton = new QPushButton(ctx.lang[2], this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PasteSpeedButton);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TCalcForm::Button1Click);
    connect(CancelButton, &QPushButton::clicked, this, &TCalcForm::reject);
    connect(PasteSpeedButton, &QToolButton::clicked, this, &TCalcForm::PasteSpeedButtonClick);

    ScrollBox1->setFocus();
}

void TCalcForm::Button1Click()
{
    // The user may still be typing in a cell: its text is already in the model, as every edit
    // is handed over when it is made.
    if (const int row = m_model->unreadableClosingRow(); row >= 0) {
        m_ctx.prompter->error(m_ctx.lang[1342], m_ctx.lang[1]);
        // The failing row's close cell becomes current and opens for editing, so the user lands on
        // the text to correct.
        const QModelIndex cell = m_model->index(row, EventCalcModel::ClosingColumn);
        ScrollBox1->setCurrentIndex(cell);
        ScrollBox1->edit(cell);
        return;
    }
    // On a database failure the dialog stays open and keeps the user's choices.
    if (!ApplyEventChoices(m_ctx, m_model->choices())) {
        return;
    }
    accept();
}

void TCalcForm::reject()
{
    // An editor still open holds its text in the model already.
    if (m_model->hasChanges() && !m_ctx.prompter->ask(m_ctx.lang[1160], QString(), true)) {
        // Answering no keeps the dialog open with everything as it was.
        return;
    }
    QDialog::reject();
}

void TCalcForm::PasteSpeedButtonClick()
{
    // Any cell of the row will do; without a current cell nothing is pasted.
    const QModelIndex current = ScrollBox1->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const QModelIndex score = m_model->index(current.row(), EventCalcModel::ScoreColumn);
    // simplified collapses runs of whitespace and line breaks into single spaces, so a multi-line
    // score becomes one line, and an empty clipboard clears the score.
    m_model->setData(score, QApplication::clipboard()->text().simplified());
    ScrollBox1->setCurrentIndex(score);
    ScrollBox1->setFocus();
    ScrollBox1->edit(score);
}
