/*
 * Keeps the scratch table combo, where the legs of a combination are composed. Each leg is written
 * with one positional twenty-value insert. Legs are read back either bare or joined to their
 * names, deleted one at a time or all together, and LoadCombination refills the table from a
 * stored bet. Because comboValues, the insert and readLeg all work by position, they must follow
 * combo's column order exactly. readView takes the joined names from position 20 on. LegRowColor
 * turns a leg's marker into the background the grid delegate paints.
 */
#include "journal/ComboLegs.h"

#include "core/Settings.h"
#include "db/Database.h"
#include "journal/BetRecord.h"

#include <QSqlQuery>

namespace
{
QVariantList comboValues(const ComboLeg& l)
{
    // This order is the table's column order, since the insert names no columns; live is stored as
    // 1 or 0.
    return {l.id,     l.sportId,    l.date, l.team1Id,      l.team2Id,  l.champId,   l.tourId,
            l.baseId, l.odds,       l.prob, l.note,         l.bookieId, l.accountId, l.stake,
            l.side,   l.commission, l.type, l.live ? 1 : 0, l.result,   l.outcome};
}

const QString& comboInsert()
{
    // Built once as a function-local static and shared by AddComboLeg and LoadCombination.
    static const QString sql = QStringLiteral(
        "insert into combo values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,:14,:15,:16,:17,:18,:19,:20)");
    return sql;
}

// The leg list's join: the names of every leg, with round, second team, bookmaker and account
// optional. Twice-occurring names are read through aliases.
QString legSelect()
{
    return QStringLiteral(
        "select combo.*, sports.name_sport, team1.name_team as team1_name, team2.name_team as team2_name, "
        "champs.name_champ, tours.name_tour, bases.name_base, bookies.name_bookie, accounts.name_account "
        "from (((((((combo inner join sports on combo.id_sport_combo = sports.id_sport) "
        "left join accounts on combo.id_account_combo = accounts.id_account) "
        "left join bookies on combo.id_bookie_combo = bookies.id_bookie) "
        "inner join bases on combo.id_base_combo = bases.id_base) "
        "left join tours on combo.id_tour_combo = tours.id_tour) "
        "inner join teams as team1 on combo.id_team1_combo = team1.id_team) "
        "left join teams as team2 on combo.id_team2_combo = team2.id_team) "
        "inner join champs on combo.id_champ_combo = champs.id_champ");
}

ComboLeg readLeg(const QSqlQuery& q)
{
    ComboLeg l;
    l.id = toInt(q.value(0));
    l.sportId = toInt(q.value(1));
    // Only the first ten characters are parsed as an ISO date, so a stored value with a time part
    // still yields its day; text that does not parse gives an invalid QDate.
    l.date = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
    l.team1Id = toInt(q.value(3));
    l.team2Id = toInt(q.value(4));
    l.champId = toInt(q.value(5));
    l.tourId = toInt(q.value(6));
    l.baseId = toInt(q.value(7));
    l.odds = toDouble(q.value(8));
    l.prob = toDouble(q.value(9));
    l.note = q.value(10).toString();
    l.bookieId = toInt(q.value(11));
    l.accountId = toInt(q.value(12));
    l.stake = toDouble(q.value(13));
    l.side = toInt(q.value(14));
    l.commission = toDouble(q.value(15));
    l.type = toInt(q.value(16));
    l.live = toInt(q.value(17)) != 0;
    l.result = q.value(18).toString();
    l.outcome = toDouble(q.value(19));
    return l;
}

ComboLegView readView(const QSqlQuery& q)
{
    ComboLegView v;
    v.leg = readLeg(q);
    // Positions 20 to 27 follow the twenty columns of combo.* in legSelect's list, so adding a
    // column to combo would shift every name read here.
    v.sport = q.value(20).toString();
    v.team1 = q.value(21).toString();
    v.team2 = q.value(22).toString();
    v.champ = q.value(23).toString();
    v.tour = q.value(24).toString();
    v.base = q.value(25).toString();
    v.bookie = q.value(26).toString();
    v.account = q.value(27).toString();
    return v;
}
} // namespace

void ClearCombo(Database& db)
{
    db.exec(QStringLiteral("delete from combo"));
}

int AddComboLeg(Database& db, ComboLeg leg, int legUnderEdit)
{
    leg.id =
        legUnderEdit != -1 ? legUnderEdit : db.nextId(QStringLiteral("combo"), QStringLiteral("id_combo"));
    db.exec(comboInsert(), comboValues(leg));
    return leg.id;
}

void RemoveComboLeg(Database& db, int legId)
{
    // legId is an int, so formatting it into the SQL puts in only digits.
    db.exec(QStringLiteral("delete from combo where id_combo=%1").arg(legId));
}

QList<ComboLegView> ReadComboLegs(Database& db)
{
    QSqlQuery q = db.exec(legSelect() + QStringLiteral(" order by id_combo"));
    QList<ComboLegView> legs;
    while (q.next()) {
        legs << readView(q);
    }
    return legs;
}

QList<ComboLeg> ReadComboRows(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from combo order by id_combo"));
    QList<ComboLeg> legs;
    while (q.next()) {
        legs << readLeg(q);
    }
    return legs;
}

std::optional<ComboLegView> ReadComboLeg(Database& db, int legId)
{
    // Because this uses legSelect's inner joins, a leg whose sport, market, first team or
    // championship is gone also gives none, even though its row exists.
    QSqlQuery q = db.exec(legSelect() + QStringLiteral(" where id_combo=%1").arg(legId));
    if (!q.next()) {
        return std::nullopt;
    }
    return readView(q);
}

void LoadCombination(Database& db, int betId)
{
    // The clearing and all inserts belong to one transaction, committed only after the last leg is
    // written.
    Transaction tx = db.transaction();
    ClearCombo(db);
    const QList<BetRecord> rows = ReadBet(db, betId);
    for (int j = 0; j < rows.size(); ++j) {
        const BetRecord& b = rows.at(j);
        ComboLeg l;
        // Ids are the positions in ReadBet's order, not the stored ids: a three-row bet fills ids
        // 0, 1 and 2.
        l.id = j;
        l.sportId = b.sportId;
        l.date = b.date;
        l.team1Id = b.team1Id;
        l.team2Id = b.team2Id;
        l.champId = b.champId;
        l.tourId = b.tourId;
        l.baseId = b.baseId;
        l.odds = b.odds;
        l.prob = b.prob;
        l.note = b.note;
        l.bookieId = b.bookieId;
        l.accountId = b.accountId;
        l.stake = b.stake;
        l.side = b.side;
        l.commission = b.commission;
        l.type = b.type;
        l.live = b.live;
        l.result = b.result;
        l.outcome = b.outcome;
        db.exec(comboInsert(), comboValues(l));
    }
    tx.commit();
}

int LegRowColor(int row, const QString& marker, const Settings& settings)
{
    // Row 0 is the header row and takes its fixed colour whatever its marker says.
    if (row == 0) {
        return 13749760;
    }
    // Markers must match exactly: "(+)" takes the win colour, "(-)" the loss colour and "(0)" the
    // return colour. Any other text, including an empty marker, takes the final default.
    if (marker == QLatin1String("(+)")) {
        return settings.WinColor;
    }
    if (marker == QLatin1String("(-)")) {
        return settings.LosColor;
    }
    if (marker == QLatin1String("(0)")) {
        return settings.RetColor;
    }
    return 16777215;
}
