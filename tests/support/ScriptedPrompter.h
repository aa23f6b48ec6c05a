#pragma once

#include "core/Prompter.h"

#include <QList>
#include <QQueue>

// Answers every question from queues the test fills; records what was shown.
// With an empty queue: questions answer Yes, inputs and files cancel.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown {
        QString kind; // "error", "inform", "ask", "input", "open", "save", "color", "font", "beep"
        QString text;
        QString caption;
    };

    QQueue<bool> answers;
    QQueue<QString> inputs;
    QQueue<QString> files;
    QQueue<QColor> colors;
    QQueue<QFont> fonts;
    QList<Shown> shown;
    // The saved-file notices shown so far (kept apart from `shown`), and the answers to their
    // offer to open the folder (an empty queue declines).
    QStringList savedNotices;
    QQueue<bool> folderAnswers;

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

    // The texts of the error boxes shown so far.
    QStringList errors() const;
    // The last thing shown, or an empty record.
    Shown last() const { return shown.isEmpty() ? Shown{} : shown.last(); }
};
