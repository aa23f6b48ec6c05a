/*
 * Routes the program's tool tips into one hint window of its own. The application-wide filter
 * catches each ToolTip event of a widget that has tool tip text and passes it to showHint.
 * showHint records that widget as owner and starts the single-shot hide timer. A Leave or Hide of
 * the owner, any press, wheel or deactivation, or the timer's end then hides the hint and clears
 * the owner.
 */
#include "app/HintFilter.h"

#include "app/TMyHintWindow.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QWidget>

namespace
{
// Where a hint appears relative to the mouse: below the cursor's tip.
const QPoint CursorOffset(2, 16);
} // namespace

HintFilter::HintFilter(QObject* parent) : QObject(parent), m_window(std::make_unique<TMyHintWindow>())
{
    m_hidePause.setSingleShot(true);
    m_hidePause.setInterval(HidePauseMs);
    connect(&m_hidePause, &QTimer::timeout, this, &HintFilter::hideHint);
    // Filtering on the application object makes events of every object pass eventFilter first.
    QCoreApplication::instance()->installEventFilter(this);
}

HintFilter::~HintFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

void HintFilter::showHint(QWidget* owner, const QPoint& globalPos, const QString& text)
{
    m_owner = owner;
    m_window->activateHint(globalPos + CursorOffset, text);
    m_hidePause.start();
}

void HintFilter::hideHint()
{
    m_hidePause.stop();
    m_window->hide();
    m_owner = nullptr;
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Widgets without a hint of their own (item views ask their model) keep their handling.
        if (!widget || widget->toolTip().isEmpty()) {
            return false;
        }
        showHint(widget, static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip());
        // Consuming the event keeps Qt's own tool tip from also appearing.
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        // Only the owner's leaving counts; a Leave from another widget keeps the hint up.
        if (m_window->isVisible() && watched == m_owner) {
            hideHint();
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
        if (m_window->isVisible()) {
            hideHint();
        }
        return false;
    default:
        return false;
    }
}
