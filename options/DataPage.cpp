/*
 * Carries out the data page's two actions at once: saving the journal to a chosen CSV file through
 * ExportBackup, and, after a confirmation, replacing it from one through ImportBackup. A refused
 * import becomes one message built by refusalText and leaves everything else as it was. An
 * accepted import reloads the rates, signals changed bets and emits journalReplaced, which the
 * options dialog connects to the currency page's reload.
 */
#include "options/DataPage.h"

#include "shell/AppContext.h"
#include "shell/SavedFileNotice.h"
#include "core/Prompter.h"
#include "options/Backup.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString CsvFilter = QStringLiteral("Comma-separated values (*.csv)");

// Why a backup was refused, in the user's words.
QString refusalText(const LangTexts& t, const BackupImportResult& r)
{
    QString why;
    switch (r.refusal) {
    case BackupRefusal::None:
        // None gives an empty text; the caller only asks when the import was refused.
        return QString();
    case BackupRefusal::CannotRead:
        why = t[833] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::RowBeforeHeader:
        why = t[828];
        break;
    case BackupRefusal::UnknownTable:
        why = t[829] + QStringLiteral(" \"") + r.detail + QLatin1Char('"');
        break;
    case BackupRefusal::TooManyFields:
        why = t[830] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::BadValue:
        why = t[831] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::MissingSections:
        why = t[832] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::DatabaseError:
        why = t[835] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::TooFewFields:
        why = t[1000] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::Truncated:
        why = t[1001] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::DamagedText:
        why = t[1002] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::BadKey:
        why = t[1003] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::DuplicateKey:
        why = t[1004] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::MissingReference:
        why = t[1005] + QLatin1Char(' ') + r.detail;
        break;
    case BackupRefusal::BetBeyondLimits:
        why = t[1006] + QLatin1Char(' ') + r.detail;
        break;
    }
    QString text = t[826] + QLatin1Char('\n');
    if (r.line > 0) {
        text += t[827] + QStringLiteral(" %1: ").arg(r.line);
    }
    // Trimming drops the trailing space left when the detail is empty.
    return text + why.trimmed();
}
} // namespace

DataPage::DataPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    Button1 = new QPushButton(ctx.lang[360], this);
    Button2 = new QPushButton(ctx.lang[361], this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, &DataPage::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &DataPage::Button2Click);
}

void DataPage::Button1Click()
{
    const QString start = QDir(m_ctx.paths.userFilesDir).filePath(QStringLiteral("Quorvex.csv"));
    const QString path = m_ctx.prompter->saveFile(m_ctx.lang[360], start, CsvFilter);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    const BackupExportResult result = ExportBackup(m_ctx.db, path);
    if (!result.ok) {
        m_ctx.prompter->error(m_ctx.lang[825] + QLatin1Char(' ') + result.error, m_ctx.lang[1]);
        return;
    }
    TellFileSaved(m_ctx, path, m_ctx.lang[824] + QStringLiteral(" %1").arg(result.rows));
}

void DataPage::Button2Click()
{
    if (!m_ctx.prompter->ask(m_ctx.lang[362], m_ctx.lang[3])) {
        return;
    }
    // The file is chosen before anything is touched: a cancelled dialog changes nothing.
    const QString path = m_ctx.prompter->openFile(m_ctx.lang[361], m_ctx.paths.userFilesDir, CsvFilter);
    if (path.isEmpty()) {
        return;
    }
    const BackupImportResult result = ImportBackup(m_ctx.db, path);
    // A refused file returns before the rates are reloaded or any signal is sent.
    if (result.refusal != BackupRefusal::None) {
        m_ctx.prompter->error(refusalText(m_ctx.lang, result), m_ctx.lang[1]);
        return;
    }
    // The journal is already replaced at this point, so a failed rate reload is only reported and
    // the signals below still go out.
    try {
        m_ctx.rates.reload(m_ctx.db);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
    // The whole journal was replaced: any bet may have changed.
    Q_EMIT m_ctx.events.betsChanged({}, 0);
    Q_EMIT journalReplaced();
    m_ctx.prompter->inform(m_ctx.lang[834] + QStringLiteral(" %1").arg(result.rows), m_ctx.lang[450]);
}
