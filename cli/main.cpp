// quorvex-cli: the journal from a terminal and from scripts, on the program's own logic.
#include "cli/CliApplication.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliFullProgram.h"
#include "cli/CliOutput.h"
#include "core/Numbers.h"
#include "core/Version.h"
#include "db/TerminationCleanup.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{

// The help text, printed to stdout for --help, -h or help, and also for a bare invocation, which
// then exits with the usage code.
const char Usage[] = R"(usage: quorvex-cli COMMAND [OPTIONS]

Commands:
  stats      the statistics of the selected bets (bets, turnover, profit, ROI, counts,
             odds extremes, drawdown) and the money summary
  list       the selected bets as CSV, one line per bet (or --json)
  analyze    whether the edge of the selected settled singles is real, and a replay of
             the next bets: [--bets-ahead N] [--bank AMOUNT] [--fraction PERCENT | --flat AMOUNT]
  report --format pdf|html|xlsx --out FILE
             the report of the selected bets marked for export
  forum --template FILE [--first N]
             a forum post of the selected marked bets from a template file (.qxt)
  settle     runs the settlement pass and prints how many bookings it made
  backup export FILE | backup import FILE
             the whole journal as a backup file, or replaced by one (all or nothing)
  import FILE|- [--check] [--bookie NAME] [--account NAME] [--profile NAME] [--back|--lay]
             saves the bets of a text file (or standard input) in the layouts the bet dialog
             takes when text is dropped on it: all of them, or none when a line is refused;
             --check lists what would be saved and why a line is refused, changing nothing.
             The bookmaker, account and profile default to the ones last used for a bet
  import-sheet FILE [--map NAME] [--check] [--json] [--skip-refused] [--keep-balances]
             [--sheet NAME|N] [--encoding NAME] [--bookie NAME] [--account NAME] [--profile NAME]
             saves the bets of a CSV or .xlsx sheet or a statement through a mapping of its
             columns (saved ones beside the settings, or the shipped quorvex-list and exchange;
             without --map the one made for the file's header): all in one transaction, none
             when a row is refused unless --skip-refused. --check lists the refused rows, the
             rows already stored (skipped), and the names to be created with the closest stored
             ones. --keep-balances imports history only: account balances stay as they are
  clv import FILE|- [--check] [--close ps|avg|max | --columns date=Col,home=Col,...]
             records the closing odds of a football results file (Date, HomeTeam, AwayTeam and
             the closing columns) for the bets of its matches, by day, teams or their aliases and
             market: the sharp bookmaker's close (ps), the average or the best; all in one go.
             --columns names another layout's columns (date, time, home, away, 1, X, 2, over,
             under); closing-markets.ini beside the settings says which market is which outcome.
             --check lists the matches, the bets left without a close and the unknown teams
  rates show DATE
             the rates in force on a date, as one unit in the main currency
  rates update
             fetches the central bank's rates from the day after the newest stored one
  rates import FILE...
             imports saved daily or dynamic rate files of the central bank
  generate N FILE
             writes a new journal of N realistic bets

Selection (stats, list, analyze, report, forum):
  --preset NAME      a saved view (default: the one the program shows)
  --days N           the last N days
  --from DATE --to DATE
                     a period, dates as YYYY-MM-DD
  --sport TEXT, --bookie TEXT
                     sports or bookmakers whose name contains the text

Common options (before or after the command):
  --db FILE          the journal (default: the one the program opens)
  --json             machine-readable output
  --help             this text
  --version          the program's name and version

Exit codes: 0 done, 1 the operation failed, 2 bad usage. Errors go to stderr in one line.
Numbers use a point as decimal separator whatever the locale.
)";

// Qt's own warnings stay out of a script's output; set QUORVEX_CLI_DEBUG to see them.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Everything else is dropped; a fatal message is always printed because Qt ends the process
    // after it.
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("QUORVEX_CLI_DEBUG")) {
        std::fprintf(stderr, "quorvex-cli: %s\n", message.toUtf8().constData());
    }
}

// The command's name among the raw arguments, past common options given before it.
QByteArrayView commandWord(int argc, char* argv[])
{
    // Works on raw argv before any QCoreApplication exists, because the kind of application made
    // depends on the command.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        // --db is the one option here whose value is skipped, so "--db report.db stats" yields
        // stats, not the file name.
        if (arg == QByteArrayView("--db")) {
            ++i;
        } else if (!arg.startsWith("--")) {
            return arg;
        }
    }
    // With no command word the empty view compares unequal to "report".
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Installed before the application is made, so the filter also covers messages from its
    // startup.
    qInstallMessageHandler(quietMessages);
    // A normal termination signal leaves no lock file behind.
    TerminationCleanup::install();
    // The flag is true only when the command word is report; MakeCliApplication gets it before Qt
    // has parsed the arguments.
    std::unique_ptr<QCoreApplication> application =
        MakeCliApplication(argc, argv, commandWord(argc, argv) == QByteArrayView("report"));
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
    // Output is for scripts: the decimal point, never the locale's separator.
    SetDecimalSeparator(QLatin1Char('.'));

    // Drops the program name; options and the command stay in the order given.
    QStringList args = app.arguments().mid(1);
    // --version counts only as the first argument; anywhere else it goes through CommandFirst like
    // any other word.
    if (!args.isEmpty() && args.first() == QLatin1String("--version")) {
        PrintOut(QStringLiteral("quorvex-cli %1\n").arg(VersionText()));
        return ExitOk;
    }
    // CommandFirst may change args; afterwards the first word must be a command and not an option,
    // or the run ends with the usage code.
    if (!args.isEmpty() && !args.contains(QStringLiteral("--help"))) {
        QString error;
        if (!CommandFirst(args, &error)) {
            PrintError(error + QStringLiteral("; see quorvex-cli --help"));
            return ExitUsage;
        }
        if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
            PrintError(QStringLiteral("no command; see quorvex-cli --help"));
            return ExitUsage;
        }
    }
    // Help wins over any command: --help anywhere, or -h or help as the command.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        PrintOut(QString::fromUtf8(Usage));
        // No arguments at all is a usage error that still prints the help; asked-for help exits
        // with success.
        return args.isEmpty() ? ExitUsage : ExitOk;
    }
    const QString command = args.takeFirst();
    // A build that cannot run every command hands the ones needing the full program to
    // RunFullProgram and returns its exit code.
    if (!CliRunsEveryCommand() && NeedsFullProgram(command, args)) {
        return RunFullProgram();
    }
    // Each command receives only the arguments after its name; the table is searched in order and
    // the first equal name runs.
    const std::pair<const char*, std::function<int(const QStringList&)>> commands[] = {
        {"stats", RunStats},
        {"list", RunList},
        {"analyze", RunAnalyze},
        {"settle", RunSettle},
        {"generate", RunGenerate},
        {"rates", RunRates},
        {"report", RunReport},
        {"forum", RunForum},
        {"backup", RunBackup},
        {"import", RunImport},
        {"import-sheet", RunImportSheet},
        {"clv", RunClv},
    };
    for (const auto& [name, run] : commands) {
        if (command == QLatin1String(name)) {
            return run(args);
        }
    }
    // A command matching no entry is a usage error, quoted in the message.
    PrintError(QStringLiteral("unknown command \"%1\"; see quorvex-cli --help").arg(command));
    return ExitUsage;
}
