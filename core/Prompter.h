#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

// Every message box, question and file, colour, font or one-line input dialog is asked
// through this interface, so that tests can answer them without a window blocking.
class Prompter
{
public:
    virtual ~Prompter() = default;

    // An error box; an empty caption means the error caption LangText[1].
    virtual void error(const QString& text, const QString& caption = QString()) = 0;
    // An information box with its own caption.
    virtual void inform(const QString& text, const QString& caption) = 0;
    // A Yes/No question; an empty caption means LangText[3]. True for Yes.
    virtual bool ask(const QString& text, const QString& caption = QString(), bool defaultNo = false) = 0;
    // The one-line input dialog: with choices a list that cannot be typed into, else a text of
    // at most 250 characters. Returns the answer, or "-1" when cancelled.
    virtual QString input(const QString& caption, const QString& prompt, const QString& initial,
                          const QStringList& choices = {}) = 0;
    // File dialogs: the chosen path, or "" when cancelled.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    // Tells where a file was written (`text` names it) and offers to open the folder that holds
    // it. True when the user asked for the folder; the caller opens it.
    virtual bool offerFolder(const QString& text, const QString& caption) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    virtual std::optional<QFont> font(const QFont& initial) = 0;
    // The system's warning sound.
    virtual void beep() = 0;
};
