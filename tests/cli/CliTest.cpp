// quorvex-cli run as a separate program on small journals: its output and exit codes.
#include "betlist/ListFixture.h"
#include "db/JournalLock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QTemporaryDir>

namespace
{

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs the program with exactly these arguments, adding no journal, and waits up to 60 seconds.
CliRun runCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEX_CLI_PATH), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QJsonObject json(const CliRun& run)
{
    // QJsonDocument::object() gives an empty object when the output is not a JSON object, so a
    // failed run reads as missing keys, not a crash.
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

class CliTest : public ListFixture
{
protected:
    // Appends the fixture's journal to the caller's arguments.
    QStringList onJournal(QStringList args) const { return args << QStringLiteral("--db") << db.path(); }

    // 100 singles at evens, stake 10, 60 won; three more still pending, dated a week ago.
    void sixtyOfHundred()
    {
        // One transaction, so all 103 bets are written together.
        Transaction tx = db.transaction();
        const QDate day = QDate::currentDate().addDays(-7);
        for (int i = 0; i < 100; ++i) {
            const bool won = i < 60;
            // The first 60 win 10 at evens and the other 40 lose 10: 600 − 400 = 200 profit on
            // 1000 turnover.
            single(2.0, 10, won ? 2.0 : 0, won ? 10 : -10, day);
        }
        for (int i = 0; i < 3; ++i) {
            // Three open bets of stake 20 make the 60 of pending stakes checked in the stats test.
            single(1.5, 20, OutcomePending, 0, day);
        }
        tx.commit();
    }
};

} // namespace

TEST_F(CliTest, StatsAsJsonAreThePanelsFigures)
{
    sixtyOfHundred();
    const CliRun run = runCli(onJournal({QStringLiteral("stats"), QStringLiteral("--json")}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject s = json(run);

    // Rebuilds the in-process bet list over the same journal, so the command's figures are checked
    // against the panel's own counters.
    ASSERT_TRUE(RefreshBetList(ctx, QDate::currentDate(), {}).ok);
    const BetList& list = *ctx.list;
    const ListCounters& c = list.figures.panel;
    EXPECT_EQ(s.value(QStringLiteral("bets")).toInt(), list.rows.count());
    EXPECT_EQ(s.value(QStringLiteral("bets")).toInt(), 103);
    EXPECT_EQ(s.value(QStringLiteral("won")).toInt(), c.WinCount);
    EXPECT_EQ(s.value(QStringLiteral("lost")).toInt(), 40);
    EXPECT_EQ(s.value(QStringLiteral("pending")).toInt(), 3);
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("turnover")).toDouble(), c.Turnover);
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("profit")).toDouble(), 200);
    // 200 profit on the 1000 staked on settled bets is 20 percent.
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("roi_percent")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("pending_stakes")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("max_won_odds")).toDouble(), 2);
    EXPECT_TRUE(s.value(QStringLiteral("money")).toObject().contains(QStringLiteral("total")));

    // A period that holds none of them.
    const CliRun none = runCli(
        onJournal({QStringLiteral("stats"), QStringLiteral("--json"), QStringLiteral("--from"),
                   QStringLiteral("2001-01-01"), QStringLiteral("--to"), QStringLiteral("2001-12-31")}));
    // The year 2001 holds none of the bets, which are dated a week ago.
    EXPECT_EQ(json(none).value(QStringLiteral("bets")).toInt(), 0);
}

TEST_F(CliTest, ListIsOneCsvLinePerBet)
{
    sixtyOfHundred();
    // Dated yesterday, this bet is newer than the week-old ones, so it comes first in the list.
    const int noted = single(3.25, 5, 0, -5, QDate::currentDate().addDays(-1));
    // A note with both quotes and a comma forces CSV quoting.
    db.exec(QStringLiteral("update bets set note_bet=:1 where id_bet=:2"),
            {QStringLiteral("said \"sure\", lost"), noted});
    const CliRun run = runCli(onJournal({QStringLiteral("list")}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line, the 103 bets of the fixture and the noted bet: 105 lines.
    ASSERT_EQ(lines.size(), 105);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("id,date,type,")));
    // The newest bet comes first, its note quoted as CSV wants.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("%1,%2,single,1,")
                                           .arg(noted)
                                           .arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate))))
        << lines.at(1).toStdString();
    // The note is wrapped in quotes, and each inner quote is doubled.
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(",3.25,lost,5,-5,\"said \"\"sure\"\", lost\"")))
        << lines.at(1).toStdString();

    const CliRun asJson = runCli(onJournal({QStringLiteral("list"), QStringLiteral("--json")}));
    const QJsonArray bets = json(asJson).value(QStringLiteral("bets")).toArray();
    // JSON has no header row, so it holds 104 bets.
    ASSERT_EQ(bets.size(), 104);
    EXPECT_EQ(bets.at(0).toObject().value(QStringLiteral("id")).toInt(), noted);
    EXPECT_DOUBLE_EQ(bets.at(0).toObject().value(QStringLiteral("odds")).toDouble(), 3.25);
}

