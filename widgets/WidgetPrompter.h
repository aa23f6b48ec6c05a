/*
 * Declares the Prompter that asks with Qt dialogs. It holds the language texts by reference and
 * the dialog parent as a plain pointer.
 */
#pragma once

#include "core/Prompter.h"

class LangTexts;
class QWidget;

// Asks with real dialogs, captions from the language texts.
class WidgetPrompter : public Prompter
{
public:
    WidgetPrompter(const LangTexts& lang, QWidget* parent = nullptr);
    // Later dialogs use the new parent. No dialog stays open across the change, because each call
    // runs its dialog to completion.
    void setParent(QWidget* parent) { m_parent = parent; }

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
    void beep() override;

private:
    // Held by reference, so the LangTexts passed in must outlive the prompter.
    const LangTexts& m_lang;
    QWidget* m_parent;
};
