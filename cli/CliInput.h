#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the named file, or of standard input for "-"; false with the reason.
bool ReadCliInput(const QString& name, QByteArray* bytes, QString* error);
