/*
 * Sets the minimum width of a combo box's popup list from its widest item, measured in the list
 * view's font. Margins, the frame and a possible scroll bar are added, and the result is capped at
 * half the available width of the box's screen.
 */
#include "widgets/PopupWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

void FitPopupWidth(QComboBox* box)
{
    const QFontMetrics metrics = box->view()->fontMetrics();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    }
    // The item's margins, the list's frame and a scroll bar that may show.
    const int chrome = 4 * box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) + 16 +
                       box->view()->verticalScrollBar()->sizeHint().width() + 2 * box->view()->frameWidth();
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the cap falls back to 800 pixels.
    const int cap = screen ? screen->availableGeometry().width() / 2 : 800;
    box->view()->setMinimumWidth(std::min(widest + chrome, cap));
}
