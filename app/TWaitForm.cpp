/*
 * A borderless tool window with a red text line above a progress bar that runs from 0 to 100. Each
 * time the window is shown, showEvent reloads text 36 from the language texts and centres the
 * window over the main window's frame. It then passes the event on to QWidget.
 */
#include "app/TWaitForm.h"

#include "core/LangTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TWaitForm::TWaitForm(const LangTexts& lang, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_lang(lang), m_mainWindow(mainWindow)
{
    setFixedSize(250, 53);
    setAutoFillBackground(true);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
}

void TWaitForm::setProgress(int percent)
{
    // Values outside the range are clamped, so 150 shows as 100 and -5 shows as 0.
    ProgressBar1->setValue(qBound(0, percent, 100));
}

void TWaitForm::showEvent(QShowEvent* event)
{
    // The window lives for the whole run; the texts may have been reloaded since it was made.
    Label1->setText(m_lang[36]);
    if (m_mainWindow) {
        const QRect main = m_mainWindow->frameGeometry();
        // Centred on the frame: with a frame at x 100 and 800 wide, x = 100 + (800 - 250) / 2 =
        // 375.
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    }
    QWidget::showEvent(event);
}
