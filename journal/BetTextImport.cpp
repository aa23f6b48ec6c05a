#include "journal/BetTextImport.h"

#include "core/Numbers.h"
#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/BetImport.h"

#include <QRegularExpression>
#include <algorithm>

namespace
{
const QString CsvMark = QStringLiteral("*CSV*");

// The lines of one bet: where it starts in the whole text (0-based) and its lines.
struct BetChunk {
    int start = 0;
    QStringList lines;
};

BetLineResult refusedLine(int line, BetLineRefusal why)
{
    BetLineResult r;
    r.line = line + 1;
    r.refusal = why;
    return r;
}

// The import's money refusals are the draft's own, found before the legs are read.
DraftRefusal draftRefusalOf(ImportRefusal refusal)
{
    switch (refusal) {
    case ImportRefusal::SystemTooLarge:
        return DraftRefusal::SystemTooManyLegs;
    case ImportRefusal::StakeOutOfRange:
        return DraftRefusal::StakeOutOfRange;
    case ImportRefusal::OddsOutOfRange:
        return DraftRefusal::OddsOutOfRange;
    case ImportRefusal::CombinedOddsOutOfRange:
        return DraftRefusal::CombinedOddsOutOfRange;
    case ImportRefusal::PaymentOutOfRange:
        return DraftRefusal::PaymentOutOfRange;
    case ImportRefusal::None:
        break;
    }
    return DraftRefusal::None;
}

// Splits the text into its bets; lines outside every bet are refused into `stray`.
QList<BetChunk> chunksOf(const QString& text, QList<BetLineResult>* stray)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QList<BetChunk> chunks;
    if (!text.contains(CsvMark)) {
        // A bet slip is read whole, as the dialog reads a dropped one.
        chunks.append({0, lines});
        return chunks;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(CsvMark)) {
            chunks.append({i, {lines.at(i)}});
        } else if (!chunks.isEmpty()) {
            chunks.last().lines.append(lines.at(i));
        } else if (!lines.at(i).trimmed().isEmpty()) {
            stray->append(refusedLine(i, BetLineRefusal::NotABet));
        }
    }
    return chunks;
}

// The 0-based lines of the chunk after its first that are not blank: the legs of an express
// or system, in order.
QList<int> filledLinesAfterFirst(const BetChunk& chunk)
{
    QList<int> filled;
    for (int i = 1; i < chunk.lines.size(); ++i) {
        if (!chunk.lines.at(i).trimmed().isEmpty()) {
            filled << chunk.start + i;
        }
    }
    return filled;
}

BetDraft draftOf(const ImportedBet& bet, const ImportTarget& target, double stake)
{
    BetDraft d;
    // A slip that names no type is taken as a single, the type a new bet starts with.
    d.type = bet.type == 0 ? BetSingle : bet.type;
    d.date = bet.date;
    d.profile = target.profile;
    d.money = {target.bookie, target.account, stake, target.side, std::nullopt};
    if (d.type == BetExpress || d.type == BetSystem) {
        for (const ImportedLeg& leg : bet.legs) {
            d.legs << ImportedDraftLeg(leg, target.oddsFormat);
        }
        d.systemK = bet.systemIndex ? *bet.systemIndex + 2 : 0;
        return d;
    }
    DraftLeg leg;
    leg.event = {DraftRef::byName(bet.sport), DraftRef::byName(bet.championship),
                 DraftRef::byName(bet.round), DraftRef::byName(bet.market),
                 DraftRef::byName(bet.team1), DraftRef::byName(bet.team2)};
    leg.odds = DraftOdds::text(bet.odds, target.oddsFormat);
    leg.outcomeChoice = bet.outcomeChoice;
    leg.result = bet.result;
    leg.live = bet.live.value_or(false);
    d.legs << leg;
    return d;
}

