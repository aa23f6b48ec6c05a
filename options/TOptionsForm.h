#pragma once

#include "options/OptionsSettings.h"

#include <QDialog>
#include <memory>

struct AppContext;
class ColorPage;
class CurrencyPage;
class DataPage;
class FontPage;
class GeneralPage;
class ProxyPage;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class SecretStore;

// The options dialog: a tree of six pages (general, currencies, colours, font, data, proxy).
// OK writes the settings file and the settings in force and asks for the list to be read anew;
// cancel changes nothing, and puts back the main currency the currency page previewed. The data
// page's backup and the currency page's rate update act at once.
class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    // `store` keeps the proxy password; null means the desktop keyring.
    TOptionsForm(AppContext& ctx, QWidget* parent = nullptr, SecretStore* store = nullptr);
    ~TOptionsForm() override;

    QTreeWidget* TreeView1;
    QStackedWidget* Pages;
    GeneralPage* CommonPanel;
    CurrencyPage* CurrencyPanel;
    ColorPage* ColorPanel;
    FontPage* FontPanel;
    DataPage* ExportPanel;
    ProxyPage* ProxyPanel;
    QPushButton* Button4; // OK
    QPushButton* Button5; // cancel

    // Where the proxy password lives after opening (or after OK).
    PasswordPlace passwordPlace() const { return m_passwordPlace; }

public Q_SLOTS:
    void reject() override;

private:
    void TreeView1Change();
    void Button4Click();
    void setBusy(bool busy);

    AppContext& m_ctx;
    std::unique_ptr<SecretStore> m_ownStore;
    SecretStore* m_store;
    QString m_openingCurrency;
    QString m_openingPassword;
    PasswordPlace m_passwordPlace = PasswordPlace::Session;
};
