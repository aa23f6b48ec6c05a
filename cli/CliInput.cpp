/*
 * Reads a whole named file, or standard input for "-", into memory, failing with a one-line
 * reason.
 */
#include "cli/CliInput.h"

#include <QFile>

#include <cstdio>

bool ReadCliInput(const QString& name, QByteArray* bytes, QString* error)
{
    QFile file;
    const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = QStringLiteral("%1 could not be read: %2").arg(name, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    // An error while reading, after a successful open, is reported here instead of returning the
    // bytes read so far.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 could not be read: %2").arg(name, file.errorString());
        return false;
    }
    return true;
}
