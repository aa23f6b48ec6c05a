// The settings' colours and font as Qt Gui values. Kept apart from the settings' reading so a
// program that only reads the settings (the command line's list commands) loads no Qt Gui.
#include "core/Settings.h"

QColor ColorFromWin(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ColorToWin(const QColor& color)
{
    return color.blue() * 65536 + color.green() * 256 + color.red();
}

QFont FontSpec::toFont() const
{
    QFont font(face);
    font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QColor FontSpec::qcolor() const
{
    return ColorFromWin(color);
}
