/*
 * Supplies the smoke-test switch and a prompter that replaces every dialog with one line on
 * standard error. Each line carries the program name, the kind of message and its caption.
 */
#include "app/SmokeTest.h"

#include <QtGlobal>
#include <cstdio>

namespace
{
void print(const char* kind, const QString& caption, const QString& text)
{
    // Texts go out as UTF-8; an empty caption or text leaves its field empty between the colons.
    std::fprintf(stderr, "quorvex: %s: %s: %s\n", kind, caption.toUtf8().constData(),
                 text.toUtf8().constData());
}
} // namespace

bool SmokeTestRequested()
{
    return qEnvironmentVariableIsSet("QUORVEX_SMOKE_TEST");
}

void PrintingPrompter::error(const QString& text, const QString& caption)
{
    print("error", caption, text);
}

void PrintingPrompter::inform(const QString& text, const QString& caption)
{
    print("notice", caption, text);
}

bool PrintingPrompter::ask(const QString& text, const QString& caption, bool)
{
    // The defaultNo choice is ignored: every question reads as declined.
    print("question answered No", caption, text);
    return false;
}

QString PrintingPrompter::input(const QString& caption, const QString& prompt, const QString&,
                                const QStringList&)
{
    print("input cancelled", caption, prompt);
    // No dialog appears, and the caller gets the text -1 instead of a typed value.
    return QStringLiteral("-1");
}

QString PrintingPrompter::openFile(const QString& caption, const QString&, const QString&)
{
    print("file choice cancelled", caption, QString());
    // An empty name tells the caller that no file was chosen.
    return {};
}

QString PrintingPrompter::saveFile(const QString& caption, const QString&, const QString&)
{
    print("file choice cancelled", caption, QString());
    return {};
}

bool PrintingPrompter::offerFolder(const QString& text, const QString& caption)
{
    print("notice", caption, text);
    // The folder is never reported as opened.
    return false;
}

std::optional<QColor> PrintingPrompter::color(const QColor&)
{
    // No colour or font choice is ever made.
    return std::nullopt;
}

std::optional<QFont> PrintingPrompter::font(const QFont&)
{
    return std::nullopt;
}
