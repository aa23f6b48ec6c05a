/*
 * A modal dialog that adds or edits one bookmaker: its name, web address, exchange flag and
 * commission. m_oldName keeps the name the dialog opened with. An empty name means add. Otherwise
 * the save updates by that old name, so a renamed bookmaker is still found. The exchange check box
 * shows or hides the commission fields. OK converts the commission text, checks the name, writes
 * through BookmakerStore and signals the change.
 */
#include "money/TAddBookForm.h"

#include "shell/AppContext.h"
#include "shell/NameRefusalText.h"
#include "core/Prompter.h"
#include "money/BookmakerStore.h"
#include "widgets/TabChain.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddBookForm::TAddBookForm(AppContext& ctx, bool exchange, const QString& commission, const QString& url,
                           const QString& name, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_oldName(name)
{
    KeepTabsInReadingOrder(this);
    // An empty starting name picks the add title, otherwise the edit title.
    setWindowTitle(ctx.lang[name.isEmpty() ? 350 : 351]);

    auto* label1 = new QLabel(ctx.lang[352], this);
    Edit1 = new QLineEdit(name, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* label2 = new QLabel(ctx.lang[353], this);
    Edit2 = new QLineEdit(url, this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    CheckBox1 = new QCheckBox(ctx.lang[354], this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(exchange);
    Label3 = new QLabel(ctx.lang[355], this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit3 = new QLineEdit(commission, this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Label4 = new QLabel(QStringLiteral("%"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Button1 = new QPushButton(ctx.lang[6], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(ctx.lang[2], this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* commissionRow = new QHBoxLayout;
    commissionRow->addWidget(Edit3);
    commissionRow->addWidget(Label4);
    commissionRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(Edit1);
    layout->addWidget(label2);
    layout->addWidget(Edit2);
    layout->addWidget(CheckBox1);
    layout->addWidget(Label3);
    layout->addLayout(commissionRow);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(300, 230);

    // The toggled flag itself is ignored, because the handler reads the check box state directly.
    connect(CheckBox1, &QCheckBox::toggled, this, &TAddBookForm::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TAddBookForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Called once so the commission fields match the starting exchange flag before the dialog
    // first shows.
    CheckBox1Click();
}

void TAddBookForm::CheckBox1Click()
{
    // The commission only means something for an exchange.
    const bool exchange = CheckBox1->isChecked();
    Label3->setVisible(exchange);
    Edit3->setVisible(exchange);
    Label4->setVisible(exchange);
}

void TAddBookForm::Button1Click()
{
    // The exchange flag goes along with the text. An empty result refuses the save and sends focus
    // back to the commission field, before any name check.
    const std::optional<double> commission = StoredCommission(CheckBox1->isChecked(), Edit3->text());
    if (!commission) {
        m_ctx.prompter->error(m_ctx.lang[766]);
        Edit3->setFocus();
        return;
    }
    Bookmaker b;
    b.name = Edit1->text();
    b.url = Edit2->text();
    b.commission = *commission;
    b.exchange = CheckBox1->isChecked();
    // The name is checked only after the commission has been accepted, and before any database
    // work.
    if (const NameRefusal refusal = BookmakerStore::check(b); refusal != NameRefusal::None) {
        m_ctx.prompter->error(m_ctx.lang[NameRefusalText(refusal)]);
        Edit1->setFocus();
        return;
    }
    try {
        BookmakerStore store(m_ctx.db);
        // An empty old name adds a new row. Otherwise every bookmaker stored under the old name is
        // updated with the new values.
        if (m_oldName.isEmpty()) {
            store.add(b);
        } else {
            store.updateByName(m_oldName, b);
        }
    } catch (const DbError& e) {
        // On a database error the dialog stays open with its entries, so the save can be retried.
        m_ctx.prompter->error(e.message());
        return;
    }
    // The signal is emitted only after a successful write, and only then does the dialog close.
    Q_EMIT m_ctx.events.bookmakersChanged();
    accept();
}
