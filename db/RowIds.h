#pragma once

#include <QtGlobal>

// The largest key a row may have: far beyond any journal, and far enough below the end of a
// 32-bit id that the next id never wraps.
constexpr qint64 MaxRowId = 1000000000;
