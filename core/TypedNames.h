#pragma once

#include <QString>

// Why a name typed by the user cannot be stored.
enum class NameRefusal {
    None,
    // A line break, tab or other control character: such a name would break the line it is
    // written on (the settings file, exports) or show as an invisible gap.
    ControlCharacter,
    // The mark "|=|" the list puts between the legs of a multi-leg bet's joined cells: such a
    // name would split into two legs wherever a joined cell is read.
    LegSeparator,
};

// The refusal for a name about to be created or renamed; None when it can be stored.
NameRefusal CheckTypedName(const QString& name);

// The mark between the legs of a joined list cell, which no typed name may hold.
inline QLatin1String LegSeparatorMark()
{
    return QLatin1String("|=|");
}

// True when the text holds a control character (C0, DEL, C1) or a line or paragraph separator.
bool HasControlCharacters(const QString& text);

// The text with every such character replaced by a space: a value that always stays on one line.
QString OnOneLine(const QString& text);
