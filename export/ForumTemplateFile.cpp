/*
 * Reads and writes forum template files through IniFile, keeping all keys in one section, and
 * reads or writes two entries of the settings file's Options section. Template lines and colour
 * names share that section but are numbered differently: lines from 0, colours from 1.
 */
#include "export/ForumTemplateFile.h"

#include "core/IniFile.h"

namespace
{
const QString& section()
{
    static const QString name = QStringLiteral("Template");
    return name;
}

QString templateKey(size_t i)
{
    return QStringLiteral("Template") + QString::number(i);
}

QString colourKey(size_t i)
{
    // Colour keys are one above their index, so index 0 gives "Color1" and index 3 gives "Color4".
    return QStringLiteral("Color") + QString::number(i + 1);
}
} // namespace

ForumTemplates LoadTemplateFile(const QString& path)
{
    const IniFile ini(path);
    ForumTemplates t;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        t.lines[i] = ini.readString(section(), templateKey(i));
    }
    for (size_t i = 0; i < t.colours.size(); ++i) {
        // A colour the file lacks reads as "Black".
        t.colours[i] = ini.readString(section(), colourKey(i), QStringLiteral("Black"));
    }
    return t;
}

bool SaveTemplateFile(const QString& path, const ForumTemplates& templates, QString* error)
{
    IniFile ini(path);
    for (size_t i = 0; i < templates.lines.size(); ++i) {
        ini.writeString(section(), templateKey(i), templates.lines[i]);
    }
    for (size_t i = 0; i < templates.colours.size(); ++i) {
        ini.writeString(section(), colourKey(i), templates.colours[i]);
    }
    // Nothing reaches the disk until save, whose result and reason become this function's result.
    return ini.save(error);
}

QString ReadBetNumberOption(const QString& iniPath)
{
    return IniFile(iniPath).readString(QStringLiteral("Options"), QStringLiteral("BetNumber"),
                                       QStringLiteral("1"));
}

bool WriteBetNumberOption(const QString& iniPath, int number)
{
    return WriteOption(iniPath, QStringLiteral("BetNumber"), number);
}

bool WriteForumTemplateOption(const QString& iniPath, const QString& path)
{
    return WriteOption(iniPath, QStringLiteral("Template"), path);
}
