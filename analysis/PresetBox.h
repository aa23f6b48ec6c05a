#pragma once

#include <QString>

class QComboBox;
struct AppContext;

// Fills a preset list: the own-settings entry first, then the stored presets, with `select`
// chosen (the own-settings entry when no preset has that name). No change signal is sent.
void FillPresetBox(QComboBox* box, AppContext& ctx, const QString& select);
