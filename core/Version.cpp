#include "core/Version.h"

// The build defines QUORVEX_VERSION for this one file, so that a new version rebuilds only it.
QString VersionText()
{
    return QStringLiteral(QUORVEX_VERSION);
}
