#pragma once

#include <QWidget>

struct AppContext;
class QPushButton;

// The data page of the options: save the whole journal to a backup file, and restore it from
// one. Both act at once, whatever the dialog's OK or cancel.
class DataPage : public QWidget
{
    Q_OBJECT
public:
    explicit DataPage(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* Button1; // save a backup
    QPushButton* Button2; // restore from a backup

Q_SIGNALS:
    // The journal's tables were replaced by a backup.
    void journalReplaced();

private:
    void Button1Click();
    void Button2Click();

    AppContext& m_ctx;
};
