#pragma once

#include <QImage>
#include <QSize>

// The picture on the left of the first-run wizard: a bet slip in front of a rising profit
// chart, drawn for the given size (at least 60 by 60 pixels).
QImage DrawWizardPicture(const QSize& size);
