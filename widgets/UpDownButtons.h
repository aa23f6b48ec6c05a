#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrow buttons beside an edit, stepping its value up or down.
class UpDownButtons : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownButtons(const QString& name, QWidget* parent = nullptr);

public Q_SLOTS:
    void clickUp();
    void clickDown();

Q_SIGNALS:
    void up();
    void down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
