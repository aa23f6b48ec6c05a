/*
 * Paints the wizard picture into a new image, at least 60 by 60 pixels. The fill is a diagonal
 * teal gradient with two faint white circles. A bar chart with a rising polyline covers the lower
 * part. A paper slip, tilted 6 degrees about its centre, overlaps the chart from above. The slip
 * has a shadow, a torn lower edge, a heading bar, three rows with orange odds boxes, a dashed
 * line, a green return box and a tick. All positions are fractions of the image or slip size, so
 * the drawing scales with the requested size.
 */
#include "app/WizardPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace
{
const QColor Teal(0, 150, 160);
const QColor DeepTeal(0, 84, 96);
const QColor Paper(252, 250, 244);
const QColor Ink(40, 48, 56);
const QColor Faint(190, 196, 200);
const QColor Win(46, 160, 67);
const QColor Odds(214, 120, 20);

// Bars and a line of a season's running profit, filling the lower part of the picture.
void drawChart(QPainter& p, const QRectF& area)
{
    // Bar heights as fractions of the chart height, rising overall with small dips.
    const qreal values[] = {0.18, 0.30, 0.24, 0.42, 0.38, 0.55, 0.50, 0.68, 0.80};
    const int n = sizeof(values) / sizeof(values[0]);
    const qreal step = area.width() / n;
    p.setPen(Qt::NoPen);
    QPolygonF line;
    for (int i = 0; i < n; ++i) {
        const qreal h = area.height() * values[i];
        // Each bar is 64% of its step, with 18% spare on each side, so it is centred. For a chart
        // 90 wide, step is 10 and bar 0 spans x 1.8 to 8.2.
        const QRectF bar(area.left() + i * step + step * 0.18, area.bottom() - h, step * 0.64, h);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(bar, 2, 2);
        line << QPointF(bar.center().x(), bar.top());
    }
    // The line is a sixtieth of the chart width thick but never under 2 pixels; a width of 180
    // gives 3.
    QPen pen(QColor(255, 230, 120), qMax<qreal>(2, area.width() / 60));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    p.setBrush(QColor(255, 230, 120));
    // A dot 1.6 pen widths in radius marks the last and highest point.
    p.drawEllipse(line.last(), pen.widthF() * 1.6, pen.widthF() * 1.6);
}

// A slip with a heading, three legs with their odds, and the stake and return under a line.
void drawSlip(QPainter& p, const QRectF& slip)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the same shape shifted 3 right and 4 down, drawn first so the slip covers most
    // of it.
    p.drawRoundedRect(slip.translated(3, 4), 6, 6);
    p.setBrush(Paper);
    p.drawRoundedRect(slip, 6, 6);
    // A torn lower edge, as a printed slip has.
    QPainterPath teeth;
    const qreal tooth = slip.width() / 10;
    teeth.moveTo(slip.left(), slip.bottom() - 4);
    for (int i = 0; i < 10; ++i) {
        // Ten teeth: each peak reaches 3 pixels below the slip's bottom, and each valley sits 4
        // pixels above it.
        teeth.lineTo(slip.left() + (i + 0.5) * tooth, slip.bottom() + 3);
        teeth.lineTo(slip.left() + (i + 1) * tooth, slip.bottom() - 4);
    }
    teeth.closeSubpath();
    p.drawPath(teeth);

    const qreal m = slip.width() * 0.1;
    // The slip is laid out in ninths of its height; the three legs start at 2, 3.4 and 4.8 rows.
    const qreal rowH = slip.height() / 9;
    p.setBrush(Teal);
    p.drawRoundedRect(QRectF(slip.left() + m, slip.top() + rowH * 0.6, slip.width() * 0.5, rowH * 0.55), 2,
                      2);
    for (int leg = 0; leg < 3; ++leg) {
        const qreal y = slip.top() + rowH * (2 + leg * 1.4);
        p.setBrush(Ink);
        // Each leg's text bar is 6% of the slip width shorter than the one above it, from 46% down
        // to 34%.
        p.drawRoundedRect(QRectF(slip.left() + m, y, slip.width() * (0.46 - leg * 0.06), rowH * 0.34), 1.5,
                          1.5);
        p.setBrush(Faint);
        p.drawRoundedRect(QRectF(slip.left() + m, y + rowH * 0.5, slip.width() * 0.36, rowH * 0.26), 1.5,
                          1.5);
        p.setBrush(Odds);
        p.drawRoundedRect(
            QRectF(slip.right() - m - slip.width() * 0.22, y - rowH * 0.05, slip.width() * 0.22, rowH * 0.62),
            3, 3);
    }
    QPen dashes(Faint, 1, Qt::DashLine);
    p.setPen(dashes);
    // The dashed line sits at 6.4 rows, below the last leg, with the stake and return under it.
    const qreal lineY = slip.top() + rowH * 6.4;
    p.drawLine(QPointF(slip.left() + m, lineY), QPointF(slip.right() - m, lineY));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(slip.left() + m, lineY + rowH * 0.4, slip.width() * 0.3, rowH * 0.34), 1.5, 1.5);
    p.setBrush(Win);
    p.drawRoundedRect(
        QRectF(slip.right() - m - slip.width() * 0.36, lineY + rowH * 0.3, slip.width() * 0.36, rowH * 0.6),
        3, 3);
    // A tick: the slip won.
    QPen tick(Win, qMax<qreal>(2.5, slip.width() / 22));
    tick.setCapStyle(Qt::RoundCap);
    tick.setJoinStyle(Qt::RoundJoin);
    p.setPen(tick);
    const QPointF c(slip.right() - m * 1.2, slip.top() + rowH * 0.9);
    const qreal s = rowH * 0.45;
    p.drawPolyline(QPolygonF{c + QPointF(-s, 0), c + QPointF(-s * 0.3, s * 0.7), c + QPointF(s, -s * 0.8)});
}
} // namespace

QImage DrawWizardPicture(const QSize& size)
{
    // Sizes under 60 are raised per side, so 40 by 100 gives 60 by 100.
    QImage image(size.expandedTo(QSize(60, 60)), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(image.size()));
    QLinearGradient sky(all.topLeft(), all.bottomRight());
    sky.setColorAt(0, Teal.lighter(125));
    sky.setColorAt(1, DeepTeal);
    p.fillRect(all, sky);
    // Soft circles behind, so the background is not one flat block.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPointF(all.width() * 0.85, all.height() * 0.12), all.width() * 0.45, all.width() * 0.45);
    p.drawEllipse(QPointF(all.width() * 0.05, all.height() * 0.95), all.width() * 0.5, all.width() * 0.5);

    // The chart covers 55% to 93% of the height, and the slip drawn next covers 8% to 58%, so the
    // slip overlaps the chart's top.
    drawChart(p, QRectF(all.width() * 0.08, all.height() * 0.55, all.width() * 0.84, all.height() * 0.38));
    const QRectF slip(all.width() * 0.14, all.height() * 0.08, all.width() * 0.72, all.height() * 0.5);
    p.save();
    p.translate(slip.center());
    // Translate, rotate, translate back turns the slip about its own centre, not the image corner.
    // save and restore keep the rotation away from later drawing.
    p.rotate(-6);
    p.translate(-slip.center());
    drawSlip(p, slip);
    p.restore();
    return image;
}
