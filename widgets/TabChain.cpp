#include "widgets/TabChain.h"

#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

void SetTabChain(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

namespace
{
bool TakesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// Controls that hold other controls of their own: their children are visited after them.
bool HoldsControls(const QWidget* w)
{
    return !TakesTab(w) || qobject_cast<const QGroupBox*>(w) != nullptr ||
           qobject_cast<const QTabWidget*>(w) != nullptr || qobject_cast<const QScrollArea*>(w) != nullptr;
}

bool HasControls(const QWidget* w)
{
    if (TakesTab(w)) {
        return true;
    }
    const QList<QWidget*> inside = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(inside.begin(), inside.end(),
                       [](const QWidget* c) { return !c->isWindow() && HasControls(c); });
}

// Children in rows: a row starts with the highest child left, and takes every child whose middle
// lies above that child's bottom; within a row, left to right. Children at the same place (the
// pages of a stack) keep the order they were made in.
QList<QWidget*> InRows(QList<QWidget*> children)
{
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    QList<QWidget*> ordered;
    qsizetype start = 0;
    while (start < children.size()) {
        const int bottom = children.at(start)->geometry().bottom();
        qsizetype end = start + 1;
        while (end < children.size() && children.at(end)->geometry().center().y() <= bottom) {
            ++end;
        }
        QList<QWidget*> row = children.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) {
            return a->geometry().left() < b->geometry().left();
        });
        ordered += row;
        start = end;
    }
    return ordered;
}

void Collect(QWidget* container, QList<QWidget*>& chain)
{
    // A page not shown yet has had no layout pass: it is laid out where the shown page stands,
    // so its controls are read in their rows too.
    if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
        for (int i = 0; i < stack->count(); ++i) {
            if (QWidget* page = stack->widget(i); page != stack->currentWidget()) {
                page->setGeometry(stack->rect());
            }
        }
    }
    if (!container->isVisible() && container->layout() != nullptr) {
        container->layout()->activate();
    }
    QList<QWidget*> children;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && HasControls(child)) {
            children.append(child);
        }
    }
    for (QWidget* child : InRows(children)) {
        if (TakesTab(child) && child->focusProxy() == nullptr) {
            chain.append(child);
        }
        if (HoldsControls(child)) {
            Collect(child, chain);
        }
    }
}

class ReadingOrderOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            if (window->layout() != nullptr) {
                window->layout()->activate();
            }
            SetTabChain(ReadingOrder(window));
            deleteLater();
        }
        return false;
    }
};
} // namespace

QList<QWidget*> ReadingOrder(QWidget* window)
{
    QList<QWidget*> chain;
    Collect(window, chain);
    return chain;
}

void KeepTabsInReadingOrder(QWidget* window)
{
    window->installEventFilter(new ReadingOrderOnShow(window));
}
