#pragma once

#include "betlist/CardItem.h"
#include "betlist/CardLayouts.h"

#include <QFont>
#include <functional>

// The pixel size of a card text of the given point size, at 96 pixels per inch as the fixed
// pixel positions of the layouts assume.
int CardPixelSize(int points);
// The list font at a slot's size and style bits; face and strike-out come from the base font.
QFont CardFont(const QFont& base, int points, int style);

// The width in pixels of a text written at a size (points) and style bits.
using TextMeasure = std::function<int(int points, int style, const QString& text)>;
// Measures with the metrics of the list font (keeps the metrics of each size and style).
TextMeasure FontMeasure(const QFont& base);

// Where card texts end short of the card's edges.
constexpr int CardTextInset = 3;
// The least space between two texts of a line.
constexpr int CardTextGap = 4;

// The text shortened with "…" until it measures at most maxWidth at the size and style; its last
// keepTail characters stay (odds after a market name). Empty when not even "…" fits.
QString ElideCardText(const TextMeasure& measure, int size, int style, const QString& text, int maxWidth,
                      int keepTail = 0);

// How far a text may reach: every text stays inside the card; one that keeps clear of the
// others also ends before the texts already written on its line, and maxWidth (when not -1)
// caps it further. A longer text is shortened with "…", its last keepTail characters kept.
struct TextRoom {
    bool clearOfOthers = false;
    int maxWidth = -1;
    int keepTail = 0;
};

// Places card texts one after the other. A slot x of -1 continues 4 pixels after the end of
// the previous text, whatever slot wrote it, so the writer keeps that end between calls.
class CardTextWriter
{
public:
    // cardWidth is the width of the card the texts stay inside.
    CardTextWriter(CardItems& items, TextMeasure measure, int cardWidth = CardWidth);

    // Writes text at (x, y) aligned by its x (left edge, centre or right edge) in the given
    // size, colour and style, tagged with the slot that placed it. An empty text adds no item
    // but still moves the end of the previous text.
    void putText(int size, int x, int colour, const QString& text, int style, SlotAlign align, int y,
                 int slot = -1, const TextRoom& room = {});
    // The width a left-aligned text at x on the line of a text of that size at y may take when it
    // keeps clear of the texts already written.
    int roomRightOf(int x, int y, int size) const;
    // The width of a text at a size and style (0 for an empty text).
    int measure(int size, int style, const QString& text) const
    {
        return text.isEmpty() ? 0 : m_measure(size, style, text);
    }
    // Where the previous text ended (its x for a right-aligned text).
    int lastTextEnd() const { return m_lastTextEnd; }

private:
    // The bounds a text of that line keeps within: the card's edges, narrowed by the texts already
    // written when it keeps clear of them.
    void bounds(int x, SlotAlign align, int y, int height, bool clearOfOthers, int* left, int* right) const;

    CardItems& m_items;
    TextMeasure m_measure;
    int m_lastTextEnd = 0;
    int m_cardWidth;
};
