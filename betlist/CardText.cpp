/*
 * Measures, shortens and places card texts, turning each one into a Text item of a CardItems list.
 * CardPixelSize and CardFont turn a slot's points and style bits into a pixel-sized font, and
 * FontMeasure wraps that font's metrics in a cached TextMeasure. CardTextWriter::putText resolves
 * a chained x from the end of the previous text and asks bounds for the room the line leaves. It
 * then shortens the text with ElideCardText when it is too wide and appends the item, so later
 * texts on the line see it.
 */
#include "betlist/CardText.h"

#include <QFontMetrics>
#include <map>
#include <memory>

int CardPixelSize(int points)
{
    // Rounded as the 72-to-96 conversion of the original point sizes: 8 pt is 11 pixels.
    return (points * 96 + 36) / 72;
}

// A pixel size rather than a point size keeps text in step with the layouts' fixed pixel positions
// whatever the screen resolution; style bits above 7 are ignored.
QFont CardFont(const QFont& base, int points, int style)
{
    QFont font(base);
    font.setPixelSize(CardPixelSize(points));
    font.setBold((style & CardStyle::Bold) != 0);
    font.setItalic((style & CardStyle::Italic) != 0);
    font.setUnderline((style & CardStyle::Underline) != 0);
    return font;
}

TextMeasure FontMeasure(const QFont& base)
{
    // Held through a shared pointer so every copy of the returned function fills and reads the
    // same cache.
    auto metrics = std::make_shared<std::map<int, QFontMetrics>>();
    return [base, metrics](int points, int style, const QString& text) {
        // The size and the three style bits are packed into one key: 8 points bold is 8 * 8 + 1 =
        // 65.
        const int key = points * 8 + (style & 7);
        auto it = metrics->find(key);
        if (it == metrics->end()) {
            it = metrics->emplace(key, QFontMetrics(CardFont(base, points, style))).first;
        }
        return it->second.horizontalAdvance(text);
    };
}

CardTextWriter::CardTextWriter(CardItems& items, TextMeasure measure, int cardWidth)
    : m_items(items), m_measure(std::move(measure)), m_cardWidth(cardWidth)
{
}

QString ElideCardText(const TextMeasure& measure, int size, int style, const QString& text, int maxWidth,
                      int keepTail)
{
    if (text.isEmpty() || measure(size, style, text) <= maxWidth) {
        return text;
    }
    const QString ellipsis(QChar(0x2026));
    keepTail = qBound(0, keepTail, static_cast<int>(text.size()));
    const QString tail = text.right(keepTail);
    const QString head = text.left(text.size() - keepTail);
    // The longest head that fits, found by halving: widths grow with the characters kept.
    auto fits = [&](int n) { return measure(size, style, head.left(n) + ellipsis + tail) <= maxWidth; };
    if (!fits(0)) {
        // Not even the tail fits: the whole text is cut from its end instead.
        return keepTail > 0 ? ElideCardText(measure, size, style, text, maxWidth, 0)
                            : (measure(size, style, ellipsis) <= maxWidth ? ellipsis : QString());
    }
    int low = 0;
    int high = static_cast<int>(head.size());
    while (low < high) {
        // mid rounds up, so low = mid always moves forward and the loop ends; low ends as the
        // longest head that still fits.
        const int mid = (low + high + 1) / 2;
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // A cut never leaves a space before the ellipsis.
    return head.left(low).trimmed() + ellipsis + tail;
}

void CardTextWriter::bounds(int x, SlotAlign align, int y, int height, bool clearOfOthers, int* left,
                            int* right) const
{
    *left = CardTextInset;
    *right = m_cardWidth - CardTextInset;
    if (!clearOfOthers) {
        return;
    }
    for (const CardItem& item : m_items) {
        // Only texts whose vertical span overlaps this line's span, y to y + height, narrow the
        // bounds.
        if (item.kind != CardItemKind::Text || item.y >= y + height || y >= item.y + item.height) {
            continue;
        }
        const int itemRight = item.x + item.width;
        // Only texts wholly to one side of the anchor bound it; one across the anchor is not ours.
        if (item.x >= x && align != SlotAlign::Right) {
            *right = qMin(*right, item.x - CardTextGap);
        } else if (itemRight <= x && align != SlotAlign::Left) {
            *left = qMax(*left, itemRight + CardTextGap);
        }
    }
}

int CardTextWriter::roomRightOf(int x, int y, int size) const
{
    int left = 0;
    int right = 0;
    bounds(x, SlotAlign::Left, y, CardPixelSize(size), true, &left, &right);
    return qMax(0, right - x);
}

void CardTextWriter::putText(int size, int x, int colour, const QString& text, int style, SlotAlign align,
                             int y, int slot, const TextRoom& room)
{
    if (x < 0) {
        // m_lastTextEnd starts at 0, so a chained text written before any other lands at x 4.
        x = m_lastTextEnd + CardTextGap;
    }
    int left = 0;
    int right = 0;
    bounds(x, align, y, CardPixelSize(size), room.clearOfOthers, &left, &right);
    int available = 0;
    switch (align) {
    case SlotAlign::Centre:
        // A centred text gets twice its nearer side so that it stays centred: x 360 with bounds 3
        // and 500 allows 2 * 140 = 280 pixels.
        available = 2 * qMin(x - left, right - x);
        break;
    case SlotAlign::Right:
        available = x - left;
        break;
    default:
        available = right - x;
        break;
    }
    if (room.maxWidth >= 0) {
        available = qMin(available, room.maxWidth);
    }
    QString shown = text;
    int w = measure(size, style, shown);
    if (w > available) {
        // Neighbouring texts can push the bounds past the anchor and make available negative; it
        // is clamped to 0, where not even the ellipsis fits and the text comes back empty.
        shown = ElideCardText(m_measure, size, style, text, qMax(0, available), room.keepTail);
        w = measure(size, style, shown);
    }
    switch (align) {
    case SlotAlign::Centre:
        left = x - w / 2;
        // The end is set before the empty check, so a text shortened to nothing still moves where
        // the next chained text starts.
        m_lastTextEnd = x + w / 2;
        break;
    case SlotAlign::Right:
        left = x - w;
        m_lastTextEnd = x;
        break;
    default:
        left = x;
        m_lastTextEnd = x + w;
        break;
    }
    if (shown.isEmpty()) {
        return;
    }
    CardItem item;
    item.kind = CardItemKind::Text;
    item.x = left;
    item.y = y;
    item.width = w;
    item.height = CardPixelSize(size);
    item.colour = colour;
    item.text = shown;
    item.size = size;
    item.style = style & 7;
    item.slot = slot;
    m_items.append(item);
}
