#include "widgets/FitLabel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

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

void FitLabel::setKeepWhole(bool keepWhole)
{
    m_keepWhole = keepWhole;
    updateGeometry();
    update();
}

QSize FitLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(qMin(size.width(), qMax(m_hintWidth, minimumWidth())));
    if (m_keepWhole) {
        // The room the figure needs at the smallest scale, so the layout widens before it is cut.
        QFont smallest = font();
        smallest.setPointSizeF(fullPointSize() * MinScale);
        const int frame = width() - contentsRect().width() + 2 * margin();
        const int needed = int(std::ceil(QFontMetricsF(smallest).horizontalAdvance(text()))) + frame;
        size.setWidth(qMax(size.width(), needed));
    }
    return size;
}

qreal FitLabel::fullPointSize() const
{
    const QFont f = font();
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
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
    const qreal full = fullPointSize();
    const qreal smallest = m_keepWhole ? 1.0 : full * MinScale;
    for (qreal size = full; size >= smallest; size -= 0.1) {
        f.setPointSizeF(size);
        if (QFontMetricsF(f).horizontalAdvance(text()) <= room) {
            return f;
        }
    }
    f.setPointSizeF(smallest);
    return f;
}

QString FitLabel::shownText() const
{
    if (m_keepWhole) {
        return text();
    }
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, availableWidth());
}

bool FitLabel::event(QEvent* event)
{
    // A text drawn shortened or smaller shows whole in the hint, above the label's own hint.
    if (event->type() == QEvent::ToolTip && (shownText() != text() || shownFont() != font())) {
        QString hint = text();
        if (!toolTip().isEmpty()) {
            hint += QLatin1Char('\n') + toolTip();
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
        return true;
    }
    return QLabel::event(event);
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
