/*
 * A Prompter whose every call is appended to `shown` as a kind, text and caption record, and
 * answered from the matching queue the test filled. Each answer is dequeued, so queued answers are
 * used up in the order calls arrive.
 */
#include "support/ScriptedPrompter.h"

void ScriptedPrompter::error(const QString& text, const QString& caption)
{
    shown.append({QStringLiteral("error"), text, caption});
}

void ScriptedPrompter::inform(const QString& text, const QString& caption)
{
    shown.append({QStringLiteral("inform"), text, caption});
}

bool ScriptedPrompter::ask(const QString& text, const QString& caption, bool)
{
    shown.append({QStringLiteral("ask"), text, caption});
    // With no answers queued, a question is taken as accepted.
    return answers.isEmpty() ? true : answers.dequeue();
}

QString ScriptedPrompter::input(const QString& caption, const QString& prompt, const QString&,
                                const QStringList&)
{
    shown.append({QStringLiteral("input"), prompt, caption});
    // An empty queue yields "-1", the value this fake uses for a cancelled input.
    return inputs.isEmpty() ? QStringLiteral("-1") : inputs.dequeue();
}

QString ScriptedPrompter::openFile(const QString& caption, const QString&, const QString& filter)
{
    // The file filter, not a message, goes into the text slot of the record.
    shown.append({QStringLiteral("open"), filter, caption});
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompter::saveFile(const QString& caption, const QString&, const QString& filter)
{
    shown.append({QStringLiteral("save"), filter, caption});
    return files.isEmpty() ? QString() : files.dequeue();
}

bool ScriptedPrompter::offerFolder(const QString& text, const QString&)
{
    savedNotices.append(text);
    // Folder offers go to savedNotices and never into `shown`; with no queued answer the offer is
    // declined.
    return folderAnswers.isEmpty() ? false : folderAnswers.dequeue();
}

std::optional<QColor> ScriptedPrompter::color(const QColor&)
{
    // Colours and fonts have no text, so their records hold the kind alone; an empty queue means
    // the choice was cancelled.
    shown.append({QStringLiteral("color"), QString(), QString()});
    if (colors.isEmpty()) {
        return std::nullopt;
    }
    return colors.dequeue();
}

std::optional<QFont> ScriptedPrompter::font(const QFont&)
{
    shown.append({QStringLiteral("font"), QString(), QString()});
    if (fonts.isEmpty()) {
        return std::nullopt;
    }
    return fonts.dequeue();
}

void ScriptedPrompter::beep()
{
    shown.append({QStringLiteral("beep"), QString(), QString()});
}

// Only the texts of error records are collected, in the order they were shown.
QStringList ScriptedPrompter::errors() const
{
    QStringList out;
    for (const Shown& s : shown) {
        if (s.kind == QLatin1String("error")) {
            out << s.text;
        }
    }
    return out;
}
