#include "betlist/CardText.h"

#include <QFontMetrics>
#include <map>
#include <memory>

int CardPixelSize(int points)
{
    // Rounded as the 72-to-96 conversion of the original point sizes: 8 pt is 11 pixels.
    return (points * 96 + 36) / 72;
}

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
    auto metrics = std::make_shared<std::map<int, QFontMetrics>>();
    return [base, metrics](int points, int style, const QString& text) {
        const int key = points * 8 + (style & 7);
        auto it = metrics->find(key);
        if (it == metrics->end()) {
            it = metrics->emplace(key, QFontMetrics(CardFont(base, points, style))).first;
        }
        return it->second.horizontalAdvance(text);
    };
}

CardTextWriter::CardTextWriter(CardItems& items, TextMeasure measure)
    : m_items(items), m_measure(std::move(measure))
{
}

void CardTextWriter::putText(int size, int x, int colour, const QString& text, int style, SlotAlign align,
                             int y, int slot)
{
    const int w = text.isEmpty() ? 0 : m_measure(size, style, text);
    if (x < 0) {
        x = m_lastTextEnd + 4;
    }
    int left = x;
    switch (align) {
    case SlotAlign::Centre:
        left = x - w / 2;
        m_lastTextEnd = x + w / 2;
        break;
    case SlotAlign::Right:
        left = x - w;
        m_lastTextEnd = x;
        break;
    default:
        m_lastTextEnd = x + w;
        break;
    }
    if (text.isEmpty()) {
        return;
    }
    CardItem item;
    item.kind = CardItemKind::Text;
    item.x = left;
    item.y = y;
    item.width = w;
    item.height = CardPixelSize(size);
    item.colour = colour;
    item.text = text;
    item.size = size;
    item.style = style & 7;
    item.slot = slot;
    m_items.append(item);
}
