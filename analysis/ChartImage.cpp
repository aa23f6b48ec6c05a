/*
 * Saves a chart widget as a PNG image. WriteChartImage flushes pending layout and grabs the
 * widget, while SaveChartAsImage asks for a path, adds a missing suffix, shows an error when
 * writing fails and announces the saved file otherwise.
 */
#include "analysis/ChartImage.h"

#include "shell/AppContext.h"
#include "shell/SavedFileNotice.h"
#include "core/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

bool WriteChartImage(const QWidget* chart, const QString& path)
{
    // The chart lays its axes out on posted events: a change made just before is drawn too.
    QCoreApplication::sendPostedEvents();
    return const_cast<QWidget*>(chart)->grab().save(path, "PNG");
}

void SaveChartAsImage(AppContext& ctx, const QWidget* chart)
{
    const QString start = QDir(ctx.paths.userFilesDir).filePath(QStringLiteral("Quorvex.png"));
    QString path = ctx.prompter->saveFile(ctx.lang[765], start, QStringLiteral("PNG (*.png)"));
    // An empty path means the dialog was cancelled, so the current directory is reset to the
    // program folder when that folder is known.
    if (path.isEmpty()) {
        if (!ctx.paths.programDir.isEmpty()) {
            QDir::setCurrent(ctx.paths.programDir);
        }
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".png");
    }
    if (!WriteChartImage(chart, path)) {
        ctx.prompter->error(ctx.lang[913] + QLatin1Char(' ') + QDir::toNativeSeparators(path), ctx.lang[1]);
        return;
    }
    TellFileSaved(ctx, path);
}
