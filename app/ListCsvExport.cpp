/*
 * Writes the current list's rows to a CSV file the user picks, suggesting the program directory. A
 * failed write is reported with the path in native form and the writer's message.
 */
#include "app/ListCsvExport.h"

#include "shell/AppContext.h"
#include "shell/SavedFileNotice.h"
#include "betlist/BetList.h"
#include "core/Prompter.h"
#include "export/ListCsv.h"

#include <QDir>
#include <QFileInfo>

bool ExportListCsv(AppContext& ctx)
{
    if (!ctx.list) {
        return false;
    }
    const QString start = QDir(ctx.paths.programDir).filePath(QStringLiteral("Quorvex list.csv"));
    QString path =
        ctx.prompter->saveFile(ctx.text(1232), start, QStringLiteral("Comma-separated values (*.csv)"));
    if (path.isEmpty()) {
        return false;
    }
    // A name typed without an extension gets .csv, so "bets" becomes "bets.csv" while "bets.txt"
    // stays.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    QString error;
    if (!WriteListCsv(ctx.list->rows, path, &error)) {
        ctx.prompter->error(ctx.text(1233) + QLatin1Char('\n') + QDir::toNativeSeparators(path) +
                            QLatin1Char('\n') + error);
        return false;
    }
    TellFileSaved(ctx, path);
    return true;
}
