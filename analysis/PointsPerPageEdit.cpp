/*
 * Connects a chart's points-per-page edit so that acceptable numbers redraw the chart as the user
 * types, while a number too large is refused only once editing finishes.
 */
#include "analysis/PointsPerPageEdit.h"

#include "analysis/ChartSeries.h"
#include "shell/AppContext.h"
#include "core/Prompter.h"

#include <QLineEdit>

void WatchPointsPerPage(AppContext& ctx, QLineEdit* edit, const std::function<void()>& changed)
{
    // textEdited fires only on user edits, not on setText. changed is captured by copy, so it
    // outlives the caller's function object.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, changed] {
        if (!PointsPerPageTooLarge(edit->text())) {
            changed();
        }
    });
    // ctx is captured by reference and must outlive the edit.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [&ctx, edit] {
        if (!PointsPerPageTooLarge(edit->text())) {
            return;
        }
        ctx.prompter->error(ctx.lang[1226], ctx.lang[1]);
        edit->setFocus();
        edit->selectAll();
    });
}

int PointsPerPageOf(const QLineEdit* edit, int current)
{
    return PointsPerPageTooLarge(edit->text()) ? current : PointsPerPageFromText(edit->text());
}
