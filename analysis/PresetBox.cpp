/*
 * Refills a preset combo box from the database, with the own-settings entry first, without sending
 * change signals.
 */
#include "analysis/PresetBox.h"

#include "analysis/Presets.h"
#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "db/DbError.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillPresetBox(QComboBox* box, AppContext& ctx, const QString& select)
{
    QStringList names;
    try {
        names = PresetNames(ctx.db);
    } catch (const DbError& e) {
        // After a DbError the box holds only the own-settings entry.
        ctx.prompter->error(e.message());
    }
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(ctx.lang[711]);
    box->addItems(names);
    // The names sit one entry lower because entry 0 is own settings. A name that is not found
    // (-1), or the own-settings name itself, selects entry 0.
    const int found = select == ctx.lang[711] ? -1 : static_cast<int>(names.indexOf(select));
    box->setCurrentIndex(found < 0 ? 0 : found + 1);
}
