/*
 * Tells the user where an exported file went and offers to open its folder.
 */
#include "shell/SavedFileNotice.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void TellFileSaved(AppContext& ctx, const QString& path, const QString& lead)
{
    const QFileInfo file(path);
    const QString text = (lead.isEmpty() ? QString() : lead + QLatin1Char('\n')) + ctx.text(1220) +
                         QLatin1Char('\n') + QDir::toNativeSeparators(file.absoluteFilePath());
    // Opens the folder holding the file, not the file itself, and only when the user accepts;
    // ctx.prompter must be set.
    if (ctx.prompter->offerFolder(text, ctx.text(1234))) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
    }
}
