#pragma once

#include <QList>

class QWidget;

// Sets the Tab order of a dialog's controls to the order given (the reading order), whatever
// order they were created in.
void SetTabChain(const QList<QWidget*>& chain);

// The controls of a window in reading order: top to bottom by rows, left to right within a
// row, and a box's or page's controls together where the box stands.
QList<QWidget*> ReadingOrder(QWidget* window);

// Sets the window's Tab order to its reading order when it is first shown, once its layout has
// placed the controls.
void KeepTabsInReadingOrder(QWidget* window);
