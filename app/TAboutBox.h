#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QPushButton;

// The About box: product name, version, copyright and two links, the web page and the
// support address.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    static const QString WebPage;
    static const QString SupportAddress;

    explicit TAboutBox(const AppContext& ctx, QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* WebLabel;
    QLabel* MailLabel;
    QPushButton* OKButton;

private:
    void LinkClick(const QString& address);
};