TEST_F(CliTest, SettleBooksWhatThePassBooks)
{
    const int account = w.account;
    const double before = accountBalance(db, account);
    // Stake 40 at odds 2.5.
    makeSingle(db, w, 2.5, 40, 2.5); // won, not yet booked
    const CliRun run = runCli(onJournal({QStringLiteral("settle")}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("booked 1\n"));
    // The stake left the account when the bet was saved; the win pays stake × odds.
    EXPECT_DOUBLE_EQ(accountBalance(db, account), before + 100);
    // A second pass finds nothing left to book.
    EXPECT_EQ(runCli(onJournal({QStringLiteral("settle")})).out, QStringLiteral("booked 0\n"));
}

TEST_F(CliTest, AnalyzeJudgesTheSettledSingles)
{
    sixtyOfHundred();
    const CliRun run = runCli(onJournal({QStringLiteral("analyze"), QStringLiteral("--json"),
                                         QStringLiteral("--bets-ahead"), QStringLiteral("50")}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject s = json(run).value(QStringLiteral("significance")).toObject();
    EXPECT_EQ(s.value(QStringLiteral("settled_singles")).toInt(), 100);
    // Sixty wins in 100 bets at evens, against 50 expected with a spread of √(100 × 0.5 × 0.5) =
    // 5, gives (60 − 50) / 5 = 2.
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("z")).toDouble(), 2);
    // The upper tail of the standard normal distribution beyond 2 is about 0.02275.
    EXPECT_NEAR(s.value(QStringLiteral("p_value")).toDouble(), 0.02275, 1e-5);
    EXPECT_EQ(json(run)
                  .value(QStringLiteral("futures"))
                  .toObject()
                  .value(QStringLiteral("fan_50"))
                  .toArray()
                  .size(),
              51);
}

TEST_F(CliTest, RefusalsAreOneLineWithTheirExitCode)
{
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // Usage mistakes exit with 2 and a journal that cannot be found exits with 1; the empty
    // argument list expects no text.
    const Case cases[] = {
        {{}, 2, ""},
        {{QStringLiteral("frobnicate")}, 2, "unknown command"},
        {onJournal({QStringLiteral("stats"), QStringLiteral("--days"), QStringLiteral("0")}), 2, "--days"},
        {onJournal({QStringLiteral("stats"), QStringLiteral("--from"), QStringLiteral("2024-13-01"),
                    QStringLiteral("--to"), QStringLiteral("2024-12-01")}),
         2, "YYYY-MM-DD"},
        {onJournal({QStringLiteral("stats"), QStringLiteral("--preset"), QStringLiteral("No such")}), 2,
         "no preset"},
        {onJournal({QStringLiteral("analyze"), QStringLiteral("--fraction"), QStringLiteral("250")}), 2,
         "--fraction"},
        {{QStringLiteral("stats"), QStringLiteral("--db"), QStringLiteral("/nowhere/Quorvex.db")},
         1,
         "no journal"},
        {{QStringLiteral("list"), QStringLiteral("--wat")}, 2, "unknown option --wat"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        // The case with no arguments is left out here, so only its exit code is checked.
        if (c.code != 0 && c.args.size() > 0) {
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        }
    }
}

TEST_F(CliTest, AJournalOpenInTheProgramIsNotWritten)
{
    // Takes the journal lock the way the desktop program does, so the command line sees the
    // journal as open there.
    JournalLock programHolds;
    ASSERT_TRUE(programHolds.acquire(db.path()));
    makeSingle(db, w, 2.5, 40, 2.5);
    const CliRun settle = runCli(onJournal({QStringLiteral("settle")}));
    EXPECT_EQ(settle.code, 1);
    EXPECT_TRUE(settle.err.contains(QStringLiteral("open in Quorvex"))) << settle.err.toStdString();
    // Reading goes on beside the program.
    EXPECT_EQ(runCli(onJournal({QStringLiteral("stats")})).code, 0);
}

TEST_F(CliTest, GenerateWritesAJournalTheOtherCommandsRead)
{
    const QString file = QDir(t.dir()).filePath(QStringLiteral("Generated.db"));
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("200"), file});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const CliRun stats =
        runCli({QStringLiteral("stats"), QStringLiteral("--json"), QStringLiteral("--db"), file});
    EXPECT_EQ(json(stats).value(QStringLiteral("bets")).toInt(), 200);
    // Generating into a file that already exists is refused with exit code 1.
    EXPECT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("10"), file}).code, 1);
}

