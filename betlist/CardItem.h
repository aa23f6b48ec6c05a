#pragma once

#include <QList>
#include <QString>

// What one drawing step of a card is.
enum class CardItemKind {
    Fill,       // a filled rectangle (background, cursor colour)
    Text,       // a text whose top-left corner is (x, y)
    DottedLine, // a 1-pixel dotted line from (x, y) to (x + width, y)
    FoldSign,   // the plus (folded) or minus (unfolded) sign of a Layout-3 row
    Frame,      // a 2-pixel frame inside the rectangle (selected row)
    BottomLine  // the 2-pixel separator under every row (a filled rectangle)
};

// One drawing step of a card, in pixels from the card's top-left corner. Colours are Windows
// colour values.
struct CardItem {
    CardItemKind kind = CardItemKind::Text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int colour = 0;
    // Text only: the text, its size in points, style bits and the slot that placed it.
    QString text;
    int size = 0;
    int style = 0;
    int slot = -1;
    // FoldSign only: true draws the plus of a folded row.
    bool folded = false;
};

using CardItems = QList<CardItem>;
