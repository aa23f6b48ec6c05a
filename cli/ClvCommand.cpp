// clv: closing odds from a results file, matched to the stored bets and recorded all at once.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliInput.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "db/DbError.h"
#include "journal/ClosingImport.h"
#include "journal/ClosingMarkets.h"

#include <QFileInfo>

namespace
{
// Printed for any wrong word count, a first word other than import, or a --close name outside ps,
// avg and max. --close picks which closing price of the default column layout is read, while
// --columns names every column itself.
const QString Usage =
    QStringLiteral("usage: clv import FILE|- [--check] [--close ps|avg|max | --columns "
                   "date=Col,home=Col,away=Col,1=Col,X=Col,2=Col[,over=Col,under=Col][,time=Col]]");

// Turns a refused --columns mapping into the message printed before the usage exit. m.part is the
// piece of the mapping text that was refused. None, and any value the switch does not list, give
// an empty string.
QString MappingRefusalText(const ColumnMapping& m)
{
    switch (m.refusal) {
    case ColumnMappingRefusal::None:
        break;
    case ColumnMappingRefusal::NotKeyValue:
        return QStringLiteral("--columns: \"%1\" is not key=Column").arg(m.part);
    case ColumnMappingRefusal::UnknownKey:
        return QStringLiteral(
                   "--columns: \"%1\": the keys are date, time, home, away, 1, X, 2, over and under")
            .arg(m.part);
    case ColumnMappingRefusal::Repeated:
        return QStringLiteral("--columns: \"%1\" gives its key a second time").arg(m.part);
    case ColumnMappingRefusal::Missing:
        return QStringLiteral("--columns needs date, home, away and one odds column at least (1, X, 2, over "
                              "or under)");
    }
    return QString();
}

// Text for a closing-markets file that could not be used; path is printed first. detail carries
// the write error for Unwritable and the market name for UnknownOutcome.
QString MarketsRefusalText(const ClosingMarkets& m, const QString& path)
{
    switch (m.refusal) {
    case ClosingMarketsRefusal::None:
        break;
    case ClosingMarketsRefusal::Unwritable:
        return QStringLiteral("%1 could not be written: %2").arg(path, m.detail);
    case ClosingMarketsRefusal::Unreadable:
        return QStringLiteral("%1 is not an INI text that can be read").arg(path);
    case ClosingMarketsRefusal::UnknownOutcome:
        return QStringLiteral(
                   "%1: the market \"%2\" stands for no outcome (home, draw, away, over2.5, under2.5)")
            .arg(path, m.detail);
    case ClosingMarketsRefusal::Empty:
        return QStringLiteral("%1 names no market in [Markets]").arg(path);
    }
    return QString();
}

QString FileRefusalText(const ClosingFile& f)
{
    switch (f.refusal) {
    case ClosingFileRefusal::None:
        break;
    case ClosingFileRefusal::NotUtf8:
        return QStringLiteral("the file is not UTF-8");
    case ClosingFileRefusal::MissingColumn:
        return QStringLiteral("the header has no column %1").arg(f.column);
    case ClosingFileRefusal::BadDate:
        return QStringLiteral("line %1: %2 is no day in dd/mm/yy or dd/mm/yyyy within the journal's days")
            .arg(f.line)
            .arg(f.column);
    case ClosingFileRefusal::BadOdds:
        return QStringLiteral("line %1: %2 holds odds that are no number or beyond the odds a bet may have")
            .arg(f.line)
            .arg(f.column);
    case ClosingFileRefusal::NoTeams:
        return QStringLiteral("line %1: %2 is empty").arg(f.line).arg(f.column);
    case ClosingFileRefusal::NoMatches:
        return QStringLiteral("no match in it has a closing price");
    }
    return QString();
}

// One reason for each bet leg the plan could not give a close to; PlanText prints it after "no
// close: ".
QString WhyText(UnmatchedBet::Why why)
{
    switch (why) {
    case UnmatchedBet::Why::NoMatch:
        return QStringLiteral("no match of its day and teams");
    case UnmatchedBet::Why::NoOutcome:
        return QStringLiteral("its market is none of the file's outcomes");
    case UnmatchedBet::Why::NoPrice:
        return QStringLiteral("its match has no close for its market");
    case UnmatchedBet::Why::SeveralRows:
        return QStringLiteral("several matches of its teams within a day");
    }
    return QString();
}

// Builds the same report for a dry run and a real import, in four groups: matched legs with their
// close and source line, unmatched legs with their reason, file team names with no stored team,
// and file rows whose close went to several bets. Legs are stored from 0 but shown from 1, so leg
// 0 prints as "leg 1".
QString PlanText(const ClosingImportPlan& plan)
{
    QString out;
    for (const ClosingMatch& m : plan.matches) {
        out += QStringLiteral("bet %1 leg %2: close %3 (line %4)\n")
                   .arg(m.betId)
                   .arg(m.leg + 1)
                   .arg(CliNumber(m.odds, 3))
                   .arg(m.line);
    }
    for (const UnmatchedBet& u : plan.unmatched) {
        out +=
            QStringLiteral("bet %1 leg %2: no close: %3\n").arg(u.betId).arg(u.leg + 1).arg(WhyText(u.why));
    }
    for (const UnknownTeam& t : plan.unknownTeams) {
        // No newline yet: the next statement ends the line either bare or with the closest stored
        // names joined by commas.
        out += QStringLiteral("line %1: no stored team is called \"%2\"").arg(t.line).arg(t.name);
        out += t.closest.isEmpty()
                   ? QStringLiteral("\n")
                   : QStringLiteral("; closest: %1\n").arg(t.closest.join(QStringLiteral(", ")));
    }
    for (const int line : plan.rowsMatchingSeveral) {
        out += QStringLiteral("line %1: gave its close to several bets\n").arg(line);
    }
    return out;
}
} // namespace

