#pragma once

#include <QString>

// The program's version, as the build's project declares it: the About box, the splash screen
// and both programs' --version show it.
QString VersionText();
