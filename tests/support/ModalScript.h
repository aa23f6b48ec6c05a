#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Answers the modal dialogs that open while it lives, in order: each step receives the next
// modal window shown (cast it with qobject_cast) and presses its buttons as a user would.
// Steps left over at the end mean a dialog never came.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript(std::initializer_list<Step> steps = {})
    {
        for (const Step& step : steps) {
            m_steps.enqueue(step);
        }
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    void add(Step step) { m_steps.enqueue(std::move(step)); }
    int remaining() const { return int(m_steps.size()); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_steps.isEmpty() || modal == m_current) {
            return;
        }
        // Taken before it runs: a step that opens another dialog lets this timer fire inside.
        m_current = modal;
        Step step = m_steps.dequeue();
        step(modal);
    }

    QTimer m_timer;
    QQueue<Step> m_steps;
    QPointer<QWidget> m_current;
};
