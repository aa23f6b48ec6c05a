// stats and list: the statistics panel's figures and the listed bets of a view.
#include "betlist/BetList.h"
#include "betlist/ListedRecords.h"
#include "betlist/RefreshBetList.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliSelection.h"
#include "core/StoredCodes.h"
#include "db/DbError.h"
#include "export/ListCsv.h"
#include "money/MoneySummary.h"

#include <QJsonArray>
#include <optional>

// Accepts the selection options, --db, the caller's extra valued options and the --json flag, and
// refuses any bare word. Returns -1 on success, because every exit code is 0 or more and callers
// test failed >= 0.
int ReadCliList(const QStringList& words, CliJournal& journal, CliArgs& args,
                const QSet<QString>& extraValued, ListDetail detail)
{
    QString error;
    QSet<QString> valued = CliSelectionOptions();
    valued.insert(QStringLiteral("db"));
    valued.unite(extraValued);
    // When parsing succeeds but a word remains, error is still empty, so the message names the
    // first unexpected word.
    if (!ParseCliArgs(words, valued, {QStringLiteral("json")}, args, &error) || !args.words.isEmpty()) {
        PrintError(error.isEmpty() ? QStringLiteral("unexpected word \"%1\"").arg(args.words.value(0))
                                   : error);
        return ExitUsage;
    }
    // The list is read while the quick check runs beside it; nothing read is used before it ends.
    if (!OpenCliJournal(journal, args.value(QStringLiteral("db")), JournalAccess::ReadWhileChecking,
                        &error)) {
        PrintError(error);
        return ExitFailed;
    }
    // A reading error is held back rather than printed, so that the integrity check can report
    // first.
    std::optional<QString> readError;
    try {
        // A bad selection value or an unknown preset is a usage error.
        if (!ApplyCliSelection(journal, args, &error)) {
            PrintError(error);
            return ExitUsage;
        }
        const QDate today = QDate::currentDate();
        // Figures reads only what the statistics figures count; Full reads the whole list.
        ListReading reading = detail == ListDetail::Figures ? ReadListFigures(journal.listSource(), today)
                                                            : ReadBetList(journal.listSource(), 0, today);
        if (!reading.ok()) {
            readError = reading.error;
        }
        // The list is kept even when the reading reported an error; the error is printed below and
        // the command then fails.
        journal.list = std::move(reading.list);
    } catch (const DbError& e) {
        readError = e.message();
    }
    // The check's verdict comes first: a damaged file may be what failed the reading.
    if (!AwaitCliJournalIntact(journal, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    if (readError) {
        PrintError(*readError);
        return ExitFailed;
    }
    return -1;
}

namespace
{

// An invalid date becomes an empty string, so the JSON field holds "" rather than null.
QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QJsonValue number(double value)
{
    // The value is passed through CliNumber's text, so JSON numbers carry the same digits as the
    // text output.
    return QJsonValue(CliNumber(value).toDouble());
}

} // namespace

// The counters come from the selected list. The money summary comes from the whole database, its
// rates, the main currency and today, not from the selection.
int RunStats(const QStringList& words)
{
    CliJournal j;
    CliArgs args;
    if (const int failed = ReadCliList(words, j, args, {}, ListDetail::Figures); failed >= 0) {
        return failed;
    }
    const BetList& list = *j.list;
    const ListCounters& c = list.figures.panel;
    const ListExtremes& x = list.stats.extremes;
    MoneySummary money;
    try {
        money = ComputeMoneySummary(j.db, j.rates, j.settings.MainCurrency, QDate::currentDate());
    } catch (const DbError& e) {
        PrintError(e.message());
        return ExitFailed;
    }
    // Profit is returned minus turnover, and ROI is profit as a percent of turnover. Turnover 200
    // with 230 returned gives profit 30 and ROI 15. A turnover of 0 gives an ROI of 0 rather than
    // a division by zero.
    const double profit = c.Returned - c.Turnover;
    const double roi = c.Turnover != 0 ? profit * 100 / c.Turnover : 0;
    // MaxWonOdds still at 1 or MinLostOdds still at 100000 is read as no won or no lost bet, and
    // the JSON then holds null for that figure.
    const bool anyWon = x.MaxWonOdds != 1;
    const bool anyLost = x.MinLostOdds != 100000;
    if (!args.flags.contains(QStringLiteral("json"))) {
        QStringList lines;
        lines << QStringLiteral("bets %1 (won %2, lost %3, returned %4, pending %5)")
                     .arg(list.rows.count())
                     .arg(c.WinCount)
                     .arg(c.LossCount)
                     .arg(c.ReturnCount)
                     .arg(c.PendingCount)
              << QStringLiteral("turnover %1 %2, profit %3, ROI %4%")
                     .arg(CliNumber(c.Turnover), j.settings.MainCurrency, CliNumber(profit), CliNumber(roi))
              << QStringLiteral("pending stakes %1").arg(CliNumber(c.PendingStake))
              << QStringLiteral("drawdown %1 (%2 to %3)")
                     .arg(CliNumber(x.Drawdown), isoDate(x.DrawdownFrom), isoDate(x.DrawdownTo))
              << QStringLiteral("money: accounts and purses %1, in play %2, all %3")
                     .arg(CliNumber(money.accounts + money.purses), CliNumber(money.pendingStakes),
                          CliNumber(money.total()));
        PrintOut(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return ExitOk;
    }
    // The JSON form adds fields the text leaves out: the journal path, the odds and balance
    // extremes, the missing rates and the money parts.
    QJsonObject out;
    out.insert(QStringLiteral("journal"), j.path);
    out.insert(QStringLiteral("currency"), j.settings.MainCurrency);
    out.insert(QStringLiteral("bets"), list.rows.count());
    out.insert(QStringLiteral("won"), c.WinCount);
    out.insert(QStringLiteral("lost"), c.LossCount);
    out.insert(QStringLiteral("returned"), c.ReturnCount);
    out.insert(QStringLiteral("pending"), c.PendingCount);
    out.insert(QStringLiteral("turnover"), number(c.Turnover));
    out.insert(QStringLiteral("returned_amount"), number(c.Returned));
    out.insert(QStringLiteral("profit"), number(profit));
    out.insert(QStringLiteral("roi_percent"), number(roi));
    out.insert(QStringLiteral("pending_stakes"), number(c.PendingStake));
    out.insert(QStringLiteral("max_won_odds"), anyWon ? number(x.MaxWonOdds) : QJsonValue());
    out.insert(QStringLiteral("min_lost_odds"), anyLost ? number(x.MinLostOdds) : QJsonValue());
    out.insert(QStringLiteral("biggest_win"), number(x.MaxWin));
    out.insert(QStringLiteral("biggest_loss"), number(x.MaxLoss));
    out.insert(QStringLiteral("max_balance"), number(x.MaxBalance));
    out.insert(QStringLiteral("min_balance"), number(x.MinBalance));
    out.insert(QStringLiteral("drawdown"), number(x.Drawdown));
    out.insert(QStringLiteral("drawdown_from"), isoDate(x.DrawdownFrom));
    out.insert(QStringLiteral("drawdown_to"), isoDate(x.DrawdownTo));
    out.insert(QStringLiteral("missing_rates"), list.missingRates);
    QJsonObject summary;
    summary.insert(QStringLiteral("accounts"), number(money.accounts));
    summary.insert(QStringLiteral("purses"), number(money.purses));
    summary.insert(QStringLiteral("pending_stakes"), number(money.pendingStakes));
    summary.insert(QStringLiteral("total"), number(money.total()));
    summary.insert(QStringLiteral("unconvertible"), money.unconvertible);
    out.insert(QStringLiteral("money"), summary);
    PrintJson(out);
    return ExitOk;
}

// Reads the whole selected list and prints it as CSV with a header row, or as JSON objects keyed
// by the CSV column names.
int RunList(const QStringList& words)
{
    CliJournal j;
    CliArgs args;
    if (const int failed = ReadCliList(words, j, args); failed >= 0) {
        return failed;
    }
    const BetListStore& rows = j.list->rows;
    if (args.flags.contains(QStringLiteral("json"))) {
        QJsonArray bets;
        for (int row = 0; row < rows.count(); ++row) {
            const QStringList fields = ListCsvFields(rows, row);
            QJsonObject bet;
            for (int i = 0; i < ListCsvColumns().size(); ++i) {
                // Numeric columns become JSON numbers, or null when empty; all other columns stay
                // strings.
                const bool numeric = ListCsvNumericColumns().contains(i);
                bet.insert(ListCsvColumns().at(i), !numeric ? QJsonValue(fields.at(i))
                                                   : fields.at(i).isEmpty()
                                                       ? QJsonValue()
                                                       : QJsonValue(fields.at(i).toDouble()));
            }
            bets.append(bet);
        }
        QJsonObject out;
        out.insert(QStringLiteral("bets"), bets);
        PrintJson(out);
        return ExitOk;
    }
    QString text = CsvLine(ListCsvColumns()) + QLatin1Char('\n');
    for (int row = 0; row < rows.count(); ++row) {
        text += CsvLine(ListCsvFields(rows, row)) + QLatin1Char('\n');
        // The text is printed in chunks each time it passes 1 << 20 (1048576) characters, so
        // output for a long list is not held whole; the header goes out in the first chunk.
        if (text.size() > (1 << 20)) {
            PrintOut(text);
            text.clear();
        }
    }
    PrintOut(text);
    return ExitOk;
}
