/*
 * Runs QFileDialog in save mode and returns its result through m_chosen, which ask reads after
 * exec. A typed name holding a double quote is not passed to QFileDialog, which would split it.
 * Instead the path is resolved, given its suffix and confirmed for overwrite here.
 */
#include "widgets/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                               const QString& filter)
    : QFileDialog(parent, caption, dir, filter)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::ask(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter)
{
    SaveFileDialog dialog(parent, caption, dir, filter);
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    return dialog.chosenPath();
}

void SaveFileDialog::accept()
{
    // The name edit exists only in Qt's own dialog; a native dialog returns the name as typed.
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (!typed.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        // The base accept may leave the dialog open, so m_chosen is set only once the result is
        // Accepted.
        if (result() == QDialog::Accepted) {
            m_chosen = selectedFiles().value(0);
        }
        return;
    }
    QString path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
    // The default suffix is added only when the name has none: with suffix html, `report "1"`
    // becomes `report "1".html`.
    if (!defaultSuffix().isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + defaultSuffix();
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        // A typed folder name opens that folder and keeps the dialog open.
        setDirectory(path);
        return;
    }
    if (info.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
        const auto answer = QMessageBox::warning(
            this, windowTitle(),
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return;
        }
    }
    m_chosen = path;
    // QDialog::accept is called rather than QFileDialog::accept, so the quoted name is not parsed
    // again.
    QDialog::accept();
}
