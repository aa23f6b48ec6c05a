#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class TMyHintWindow;
class QWidget;

// Shows every widget's hint (its tool tip text) of the whole program in TMyHintWindow and hides
// it again when the mouse leaves, a key or button is pressed, or the hide pause has passed.
class HintFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr int HidePauseMs = 30000;

    // Installs itself on the application; removed again when destroyed.
    explicit HintFilter(QObject* parent = nullptr);
    ~HintFilter() override;

    TMyHintWindow* window() const { return m_window.get(); }
    // Shows a hint for a widget at a global position (for hints that are no tool tip).
    void showHint(QWidget* owner, const QPoint& globalPos, const QString& text);
    void hideHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TMyHintWindow> m_window;
    QPointer<QWidget> m_owner;
    QTimer m_hidePause;
};
