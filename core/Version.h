#pragma once

#include <QString>

// The program's version, shown in the About box.
inline QString VersionText()
{
    return QStringLiteral("1.2.0");
}
