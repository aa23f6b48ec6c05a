// import: bets from a text of the layouts the bet dialog takes when text is dropped on it, all
// of them or none.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliInput.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliRefusals.h"
#include "db/DbError.h"
#include "journal/BetCodes.h"
#include "journal/BetEntry.h"
#include "journal/Settlement.h"
#include "options/BackupEncoding.h"

namespace
{

// Reason shown for a refused line in both the dry-run listing and the failed-import report. Checks
// refusals take their text from DraftRefusalText on the line's draft.
QString lineRefusalText(const BetLineResult& r)
{
    switch (r.refusal) {
    case BetLineRefusal::None:
        break;
    case BetLineRefusal::NotABet:
        return QStringLiteral("not part of a bet");
    case BetLineRefusal::Unreadable:
        return QStringLiteral("unreadable: ") + r.detail;
    case BetLineRefusal::DateOutOfRange:
        return QStringLiteral("the date is before 1980 or more than ten years ahead");
    case BetLineRefusal::SystemSizeUnfit:
        return QStringLiteral("the system's legs per combination are below 2 or not below its legs");
    case BetLineRefusal::StakeNotNumber:
        return QStringLiteral("the stake is no number");
    case BetLineRefusal::Checks:
        return DraftRefusalText(r.draft);
    }
    return QString();
}

// One bet on one line: type, date, and its event or number of legs, stake and odds.
QString betText(const BetDraft& bet)
{
    // The date is written in ISO form, yyyy-MM-dd.
    const QString date = bet.date.toString(Qt::ISODate);
    const QString stake = CliNumber(bet.money.stake);
    // Express and system bets show only their kind, leg count, date and stake. A system of 2 from
    // 3 legs staked 10 reads "system 2 of 3 legs DATE, stake 10".
    if (bet.type == BetExpress || bet.type == BetSystem) {
        const QString kind = bet.type == BetExpress ? QStringLiteral("express")
                                                    : QStringLiteral("system %1 of").arg(bet.systemK);
        return QStringLiteral("%1 %2 legs %3, stake %4").arg(kind).arg(bet.legs.size()).arg(date, stake);
    }
    // Bets of other types are described by their first leg, so they need at least one leg.
    const DraftLeg& leg = bet.legs.first();
    const DraftEvent& e = leg.event;
    QString event = e.team1.name.trimmed();
    // The second team is added with " - " only when it has a name, so an event with one team
    // prints one name.
    if (!e.team2.name.trimmed().isEmpty()) {
        event += QStringLiteral(" - ") + e.team2.name.trimmed();
    }
    return QStringLiteral("single %1 %2, %3, %4, %5 at %6, stake %7")
        .arg(date, e.sport.name.trimmed(), e.champ.name.trimmed(), event, e.base.name.trimmed(),
             leg.odds.typed.trimmed(), stake);
}

// The text of UTF-8 bytes; anything else (damaged UTF-8 or another encoding) is refused.
bool decodeUtf8(const QString& name, const QByteArray& bytes, QString* text, QString* error)
{
    // DetectBackupEncoding returns an empty name for damaged UTF-8 and sets damagedLine. Any other
    // name that is not UTF-8 is refused too, so only clean UTF-8 goes on.
    int damagedLine = 0;
    const QString encoding = DetectBackupEncoding(bytes, &damagedLine);
    if (encoding.isEmpty()) {
        *error = QStringLiteral("%1 holds damaged UTF-8 on line %2; nothing was imported")
                     .arg(name)
                     .arg(damagedLine);
        return false;
    }
    if (encoding != QLatin1String("UTF-8")) {
        *error = QStringLiteral("%1 is not UTF-8 (it reads as %2); nothing was imported").arg(name, encoding);
        return false;
    }
    *text = QString::fromUtf8(bytes);
    // A leading byte order mark is dropped so that the first line is read as text.
    if (text->startsWith(QChar(0xFEFF))) {
        text->remove(0, 1);
    }
    return true;
}

} // namespace

