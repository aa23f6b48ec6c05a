#pragma once

#include <QWidget>

class LangTexts;
struct Settings;
class QCheckBox;
class QLabel;
class QLineEdit;

// The proxy for HTTP requests. The password is shown masked; where no keyring answers, a note
// says that it is kept for this session only.
class ProxyPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProxyPage(const LangTexts& lang, QWidget* parent = nullptr);

    void load(const Settings& settings);
    // Puts everything but the password into the settings (the password is kept apart).
    void save(Settings& settings) const;
    // Shows or hides the note that the password lives for this session only.
    void setSessionOnly(bool sessionOnly);

    QCheckBox* UseProxyCheckBox;
    QLineEdit* ProxyAddrEdit;
    QLineEdit* ProxyPortEdit;
    QLineEdit* ProxyUserEdit;
    QLineEdit* ProxyPassEdit;
    QLabel* SessionOnlyLabel;
};
