#pragma once

#include <QString>

// True for an address the program may hand to the desktop: http, https or mailto.
bool IsOpenableUrl(const QString& address);
// Opens a web page in the user's browser (or a mailto address in the mail program).
// Empty addresses and any other scheme are refused; returns whether it was handed over.
bool OpenUrl(const QString& address);
