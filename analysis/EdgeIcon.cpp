/*
 * Draws a bell curve with its right tail filled in green over a grey baseline, at 16 and 32
 * pixels, and puts both sizes into one icon.
 */
#include "analysis/EdgeIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

QIcon EdgeIcon()
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Design units of the 16-pixel drawing: 1 at 16 pixels, 2 at 32.
        const double s = size / 16.0;
        // The curve over x in [-3, 3], the tail beyond 1.6 filled.
        QPainterPath curve;
        QPainterPath tail;
        for (int i = 0; i <= 30; ++i) {
            const double x = -3 + i * 0.2;
            // x from -3 to 3 maps to 0.5..15.5 units; height 14 − 11·e^(−x²/2) puts the peak (x =
            // 0) at 3 and the ends close to the baseline at 14.
            const QPointF at((x + 3) / 6 * 15 * s + 0.5 * s, (14 - 11 * std::exp(-x * x / 2)) * s);
            if (i == 0) {
                curve.moveTo(at);
            } else {
                curve.lineTo(at);
            }
            // The small tolerance keeps the step meant to be 1.6 in the tail despite rounding in
            // -3 + i·0.2.
            if (x >= 1.6 - 1e-9) {
                if (tail.isEmpty()) {
                    // The tail starts on the baseline under its first curve point.
                    tail.moveTo(at.x(), 14 * s);
                }
                tail.lineTo(at);
            }
        }
        tail.lineTo(15.5 * s, 14 * s);
        tail.closeSubpath();
        p.fillPath(tail, QColor(0, 140, 60));
        p.setPen(QPen(QColor(30, 60, 140), 1.3 * s));
        p.drawPath(curve);
        p.setPen(QPen(Qt::darkGray, 1 * s));
        p.drawLine(QPointF(0.5 * s, 14.5 * s), QPointF(15.5 * s, 14.5 * s));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
