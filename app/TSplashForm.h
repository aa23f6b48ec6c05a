#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The start-up picture: borderless, centred on the screen, at least the given time on show.
class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultShowMs = 3000;

    // The time counts from construction.
    explicit TSplashForm(int showMs = DefaultShowMs, QWidget* parent = nullptr);

    // True once the time has passed and the splash closed itself.
    bool done() const { return m_done; }

    QLabel* Image1;
    QLabel* Label1;
    QTimer* Timer1;

Q_SIGNALS:
    void finished();

private:
    void Timer1Timer();

    bool m_done = false;
};
