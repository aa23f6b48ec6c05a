#pragma once

#include <QIcon>

// The icon of the "is my edge real?" mode: a bell curve with its right tail marked.
QIcon EdgeIcon();