// Reads and checks one bet; its refusals (one per refused line) or the bet ready to save.
QList<BetLineResult> readChunk(Database& db, const BetChunk& chunk, const ImportTarget& target)
{
    QList<BetLineResult> results;
    const ImportedBet bet =
        ImportBetText(chunk.lines.join(QLatin1Char('\n')), target.today, target.oddsFormat);
    const QList<int> after = filledLinesAfterFirst(chunk);
    if (bet.layout == ImportedBet::None) {
        for (int i = 0; i < chunk.lines.size(); ++i) {
            if (!chunk.lines.at(i).trimmed().isEmpty()) {
                results << refusedLine(chunk.start + i, BetLineRefusal::NotABet);
            }
        }
        return results;
    }
    if (!bet.ok()) {
        BetLineResult r = refusedLine(chunk.start + bet.errorLine, BetLineRefusal::Unreadable);
        r.detail = bet.error;
        results << r;
    }
    for (const ImportSkip& skip : bet.skipped) {
        results << refusedLine(chunk.start + skip.line, skip.reason == ImportSkipReason::DateOutOfRange
                                                            ? BetLineRefusal::DateOutOfRange
                                                            : BetLineRefusal::SystemSizeUnfit);
    }
    const bool combination = bet.type == BetExpress || bet.type == BetSystem;
    const bool readWhole = results.isEmpty();
    // Lines after a single's belong to no bet; the single itself is still checked.
    if (bet.layout == ImportedBet::Csv && !combination) {
        for (int line : after) {
            results << refusedLine(line, BetLineRefusal::NotABet);
        }
    }
    if (!readWhole) {
        return results;
    }
    BetLineResult r;
    r.line = chunk.start + 1;
    double stake = 0;
    if (bet.refusal != ImportRefusal::None) {
        r.refusal = BetLineRefusal::Checks;
        r.draft = draftRefusalOf(bet.refusal);
    } else if (!ParseTypedNumber(bet.stake, &stake)) {
        r.refusal = BetLineRefusal::StakeNotNumber;
    }
    r.bet = draftOf(bet, target, stake);
    if (r.refusal == BetLineRefusal::None) {
        const DraftResult checked = CheckBetDraft(db, r.bet);
        if (!checked.saved()) {
            r.refusal = BetLineRefusal::Checks;
            r.draft = checked.refusal;
            // A refused leg of a comma-separated express or system is named by its own line.
            if (combination && bet.layout == ImportedBet::Csv && checked.leg >= 0 &&
                checked.leg < after.size()) {
                r.line = after.at(checked.leg) + 1;
            }
        }
    }
    results << r;
    return results;
}
} // namespace

DraftLeg ImportedDraftLeg(const ImportedLeg& imported, int oddsFormat)
{
    DraftLeg leg;
    leg.event = {DraftRef::byName(imported.sport), DraftRef::byName(imported.championship),
                 DraftRef::byName(imported.round), DraftRef::byName(imported.market),
                 DraftRef::byName(imported.team1), DraftRef::byName(imported.team2)};
    leg.odds = DraftOdds::text(imported.odds, oddsFormat);
    leg.result = imported.result;
    return leg;
}

int BetTextResult::refusedCount() const
{
    return int(
        std::count_if(lines.cbegin(), lines.cend(), [](const BetLineResult& r) { return r.refused(); }));
}

int BetTextResult::betCount() const
{
    return int(lines.size()) - refusedCount();
}

BetTextResult ImportBetsText(Database& db, const QString& text, const ImportTarget& target, ImportMode mode)
{
    BetTextResult result;
    QList<BetLineResult> stray;
    const QList<BetChunk> chunks = chunksOf(text, &stray);
    result.lines = stray;
    for (const BetChunk& chunk : chunks) {
        result.lines << readChunk(db, chunk, target);
    }
    std::stable_sort(result.lines.begin(), result.lines.end(),
                     [](const BetLineResult& a, const BetLineResult& b) { return a.line < b.line; });
    if (mode == ImportMode::CheckOnly || result.refusedCount() > 0 || result.lines.isEmpty()) {
        return result;
    }
    // The whole text or nothing: one transaction for every bet, its new names and its money.
    Transaction tx = db.transaction();
    for (BetLineResult& line : result.lines) {
        const DraftResult saved = SaveBetDraft(db, line.bet);
        if (!saved.saved()) {
            // Checked a moment ago, so this is rare; the guard takes back the bets before it.
            line.refusal = BetLineRefusal::Checks;
            line.draft = saved.refusal;
            for (BetLineResult& other : result.lines) {
                other.betId = 0;
            }
            return result;
        }
        line.betId = saved.betId;
    }
    tx.commit();
    result.saved = true;
    return result;
}
