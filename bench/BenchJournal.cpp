#include "bench/BenchJournal.h"

#include "tools/GenerateBets.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BenchJournalPath(int bets)
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("quorvex_bench_%1.db").arg(bets));
    if (!QFileInfo::exists(path)) {
        // Written under another name first, so an interrupted run leaves no half journal.
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        GenerateOptions options;
        options.bets = bets;
        options.lastDay = QDate(2024, 12, 31);
        QString error;
        if (!GenerateDatabase(part, options, &error) || !QFile::rename(part, path)) {
            qFatal("%s", qPrintable(error.isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : error));
        }
    }
    return path;
}
