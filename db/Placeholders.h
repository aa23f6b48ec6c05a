#pragma once

#include <QString>

// ":first,:first+1,…" for `count` values bound by position: the placeholders of a list of ids or
// of a row's values. Empty for none.
QString PlaceholderList(int first, int count);
