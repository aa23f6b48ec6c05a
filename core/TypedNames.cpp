/*
 * Refuses typed names that hold line-breaking characters or the leg separator, and flattens text
 * onto one line. It also ranks stored names by NameDistance over trimmed, case-folded texts, to
 * offer the name a typed one was probably meant to be.
 */
#include "core/TypedNames.h"

#include <QList>
#include <algorithm>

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
    // This check comes first, so a name with both faults gets ControlCharacter.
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

// Computes the edit distance with two rows of the usual table. After each swap, previous holds row
// i. For example, "cat" and "cart" give 1, and an empty a gives b's length.
int NameDistance(const QString& a, const QString& b)
{
    QList<int> previous(b.size() + 1), current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) {
        previous[j] = int(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int change = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

QStringList ClosestNames(const QString& name, const QStringList& stored)
{
    const QString folded = name.trimmed().toCaseFolded();
    QList<QPair<int, QString>> ranked;
    for (const QString& n : stored) {
        ranked.append({NameDistance(folded, n.trimmed().toCaseFolded()), n});
    }
    // Sorts by distance first, then by the stored text, so ties come out in text order.
    std::sort(ranked.begin(), ranked.end());
    QStringList best;
    for (const auto& [distance, n] : ranked) {
        // Because the list is sorted, the first name past the limit ends the search. The limit is
        // max(3, half the name's length): a 10-letter name allows 5 edits, and a 4-letter name
        // allows 3.
        if (best.size() == 3 || distance > std::max<qsizetype>(3, folded.size() / 2)) {
            break;
        }
        // A name stored twice is offered only once.
        if (!best.contains(n)) {
            best.append(n);
        }
    }
    return best;
}
