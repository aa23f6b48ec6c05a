/*
 * A stack of five panels whose order matches the Mode enum. mode() casts the current index to a
 * Mode, and showMode indexes an array in the same order. The bet and chart panels each hold a slot
 * layout that replaceIn fills, swapping out and deleting any earlier widget. The one statistics
 * panel sits to the right of the slot and moves between those two panels.
 */
#include "app/ViewPanels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
// A panel holding a slot for its main widget on the left and room for the statistics on the right.
QWidget* panelWithSlot(QWidget* parent, QVBoxLayout** slot)
{
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    *slot = new QVBoxLayout;
    (*slot)->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the slot's widget all spare width, leaving the statistics panel at
    // its own size beside it.
    row->addLayout(*slot, 1);
    return panel;
}

QWidget* plainPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}
} // namespace

ViewPanels::ViewPanels(QWidget* parent) : QStackedWidget(parent)
{
    BetPanel = panelWithSlot(this, &m_betListSlot);
    AnalPanel = panelWithSlot(this, &m_chartSlot);
    Anal2Panel = plainPanel(this);
    Anal3Panel = plainPanel(this);
    Anal4Panel = plainPanel(this);
    // The statistics panel starts as a child of the bet panel and is added after the slot in its
    // row.
    StatPanel = plainPanel(BetPanel);
    BetPanel->layout()->addWidget(StatPanel);
    // This order must match the Mode enum, because mode() turns the stack index straight into a
    // Mode.
    for (QWidget* panel : {BetPanel, AnalPanel, Anal2Panel, Anal3Panel, Anal4Panel}) {
        addWidget(panel);
    }
    setCurrentWidget(BetPanel);
}

void ViewPanels::showMode(Mode mode)
{
    QWidget* panels[] = {BetPanel, AnalPanel, Anal2Panel, Anal3Panel, Anal4Panel};
    QWidget* shown = panels[mode];
    // Only the bet and chart panels have room for the statistics; the other modes leave it where
    // it last was.
    if (mode == Bets || mode == Chart) {
        // Adding to the other panel's layout re-parents the statistics panel.
        shown->layout()->addWidget(StatPanel);
        StatPanel->show();
    }
    setCurrentWidget(shown);
}

ViewPanels::Mode ViewPanels::mode() const
{
    return static_cast<Mode>(currentIndex());
}

void ViewPanels::replaceIn(QVBoxLayout* slot, QWidget*& current, QWidget* widget)
{
    // Setting the widget already in place does nothing, which keeps the current widget from being
    // deleted.
    if (current == widget) {
        return;
    }
    if (current) {
        slot->removeWidget(current);
        // The old widget is deleted later, not at once, so it can still be in use in the current
        // event. Passing nullptr just empties the slot.
        current->deleteLater();
    }
    current = widget;
    if (widget) {
        slot->addWidget(widget);
    }
}

void ViewPanels::setBetListWidget(QWidget* widget)
{
    replaceIn(m_betListSlot, m_betList, widget);
}

void ViewPanels::setChartWidget(QWidget* widget)
{
    replaceIn(m_chartSlot, m_chart, widget);
}
