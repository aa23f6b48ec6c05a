#pragma once

#include <functional>

struct AppContext;
class QLineEdit;

// Wires a chart's points-per-page edit: every keystroke that leaves a number the chart takes
// calls `changed`; a number too large keeps the chart as it was and, once the user presses
// Enter or leaves the edit, is refused with a message and the focus back on the edit.
void WatchPointsPerPage(AppContext& ctx, QLineEdit* edit, const std::function<void()>& changed);

// The points per page the edit holds, or `current` when it holds a number too large.
int PointsPerPageOf(const QLineEdit* edit, int current);
