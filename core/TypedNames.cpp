#include "core/TypedNames.h"

namespace
{
bool breaksLine(QChar c)
{
    // U+2028 and U+2029 are no control characters, but editors and readers break lines there.
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}
} // namespace

NameRefusal CheckTypedName(const QString& name)
{
    if (HasControlCharacters(name)) {
        return NameRefusal::ControlCharacter;
    }
    return name.contains(LegSeparatorMark()) ? NameRefusal::LegSeparator : NameRefusal::None;
}

bool HasControlCharacters(const QString& text)
{
    for (const QChar c : text) {
        if (breaksLine(c)) {
            return true;
        }
    }
    return false;
}

QString OnOneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (breaksLine(c)) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}
