/*
 * Writes output for scripts as UTF-8 bytes on stdout, errors prefixed with "quorvex-cli:" on
 * stderr, and numbers through PlainNumber so that they do not follow the locale.
 */
#include "cli/CliOutput.h"

#include "export/ListCsv.h"

#include <QJsonDocument>
#include <cstdio>

QString CliNumber(double value, int decimals)
{
    return PlainNumber(value, decimals);
}

void PrintOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // No newline is added; callers end their own lines.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void PrintJson(const QJsonObject& object)
{
    PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "quorvex-cli: %s\n", text.toUtf8().constData());
}
