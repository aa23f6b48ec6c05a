/*
 * Paints the information panel into a white image from a list of steps. A line step is drawn at
 * once in its colour. A text step is set in Arial at its size and weight. A text wider than
 * splitWidth is broken at its first blank onto a second row 14 pixels lower. drawText then fits
 * each piece to fitWidth with FitText and places it by the step's alignment.
 */
#include "analysis/InfoPainter.h"

#include "core/Settings.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

bool FitText(const QFontMetrics& metrics, QString& text, int limit)
{
    bool cut = false;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > limit) {
        // Each pass drops two characters and adds one dot, so the text shrinks by one character
        // per pass: "Chelsea" becomes "Chelse." and then "Chels.".
        text.chop(std::min<int>(2, static_cast<int>(text.size())));
        text.append(QLatin1Char('.'));
        cut = true;
        // Stops at a lone "." even if it is still too wide, so the loop always ends.
        if (text.size() <= 1) {
            break;
        }
    }
    return cut;
}

namespace
{
void drawText(QPainter& p, const InfoStep& step, QString text, int x, int y)
{
    const QFontMetrics metrics = p.fontMetrics();
    InfoStep::Align align = step.align;
    // A cut text ignores the step's alignment and x, and is written left-aligned from x = 3.
    if (step.fitWidth > 0 && FitText(metrics, text, step.fitWidth)) {
        align = InfoStep::Left;
        x = 3;
    }
    const int w = metrics.horizontalAdvance(text);
    int left = x;
    if (align == InfoStep::Centre) {
        left = x - w / 2;
    } else if (align == InfoStep::Right) {
        left = x - w;
    }
    p.drawText(QRect(left, y, w + 2, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
}
} // namespace

QImage PaintInfoSteps(const QVector<InfoStep>& steps, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const InfoStep& step : steps) {
        p.setPen(ColorFromWin(step.colour));
        if (step.kind == InfoStep::Line) {
            p.drawLine(step.x, step.y, step.x2, step.y);
            continue;
        }
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(step.size);
        font.setBold(step.bold);
        p.setFont(font);
        const int blank = static_cast<int>(step.text.indexOf(QLatin1Char(' ')));
        // Splits only when a blank follows at least one character. Each half is fitted and aligned
        // separately.
        if (step.splitWidth > 0 && blank > 0 &&
            p.fontMetrics().horizontalAdvance(step.text) > step.splitWidth) {
            drawText(p, step, step.text.left(blank), step.x, step.y);
            drawText(p, step, step.text.mid(blank + 1), step.x, step.y + 14);
        } else {
            drawText(p, step, step.text, step.x, step.y);
        }
    }
    return image;
}
