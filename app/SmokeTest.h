#pragma once

#include "core/Prompter.h"

// With QUORVEX_SMOKE_TEST set in its environment the program starts as usual, shows its main
// window once and ends: a packaged build proves that it starts where nobody can press a button.
bool SmokeTestRequested();

// Writes every notice and question to the error stream instead of showing it, and answers as a
// user who cancels: No to every question, no file, no input.
class PrintingPrompter : public Prompter
{
public:
    void error(const QString& text, const QString& caption = QString()) override;
    void inform(const QString& text, const QString& caption) override;
    bool ask(const QString& text, const QString& caption = QString(), bool defaultNo = false) override;
    QString input(const QString& caption, const QString& prompt, const QString& initial,
                  const QStringList& choices = {}) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    bool offerFolder(const QString& text, const QString& caption) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QFont> font(const QFont& initial) override;
    void beep() override {}
};