// The input is read and decoded before the journal is opened, so an unreadable or non-UTF-8 file
// fails without opening it. The journal is opened for reading under --check and for writing
// otherwise. Bets are saved all at once or not at all.
int RunImport(const QStringList& words)
{
    CliArgs args;
    QString error;
    const QSet<QString> valued = {QStringLiteral("db"), QStringLiteral("bookie"), QStringLiteral("account"),
                                  QStringLiteral("profile")};
    const QSet<QString> flags = {QStringLiteral("check"), QStringLiteral("back"), QStringLiteral("lay")};
    if (!ParseCliArgs(words, valued, flags, args, &error)) {
        PrintError(error);
        return ExitUsage;
    }
    // Exactly one file word is taken, and --back and --lay exclude each other.
    if (args.words.size() != 1 || (args.has(QStringLiteral("back")) && args.has(QStringLiteral("lay")))) {
        PrintError(QStringLiteral("usage: import FILE|- [--check] [--bookie NAME] [--account NAME] "
                                  "[--profile NAME] [--back|--lay]"));
        return ExitUsage;
    }
    const QString name = args.words.first();
    const bool checkOnly = args.has(QStringLiteral("check"));
    QByteArray bytes;
    QString text;
    if (!ReadCliInput(name, &bytes, &error) || !decodeUtf8(name, bytes, &text, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    CliJournal j;
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")),
                        checkOnly ? JournalAccess::Read : JournalAccess::Write, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    // Without names on the command line the bets go where the bet dialog last placed one.
    ImportTarget target;
    // DraftRef::byName refers to the bookie, account and profile by name.
    target.bookie = DraftRef::byName(args.values.value(QStringLiteral("bookie"), j.settings.LastBookie));
    target.account = DraftRef::byName(args.values.value(QStringLiteral("account"), j.settings.LastAccount));
    target.profile = DraftRef::byName(args.values.value(QStringLiteral("profile"), j.settings.LastProfile));
    // Since --back and --lay cannot both be given, at most one branch applies; with neither the
    // bets keep SideNone.
    target.side = args.has(QStringLiteral("lay"))    ? SideLay
                  : args.has(QStringLiteral("back")) ? SideBack
                                                     : SideNone;
    target.oddsFormat = j.settings.OddsType;
    target.today = QDate::currentDate();
    try {
        // BetEntry reads the text with the journal's odds type and its TeamChamp setting.
        BetEntry entry(j.db, {j.settings.OddsType, j.settings.TeamChamp});
        const BetTextResult result =
            entry.importText(text, target, checkOnly ? ImportMode::CheckOnly : ImportMode::Save);
        // No lines at all means the text held no bet; this fails in both the dry run and a real
        // import.
        if (result.lines.isEmpty()) {
            PrintError(QStringLiteral("%1 holds no bet; nothing was imported").arg(name));
            return ExitFailed;
        }
        if (checkOnly) {
            // The dry run lists the bets and the refused lines together, in line order.
            QString listing;
            for (const BetLineResult& line : result.lines) {
                listing +=
                    line.refused()
                        ? QStringLiteral("line %1: refused: %2\n").arg(line.line).arg(lineRefusalText(line))
                        : QStringLiteral("line %1: would save %2\n").arg(line.line).arg(betText(line.bet));
            }
            PrintOut(listing);
            // A single refused line fails the dry run after the full listing. This matches a real
            // import, which saves nothing when any line is refused.
            if (result.refusedCount() > 0) {
                PrintError(QStringLiteral("%1: %2 of %3 lines refused; the import would save nothing")
                               .arg(name)
                               .arg(result.refusedCount())
                               .arg(result.lines.size()));
                return ExitFailed;
            }
            return ExitOk;
        }
        // When nothing was saved, each refused line is reported on standard error, followed by the
        // count of refused lines.
        if (!result.saved) {
            for (const BetLineResult& line : result.lines) {
                if (line.refused()) {
                    PrintError(
                        QStringLiteral("%1 line %2: %3").arg(name).arg(line.line).arg(lineRefusalText(line)));
                }
            }
            PrintError(QStringLiteral("%1 was not imported, the journal is as it was: %2 lines refused")
                           .arg(name)
                           .arg(result.refusedCount()));
            return ExitFailed;
        }
        QString out;
        // After a save, every line is a saved bet and prints with its new bet id.
        for (const BetLineResult& line : result.lines) {
            out += QStringLiteral("line %1: saved bet %2: %3\n")
                       .arg(line.line)
                       .arg(line.betId)
                       .arg(betText(line.bet));
        }
        // Bets imported with their outcome are booked at once, as after the bet dialog.
        const SettlementResult settled = SettleBets(j.db);
        // The booked count is what the settlement pass reports.
        PrintOut(out +
                 QStringLiteral("imported %1 bets, booked %2\n").arg(result.betCount()).arg(settled.booked));
    } catch (const DbError& e) {
        PrintError(e.message());
        return ExitFailed;
    }
    return ExitOk;
}
