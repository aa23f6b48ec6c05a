#pragma once

#include "analysis/ChartSeries.h"

#include <QImage>
#include <QSize>
#include <QVector>

class QFontMetrics;

// The information panel's image: white, then the steps in Arial, each text at its size,
// weight and colour, each line in grey.
QImage PaintInfoSteps(const QVector<InfoStep>& steps, const QSize& size);

// A text cut to fit `limit` pixels: while it is wider, its last two characters give way to a
// single "." (the caller then writes it from x = 3). True when it was cut.
bool FitText(const QFontMetrics& metrics, QString& text, int limit);
