/*
 * Builds the options dialog: a tree whose item index selects the page of the same index in a
 * stacked widget, with OK and cancel below. Opening loads every page from the settings in force,
 * after LoadProxyPassword has put the password into them. OK gathers the pages into a copy of the
 * settings, stores a changed password, writes the file and installs the copy; cancel only puts
 * back the main currency. While the currency page's update runs, setBusy holds the buttons, the
 * tree and the data page.
 */
#include "options/TOptionsForm.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "options/ColorPage.h"
#include "options/CurrencyPage.h"
#include "options/DataPage.h"
#include "options/FontPage.h"
#include "options/GeneralPage.h"
#include "options/ProxyPage.h"
#include "options/SecretStore.h"
#include "widgets/TabChain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TOptionsForm::TOptionsForm(AppContext& ctx, QWidget* parent, SecretStore* store)
    : QDialog(parent), m_ctx(ctx), m_store(store)
{
    KeepTabsInReadingOrder(this);
    // Without a given store the dialog makes and owns a keyring store; m_ownStore keeps it alive
    // as long as m_store points to it.
    if (!m_store) {
        m_ownStore = std::make_unique<KeychainStore>();
        m_store = m_ownStore.get();
    }
    const LangTexts& t = ctx.lang;
    setWindowTitle(t[450]);
    resize(581, 371);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(140);
    // Items are added in the same order as the pages below, which TreeView1Change relies on.
    for (int i = 451; i <= 456; ++i) {
        TreeView1->addTopLevelItem(new QTreeWidgetItem({t[i]}));
    }
    Pages = new QStackedWidget(this);
    CommonPanel = new GeneralPage(ctx, Pages);
    CurrencyPanel = new CurrencyPage(
        ctx,
        [this] {
            Settings s = m_ctx.settings;
            ProxyPanel->save(s);
            s.ProxyPass = ProxyPanel->ProxyPassEdit->text();
            return s;
        },
        Pages);
    ColorPanel = new ColorPage(ctx, Pages);
    FontPanel = new FontPage(ctx, Pages);
    ExportPanel = new DataPage(ctx, Pages);
    ProxyPanel = new ProxyPage(t, Pages);
    for (QWidget* page : std::initializer_list<QWidget*>{CommonPanel, CurrencyPanel, ColorPanel, FontPanel,
                                                         ExportPanel, ProxyPanel}) {
        Pages->addWidget(page);
    }
    Button4 = new QPushButton(t[6], this);
    Button4->setDefault(true);
    Button5 = new QPushButton(t[2], this);

    auto* body = new QHBoxLayout;
    body->addWidget(TreeView1);
    body->addWidget(Pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TOptionsForm::TreeView1Change);
    connect(Button4, &QPushButton::clicked, this, &TOptionsForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOptionsForm::reject);
    connect(CurrencyPanel, &CurrencyPage::busyChanged, this, &TOptionsForm::setBusy);
    // A restored backup brings its own currencies.
    connect(ExportPanel, &DataPage::journalReplaced, CurrencyPanel, &CurrencyPage::load);

    // Opening: every control from the settings in force.
    m_openingCurrency = ctx.settings.MainCurrency;
    // The password is loaded before ProxyPanel->load so the masked field shows it, and recorded
    // after, so OK can tell whether it was changed.
    m_passwordPlace = LoadProxyPassword(ctx.iniPath(), ctx.settings, *m_store);
    m_openingPassword = ctx.settings.ProxyPass;
    CommonPanel->load(ctx.settings);
    CurrencyPanel->load();
    ColorPanel->load(ctx.settings);
    FontPanel->load(ctx.settings);
    ProxyPanel->load(ctx.settings);
    ProxyPanel->setSessionOnly(m_passwordPlace == PasswordPlace::Session);
    // Selecting the first item emits currentItemChanged, which shows the first page.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::TreeView1Change()
{
    const int page = TreeView1->indexOfTopLevelItem(TreeView1->currentItem());
    if (page >= 0) {
        Pages->setCurrentIndex(page);
    }
}

void TOptionsForm::setBusy(bool busy)
{
    // While rates are fetched the dialog stays open and on its page.
    Button4->setEnabled(!busy);
    Button5->setEnabled(!busy);
    TreeView1->setEnabled(!busy);
    ExportPanel->setEnabled(!busy);
}

void TOptionsForm::Button4Click()
{
    Settings s = m_ctx.settings; // MainCurrency is the currency page's choice already
    CommonPanel->save(s);
    ColorPanel->save(s);
    FontPanel->save(s);
    ProxyPanel->save(s);
    const QString password = ProxyPanel->ProxyPassEdit->text();
    // An unchanged password is not stored again; s keeps the one LoadProxyPassword put into the
    // settings.
    if (password != m_openingPassword) {
        m_passwordPlace = StoreProxyPassword(s, *m_store, password);
    }
    QString error;
    if (!WriteOptionsSettings(m_ctx.iniPath(), s, &error)) {
        // The settings still take effect for this run.
        m_ctx.prompter->error(error, m_ctx.lang[1]);
    }
    m_ctx.settings = s;
    Q_EMIT m_ctx.events.viewChanged();
    accept();
}

void TOptionsForm::reject()
{
    // Escape and the window's close button also end here, so a disabled cancel keeps the dialog
    // open while the update runs.
    if (!Button5->isEnabled()) {
        return;
    }
    m_ctx.settings.MainCurrency = m_openingCurrency;
    QDialog::reject();
}
