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

// Places card texts one after the other. A slot x of -1 continues 4 pixels after the end of
// the previous text, whatever slot wrote it, so the writer keeps that end between calls.
class CardTextWriter {
public:
    CardTextWriter(CardItems& items, TextMeasure measure);

    // Writes text at (x, y) aligned by its x (left edge, centre or right edge) in the given
    // size, colour and style, tagged with the slot that placed it. An empty text adds no item
    // but still moves the end of the previous text.
    void putText(int size, int x, int colour, const QString& text, int style, SlotAlign align, int y,
                 int slot = -1);
    // Where the previous text ended (its x for a right-aligned text).
    int lastTextEnd() const { return m_lastTextEnd; }

private:
    CardItems& m_items;
    TextMeasure m_measure;
    int m_lastTextEnd = 0;
};
