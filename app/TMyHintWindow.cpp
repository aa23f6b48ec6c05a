/*
 * A hint window that draws bold text on white with a black border. setHintText turns each "@" into
 * a line break, splits the text into lines, measures the widest line and resizes the window. It
 * caps how many lines paintEvent draws at MaxShownLines. activateHint calls setHintText, clamps
 * the position to the available area of the screen under the point, then shows and raises the
 * window. The window never takes focus or mouse input.
 */
#include "app/TMyHintWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace
{
constexpr int LineStep = 16;
constexpr int WidthMargin = 20;
constexpr int TopMargin = 2;
} // namespace

TMyHintWindow::TMyHintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = QToolTip::font();
    bold.setBold(true);
    setFont(bold);
}

int TMyHintWindow::firstLineHeight() const
{
    // The text height plus the top margin on both sides plus 2 pixels; for a font height of 13
    // that is 13 + 4 + 2 = 19.
    return fontMetrics().height() + 2 * TopMargin + 2;
}

int TMyHintWindow::lineStep() const
{
    // 16 pixels suit the usual hint font; a larger font would otherwise draw lines over each other.
    return qMax(LineStep, fontMetrics().lineSpacing());
}

void TMyHintWindow::setHintText(const QString& text)
{
    QString broken = text;
    broken.replace(QLatin1Char('@'), QLatin1Char('\n'));
    m_lines = broken.split(QLatin1Char('\n'));
    // Only this many lines are drawn; a six-line text keeps all six in m_lines but shows five.
    m_shownLines = qMin(int(m_lines.size()), MaxShownLines);
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (const QString& line : m_lines) {
        widest = qMax(widest, fm.horizontalAdvance(line));
    }
    // The height counts every line, not just the shown ones. For "a@b@c" with a font height of 13
    // and line spacing 15 it is 19 + 16 * 2 = 51 pixels.
    resize(widest + WidthMargin, firstLineHeight() + lineStep() * (int(m_lines.size()) - 1));
    update();
}

void TMyHintWindow::activateHint(const QPoint& globalPos, const QString& text)
{
    setHintText(text);
    QPoint pos = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // The window is kept inside the area, but the outer qMax favours the left and top edges,
        // so a hint wider or taller than the screen starts at the area's edge.
        pos.setX(qMax(area.left(), qMin(pos.x(), area.right() - width())));
        pos.setY(qMax(area.top(), qMin(pos.y(), area.bottom() - height())));
    }
    move(pos);
    show();
    raise();
}

void TMyHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics fm = fontMetrics();
    for (int i = 0; i < m_shownLines; ++i) {
        // Half the width margin on the left keeps every line inside the measured width.
        p.drawText(WidthMargin / 2, TopMargin + lineStep() * i + fm.ascent() + 1, m_lines.at(i));
    }
}
