// settle, generate and rates: commands that change or make a journal, or read its rates.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliRefusals.h"
#include "db/DbError.h"
#include "journal/Settlement.h"
#include "money/BankRates.h"
#include "tools/GenerateBets.h"

#include <QFileInfo>

namespace
{

// Parses the arguments and prints the parse error itself, so a caller only has to return
// ExitUsage.
bool parseOnly(const QStringList& words, const QSet<QString>& valued, const QSet<QString>& flags,
               CliArgs& args)
{
    QString error;
    if (!ParseCliArgs(words, valued, flags, args, &error)) {
        PrintError(error);
        return false;
    }
    return true;
}

} // namespace

// Opens the journal for writing, runs one settlement pass and prints the number of bets it booked.
int RunSettle(const QStringList& words)
{
    CliArgs args;
    if (!parseOnly(words, {QStringLiteral("db")}, {}, args)) {
        return ExitUsage;
    }
    if (!args.words.isEmpty()) {
        PrintError(QStringLiteral("settle takes no words"));
        return ExitUsage;
    }
    CliJournal j;
    QString error;
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")), JournalAccess::Write, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    try {
        const SettlementResult result = SettleBets(j.db);
        PrintOut(QStringLiteral("booked %1\n").arg(result.booked));
        // A non-zero id names the system bet where the pass stopped. The booked count has already
        // been printed, so bets booked before it are still reported, and the command fails.
        if (result.invalidSystemBet != 0) {
            PrintError(
                QStringLiteral("the pass stopped at system bet %1: its k is not below its number of legs")
                    .arg(result.invalidSystemBet));
            return ExitFailed;
        }
        // Oversized system bets are reported one by one but do not change the exit code, which
        // stays ExitOk.
        for (int id : result.oversizedSystemBets) {
            PrintError(
                QStringLiteral("system bet %1 has more legs than can be settled; left unbooked").arg(id));
        }
    } catch (const DbError& e) {
        PrintError(e.message());
        return ExitFailed;
    }
    return ExitOk;
}

// Makes a new database file with count generated bets; it takes no --db and opens no journal.
int RunGenerate(const QStringList& words)
{
    CliArgs args;
    if (!parseOnly(words, {}, {}, args)) {
        return ExitUsage;
    }
    bool ok = false;
    // The count is parsed only when exactly two words are given; otherwise ok stays false and the
    // usage line is printed. The range check then admits 0 to 10000000, so "generate 0 FILE" is
    // accepted.
    const int count = args.words.size() == 2 ? args.words.at(0).toInt(&ok) : 0;
    if (!ok || count < 0 || count > 10000000) {
        PrintError(QStringLiteral("usage: generate N FILE (N from 0 to 10000000)"));
        return ExitUsage;
    }
    const QString file = args.words.at(1);
    // A file that already exists is refused, so generate never writes over one.
    if (QFileInfo::exists(file)) {
        PrintError(QStringLiteral("%1 exists already; generate writes a new file").arg(file));
        return ExitFailed;
    }
    GenerateOptions options;
    options.bets = count;
    QString error;
    if (!GenerateDatabase(file, options, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    PrintOut(QStringLiteral("generated %1 bets into %2\n").arg(count).arg(file));
    return ExitOk;
}

namespace
{

// The header shows the block's own date, which may be earlier than the date asked for. Each
// symbol's line gives one unit of that symbol in the main currency on the asked date. Symbols that
// convert returns nothing for are left out.
int showRates(CliJournal& j, const QDate& date)
{
    const RateBlock* block = j.rates.blockFor(date);
    if (!block) {
        PrintError(QStringLiteral("no rates on or before %1").arg(date.toString(Qt::ISODate)));
        return ExitFailed;
    }
    QString text =
        QStringLiteral("rates of %1 in %2\n").arg(block->date.toString(Qt::ISODate), j.settings.MainCurrency);
    for (const RateBlock::Row& row : j.rates.rowsOf(*block)) {
        if (const std::optional<double> one =
                j.rates.convert(row.symbol, date, 1.0, j.settings.MainCurrency)) {
            text += QStringLiteral("%1 %2\n").arg(row.symbol, CliNumber(*one, 6));
        }
    }
    PrintOut(text);
    return ExitOk;
}

// failed receives the name of the file that was refused. An unreadable file is tested before a
// refusal; both messages say nothing was changed, and a DbError ends the command with ExitFailed.
int importRates(CliJournal& j, const QStringList& files)
{
    try {
        QString failed;
        const BankRatesImport result = ImportRatesFiles(j.db, j.rates, files, QDate::currentDate(), &failed);
        if (result.unreadable) {
            PrintError(QStringLiteral("%1 could not be read; nothing was changed").arg(failed));
            return ExitFailed;
        }
        if (result.refusal != BankRatesRefusal::None) {
            PrintError(QStringLiteral("%1: nothing was changed: %2")
                           .arg(failed, BankRatesRefusalText(result.refusal)));
            return ExitFailed;
        }
        PrintOut(QStringLiteral("stored %1 days of rates\n").arg(result.days));
        return ExitOk;
    } catch (const DbError& e) {
        PrintError(e.message());
        return ExitFailed;
    }
}

} // namespace

// The words are checked before the journal is opened: show takes one ISO date, update takes no
// more words, and import takes one file or more.
int RunRates(const QStringList& words)
{
    CliArgs args;
    if (!parseOnly(words, {QStringLiteral("db")}, {}, args)) {
        return ExitUsage;
    }
    const QString what = args.words.value(0);
    const QStringList rest = args.words.mid(1);
    QDate date;
    if (what == QLatin1String("show")) {
        date = QDate::fromString(rest.value(0), Qt::ISODate);
        if (rest.size() != 1 || !date.isValid()) {
            PrintError(QStringLiteral("usage: rates show DATE (as YYYY-MM-DD)"));
            return ExitUsage;
        }
    } else if (!(what == QLatin1String("update") && rest.isEmpty()) &&
               !(what == QLatin1String("import") && !rest.isEmpty())) {
        PrintError(QStringLiteral("usage: rates show DATE | rates update | rates import FILE..."));
        return ExitUsage;
    }
    CliJournal j;
    QString error;
    // Only show reads; update and import open the journal for writing.
    const JournalAccess access = what == QLatin1String("show") ? JournalAccess::Read : JournalAccess::Write;
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")), access, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    if (what == QLatin1String("show")) {
        return showRates(j, date);
    }
    // update is handed to UpdateCliRates with the opened journal.
    return what == QLatin1String("update") ? UpdateCliRates(j) : importRates(j, rest);
}
