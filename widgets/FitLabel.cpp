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

int FitLabel::availableHeight() const
{
    return qMax(0, contentsRect().height() - 2 * margin());
}

bool FitLabel::fits(const QFont& font) const
{
    const QFontMetricsF metrics(font);
    // A label squeezed below its line height clips the descenders: a comma would read as a point.
    const bool lowEnough = availableHeight() <= 0 || metrics.height() <= availableHeight() + 0.5;
    return lowEnough && metrics.horizontalAdvance(text()) <= availableWidth();
}

QFont FitLabel::shownFont() const
{
    QFont f = font();
    if (text().isEmpty() || fits(f)) {
        return f;
    }
    // Shrinks in steps of a tenth of a point until the text fits or the smallest size is reached;
    // a text that is never cut goes on down to a size that still reads.
    const qreal full = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    const qreal smallest = m_neverCut ? qMin(full * MinScale, qreal(5)) : full * MinScale;
    for (qreal size = full; size >= smallest; size -= 0.1) {
        f.setPointSizeF(size);
        if (fits(f)) {
            return f;
        }
    }
    f.setPointSizeF(smallest);
    return f;
}

QString FitLabel::shownText() const
{
    if (m_neverCut) {
        return text();
    }
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, availableWidth());
}

void FitLabel::setHint(const QString& hint)
{
    m_hint = hint;
    updateHint();
}

void FitLabel::updateHint()
{
    const bool shrunk = m_neverCut && !text().isEmpty() && shownFont().pointSizeF() < font().pointSizeF();
    if (!shrunk) {
        setToolTip(m_hint);
    } else {
        setToolTip(m_hint.isEmpty() ? text() : text() + QLatin1Char('@') + m_hint);
    }
}

void FitLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateHint();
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
