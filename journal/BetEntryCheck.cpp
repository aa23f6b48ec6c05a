/*
 * Turns what was typed for one bet or leg into the full list of failed checks instead of stopping
 * at the first one. The list follows the dialog's order: the outcome question, the money fields,
 * the odds and what they imply for liability and payment, then the event names. A bonus skips the
 * odds range checks and the high-odds question. An express or system leg skips every money check,
 * since its stake belongs to the bet.
 */
#include "journal/BetEntryCheck.h"

#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"

#include <cmath>

double EntryOdds(const TypedEntry& entry)
{
    // ParseOdds returns -1 for text that is no number, and callers test for it before any range
    // check.
    return ParseOdds(NormalizeNumberText(entry.odds), entry.oddsFormat);
}

QList<EntryCheck> CheckBetEntry(const TypedEntry& e)
{
    QList<EntryCheck> checks;
    auto refuse = [&checks](int text, EntryField field) {
        checks.append({EntryCheck::Refuse, text, QString(), field});
    };
    const bool bonus = e.type == BetBonus;
    double stake = 0;
    bool stakeValid = false;

    // A typed result with a pending outcome raises a question that stops the save on Yes; bonus
    // and imported entries skip it.
    if (!e.result.isEmpty() && e.outcomeChoice == 0 && !bonus && !e.importing) {
        checks.append({EntryCheck::AskStopOnYes, 743, QString(), EntryField::Outcome});
    }
    if (e.type != BetExpress && e.type != BetSystem) {
        if (!e.bookieSelected) {
            refuse(218, EntryField::Bookie);
        }
        if (e.account.isEmpty()) {
            refuse(219, EntryField::Account);
        }
        if (e.profile.isEmpty()) {
            refuse(269, EntryField::Profile);
        }
        if (e.stake.isEmpty()) {
            refuse(220, EntryField::Stake);
        }
        if (e.exchangeVisible && !e.back && !e.lay) {
            refuse(264, EntryField::Exchange);
        }
        // stakeValid is set only for a stake that both parses and lies in range. It gates the
        // liability and payment checks, so a bad stake is not reported twice.
        if (!e.stake.isEmpty() && !ParseTypedNumber(e.stake, &stake)) {
            refuse(221, EntryField::Stake);
        } else if (!e.stake.isEmpty() && !IsValidStake(stake)) {
            refuse(bonus ? 894 : 890, EntryField::Stake);
        } else if (!e.stake.isEmpty()) {
            stakeValid = true;
        }
    }
    try {
        const double odds = EntryOdds(e);
        if (odds == -1) {
            refuse(222, EntryField::Odds);
        } else if (!bonus && (!std::isfinite(odds) || odds > MaxOdds)) {
            // Refused before the question about high odds: beyond the range there is no asking.
            refuse(891, EntryField::Odds);
        } else if (odds <= 1 && !bonus) {
            refuse(249, EntryField::Odds);
        } else if (odds > 50 && !bonus) {
            // Odds above 50 but within MaxOdds ask a question that stops the save on No.
            checks.append({EntryCheck::AskStopOnNo, 267, QString(), EntryField::Odds});
        }
        // A lay bet risks its liability, stake × (odds − 1), and that is what leaves the account.
        if (e.exchangeVisible && e.lay && stakeValid && IsValidOdds(odds) &&
            !IsValidLiability(stake * (odds - 1))) {
            // Example: a lay of 100 at odds 3.5 risks 250, and that 250 is what must pass the
            // liability limit.
            refuse(893, EntryField::Stake);
        }
        // What a bet with its own stake may pay back (for a lay at most the backer's stake at
        // the lay odds).
        if (!bonus && stakeValid && IsValidOdds(odds) && !IsValidPayment(stake, odds)) {
            refuse(1081, EntryField::Stake);
        }
    } catch (const OddsError& err) {
        // Only fractional odds that fail to convert reach here. The refusal carries the conversion
        // message with text -1, and the event checks below still run.
        checks.append({EntryCheck::Refuse, -1, QString::fromStdString(err.what()), EntryField::Odds});
    }
    if (e.sport.isEmpty()) {
        refuse(223, EntryField::Sport);
    }
    if (e.team1.isEmpty()) {
        refuse(224, EntryField::Team1);
    }
    if (e.champ.isEmpty()) {
        refuse(226, EntryField::Champ);
    }
    if (e.base.isEmpty()) {
        refuse(268, EntryField::Base);
    }
    return checks;
}

// Text whose value lies within 0..100 is kept as typed and the rest is clamped: "150" gives "100"
// and "-3" gives "0". The negated comparison also sends a NaN to "0".
QString NormalizeProbability(const QString& text)
{
    double p = 0;
    if (!ParseTypedNumber(text, &p)) {
        return QString();
    }
    if (p > 100) {
        return QStringLiteral("100");
    }
    if (!(p >= 0)) {
        return QStringLiteral("0");
    }
    return text;
}
