#pragma once

#include <QString>

struct AppContext;
class QWidget;

// Writes what the chart shows to a PNG file; false when the file cannot be written.
bool WriteChartImage(const QWidget* chart, const QString& path);

// The save button of a chart: asks where (a ".png" name beside the program at first) and writes
// the image there; a cancel brings the current directory back to the program's folder.
void SaveChartAsImage(AppContext& ctx, const QWidget* chart);
