/*
 * A modal dialog that adds or edits one account of a bookmaker. The constructor builds the widgets
 * and fills the currency list from the database. The OK handler checks the entries, writes the
 * account through AccountStore and signals the change before closing. The Values given at
 * construction fix the mode, the ids and the starting texts, and they are kept so that the OK
 * handler takes the account and bookmaker ids from them rather than from any widget.
 */
#include "money/TAccManForm.h"

#include "shell/AppContext.h"
#include "shell/NameRefusalText.h"
#include "core/Prompter.h"
#include "money/AccountStore.h"
#include "money/CurrencyList.h"
#include "widgets/TabChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAccManForm::TAccManForm(AppContext& ctx, const Values& values, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_values(values)
{
    KeepTabsInReadingOrder(this);
    // values.edit picks both this title and the OK button's caption.
    setWindowTitle(ctx.lang[values.edit ? 152 : 153]);

    auto* label1 = new QLabel(ctx.lang[155], this);
    Label2 = new QLabel(values.bookieName, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    auto* label3 = new QLabel(ctx.lang[156], this);
    Edit1 = new QLineEdit(values.name, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* label4 = new QLabel(ctx.lang[157], this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(18);
    auto* label5 = new QLabel(ctx.lang[158], this);
    Edit2 = new QLineEdit(values.note, this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    CheckBox1 = new QCheckBox(ctx.lang[814], this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(values.active);
    Button1 = new QPushButton(ctx.lang[values.edit ? 150 : 151], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(ctx.lang[2], this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* top = new QHBoxLayout;
    top->addWidget(label1);
    top->addWidget(Label2);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(label3);
    layout->addWidget(Edit1);
    layout->addWidget(label4);
    layout->addWidget(ComboBox1);
    layout->addWidget(label5);
    layout->addWidget(Edit2);
    layout->addWidget(CheckBox1);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(280, 260);

    // The currency id travels with its name, so two currencies of one name stay apart.
    int preselect = -1;
    try {
        // A database error here is shown, and the dialog still opens with whatever currencies were
        // added before the error.
        for (const CurrencyEntry& c : ListCurrencies(ctx.db)) {
            ComboBox1->addItem(c.name, c.id);
            // The first currency whose symbol matches wins. An empty symbol matches nothing, so
            // nothing is preselected.
            if (preselect < 0 && !values.currencySymbol.isEmpty() && c.symbol == values.currencySymbol) {
                preselect = ComboBox1->count() - 1;
            }
        }
    } catch (const DbError& e) {
        ctx.prompter->error(e.message());
    }
    // A preselect of -1 leaves no currency chosen, which Button1Click then refuses.
    ComboBox1->setCurrentIndex(preselect);

    connect(Button1, &QPushButton::clicked, this, &TAccManForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TAccManForm::Button1Click()
{
    // The checks run in order: currency, then name, then AccountStore::check. Each failure puts
    // focus on the field at fault and keeps the dialog open.
    if (ComboBox1->currentIndex() < 0) {
        m_ctx.prompter->error(m_ctx.lang[154]);
        ComboBox1->setFocus();
        return;
    }
    if (Edit1->text().isEmpty()) {
        m_ctx.prompter->error(m_ctx.lang[160]);
        Edit1->setFocus();
        return;
    }
    Account a;
    a.id = m_values.accountId;
    a.name = Edit1->text();
    a.bookieId = m_values.bookieId;
    // This is the id stored beside the name at insertion, so two currencies of one name are not
    // confused.
    a.currencyId = ComboBox1->currentData().toInt();
    a.note = Edit2->text();
    a.active = CheckBox1->isChecked();
    // The account is checked before any database work, so a refused name writes nothing.
    if (const NameRefusal refusal = AccountStore::check(a); refusal != NameRefusal::None) {
        m_ctx.prompter->error(m_ctx.lang[NameRefusalText(refusal)]);
        Edit1->setFocus();
        return;
    }
    try {
        AccountStore store(m_ctx.db);
        if (m_values.edit) {
            store.update(a);
        } else {
            store.add(a);
        }
    } catch (const DbError& e) {
        // On a database error the dialog stays open with the entries kept, so OK can be pressed
        // again.
        m_ctx.prompter->error(e.message());
        return;
    }
    // The signal is emitted only after a successful write, and only then does the dialog close.
    Q_EMIT m_ctx.events.bookmakersChanged();
    accept();
}
