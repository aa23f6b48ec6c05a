/*
 * Builds the modal, always-on-top dialog shown when the database could not be opened. The red
 * label names the full path that was tried, followed by the headline or the standard text. The
 * reason label shows only when a reason is given. The first button lets the user pick a file,
 * stores it as the database path and accepts; the second rejects. The caller then tries the chosen
 * file again.
 */
#include "app/TFindDBForm.h"

#include "shell/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompter.h"
#include "widgets/TabChain.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFindDBForm::TFindDBForm(AppContext& ctx, const QString& reason, QWidget* parent, const QString& headline)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    const LangTexts& t = ctx.lang;
    setWindowTitle(t[1]);
    setModal(true);

    // The full path tried: a bare file name does not tell the user which folder was searched.
    const QString tried = QDir::toNativeSeparators(ctx.paths.databaseFile(ctx.settings.DatabasePath));
    Label1 = new QLabel(t[721] + tried + (headline.isEmpty() ? t[722] : headline), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Selectable, so the user can copy the path that failed.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    ReasonLabel = new QLabel(reason, this);
    ReasonLabel->setWordWrap(true);
    // Hidden when empty, so a missing file shows no blank line.
    ReasonLabel->setVisible(!reason.isEmpty());
    Button1 = new QPushButton(t[723], this);
    Button2 = new QPushButton(t[724], this);
    connect(Button1, &QPushButton::clicked, this, &TFindDBForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ReasonLabel);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

QString TFindDBForm::fileFilter()
{
    return QStringLiteral("Quorvex database (*.db)");
}

void TFindDBForm::Button1Click()
{
    const QString dir = QFileInfo(m_ctx.paths.databaseFile(m_ctx.settings.DatabasePath)).absolutePath();
    // The file dialog starts in the folder of the path that failed; its caption is the button's
    // text.
    const QString file = m_ctx.prompter->openFile(Button1->text(), dir, fileFilter());
    if (file.isEmpty()) {
        // A cancelled choice leaves the dialog open for another try.
        return;
    }
    m_ctx.settings.DatabasePath = file;
    // Stored at once, so the next start looks there even if this file fails to open too.
    WriteOption(m_ctx.iniPath(), QStringLiteral("Database"), file);
    accept();
}