TEST_F(CliTest, SportAndBookmakerTextsNarrowTheSelection)
{
    sixtyOfHundred();
    const int tennis = makeSport(db, QStringLiteral("Теннис"));
    const int id = single(1.8, 10, 1.8, 8, QDate::currentDate().addDays(-2));
    // Moves this one bet to the new tennis sport, leaving the 103 fixture bets under the fixture's
    // sport.
    db.exec(QStringLiteral("update bets set id_sport_bet=:1 where id_bet=:2"), {tennis, id});
    const auto bets = [&](const QStringList& extra) {
        return json(runCli(onJournal(QStringList{QStringLiteral("stats"), QStringLiteral("--json")} + extra)))
            .value(QStringLiteral("bets"))
            .toInt();
    };
    // A lower-case part of the sport name finds the capitalised name.
    EXPECT_EQ(bets({QStringLiteral("--sport"), QStringLiteral("тенн")}), 1);
    EXPECT_EQ(bets({QStringLiteral("--sport"), QStringLiteral("foot")}), 103);
    // Expecting 0 means a percent sign is matched as text, not as a pattern that matches every
    // name.
    EXPECT_EQ(bets({QStringLiteral("--sport"), QStringLiteral("%")}), 0);
    // All 104 bets are at the fixture's bookmaker.
    EXPECT_EQ(bets({QStringLiteral("--bookie"), QStringLiteral("Bookie")}), 104);
    EXPECT_EQ(bets({QStringLiteral("--bookie"), QStringLiteral("nobody")}), 0);
}

