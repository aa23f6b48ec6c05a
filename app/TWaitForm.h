#pragma once

#include <QWidget>

class LangTexts;
class QLabel;
class QProgressBar;

// The wait window of long operations: a red line of text and a progress bar, borderless,
// centred over the main window whenever it is shown. show(), setProgress() and hide() drive it.
class TWaitForm : public QWidget
{
    Q_OBJECT
public:
    TWaitForm(const LangTexts& lang, QWidget* mainWindow);

    // Sets the bar, 0..100.
    void setProgress(int percent);

    QLabel* Label1;
    QProgressBar* ProgressBar1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const LangTexts& m_lang;
    QWidget* m_mainWindow;
};
