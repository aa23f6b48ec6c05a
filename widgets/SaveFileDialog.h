#pragma once

#include <QFileDialog>

// The save dialog. Qt's own file dialog reads a typed name holding quotes as a list of quoted
// names and keeps only the quoted part (`report "1".html` becomes `1`); a save dialog asks for
// one file, so the name is taken exactly as typed, quotes, spaces and "%" included.
class SaveFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);

    // Asks with the dialog: the chosen path, or "" when cancelled.
    static QString ask(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);

    // The path chosen on the last accept.
    const QString& chosenPath() const { return m_chosen; }

public Q_SLOTS:
    void accept() override;

private:
    QString m_chosen;
};
