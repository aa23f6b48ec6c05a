#pragma once

#include <QString>
#include <QStringList>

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

// The edits (insertions, deletions, changes of one letter) that turn one name into the other.
int NameDistance(const QString& a, const QString& b);

// Up to three of `stored` closest to `name` (case folded), closest first, for offering the name
// a typed or imported one was probably meant to be; none when every stored name is farther than
// half the name's length (at least 3 edits).
QStringList ClosestNames(const QString& name, const QStringList& stored);