// Every check that needs no journal runs first, and the results file is read and parsed before the
// journal is opened, so a usage error or a bad file never opens it. The journal is opened for
// reading under --check and for writing otherwise.
int RunClv(const QStringList& words)
{
    CliArgs args;
    QString error;
    if (!ParseCliArgs(words, {QStringLiteral("db"), QStringLiteral("close"), QStringLiteral("columns")},
                      {QStringLiteral("check")}, args, &error)) {
        PrintError(error);
        return ExitUsage;
    }
    // Without --close the "ps" pick is used, so a command given only --columns still passes the
    // picks check below.
    const QString close = args.values.value(QStringLiteral("close"), QStringLiteral("ps"));
    const QHash<QString, ClosingPick> picks = {{QStringLiteral("ps"), ClosingPick::Sharp},
                                               {QStringLiteral("avg"), ClosingPick::Average},
                                               {QStringLiteral("max"), ClosingPick::Best}};
    // The words must be exactly "import" and the file name, which may be "-".
    if (args.words.size() != 2 || args.words.first() != QLatin1String("import") || !picks.contains(close)) {
        PrintError(Usage);
        return ExitUsage;
    }
    // has() is tested rather than the value, because close always holds a value once the default
    // is applied.
    if (args.has(QStringLiteral("close")) && args.has(QStringLiteral("columns"))) {
        PrintError(QStringLiteral("--close and --columns exclude each other"));
        return ExitUsage;
    }
    // The default layout is built from the pick even when --columns then replaces it whole.
    ClosingColumns columns = FootballResultsColumns(picks.value(close));
    if (args.has(QStringLiteral("columns"))) {
        const ColumnMapping mapping = ReadColumnMapping(args.value(QStringLiteral("columns")));
        if (mapping.refusal != ColumnMappingRefusal::None) {
            PrintError(MappingRefusalText(mapping));
            return ExitUsage;
        }
        columns = mapping.columns;
    }
    const QString name = args.words.at(1);
    QByteArray bytes;
    if (!ReadCliInput(name, &bytes, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    // Today is read once and passed both to the file reading, which checks each day against it,
    // and to the recording, so the two cannot differ.
    const QDate today = QDate::currentDate();
    const ClosingFile file = ReadClosingOddsFile(bytes, columns, today);
    if (file.refusal != ClosingFileRefusal::None) {
        PrintError(QStringLiteral("%1 was not imported: %2").arg(name, FileRefusalText(file)));
        return ExitFailed;
    }
    const bool checkOnly = args.has(QStringLiteral("check"));
    CliJournal j;
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")),
                        checkOnly ? JournalAccess::Read : JournalAccess::Write, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    // The market definitions are loaded from a file whose path ClosingMarketsPath derives from the
    // journal's ini path.
    const QString marketsPath = ClosingMarketsPath(j.paths.iniPath);
    const ClosingMarkets markets = LoadClosingMarkets(marketsPath);
    if (markets.refusal != ClosingMarketsRefusal::None) {
        PrintError(MarketsRefusalText(markets, marketsPath));
        return ExitFailed;
    }
    // A DbError thrown while planning or applying ends the command with ExitFailed and its
    // message.
    try {
        const ClosingImportPlan plan = PlanClosingImport(j.db, file.rows, markets.markets);
        QString out = PlanText(plan);
        if (checkOnly) {
            // The dry run prints the plan and the number of closes it would record, and writes
            // nothing.
            PrintOut(out + QStringLiteral("would record %1 closes\n").arg(plan.matches.size()));
            return ExitOk;
        }
        // The source stored with the closes is the file name without its directory, or empty when
        // the text came from standard input.
        const QString source = name == QLatin1String("-") ? QString() : QFileInfo(name).fileName();
        // An empty optional from ApplyClosingImport is reported as 0 recorded closes.
        const int recorded = ApplyClosingImport(j.db, plan, source, today).value_or(0);
        PrintOut(out + QStringLiteral("recorded %1 closes\n").arg(recorded));
    } catch (const DbError& e) {
        PrintError(e.message());
        return ExitFailed;
    }
    return ExitOk;
}
