/*
 * Runs the two user actions on the central bank's rates: downloading them with a progress window,
 * and importing one saved file. Both pass ctx.db and ctx.rates to the core functions. Both catch
 * DbError and show its message, and on success both emit ratesChanged and report the number of
 * rate blocks written. RefusalText turns a refusal into the same message for both actions.
 */
#include "money/BankRatesRunner.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "money/BankRates.h"
#include "money/BankRatesFetcher.h"

#include <QDir>
#include <QProgressDialog>
#include <algorithm>

namespace
{
// The message for a refused rate list, with what was refused on a line of its own.
QString RefusalText(const AppContext& ctx, BankRatesRefusal refusal, const QString& detail)
{
    QString text;
    switch (refusal) {
    case BankRatesRefusal::NotRates:
        text = ctx.text(838);
        break;
    case BankRatesRefusal::InvalidRate:
        text = ctx.text(840);
        break;
    case BankRatesRefusal::FutureDate:
        text = ctx.text(841);
        break;
    case BankRatesRefusal::EarlyDate:
        text = ctx.text(1046);
        break;
    // The limit is shown in whole mebibytes by integer division, so a limit of 10.5 MiB would be
    // shown as 10.
    case BankRatesRefusal::TooLarge:
        // The size is said, not what was refused: the refused size is no help to the user.
        return ctx.text(1047) + QLatin1Char(' ') + QString::number(MaxRatesDownloadBytes / (1024 * 1024));
    // The fetcher already turns these into NotRates, so only a file import reaches this case with
    // them.
    case BankRatesRefusal::Malformed:
    case BankRatesRefusal::UnknownEncoding:
    case BankRatesRefusal::None:
        text = ctx.text(839);
        break;
    }
    // The detail gets a line of its own only when there is one.
    return detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
}

void ReportStored(AppContext& ctx, int days)
{
    // Emitted before the message, which gives the number of blocks written.
    Q_EMIT ctx.events.ratesChanged();
    ctx.prompter->inform(ctx.text(843) + QLatin1Char(' ') + QString::number(days), ctx.text(836));
}
} // namespace

void UpdateRatesFromBank(AppContext& ctx, QWidget* parent)
{
    BankRatesFetcher fetcher(ctx.settings);
    // The range 0..1 is only a starting value; the progress callback sets the maximum to the
    // number of series. With auto-close and auto-reset off, the final call at the maximum does not
    // close the window, and it is closed explicitly below.
    QProgressDialog progress(ctx.text(836), ctx.text(2), 0, 1, parent);
    progress.setWindowTitle(ctx.text(836));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The cancel button stays live while the fetch runs in BoundedGet's local event loop. It
    // aborts the reply under way, and the fetch returns Cancelled.
    QObject::connect(&progress, &QProgressDialog::canceled, [&fetcher] { fetcher.cancel(); });
    progress.show();

    BankRatesUpdate update;
    try {
        update = FetchBankRates(ctx.db, ctx.rates, fetcher, QDate::currentDate(), [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // Shows the request under way out of the total. With 18 series, done = 0 shows 1 of
            // 18, and the final call with done = 18 shows 18 of 18 rather than 19.
            progress.setLabelText(ctx.text(836) + QLatin1Char('\n') + ctx.text(368) + QLatin1Char(' ') +
                                  QString::number(std::min(done + 1, total)) + QLatin1Char(' ') +
                                  ctx.text(820) + QLatin1Char(' ') + QString::number(total));
        });
    } catch (const DbError& e) {
        // The progress window is closed before the error so that it does not stay open behind the
        // message.
        progress.close();
        ctx.prompter->error(e.message());
        return;
    }
    progress.close();

    switch (update.status) {
    case BankRatesUpdate::Status::UpToDate:
        ctx.prompter->inform(ctx.text(844), ctx.text(836));
        break;
    case BankRatesUpdate::Status::Done:
        ReportStored(ctx, update.days);
        break;
    case BankRatesUpdate::Status::Cancelled:
        // A cancel by the user is reported with no message.
        break;
    case BankRatesUpdate::Status::TimedOut:
        ctx.prompter->error(ctx.text(364) + QLatin1Char('\n') + ctx.text(1045));
        break;
    case BankRatesUpdate::Status::NetworkFailure:
        ctx.prompter->error(update.detail.isEmpty() ? ctx.text(364)
                                                    : ctx.text(364) + QLatin1Char('\n') + update.detail);
        break;
    case BankRatesUpdate::Status::Refused:
        ctx.prompter->error(RefusalText(ctx, update.refusal, update.detail));
        break;
    }
}

void ImportBankRatesFile(AppContext& ctx, QWidget* /*parent*/)
{
    const QString path = ctx.prompter->openFile(ctx.text(837), QDir::homePath(), ctx.text(845));
    // An empty path means the user dismissed the file dialog.
    if (path.isEmpty()) {
        return;
    }
    BankRatesImport result;
    try {
        result = ImportRatesFiles(ctx.db, ctx.rates, {path}, QDate::currentDate());
    } catch (const DbError& e) {
        ctx.prompter->error(e.message());
        return;
    }
    // A file that could not be read is reported before any refusal, and both messages name the
    // file.
    if (result.unreadable) {
        ctx.prompter->error(ctx.text(842) + QLatin1Char('\n') + QDir::toNativeSeparators(path));
    } else if (result.refusal != BankRatesRefusal::None) {
        ctx.prompter->error(RefusalText(ctx, result.refusal, result.detail) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(path));
    } else {
        ReportStored(ctx, result.days);
    }
}
