/*
 * Shows the proxy settings in a form and copies all but the password back on save. load fills the
 * masked password field too; the dialog reads that field itself to keep the password apart. The
 * session-only note stays hidden until setSessionOnly shows it.
 */
#include "options/ProxyPage.h"

#include "core/LangTexts.h"
#include "core/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

ProxyPage::ProxyPage(const LangTexts& t, QWidget* parent) : QWidget(parent)
{
    UseProxyCheckBox = new QCheckBox(t[473], this);
    ProxyAddrEdit = new QLineEdit(this);
    ProxyPortEdit = new QLineEdit(this);
    ProxyUserEdit = new QLineEdit(this);
    ProxyPassEdit = new QLineEdit(this);
    ProxyPassEdit->setEchoMode(QLineEdit::Password);
    SessionOnlyLabel = new QLabel(t[823], this);
    SessionOnlyLabel->setWordWrap(true);
    SessionOnlyLabel->setStyleSheet(QStringLiteral("color: #a05000;"));
    SessionOnlyLabel->hide();
    auto* form = new QFormLayout(this);
    form->addRow(UseProxyCheckBox);
    form->addRow(t[474], ProxyAddrEdit);
    form->addRow(t[475], ProxyPortEdit);
    form->addRow(t[476], ProxyUserEdit);
    form->addRow(t[477], ProxyPassEdit);
    form->addRow(SessionOnlyLabel);
}

void ProxyPage::load(const Settings& s)
{
    UseProxyCheckBox->setChecked(s.UseProxy);
    ProxyAddrEdit->setText(s.ProxyAddr);
    ProxyPortEdit->setText(s.ProxyPort);
    ProxyUserEdit->setText(s.ProxyUser);
    ProxyPassEdit->setText(s.ProxyPass);
}

void ProxyPage::save(Settings& s) const
{
    s.UseProxy = UseProxyCheckBox->isChecked();
    s.ProxyAddr = ProxyAddrEdit->text();
    s.ProxyPort = ProxyPortEdit->text();
    // ProxyPass is left out: the options dialog compares ProxyPassEdit with the opening password
    // and keeps it through StoreProxyPassword.
    s.ProxyUser = ProxyUserEdit->text();
}

void ProxyPage::setSessionOnly(bool sessionOnly)
{
    SessionOnlyLabel->setVisible(sessionOnly);
}
