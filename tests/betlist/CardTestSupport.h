/*
 * Gives card tests a LangTexts with fixed captions, so expected texts can be written out
 * literally, a measure in which every character is six pixels wide, and look-ups over the flat
 * CardItems list a draw list builds. Slot and CountSlot consider text items only and follow the
 * order the items were built in, which is how the nth leg's slot is found.
 */
#pragma once

// Shared pieces of the card tests: language texts with distinct captions, a fixed-width
// measure, and look-ups in a card's drawing steps.

#include "core/LangTexts.h"
#include "betlist/CardItem.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardText.h"

#include <QStringList>

namespace cardtest
{

// Every text a card or the list menu shows, with recognisable captions.
inline LangTexts Texts()
{
    // Each pair sets one caption by its id; ids 110 and 250 both read "System".
    LangTexts lang;
    const QList<QPair<int, QString>> texts{
        {80, QStringLiteral("Edit bet")},
        {81, QStringLiteral("Copy bet")},
        {82, QStringLiteral("Back to pending")},
        {83, QStringLiteral("Delete bet")},
        {110, QStringLiteral("Single")},
        {111, QStringLiteral("Express")},
        {112, QStringLiteral("System")},
        {113, QStringLiteral("Surebet")},
        {114, QStringLiteral("Bonus")},
        {117, QStringLiteral("Possible profit")},
        {119, QStringLiteral("total odds")},
        {210, QStringLiteral("Stake:")},
        {250, QStringLiteral("System")},
        {251, QStringLiteral("of")},
        {718, QStringLiteral("Leave out of reports")},
        {719, QStringLiteral("Put into reports")},
        {1344, QStringLiteral("Set closing odds…")},
        {746, QStringLiteral("at")},
        {747, QStringLiteral("legs")},
        {748, QStringLiteral("chance")},
        {749, QStringLiteral("combinations")},
        {753, QStringLiteral("Profit:")},
        {754, QStringLiteral("Loss:")},
        {786, QStringLiteral("Stake in main currency:")},
        {795, QStringLiteral("Returned:")},
    };
    for (const auto& t : texts) {
        lang.set(t.first, t.second);
    }
    return lang;
}

// Six pixels a character, whatever the size, so positions are exact.
inline TextMeasure FixedMeasure()
{
    // Size and the second argument are ignored: seven characters always measure 42 pixels, so
    // eliding results can be predicted to the character.
    return [](int, int, const QString& text) { return 6 * static_cast<int>(text.size()); };
}

inline const CardItem* Slot(const CardItems& items, CardSlot slot, int nth = 0)
{
    for (const CardItem& item : items) {
        // nth is counted down only on matching text items and compared before the decrement, so
        // nth 0 returns the first match, nth 2 the third, and an nth past the last match gives
        // null. The pointer points into items and is valid only while items lives.
        if (item.kind == CardItemKind::Text && item.slot == slot && nth-- == 0) {
            return &item;
        }
    }
    return nullptr;
}

inline int CountSlot(const CardItems& items, CardSlot slot)
{
    int n = 0;
    for (const CardItem& item : items) {
        n += item.kind == CardItemKind::Text && item.slot == slot ? 1 : 0;
    }
    return n;
}

inline QList<CardItem> OfKind(const CardItems& items, CardItemKind kind)
{
    QList<CardItem> found;
    for (const CardItem& item : items) {
        if (item.kind == kind) {
            found.append(item);
        }
    }
    return found;
}

inline QStringList Texts(const CardItems& items)
{
    QStringList texts;
    for (const CardItem& item : items) {
        if (item.kind == CardItemKind::Text) {
            texts.append(item.text);
        }
    }
    return texts;
}

} // namespace cardtest
