#include "journal/BetSaver.h"

#include "db/Database.h"
#include "journal/BetBookkeeping.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"
#include "money/AccountBalance.h"
#include "journal/Combinations.h"

#include <QSqlQuery>

namespace
{
int maxBetId(Database& db)
{
    return toInt(db.scalar(QStringLiteral("select max(id_bet) from bets")));
}
} // namespace

EventRefs ResolveEvent(Database& db, const EventNames& names)
{
    EventRefs refs;
    const std::pair<EventPart, const QString*> parts[] = {
        {EventPart::Sport, &names.sport}, {EventPart::Champ, &names.champ}, {EventPart::Tour, &names.tour},
        {EventPart::Base, &names.base},   {EventPart::Team1, &names.team1}, {EventPart::Team2, &names.team2}};
    for (const auto& [part, name] : parts) {
        if (const NameRefusal refusal = CheckTypedName(*name); refusal != NameRefusal::None) {
            refs.refusal = refusal;
            refs.refusedPart = part;
            return refs;
        }
    }
    refs.sport = LookupOrCreate(db, RefKind::Sport, names.sport);
    refs.champ = LookupOrCreate(db, RefKind::Champ, names.champ, refs.sport.id);
    if (!names.tour.isEmpty()) {
        refs.tour = LookupOrCreate(db, RefKind::Tour, names.tour, refs.champ.id);
    }
    refs.base = LookupOrCreate(db, RefKind::Base, names.base, refs.sport.id);
    refs.team1 = LookupOrCreate(db, RefKind::Team, names.team1, refs.sport.id);
    if (!names.team2.isEmpty()) {
        refs.team2 = LookupOrCreate(db, RefKind::Team, names.team2, refs.sport.id);
    }
    return refs;
}

int SaveSingleBet(Database& db, BetRecord bet, int editedId)
{
    // The old version goes and the new one comes in the same transaction: a failure on the way
    // can never lose the edited bet or leave its money half reversed.
    Transaction tx = db.transaction();
    if (editedId != -1) {
        DeleteSelectedBet(db, editedId);
    }
    bet.id = editedId != -1 ? editedId : maxBetId(db) + 2;
    bet.leg = 0;
    bet.systemK = 0;
    bet.param4 = 0;
    bet.calc = false;
    bet.payment = 0.0;
    const bool bonus = bet.type == BetBonus;
    if (bonus) {
        bet.outcome = 1;
    }
    InsertBetRecord(db, bet);
    // After the reversal, so an edit on the same account starts from the corrected balance.
    ChangeAccountBalance(db, bet.accountId, bonus ? bet.stake : -bet.stake);
    if (bonus) {
        // A credit is booked at once: it never passes through settlement.
        db.exec(QStringLiteral("update bets set calc_bet=1, outcome_bet=1, payment_bet=:1 where id_bet=%1")
                    .arg(bet.id),
                {bet.stake});
    }
    tx.commit();
    return bet.id;
}

CombinationResult SaveCombination(Database& db, const CombinationDraft& draft)
{
    // The legs, the next id, the writes and the emptying of the scratch legs are one unit: a
    // failure anywhere leaves the legs to save again and no half-written bet.
    Transaction tx = db.transaction();
    const QList<ComboLeg> legs = ReadComboRows(db);
    if ((draft.type == BetExpress || draft.type == BetSurebet) && legs.size() < 2) {
        return {0, ComboRefusal::TooFewLegs};
    }
    if (draft.type == BetSystem && legs.size() < 3) {
        return {0, ComboRefusal::SystemTooFewLegs};
    }
    if (draft.type == BetSystem && legs.size() > MaxSystemLegs) {
        return {0, ComboRefusal::SystemTooManyLegs};
    }
    if (draft.editedId != -1) {
        DeleteSelectedBet(db, draft.editedId);
    }
    const int betId = draft.editedId != -1 ? draft.editedId : maxBetId(db) + 1;
    const bool surebet = draft.type == BetSurebet;
    for (int i = 0; i < legs.size(); ++i) {
        const ComboLeg& l = legs.at(i);
        BetRecord b;
        b.id = betId;
        b.sportId = l.sportId;
        b.date = draft.date;
        b.team1Id = l.team1Id;
        b.team2Id = l.team2Id;
        b.champId = l.champId;
        b.tourId = l.tourId;
        b.baseId = l.baseId;
        b.type = draft.type;
        b.bookieId = surebet ? l.bookieId : draft.bookieId;
        b.accountId = surebet ? l.accountId : draft.accountId;
        b.prob = surebet ? 0 : l.prob;
        b.odds = l.odds;
        b.stake = surebet ? l.stake : draft.stake;
        b.outcome = l.outcome;
        b.result = l.result;
        b.live = l.live;
        b.calc = false;
        b.note = l.note;
        b.systemK = draft.type == BetSystem ? draft.systemK : 0;
        b.side = l.side;
        b.commission = l.commission;
        b.payment = 0.0;
        b.profileId = draft.profileId;
        b.leg = i;
        b.param4 = 0;
        if (surebet && (b.bookieId == 0 || b.accountId == 0 || b.stake == 0)) {
            return {0, ComboRefusal::SurebetLegWithoutMoney}; // the guard rolls back
        }
        InsertBetRecord(db, b);
        if (surebet || i == 0) {
            ChangeAccountBalance(db, b.accountId, -b.stake);
        }
    }
    ClearCombo(db);
    tx.commit();
    return {betId, ComboRefusal::None};
}
