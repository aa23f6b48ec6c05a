// import-sheet: bets from a spreadsheet or a bookmaker's or exchange's statement, through a
// mapping of its columns; all of them or none (or all but the refused rows when asked).
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliRefusals.h"
#include "db/DbError.h"
#include "journal/BetCodes.h"
#include "sheets/SheetImport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace
{

// Turns a file-level refusal from ReadSheetFile into one line naming the file; the caller appends
// that nothing was imported. Each case reads only the field its message needs: detail, line, or
// the candidate encodings joined by " or ".
QString readRefusalText(const QString& name, const SheetReadResult& r)
{
    switch (r.refusal) {
    // None is no refusal and yields an empty string, as does any value outside the listed cases
    // through the return after the switch.
    case SheetReadRefusal::None:
        break;
    case SheetReadRefusal::Unreadable:
        return QStringLiteral("%1 cannot be read: %2").arg(name, r.detail);
    case SheetReadRefusal::DamagedUtf8:
        return QStringLiteral("%1 holds damaged UTF-8 on line %2").arg(name).arg(r.line);
    case SheetReadRefusal::EncodingUnsure:
        return QStringLiteral("%1 may be in %2: name the encoding with --encoding")
            .arg(name, r.candidates.join(QStringLiteral(" or ")));
    case SheetReadRefusal::UnclosedQuote:
        return QStringLiteral("%1: the quote opened on line %2 is never closed").arg(name).arg(r.line);
    case SheetReadRefusal::Empty:
        return QStringLiteral("%1 holds no header row").arg(name);
    case SheetReadRefusal::NotWorkbook:
        return QStringLiteral("%1 is no workbook (%2)").arg(name, r.detail);
    case SheetReadRefusal::XlsxDamaged:
        return QStringLiteral("%1 is a damaged workbook (%2)").arg(name, r.detail);
    case SheetReadRefusal::XlsxTooLarge:
        return QStringLiteral("%1: the part %2 unpacks larger than a workbook may").arg(name, r.detail);
    case SheetReadRefusal::SheetTooLarge:
        return QStringLiteral("%1: the sheet is larger than a spreadsheet holds (%2)").arg(name, r.detail);
    case SheetReadRefusal::SheetNotFound:
        return QStringLiteral("%1 has no sheet named or numbered %2").arg(name, r.detail);
    }
    return QString();
}

// Turns one row's refusal into the reason shown after "refused:" in the plain plan and in the JSON
// reason field; most messages quote bet.detail as it was given.
QString rowRefusalText(const SheetBet& bet)
{
    switch (bet.refusal) {
    case SheetRowRefusal::None:
        break;
    case SheetRowRefusal::DateUnreadable:
        return QStringLiteral("the date \"%1\" does not read").arg(bet.detail);
    case SheetRowRefusal::DateOutOfRange:
        return QStringLiteral("the date %1 is before 1980 or more than ten years ahead").arg(bet.detail);
    case SheetRowRefusal::TimeUnreadable:
        return QStringLiteral("the time \"%1\" does not read").arg(bet.detail);
    case SheetRowRefusal::OddsUnreadable:
        return QStringLiteral("the odds \"%1\" do not read").arg(bet.detail);
    case SheetRowRefusal::StakeUnreadable:
        return QStringLiteral("the stake \"%1\" is no number").arg(bet.detail);
    case SheetRowRefusal::ResultUnknown:
        return QStringLiteral("the result \"%1\" is not known to the mapping").arg(bet.detail);
    case SheetRowRefusal::ProfitUnreadable:
        return QStringLiteral("the profit \"%1\" is no number").arg(bet.detail);
    case SheetRowRefusal::ProfitMismatch:
        // A mismatch without a profit value prints 0 through value_or, with the detail in
        // parentheses after it.
        return QStringLiteral("the profit %1 does not match odds, stake and result (%2)")
            .arg(CliNumber(bet.profit.value_or(0)), bet.detail);
    case SheetRowRefusal::CommissionUnreadable:
        return QStringLiteral("the commission \"%1\" is no amount").arg(bet.detail);
    case SheetRowRefusal::SideUnknown:
        return QStringLiteral("\"%1\" is neither back nor lay").arg(bet.detail);
    case SheetRowRefusal::BetTypeUnknown:
        return QStringLiteral("the bet type \"%1\" is neither single nor express").arg(bet.detail);
    case SheetRowRefusal::LegsUnreadable:
        return QStringLiteral("the leg \"%1\" has no readable \"@ odds\"").arg(bet.detail);
    case SheetRowRefusal::AccountNotFound:
        return QStringLiteral("the bookmaker has no account in %1").arg(bet.detail);
    // Refusals from the draft checks carry their own reason in draftRefusal, turned into text by
    // DraftRefusalText.
    case SheetRowRefusal::Checks:
        return DraftRefusalText(bet.draftRefusal);
    }
    return QString();
}

// The names written to the JSON state field for each plan entry.
QString stateName(SheetBetState state)
{
    switch (state) {
    case SheetBetState::Import:
        return QStringLiteral("import");
    case SheetBetState::Refused:
        return QStringLiteral("refused");
    case SheetBetState::Duplicate:
        return QStringLiteral("duplicate");
    }
    return QString();
}

// The kind of a name the import would create, as printed in the new-names lines and the JSON kind
// field.
QString kindName(SheetNewName::Kind kind)
{
    switch (kind) {
    case SheetNewName::Sport:
        return QStringLiteral("sport");
    case SheetNewName::Championship:
        return QStringLiteral("championship");
    case SheetNewName::Team:
        return QStringLiteral("team");
    case SheetNewName::Market:
        return QStringLiteral("market");
    }
    return QString();
}

// One bet on one line: type, date, event or legs, odds and stake.
QString betText(const BetDraft& bet)
{
    const QString date = bet.date.toString(Qt::ISODate);
    // A draft without legs prints only its ISO date (YYYY-MM-DD).
    if (bet.legs.isEmpty()) {
        return date;
    }
    // An express names only its leg count and stake, so a three-leg express reads "express <date>
    // of 3 legs, stake <stake>".
    if (bet.type == BetExpress) {
        return QStringLiteral("express %1 of %2 legs, stake %3")
            .arg(date)
            .arg(bet.legs.size())
            .arg(CliNumber(bet.money.stake));
    }
    // Anything that is not an express is printed as a single from its first leg: sport, event,
    // base name, odds passed to CliNumber with 3, and stake.
    const DraftEvent& e = bet.legs.first().event;
    QString event = e.team1.name;
    // A one-team event, where team2 has no name, shows team1 alone; otherwise the line reads "Home
    // - Away".
    if (!e.team2.name.isEmpty()) {
        event += QStringLiteral(" - ") + e.team2.name;
    }
    return QStringLiteral("single %1 %2, %3, %4 at %5, stake %6")
        .arg(date, e.sport.name, event, e.base.name, CliNumber(bet.legs.first().odds.decimal, 3),
             CliNumber(bet.money.stake));
}

// One plain-text line per plan entry, keyed by its sheet line. Refused rows show their reason and
// duplicates their own bet text. Import rows show the new bet id when saved, and "would save"
// otherwise.
QString planLine(const SheetPlanBet& p, bool saved)
{
    switch (p.state) {
    case SheetBetState::Refused:
        return QStringLiteral("line %1: refused: %2\n").arg(p.bet.line).arg(rowRefusalText(p.bet));
    case SheetBetState::Duplicate:
        return QStringLiteral("line %1: already stored, skipped: %2\n")
            .arg(p.bet.line)
            .arg(betText(p.bet.draft));
    case SheetBetState::Import:
        break;
    }
    // saved is true only when the whole import was stored, so a check run or a refused import
    // lists its import rows as "would save".
    return saved ? QStringLiteral("line %1: saved bet %2: %3\n")
                       .arg(p.bet.line)
                       .arg(p.betId)
                       .arg(betText(p.bet.draft))
                 : QStringLiteral("line %1: would save %2\n").arg(p.bet.line).arg(betText(p.bet.draft));
}

// Each name to be created goes on its own line, with its sport in parentheses when set and the
// closest stored names, e.g. new team "Rovers" (football), close to stored "Rovers FC", "Rovers
// B".
QString newNamesText(const QList<SheetNewName>& names)
{
    QString text;
    for (const SheetNewName& n : names) {
        text += QStringLiteral("new %1 \"%2\"").arg(kindName(n.kind), n.name);
        if (!n.sport.isEmpty()) {
            text += QStringLiteral(" (%1)").arg(n.sport);
        }
        if (!n.closest.isEmpty()) {
            // Joining on "\", \"" lets the quotes around %1 close the list, so [A, B] prints as
            // "A", "B".
            text += QStringLiteral(", close to stored \"%1\"").arg(n.closest.join(QStringLiteral("\", \"")));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// The plan as one JSON object: each bet with its sheet line and state, a reason for refused rows
// or the bet text for the others, and the stored id when set; then the new names and the three
// counts.
QJsonObject planJson(const SheetPlan& plan)
{
    QJsonArray bets;
    for (const SheetPlanBet& p : plan.bets) {
        QJsonObject b{{QStringLiteral("line"), p.bet.line}, {QStringLiteral("state"), stateName(p.state)}};
        if (p.state == SheetBetState::Refused) {
            b.insert(QStringLiteral("reason"), rowRefusalText(p.bet));
        } else {
            b.insert(QStringLiteral("bet"), betText(p.bet.draft));
        }
        // An id of 0 is left out, so only rows given an id carry the field.
        if (p.betId != 0) {
            b.insert(QStringLiteral("id"), p.betId);
        }
        bets.append(b);
    }
    QJsonArray names;
    for (const SheetNewName& n : plan.newNames) {
        names.append(QJsonObject{{QStringLiteral("kind"), kindName(n.kind)},
                                 {QStringLiteral("name"), n.name},
                                 {QStringLiteral("sport"), n.sport},
                                 {QStringLiteral("closest"), QJsonArray::fromStringList(n.closest)}});
    }
    return {{QStringLiteral("bets"), bets},
            {QStringLiteral("new_names"), names},
            {QStringLiteral("to_import"), plan.count(SheetBetState::Import)},
            {QStringLiteral("refused"), plan.count(SheetBetState::Refused)},
            {QStringLiteral("duplicates"), plan.count(SheetBetState::Duplicate)}};
}

// Printed when the command is not given exactly one file.
const char* const Usage =
    "usage: import-sheet FILE [--map NAME] [--sheet NAME|N] [--encoding NAME] [--check] [--json] "
    "[--skip-refused] [--keep-balances] [--bookie NAME] [--account NAME] [--profile NAME]";

} // namespace

// Reads the sheet, opens the journal, finds and checks the mapping, reads the rows into bets, then
// plans or imports them and prints the outcome. A bad option or a file count other than one gives
// the usage code. An unreadable file, a journal that will not open, a missing mapping or columns,
// a sheet without bets, a refused import, a check with unskipped refusals, or a DbError fails.
int RunImportSheet(const QStringList& words)
{
    CliArgs args;
    QString error;
    // Options that take a value; db selects the journal file and is passed to OpenCliJournal.
    const QSet<QString> valued = {QStringLiteral("db"),     QStringLiteral("map"),
                                  QStringLiteral("sheet"),  QStringLiteral("encoding"),
                                  QStringLiteral("bookie"), QStringLiteral("account"),
                                  QStringLiteral("profile")};
    const QSet<QString> flags = {QStringLiteral("check"), QStringLiteral("json"),
                                 QStringLiteral("skip-refused"), QStringLiteral("keep-balances")};
    if (!ParseCliArgs(words, valued, flags, args, &error)) {
        PrintError(error);
        return ExitUsage;
    }
    if (args.words.size() != 1) {
        PrintError(QString::fromLatin1(Usage));
        return ExitUsage;
    }
    const QString name = args.words.first();
    const bool checkOnly = args.has(QStringLiteral("check"));
    // The file is read before the journal is opened, so an unreadable, empty or ambiguous file
    // fails without touching the journal.
    SheetReadResult read =
        ReadSheetFile(name, args.value(QStringLiteral("sheet")), args.value(QStringLiteral("encoding")));
    if (!read.ok()) {
        PrintError(readRefusalText(name, read) + QStringLiteral("; nothing was imported"));
        return ExitFailed;
    }
    CliJournal j;
    // --check opens the journal for reading only; every other run asks for write access even if
    // every row turns out refused.
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")),
                        checkOnly ? JournalAccess::Read : JournalAccess::Write, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    const QString folder = SheetMappingFolder(j.paths.iniPath);
    SheetMapping mapping;
    const QString mapName = args.value(QStringLiteral("map"));
    // Without --map the mapping is chosen by the sheet's header row, with it by name; both search
    // the folder derived from the ini path.
    if (mapName.isEmpty() ? !FindSheetMappingByHeader(folder, read.table.header, &mapping)
                          : !FindSheetMappingByName(folder, mapName, &mapping)) {
        PrintError(
            mapName.isEmpty()
                ? QStringLiteral("no mapping is made for the columns of %1: name one with --map").arg(name)
                : QStringLiteral("no mapping named %1").arg(mapName));
        return ExitFailed;
    }
    // A mapping named with --map may read columns this sheet lacks; they are listed and the run
    // stops before any row is read.
    const QStringList missing = MissingSheetColumns(mapping, read.table.header);
    if (!missing.isEmpty()) {
        PrintError(QStringLiteral("%1 lacks the columns the mapping %2 reads: %3")
                       .arg(name, mapping.name, missing.join(QStringLiteral(", "))));
        return ExitFailed;
    }
    SheetTarget target;
    // values.value falls back to the setting when the option is absent, so the last used
    // bookmaker, account and profile apply unless one is named.
    target.bookie = DraftRef::byName(args.values.value(QStringLiteral("bookie"), j.settings.LastBookie));
    target.account = DraftRef::byName(args.values.value(QStringLiteral("account"), j.settings.LastAccount));
    target.profile = DraftRef::byName(args.values.value(QStringLiteral("profile"), j.settings.LastProfile));
    const bool json = args.has(QStringLiteral("json"));
    try {
        const QList<SheetBet> bets = ReadSheetBets(j.db, read.table, mapping, target);
        // The bets hold all the import needs: the sheet's cells are let go before it runs.
        read.table = SheetTable();
        // A sheet whose rows yield no bet is a failure, not a successful import of zero.
        if (bets.isEmpty()) {
            PrintError(QStringLiteral("%1 holds no bet; nothing was imported").arg(name));
            return ExitFailed;
        }
        SheetImportResult result;
        if (checkOnly) {
            // A check only builds the plan against the journal; the skip-refused and keep-balances
            // options reach only a real import.
            result.plan = PlanSheetImport(j.db, bets);
        } else {
            SheetImportOptions options;
            options.skipRefused = args.has(QStringLiteral("skip-refused"));
            options.keepBalances = args.has(QStringLiteral("keep-balances"));
            result = ImportSheetBets(j.db, bets, options);
        }
        // saved decides whether import rows print as saved bets or as "would save", and whether
        // the imported summary is written.
        const bool saved = result.status == SheetImportStatus::Saved;
        const int refused = result.plan.count(SheetBetState::Refused);
        if (json) {
            // The JSON output adds the mapping name, the encoding the file was read in, and the
            // saved and booked counts to the plan.
            QJsonObject o = planJson(result.plan);
            o.insert(QStringLiteral("mapping"), mapping.name);
            o.insert(QStringLiteral("encoding"), read.encoding);
            o.insert(QStringLiteral("saved"), result.saved);
            o.insert(QStringLiteral("booked"), result.booked);
            PrintJson(o);
        } else {
            QString out;
            for (const SheetPlanBet& p : result.plan.bets) {
                out += planLine(p, saved);
            }
            out += newNamesText(result.plan.newNames);
            // Only a saved import or a check gets a summary line; a real run with any other status
            // prints the plan lines alone.
            if (saved) {
                out +=
                    QStringLiteral("imported %1 bets, booked %2, skipped %3 already stored and %4 refused\n")
                        .arg(result.saved)
                        .arg(result.booked)
                        .arg(result.plan.count(SheetBetState::Duplicate))
                        .arg(refused);
            } else if (checkOnly) {
                out += QStringLiteral("would import %1 bets, skip %2 already stored; %3 refused\n")
                           .arg(result.plan.count(SheetBetState::Import))
                           .arg(result.plan.count(SheetBetState::Duplicate))
                           .arg(refused);
            }
            PrintOut(out);
        }
        // A refused import leaves the journal unchanged; the plan lines above already name each
        // refused row.
        if (result.status == SheetImportStatus::Refused) {
            PrintError(QStringLiteral("%1 was not imported, the journal is as it was: %2 rows refused "
                                      "(--skip-refused leaves them out)")
                           .arg(name)
                           .arg(refused));
            return ExitFailed;
        }
        // A check mirrors the real run: with refused rows and no --skip-refused the import would
        // save nothing, so the check fails as well.
        if (checkOnly && refused > 0 && !args.has(QStringLiteral("skip-refused"))) {
            PrintError(
                QStringLiteral("%1: %2 rows refused; the import would save nothing").arg(name).arg(refused));
            return ExitFailed;
        }
    } catch (const DbError& e) {
        // Database errors from reading the rows, planning or importing end the command with their
        // message.
        PrintError(e.message());
        return ExitFailed;
    }
    return ExitOk;
}
