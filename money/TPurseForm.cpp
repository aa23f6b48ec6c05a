/*
 * Builds and runs the dialog that adds a purse or edits an existing one. The constructor lays out
 * four captioned fields and, when editing, fills them from the stored purse. It loads the currency
 * list into ComboBox2 with each currency's id as item data and preselects the one whose symbol
 * matches the purse. Button1Click checks the fields, builds a Purse, and has PurseStore add it (id
 * 0) or update it. The dialog closes with accept only after the write succeeds, and database
 * failures are shown through the prompter.
 */
#include "money/TPurseForm.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "money/CurrencyList.h"
#include "money/PurseStore.h"
#include "widgets/TabChain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TPurseForm::TPurseForm(AppContext& ctx, const QString& purseId, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    // Any text other than "-1" is parsed as the id; m_purseId 0 is what Button1Click later reads
    // as adding.
    const bool adding = purseId == QLatin1String("-1");
    m_purseId = adding ? 0 : purseId.toInt();
    setWindowTitle(ctx.lang[adding ? 390 : 397]);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(250);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed system names are not added to the list, but the typed text is still read back through
    // currentText on OK.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("Credit card"), QStringLiteral("Moneybookers"),
                         QStringLiteral("WebMoney"), QStringLiteral("PayPal"), QStringLiteral("E-gold"),
                         QStringLiteral("Neteller")});
    // No system is preselected, so a new purse starts with an empty system; editing replaces this
    // with the stored one.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    ComboBox2->setMaxVisibleItems(18);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(250);
    Button1 = new QPushButton(ctx.lang[6], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(ctx.lang[2], this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QVBoxLayout(this);
    // Each pair is a caption text index and the field placed beneath it, in reading order.
    const std::pair<int, QWidget*> rows[] = {{391, Edit1}, {392, ComboBox1}, {393, ComboBox2}, {394, Edit2}};
    for (const auto& [text, widget] : rows) {
        layout->addWidget(new QLabel(ctx.lang[text], this));
        layout->addWidget(widget);
    }
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(280, 260);

    try {
        QString symbol;
        if (!adding) {
            // A purse that is not found leaves the fields empty and the symbol unknown, so no
            // currency gets preselected.
            if (const std::optional<Purse> p = PurseStore(ctx.db).find(m_purseId)) {
                Edit1->setText(p->name);
                Edit2->setText(p->note);
                ComboBox1->setEditText(p->system);
                symbol = p->currencySymbol;
            }
        }
        // The currency id travels with its name, so two currencies of one name stay apart.
        QList<CurrencyEntry> currencies = ListCurrencies(ctx.db);
        // Sorting by id gives the list a fixed order; stable_sort keeps the listed order among
        // equal ids.
        std::stable_sort(currencies.begin(), currencies.end(),
                         [](const CurrencyEntry& a, const CurrencyEntry& b) { return a.id < b.id; });
        int preselect = -1;
        for (const CurrencyEntry& c : currencies) {
            ComboBox2->addItem(c.name, c.id);
            // Only the first currency with the purse's symbol is chosen. When adding, the symbol
            // is empty and nothing is chosen, so Button1Click refuses until the user picks a
            // currency.
            if (preselect < 0 && !symbol.isEmpty() && c.symbol == symbol) {
                preselect = ComboBox2->count() - 1;
            }
        }
        ComboBox2->setCurrentIndex(preselect);
    } catch (const DbError& e) {
        ctx.prompter->error(e.message());
    }

    connect(Button1, &QPushButton::clicked, this, &TPurseForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TPurseForm::Button1Click()
{
    // Checks run in order: name, then currency, then PurseStore::check. Each refusal focuses the
    // field at fault and keeps the dialog open.
    if (Edit1->text().isEmpty()) {
        m_ctx.prompter->error(m_ctx.lang[396]);
        Edit1->setFocus();
        return;
    }
    if (ComboBox2->currentIndex() < 0) {
        m_ctx.prompter->error(m_ctx.lang[395]);
        ComboBox2->setFocus();
        return;
    }
    Purse p;
    p.id = m_purseId;
    p.name = Edit1->text();
    p.system = ComboBox1->currentText();
    // The currency is identified by the id kept as item data, not by its visible name.
    p.currencyId = ComboBox2->currentData().toInt();
    p.note = Edit2->text();
    if (PurseStore::check(p) == PurseRefusal::Name) {
        // A line break or another control character pasted into the name or the system.
        m_ctx.prompter->error(m_ctx.lang[870]);
        Edit1->setFocus();
        return;
    }
    try {
        PurseStore store(m_ctx.db);
        // 0 means the dialog was opened with "-1".
        if (m_purseId == 0) {
            store.add(p);
        } else {
            store.update(p);
        }
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        // Returning without accept keeps the entered values, so the user can retry or cancel.
        return;
    }
    // The dialog closes as Accepted only after the purse was stored.
    accept();
}
