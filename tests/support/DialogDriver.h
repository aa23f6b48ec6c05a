#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal dialog of type D that a click opens with exec(): it looks for the
// dialog while the nested event loop runs, hands it to the action, and closes it when the
// action left it open, so a test never blocks. Create it before the click.
template <class D> class NextDialog
{
public:
    explicit NextDialog(std::function<void(D*)> action = {}) : m_action(std::move(action))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }

    // True when such a dialog was opened.
    bool seen() const { return m_seen; }
    // True when the action did not close the dialog (it was then cancelled).
    bool leftOpen() const { return m_leftOpen; }

private:
    void poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            D* dialog = qobject_cast<D*>(w);
            if (!dialog || !dialog->isVisible() || !dialog->isModal()) {
                continue;
            }
            m_timer.stop();
            m_seen = true;
            if (m_action) {
                m_action(dialog);
            }
            if (dialog->isVisible()) {
                m_leftOpen = true;
                dialog->reject();
            }
            return;
        }
    }

    std::function<void(D*)> m_action;
    QTimer m_timer;
    bool m_seen = false;
    bool m_leftOpen = false;
};

namespace DialogDriverDetail
{
inline void sendMouse(QAbstractItemView* view, QEvent::Type type, const QPoint& at)
{
    QWidget* viewport = view->viewport();
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}
} // namespace DialogDriverDetail

// Clicks a cell of a shown view as the mouse would.
inline void clickCell(QAbstractItemView* view, int row, int column)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    DialogDriverDetail::sendMouse(view, QEvent::MouseButtonPress, at);
    DialogDriverDetail::sendMouse(view, QEvent::MouseButtonRelease, at);
}

// Double-clicks a cell of a shown view as the mouse would (press, release, double click, release).
inline void doubleClickCell(QAbstractItemView* view, int row, int column)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    clickCell(view, row, column);
    DialogDriverDetail::sendMouse(view, QEvent::MouseButtonDblClick, at);
    DialogDriverDetail::sendMouse(view, QEvent::MouseButtonRelease, at);
}
