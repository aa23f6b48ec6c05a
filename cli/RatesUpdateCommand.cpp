// rates update: the central bank's rates fetched over the network. Only the full program runs it.
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliRefusals.h"
#include "db/DbError.h"
#include "money/BankRates.h"
#include "money/BankRatesFetcher.h"

// Fetches the central bank's rates through a BankRatesFetcher built from the journal's settings,
// passing today's date, and turns the update's status into a message and an exit code. Up to date
// and done both succeed, the second printing how many days were stored. A network failure, a
// timeout or a refusal fails with one line on stderr. A cancelled update and a DbError thrown from
// the store both fall through to ExitFailed, the cancelled one without any message.
int UpdateCliRates(CliJournal& j)
{
    BankRatesFetcher fetcher(j.settings);
    try {
        const BankRatesUpdate update = FetchBankRates(j.db, j.rates, fetcher, QDate::currentDate());
        switch (update.status) {
        case BankRatesUpdate::Status::UpToDate:
            PrintOut(QStringLiteral("the rates are up to date\n"));
            return ExitOk;
        case BankRatesUpdate::Status::Done:
            PrintOut(QStringLiteral("stored %1 days of rates\n").arg(update.days));
            return ExitOk;
        case BankRatesUpdate::Status::NetworkFailure:
            PrintError(QStringLiteral("the central bank could not be reached: %1").arg(update.detail));
            return ExitFailed;
        case BankRatesUpdate::Status::TimedOut:
            PrintError(QStringLiteral("the central bank could not be reached: timed out"));
            return ExitFailed;
        case BankRatesUpdate::Status::Refused:
            PrintError(QStringLiteral("nothing was changed: %1").arg(BankRatesRefusalText(update.refusal)));
            return ExitFailed;
        case BankRatesUpdate::Status::Cancelled:
            break;
        }
    } catch (const DbError& e) {
        PrintError(e.message());
    }
    return ExitFailed;
}
