#pragma once

#include <QList>

class QWidget;

// Sets the Tab order of a dialog's controls to the order given (the reading order), whatever
// order they were created in.
void SetTabChain(const QList<QWidget*>& chain);
