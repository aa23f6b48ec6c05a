/*
 * A first-run wizard dialog with a picture on the left and one label whose text changes per page.
 * Page 2 shows a currency list, page 3 a profile name, page 4 three odds-format buttons, and the
 * other pages only text. The constructor calls MarkFirstRunDone, builds the controls, fills the
 * currencies from the database and shows the first page. Button1 moves forward and becomes the
 * finish button on the last page, Button3 moves back, and Finish applies the choices and accepts
 * only when they are neither refused nor failed.
 */
#include "app/TMasterForm.h"

#include "shell/AppContext.h"
#include "app/FirstRunSetup.h"
#include "shell/NameRefusalText.h"
#include "app/WizardPicture.h"
#include "core/Prompter.h"
#include "money/CurrencyList.h"
#include "widgets/TabChain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Each list item stores its currency symbol under this role, and Finish reads it back from the
// chosen item.
constexpr int SymbolRole = Qt::UserRole;
// The picture fills the left of the page above the buttons.
constexpr int PictureWidth = 150;
constexpr int PictureHeight = 270;
} // namespace

TMasterForm::TMasterForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    MarkFirstRunDone(ctx);

    setWindowTitle(ctx.lang[600]);
    move(0, 0);
    setFixedSize(545, 328);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(PictureWidth);
    Image1->setMinimumHeight(PictureHeight);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap::fromImage(DrawWizardPicture(QSize(PictureWidth, PictureHeight))));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Edit1 = new QLineEdit(QStringLiteral("Default"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    // The first odds format starts checked, so one of the three is always chosen. Each label adds
    // a sample price written in that format.
    RadioButton1 = new QRadioButton(ctx.lang[458] + QStringLiteral(" (1.8)"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(ctx.lang[459] + QStringLiteral(" (-125)"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(ctx.lang[460] + QStringLiteral(" (4/5)"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    Button3 = new QPushButton(ctx.lang[603], this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button1 = new QPushButton(ctx.lang[601], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(ctx.lang[2], this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto* page = new QVBoxLayout;
    page->addWidget(Label1);
    page->addWidget(ListBox1, 1);
    page->addWidget(Edit1);
    page->addWidget(RadioButton1);
    page->addWidget(RadioButton2);
    page->addWidget(RadioButton3);
    page->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addLayout(page, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    try {
        // The first item whose symbol equals the main currency becomes current; the row check
        // keeps that first match if a symbol repeats. On a DbError the items read so far stay, the
        // message is shown, and the dialog still opens.
        for (const CurrencyEntry& c : ListCurrencies(ctx.db)) {
            auto* item = new QListWidgetItem(c.name, ListBox1);
            item->setData(SymbolRole, c.symbol);
            if (c.symbol == ctx.settings.MainCurrency && ListBox1->currentRow() < 0) {
                ListBox1->setCurrentItem(item);
            }
        }
    } catch (const DbError& e) {
        ctx.prompter->error(e.message());
    }
    // Finishing needs a chosen currency: when the main currency is none of the list, the first is.
    if (ListBox1->currentRow() < 0 && ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
    }

    connect(Button1, &QPushButton::clicked, this, &TMasterForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TMasterForm::Button3Click);
    // Back starts disabled because nothing comes before the first page.
    Button3->setEnabled(false);
    ShowPage();
}

void TMasterForm::ShowPage()
{
    // Label text ids per page, indexed by m_page - 1, so page 1 shows text 604 and page 5 shows
    // text 609.
    static const int texts[PageCount] = {604, 605, 607, 608, 609};
    Label1->setText(m_ctx.lang[texts[m_page - 1]]);
    ListBox1->setVisible(m_page == 2);
    Edit1->setVisible(m_page == 3);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) {
        r->setVisible(m_page == 4);
    }
    if (m_page == 3) {
        Edit1->setFocus();
    }
}

void TMasterForm::Button1Click()
{
    // On the last page this button finishes instead of advancing. Arriving at the last page
    // relabels it with text 602.
    if (m_page == PageCount) {
        Finish();
        return;
    }
    ++m_page;
    Button3->setEnabled(true);
    if (m_page == PageCount) {
        Button1->setText(m_ctx.lang[602]);
    }
    ShowPage();
}

void TMasterForm::Button3Click()
{
    // Stepping back always leaves the last page, so the forward button gets its text 601 again.
    // Back disables itself on reaching page 1.
    if (m_page == 1) {
        return;
    }
    --m_page;
    Button1->setText(m_ctx.lang[601]);
    Button3->setEnabled(m_page > 1);
    ShowPage();
}

void TMasterForm::Finish()
{
    FirstRunChoices choices;
    // A deselected list still has a current row; without one the first row stands.
    const QListWidgetItem* currency = ListBox1->currentItem() ? ListBox1->currentItem() : ListBox1->item(0);
    if (currency) {
        choices.currencySymbol = currency->data(SymbolRole).toString();
    }
    // The odds type is 1 for the second button, 2 for the third, and 0 for the first.
    choices.oddsType = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0;
    choices.profileName = Edit1->text();
    try {
        // A refusal of the profile name keeps the dialog open; only NameRefusal::None goes on to
        // accept.
        if (const NameRefusal refusal = ApplyFirstRunChoices(m_ctx, choices); refusal != NameRefusal::None) {
            // Back to the page of the profile name, with the name kept for correcting.
            m_page = 3;
            Button1->setText(m_ctx.lang[601]);
            Button3->setEnabled(true);
            ShowPage();
            m_ctx.prompter->error(m_ctx.lang[NameRefusalText(refusal)]);
            Edit1->setFocus();
            return;
        }
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return;
    }
    accept();
}
