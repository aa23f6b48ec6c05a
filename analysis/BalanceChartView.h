#pragma once

#include <QChartView>
#include <functional>

class QLineSeries;

// The balance chart's view: it reports the point of the mapped series under the mouse as an
// index of the page, on every move and on a left click.
class BalanceChartView : public QChartView
{
public:
    using QChartView::QChartView;
    std::function<void(int)> hovered;
    std::function<void(int)> clicked;
    QLineSeries* mapped = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int pointAt(const QPointF& pos) const;
};
