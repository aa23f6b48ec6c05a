#include "widgets/FitLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

FitLabel::FitLabel(int hintWidth, QWidget* parent) : QLabel(parent), m_hintWidth(hintWidth)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize FitLabel::sizeHint() const
{
    // The same width whatever the text, so changing figures never move the layout around them.
    QSize size = QLabel::sizeHint();
    size.setWidth(qMax(m_hintWidth, minimumWidth()));
    return size;
}

QSize FitLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(qMin(size.width(), qMax(m_hintWidth, minimumWidth())));
    return size;
}

int FitLabel::availableWidth() const
{
    return qMax(0, contentsRect().width() - 2 * margin());
}

QFont FitLabel::shownFont() const
{
    QFont f = font();
    const qreal wide = QFontMetricsF(f).horizontalAdvance(text());
    const int room = availableWidth();
    if (wide <= room || wide <= 0) {
        return f;
    }
    // Shrinks in steps of a tenth of a point until the text fits or the smallest size is reached.
    const qreal full = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    for (qreal size = full; size >= full * MinScale; size -= 0.1) {
        f.setPointSizeF(size);
        if (QFontMetricsF(f).horizontalAdvance(text()) <= room) {
            return f;
        }
    }
    f.setPointSizeF(full * MinScale);
    return f;
}

QString FitLabel::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, availableWidth());
}

void FitLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(shownFont());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}