TEST_F(CliTest, ReportsAreWrittenAndReadable)
{
    sixtyOfHundred();
    const QString pdf = QDir(t.dir()).filePath(QStringLiteral("report.pdf"));
    const CliRun run =
        runCli(onJournal({QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("pdf"),
                          QStringLiteral("--out"), pdf, QStringLiteral("--days"), QStringLiteral("30")}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QProcess text;
    // pdftotext writes the PDF's text to standard output when given "-".
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString body = QString::fromUtf8(text.readAllStandardOutput());
    // Each of the 100 settled stake-10 bets should show up; the first 400 characters are printed
    // on failure.
    EXPECT_GE(body.count(QStringLiteral("Stake 10")), 100) << body.left(400).toStdString();

    const QString xlsx = QDir(t.dir()).filePath(QStringLiteral("report.xlsx"));
    ASSERT_EQ(runCli(onJournal({QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("xlsx"),
                                QStringLiteral("--out"), xlsx}))
                  .code,
              0);
    QProcess unzip;
    // unzip -p prints the XML of the first worksheet inside the workbook.
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_TRUE(unzip.readAllStandardOutput().contains("Stake 10"));
    // An unknown format is a usage error, exit code 2.
    EXPECT_EQ(runCli(onJournal({QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("doc"),
                                QStringLiteral("--out"), xlsx}))
                  .code,
              2);
}

TEST_F(CliTest, BackupExportedAndImportedIntoAFreshJournalReproducesEveryTable)
{
    sixtyOfHundred();
    makePurse(db, QStringLiteral("EUR"), 55.5);
    const QString file = QDir(t.dir()).filePath(QStringLiteral("backup.txt"));
    const CliRun out = runCli(onJournal({QStringLiteral("backup"), QStringLiteral("export"), file}));
    ASSERT_EQ(out.code, 0) << out.err.toStdString();

    TestDatabase fresh;
    const QString freshPath = fresh.path();
    const CliRun in =
        runCli({QStringLiteral("backup"), QStringLiteral("import"), file, QStringLiteral("--db"), freshPath});
    ASSERT_EQ(in.code, 0) << in.err.toStdString();
    // Every listed table must have the same number of rows in the fresh journal as in the source.
    for (const char* table : {"bets", "bookies", "accounts", "purses", "sports", "teams", "kurs"}) {
        const QString count = QStringLiteral("select count(*) from %1").arg(QLatin1String(table));
        EXPECT_EQ(fresh.db().scalar(count).toInt(), db.scalar(count).toInt()) << table;
    }
    // Comparing the stake sum catches values that changed while the row counts stayed the same.
    EXPECT_DOUBLE_EQ(fresh.db().scalar(QStringLiteral("select sum(stake_bet) from bets")).toDouble(),
                     db.scalar(QStringLiteral("select sum(stake_bet) from bets")).toDouble());

    // A broken file changes nothing and names its line.
    QFile broken(QDir(t.dir()).filePath(QStringLiteral("broken.txt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A line that is not a valid backup.
    broken.write("1;2;3\n");
    broken.close();
    const CliRun refused = runCli({QStringLiteral("backup"), QStringLiteral("import"), broken.fileName(),
                                   QStringLiteral("--db"), freshPath});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("line 1"))) << refused.err.toStdString();
    // The fresh journal keeps the 103 bets from the earlier import.
    EXPECT_EQ(fresh.db().scalar(QStringLiteral("select count(*) from bets")).toInt(), 103);
}

TEST_F(CliTest, HostileBackupIsRefusedInOneLineNamingTheFileAndLine)
{
    sixtyOfHundred();
    const QString file = QDir(t.dir()).filePath(QStringLiteral("hostile.txt"));
    ASSERT_EQ(runCli(onJournal({QStringLiteral("backup"), QStringLiteral("export"), file})).code, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The backup's lines end in CRLF; splitting and rejoining on it keeps the rest of the file
    // byte for byte.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    // A second account with the first one's id: money counted twice if it were taken.
    const int header = int(lines.indexOf(QStringLiteral("*** accounts ***")));
    ASSERT_GE(header, 0);
    // Copies the line just after the accounts header so that it appears twice.
    lines.insert(header + 2, lines.at(header + 1));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    f.close();
    const QString sums = QStringLiteral("select count(*), sum(money_account) from accounts");
    const QVariant before = db.scalar(sums);

    const CliRun run = runCli(onJournal({QStringLiteral("backup"), QStringLiteral("import"), file}));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(file)) << run.err.toStdString();
    // The copy sits at zero-based index header + 2, which is one-based line header + 3.
    EXPECT_TRUE(run.err.contains(QStringLiteral("(line %1)").arg(header + 3))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("accounts.id_account"))) << run.err.toStdString();
    // The count and money of the accounts are unchanged, so nothing from the file was taken.
    EXPECT_EQ(db.scalar(sums), before);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 103);
}

TEST_F(CliTest, RatesImportedFromASavedBankFileAreShown)
{
    const QString sample =
        QDir(SourceDir()).filePath(QStringLiteral("tests/data/bankrates/daily-2010-03-05.xml"));
    const CliRun run = runCli(onJournal({QStringLiteral("rates"), QStringLiteral("import"), sample}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The saved bank file holds one day of rates.
    EXPECT_EQ(run.out, QStringLiteral("stored 1 days of rates\n"));
    const CliRun shown =
        runCli(onJournal({QStringLiteral("rates"), QStringLiteral("show"), QStringLiteral("2010-03-06")}));
    // Asked for 2010-03-06, it shows the rates of the stored day 2010-03-05.
    EXPECT_TRUE(shown.out.startsWith(QStringLiteral("rates of 2010-03-05 in "))) << shown.out.toStdString();
    EXPECT_EQ(
        runCli(onJournal(
                   {QStringLiteral("rates"), QStringLiteral("import"),
                    QDir(SourceDir()).filePath(QStringLiteral("tests/data/bankrates/daily-truncated.xml"))}))
            .code,
        1);
}

// The version printed is the one the build declares, in the form scripts and packagers parse.
TEST(CliVersion, IsTheBuildsDeclaredVersion)
{
    // --version works both alone and in front of a command.
    for (const QStringList& args : {QStringList{QStringLiteral("--version")},
                                    QStringList{QStringLiteral("--version"), QStringLiteral("stats")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.code, 0);
        // The expected text joins the program name with the build's version literal.
        EXPECT_EQ(run.out, QStringLiteral("quorvex-cli " QUORVEX_PROJECT_VERSION "\n"));
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST_F(CliTest, ARefusedRateFileIsNamedInTheMessage)
{
    QTemporaryDir dir;
    const QString xdr = dir.filePath(QStringLiteral("xdr.xml"));
    QFile file(xdr);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A well-formed rate list whose only currency is XDR.
    file.write("<ValCurs Date=\"05.03.2010\"><Valute><CharCode>XDR</CharCode><Nominal>1</Nominal>"
               "<Value>45,5</Value></Valute></ValCurs>");
    file.close();
    const CliRun run = runCli(onJournal({QStringLiteral("rates"), QStringLiteral("import"), xdr}));
    EXPECT_EQ(run.code, 1);
    // The whole message is fixed: program name, the file path, then the reason.
    EXPECT_EQ(run.err, QStringLiteral("quorvex-cli: %1: nothing was changed: this is not a rate list of the "
                                      "central bank\n")
                           .arg(xdr));
}

TEST_F(CliTest, CommonOptionsMayComeBeforeTheCommand)
{
    sixtyOfHundred();
    const QString file = db.path();
    // Three places for the common options: --db as two words, --db= as one, and --json before
    // --db.
    const QList<QStringList> orders = {
        {QStringLiteral("--db"), file, QStringLiteral("stats"), QStringLiteral("--json")},
        {QStringLiteral("--db=") + file, QStringLiteral("stats"), QStringLiteral("--json")},
        {QStringLiteral("--json"), QStringLiteral("--db"), file, QStringLiteral("stats")},
    };
    for (const QStringList& args : orders) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = runCli(args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(json(run).value(QStringLiteral("bets")).toInt(), 103);
    }
    // A report needs its fonts whichever place the journal is named in.
    const QString html = QDir(t.dir()).filePath(QStringLiteral("first.html"));
    // --db given before the report command.
    EXPECT_EQ(runCli({QStringLiteral("--db"), file, QStringLiteral("report"), QStringLiteral("--format"),
                      QStringLiteral("html"), QStringLiteral("--out"), html})
                  .code,
              0);
    EXPECT_TRUE(QFile::exists(html));

    struct Refused {
        QStringList args;
        const char* says;
    };
    // --days is not a common option before the command, a bare --db has no value, and --db alone
    // names no command; each is a usage error with one line.
    const Refused refused[] = {
        {{QStringLiteral("--days"), QStringLiteral("3"), QStringLiteral("stats")},
         "--days before the command"},
        {{QStringLiteral("--db")}, "--db needs a value"},
        {{QStringLiteral("--db"), file}, "no command"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const CliRun run = runCli(r.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.says))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
}

namespace
{
// The output of the sqlite3 shell on the file, trimmed.
QString sqliteShell(const QString& file, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, sql});
    shell.waitForFinished(30000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The program refuses a journal whose quick check finds damage; the command line does the same,
// for reading and writing, and changes nothing.
TEST_F(CliTest, AJournalWithADamagedPageIsRefused)
{
    makeSingle(db, w, 2.5, 40, 2.5); // won, not yet booked: a settlement would write
    // The dbstat table lists the pages of the teams table, one page number per line.
    const QString page =
        sqliteShell(db.path(), QStringLiteral("select pageno from dbstat where name='teams'"));
    const int pageSize = sqliteShell(db.path(), QStringLiteral("pragma page_size")).toInt();
    // Without the sqlite3 shell or its dbstat table there is no page to damage, so the test is
    // skipped.
    if (page.isEmpty() || pageSize <= 0) {
        GTEST_SKIP() << "the sqlite3 shell with its dbstat table is needed to damage a page";
    }
    const QString path = db.path();
    {
        // Written beside the idle connection of this test, as another program's crash would.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so the first listed page, minus 1, times the page size is its
        // byte offset: page 3 of 4096 bytes starts at 8192.
        ASSERT_TRUE(file.seek(qint64(page.section('\n', 0, 0).toInt() - 1) * pageSize));
        // Fills the whole page with 0xff bytes.
        file.write(QByteArray(pageSize, '\xff'));
    }
    // The damaged bytes are kept to show that no command rewrote the file.
    const QByteArray damaged = fileBytes(path);
    for (const QString& command :
         {QStringLiteral("settle"), QStringLiteral("stats"), QStringLiteral("list")}) {
        SCOPED_TRACE(command.toStdString());
        const CliRun run = runCli(onJournal({command}));
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("is damaged"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(fileBytes(path), damaged);
    // No lock file is left behind by a refused run.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

// A journal of a later format is read, never written, as the program opens it.
TEST_F(CliTest, ANewerJournalIsReadButNotWritten)
{
    makeSingle(db, w, 2.5, 40, 2.5);
    // Marks the journal with format version 99.
    db.exec(QStringLiteral("update version set ver=99"));
    const QByteArray before = fileBytes(db.path());
    const CliRun settle = runCli(onJournal({QStringLiteral("settle")}));
    EXPECT_EQ(settle.code, 1);
    EXPECT_TRUE(settle.err.contains(QStringLiteral("newer program"))) << settle.err.toStdString();
    // The refused settlement leaves the file's bytes exactly as they were.
    EXPECT_EQ(fileBytes(db.path()), before);
    EXPECT_EQ(runCli(onJournal({QStringLiteral("stats")})).code, 0);
}

// Another program holding SQLite's lock is named as such, not with SQLite's words.
TEST_F(CliTest, AJournalLockedByAnotherProgramIsSaidInOwnWords)
{
    makeSingle(db, w, 2.5, 40, 2.5);
    // An exclusive transaction on the test's own connection holds SQLite's lock while the
    // settlement runs; it is rolled back right after.
    db.exec(QStringLiteral("begin exclusive"));
    const CliRun settle = runCli(onJournal({QStringLiteral("settle")}));
    db.exec(QStringLiteral("rollback"));
    EXPECT_EQ(settle.code, 1);
    EXPECT_TRUE(settle.err.contains(QStringLiteral("locked by another program"))) << settle.err.toStdString();
    EXPECT_FALSE(settle.err.contains(QStringLiteral("database is locked"))) << settle.err.toStdString();
    // No lock file of the program's own is left behind either.
    EXPECT_FALSE(QFile::exists(db.path() + QStringLiteral(".lock")));
}

// A journal in a folder that cannot be written is read-only, not open in the program.
TEST_F(CliTest, AJournalInAReadOnlyFolderIsSaidToBeReadOnly)
{
    makeSingle(db, w, 2.5, 40, 2.5);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Journal.db"));
    ASSERT_TRUE(QFile::copy(db.path(), file));
    // The folder keeps read and execute rights for its owner but loses write.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A user such as root can still write to the folder; that case is checked after the runs.
    const bool stillWritable = QFileInfo(folder.path()).isWritable();
    const CliRun settle = runCli({QStringLiteral("settle"), QStringLiteral("--db"), file});
    const CliRun stats = runCli({QStringLiteral("stats"), QStringLiteral("--db"), file});
    // Write permission is restored before any skip, so the temporary folder can still be removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (stillWritable) {
        GTEST_SKIP() << "the folder cannot be made unwritable for this user";
    }
    EXPECT_EQ(settle.code, 1);
    EXPECT_TRUE(settle.err.contains(QStringLiteral("is read-only"))) << settle.err.toStdString();
    EXPECT_FALSE(settle.err.contains(QStringLiteral("open in Quorvex"))) << settle.err.toStdString();
    EXPECT_EQ(stats.code, 0) << stats.err.toStdString();
}

// The program scripts call loads Qt Core alone; the commands that need Qt Gui, the network or
// the spreadsheets are run by quorvex-cli-full beside it (the report test above goes through it).
TEST_F(CliTest, TheListCommandsLoadNoGuiNetworkOrSpreadsheetLibrary)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the libraries a program loads are read from its ELF header";
#else
    QProcess readelf;
    // readelf -d prints the dynamic section, whose NEEDED entries name the libraries the program
    // loads.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QUORVEX_CLI_PATH)});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0) {
        GTEST_SKIP() << "readelf is not installed";
    }
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed.toStdString();
    // None of these libraries may appear among the program's needed libraries.
    for (const char* library : {"libQt6Gui", "libQt6Network", "libxlsxwriter", "minizip", "quazip"}) {
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
    }
#endif
}

TEST_F(CliTest, ACommandOfTheFullProgramSaysSoWhenItIsMissing)
{
    sixtyOfHundred();
    // The program alone in a folder of its own, without quorvex-cli-full beside it.
    const QString bin = QDir(t.dir()).filePath(QStringLiteral("alone"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString cli = QDir(bin).filePath(QStringLiteral("quorvex-cli"));
    // A copy of the program alone in a folder with nothing beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEX_CLI_PATH), cli));
    const QString html = QDir(t.dir()).filePath(QStringLiteral("report.html"));
    QProcess process;
    process.start(cli, onJournal({QStringLiteral("report"), QStringLiteral("--format"),
                                  QStringLiteral("html"), QStringLiteral("--out"), html}));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("quorvex-cli-full"));
    // The refused report leaves no file behind.
    EXPECT_FALSE(QFile::exists(html));
    // What needs only the journal runs on its own.
    process.start(cli, onJournal({QStringLiteral("stats"), QStringLiteral("--json")}));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}
