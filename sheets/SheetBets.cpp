/*
 * Turns the rows of an imported sheet into bet drafts. ReadSheetBets builds a Reader whose
 * constructor resolves every mapped field to a column index and detects the day order and odds
 * format once, from whole columns. The read method then groups rows by bet id, and readBet turns
 * each group into one SheetBet. That bet is either a filled draft or one carrying the first
 * refusal met and the cell text that caused it. ExpectedSheetProfit derives a bet's profit from
 * its odds and result codes; readBet uses it both for the commission percent and to check a stated
 * profit.
 */
#include "sheets/SheetBets.h"

#include "core/MoneyMath.h"
#include "db/Database.h"
#include "journal/AccountLookup.h"
#include "journal/BetCodes.h"
#include "journal/BetImport.h"
#include "sheets/SheetValues.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace
{
// A sheet's profit is rounded to cents; computed from the rounded stake it may be half a cent off.
constexpr double ProfitTolerance = 0.011;

// Field-to-index map for this sheet, plus the formats detected once, so every row is parsed the
// same way.
struct Columns {
    QHash<SheetField, int> at;
    DayOrder dayOrder = DayOrder::DayFirst;
    int oddsFormat = OddsDecimal;
};

QString cellOf(const SheetTable& t, const Columns& c, int row, SheetField field)
{
    // A field absent from the mapping is looked up as column -1.
    return t.cell(row, c.at.value(field, -1));
}

QStringList columnCells(const SheetTable& t, int column)
{
    QStringList cells;
    for (int r = 0; r < t.rows.size(); ++r) {
        cells << t.cell(r, column);
    }
    return cells;
}

// The express's legs in one cell: "A – B @ 1.8; C – D (Over 2.5) @ 2.1".
QStringList legTexts(const QString& cell)
{
    QStringList legs;
    // Splits on ';' and drops blank pieces. For example, "A – B @ 1.8; ; C – D @ 2.1" gives two
    // trimmed legs.
    for (const QString& leg : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!leg.trimmed().isEmpty()) {
            legs << leg.trimmed();
        }
    }
    return legs;
}

enum class Kind { Single, Express, Unknown };

Kind betKind(const QString& text)
{
    static const QSet<QString> singles = {QStringLiteral("single"), QStringLiteral("одинар"),
                                          QStringLiteral("ординар"), QStringLiteral("s")};
    static const QSet<QString> expresses = {QStringLiteral("express"),  QStringLiteral("accumulator"),
                                            QStringLiteral("acca"),     QStringLiteral("parlay"),
                                            QStringLiteral("multiple"), QStringLiteral("экспресс")};
    // Matching is against the whole case-folded cell: "Single" is a single, but "single bet" is
    // Unknown and its row is refused.
    const QString folded = text.trimmed().toCaseFolded();
    // An empty bet-type cell counts as a single.
    if (folded.isEmpty() || singles.contains(folded)) {
        return Kind::Single;
    }
    return expresses.contains(folded) ? Kind::Express : Kind::Unknown;
}

std::optional<int> sideOf(const QString& text)
{
    const QString folded = text.trimmed().toCaseFolded();
    // Side words match only as the whole trimmed cell, case-folded; anything else yields no side,
    // and readBet refuses the row.
    if (folded == QLatin1String("back") || folded == QLatin1String("b") || folded == QStringLiteral("за")) {
        return SideBack;
    }
    if (folded == QLatin1String("lay") || folded == QLatin1String("l") ||
        folded == QStringLiteral("против")) {
        return SideLay;
    }
    return std::nullopt;
}

// What stays the same for every leg of a row: its sport, championship and market.
DraftEvent eventOf(const SheetMapping& m, const QString& sport, const QString& champ, const QString& market,
                   const QString& team1, const QString& team2)
{
    DraftEvent e;
    // Empty sheet cells fall back to the mapping's fixed sport, championship and market; the teams
    // have no fallback.
    e.sport = DraftRef::byName(sport.isEmpty() ? m.sport : sport);
    e.champ = DraftRef::byName(champ.isEmpty() ? m.championship : champ);
    e.base = DraftRef::byName(market.isEmpty() ? m.market : market);
    e.team1 = DraftRef::byName(team1);
    e.team2 = DraftRef::byName(team2);
    return e;
}

class Reader
{
public:
    Reader(Database& db, const SheetTable& t, const SheetMapping& m, const SheetTarget& target,
           const QDate& today)
        : m_db(db), m_t(t), m_m(m), m_target(target), m_today(today)
    {
        for (auto it = m.columns.cbegin(); it != m.columns.cend(); ++it) {
            m_c.at.insert(it.key(), t.column(it.value()));
        }
        // The day order is decided once from the whole date column, so every row's date is read
        // with the same order.
        m_c.dayOrder = DetectDayOrder(columnCells(t, m_c.at.value(SheetField::Date, -1)));
        QStringList odds = columnCells(t, m_c.at.value(SheetField::Odds, -1));
        // The odds format is detected from the odds column together with the text after the last
        // '@' of each leg in a legs cell. For example, "C – D (Over 2.5) @ 2.1" contributes "
        // 2.1".
        for (const QString& legs : columnCells(t, m_c.at.value(SheetField::Legs, -1))) {
            for (const QString& leg : legTexts(legs)) {
                odds << leg.section(QLatin1Char('@'), -1);
            }
        }
        m_c.oddsFormat = DetectOddsFormat(odds);
    }

    QList<SheetBet> read()
    {
        QList<SheetBet> bets;
        // Rows sharing a bet id are one express; the groups keep the order of their first rows.
        QList<QList<int>> groups;
        QHash<QString, int> groupOf;
        // Rows without an id stand alone. For example, ids "7", "", "7", "9" give the groups
        // [0,2], [1], [3].
        for (int r = 0; r < m_t.rows.size(); ++r) {
            const QString id = cell(r, SheetField::BetId);
            if (id.isEmpty()) {
                groups.append(QList<int>{r});
                continue;
            }
            const auto it = groupOf.constFind(id);
            if (it == groupOf.cend()) {
                groupOf.insert(id, int(groups.size()));
                groups.append(QList<int>{r});
            } else {
                groups[*it].append(r);
            }
        }
        bets.reserve(groups.size());
        for (const QList<int>& group : groups) {
            bets << readBet(group);
        }
        return bets;
    }

private:
    QString cell(int row, SheetField field) const { return cellOf(m_t, m_c, row, field); }

    // Takes the bet by value and returns it with the refusal set, so the fields filled before the
    // failure, such as line, profile and date, are kept.
    SheetBet refused(SheetBet bet, SheetRowRefusal why, const QString& detail) const
    {
        bet.refusal = why;
        bet.detail = detail;
        return bet;
    }

    std::optional<int> resultOf(int row) const
    {
        const QString text = cell(row, SheetField::Result);
        // Result codes here are 1 for a profit above zero, 2 below zero and 3 at exactly zero. An
        // unreadable or empty profit gives 0, which ExpectedSheetProfit answers with no value.
        if (!m_m.has(SheetField::Result)) {
            // Without a result column a statement's profit tells: above zero won, below lost.
            const std::optional<double> profit = ParseSheetNumber(cell(row, SheetField::Profit));
            if (!profit) {
                return 0;
            }
            return *profit > 0 ? 1 : *profit < 0 ? 2 : 3;
        }
        // Lookup is by case-folded but untrimmed text. A result missing from the mapping's table
        // gives no value, and the caller refuses the row with ResultUnknown.
        const auto it = m_m.results.constFind(text.toCaseFolded());
        return it == m_m.results.cend() ? std::nullopt : std::optional<int>(*it);
    }

    SheetBet readBet(const QList<int>& rows)
    {
        // The group's first row alone supplies the date, time, stake, money fields, bet type and
        // profit; later rows only add legs.
        const int first = rows.first();
        SheetBet bet;
        bet.line = m_t.lines.value(first);
        BetDraft& d = bet.draft;
        d.profile = m_target.profile;

        const QString dateText = cell(first, SheetField::Date);
        const std::optional<QDate> date = ParseSheetDate(dateText, m_c.dayOrder);
        if (!date) {
            return refused(bet, SheetRowRefusal::DateUnreadable, dateText);
        }
        // Dates outside the import window are refused even when readable.
        if (*date < FirstImportDate() || *date > LastImportDate(m_today)) {
            return refused(bet, SheetRowRefusal::DateOutOfRange, dateText);
        }
        d.date = *date;
        // The time is only validated, never stored; an empty time cell passes.
        if (m_m.has(SheetField::Time) && !cell(first, SheetField::Time).isEmpty() &&
            !IsSheetTime(cell(first, SheetField::Time))) {
            return refused(bet, SheetRowRefusal::TimeUnreadable, cell(first, SheetField::Time));
        }

        const QString stakeText = cell(first, SheetField::Stake);
        const std::optional<double> stake = ParseSheetNumber(stakeText);
        if (!stake) {
            return refused(bet, SheetRowRefusal::StakeUnreadable, stakeText);
        }
        d.money.stake = *stake;
        // A non-empty bookmaker or account cell overrides the target's default for this bet only.
        d.money.bookie = m_m.has(SheetField::Bookmaker) && !cell(first, SheetField::Bookmaker).isEmpty()
                             ? DraftRef::byName(cell(first, SheetField::Bookmaker))
                             : m_target.bookie;
        d.money.account = m_m.has(SheetField::Account) && !cell(first, SheetField::Account).isEmpty()
                              ? DraftRef::byName(cell(first, SheetField::Account))
                              : m_target.account;
        // A currency cell picks the account only when no account column is mapped. It must come
        // after the bookmaker is settled, because the account is searched among that bookmaker's
        // accounts.
        if (!m_m.has(SheetField::Account) && m_m.has(SheetField::Currency) &&
            !cell(first, SheetField::Currency).isEmpty()) {
            const std::optional<int> account =
                accountInCurrency(d.money.bookie, cell(first, SheetField::Currency));
            if (!account) {
                return refused(bet, SheetRowRefusal::AccountNotFound, cell(first, SheetField::Currency));
            }
            d.money.account = DraftRef::byId(*account);
        }
        if (m_m.has(SheetField::Side)) {
            const std::optional<int> side = sideOf(cell(first, SheetField::Side));
            if (!side) {
                return refused(bet, SheetRowRefusal::SideUnknown, cell(first, SheetField::Side));
            }
            d.money.side = *side;
        }
        double commissionAmount = 0;
        if (m_m.has(SheetField::Commission) && !cell(first, SheetField::Commission).isEmpty()) {
            const std::optional<double> c = ParseSheetNumber(cell(first, SheetField::Commission));
            // A negative commission is refused like an unreadable one.
            if (!c || *c < 0) {
                return refused(bet, SheetRowRefusal::CommissionUnreadable,
                               cell(first, SheetField::Commission));
            }
            commissionAmount = *c;
        }
        // The stated profit is kept on the bet, not the draft, and checked once the legs are
        // known; an empty profit cell skips that check.
        if (m_m.has(SheetField::Profit) && !cell(first, SheetField::Profit).isEmpty()) {
            bet.profit = ParseSheetNumber(cell(first, SheetField::Profit));
            if (!bet.profit) {
                return refused(bet, SheetRowRefusal::ProfitUnreadable, cell(first, SheetField::Profit));
            }
        }

        const Kind kind = betKind(cell(first, SheetField::BetType));
        if (kind == Kind::Unknown) {
            return refused(bet, SheetRowRefusal::BetTypeUnknown, cell(first, SheetField::BetType));
        }
        const QString sport = cell(first, SheetField::Sport);
        const QString champ = cell(first, SheetField::Championship);
        QList<double> odds;
        QList<int> choices;
        const QString legsCell = cell(first, SheetField::Legs);
        if (!legsCell.isEmpty()) {
            // The express's legs in one cell share the row's result.
            const std::optional<int> choice = resultOf(first);
            if (!choice) {
                return refused(bet, SheetRowRefusal::ResultUnknown, cell(first, SheetField::Result));
            }
            for (const QString& text : legTexts(legsCell)) {
                // The last '@' splits the odds from the event text, e.g. "A – B @ 1.8" gives "A –
                // B" and " 1.8". A leg with no '@' is refused as unreadable.
                const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
                const std::optional<double> o =
                    at < 0 ? std::nullopt : ParseSheetOdds(text.mid(at + 1), m_c.oddsFormat);
                if (!o) {
                    return refused(bet, SheetRowRefusal::LegsUnreadable, text);
                }
                QString event = text.left(at).trimmed();
                QString market = cell(first, SheetField::Market);
                // A final bracketed group with no nested parentheses replaces the row's market: "C
                // – D (Over 2.5)" becomes the event "C – D" with the market "Over 2.5".
                static const QRegularExpression bracketed(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
                const QRegularExpressionMatch m = bracketed.match(event);
                if (m.hasMatch()) {
                    event = m.captured(1).trimmed();
                    market = m.captured(2).trimmed();
                }
                const auto [team1, team2] = SplitEventText(event);
                DraftLeg leg;
                leg.event = eventOf(m_m, sport, champ, market, team1, team2);
                leg.odds = DraftOdds::value(*o);
                leg.outcomeChoice = *choice;
                d.legs << leg;
                odds << *o;
                choices << *choice;
            }
        } else {
            // A leg is large: a list grown one at a time would hold room for two.
            d.legs.reserve(rows.size());
            for (int row : rows) {
                const std::optional<int> choice = resultOf(row);
                if (!choice) {
                    return refused(bet, SheetRowRefusal::ResultUnknown, cell(row, SheetField::Result));
                }
                const QString oddsText = cell(row, SheetField::Odds);
                const std::optional<double> o = ParseSheetOdds(oddsText, m_c.oddsFormat);
                if (!o) {
                    return refused(bet, SheetRowRefusal::OddsUnreadable, oddsText);
                }
                QString team1 = cell(row, SheetField::Team1);
                QString team2 = cell(row, SheetField::Team2);
                // The event column is split into teams only when the Team1 cell is empty, so
                // explicit team columns win.
                if (m_m.has(SheetField::Event) && team1.isEmpty()) {
                    std::tie(team1, team2) = SplitEventText(cell(row, SheetField::Event));
                }
                QString market = cell(row, SheetField::Market);
                const QString selection = cell(row, SheetField::Selection);
                // The selection is appended to the market, e.g. market "Total" with selection
                // "Over 2.5" gives "Total: Over 2.5"; with an empty market it is just "Over 2.5".
                if (!selection.isEmpty()) {
                    market = market.isEmpty() ? selection : market + QStringLiteral(": ") + selection;
                }
                DraftLeg leg;
                // In a multi-row express each leg takes its own row's sport and championship;
                // empty cells still fall back to the mapping in eventOf.
                leg.event = eventOf(m_m, rows.size() > 1 ? cell(row, SheetField::Sport) : sport,
                                    rows.size() > 1 ? cell(row, SheetField::Championship) : champ, market,
                                    team1, team2);
                leg.odds = DraftOdds::value(*o);
                leg.outcomeChoice = *choice;
                d.legs << leg;
                odds << *o;
                choices << *choice;
            }
            if (kind == Kind::Express && rows.size() == 1) {
                // An express on one row without a legs cell (as the bet list writes it) has no
                // odds of its own legs to book it by.
                return refused(bet, SheetRowRefusal::LegsUnreadable, cell(first, SheetField::Event));
            }
        }
        // The type follows the leg count, not the bet-type cell: two rows sharing an id make an
        // express even if marked single. Express bets carry no back or lay side.
        d.type = d.legs.size() > 1 ? BetExpress : BetSingle;
        if (d.type == BetExpress) {
            d.money.side = SideNone;
        }
        if (d.money.side != SideNone) {
            // The statement's commission as the percent of the winnings it took; a lost bet
            // pays none, so its commission is nothing.
            const std::optional<double> gross = ExpectedSheetProfit(d.money.side, *stake, odds, choices);
            // Percent of the gross winnings. For example, a back stake of 10 at odds 2.0, won, has
            // a gross of 10; a commission of 0.5 then gives 5.
            d.money.commission = gross && *gross > 0 ? commissionAmount / *gross * 100 : 0.0;
        }
        if (bet.profit) {
            const std::optional<double> expected = ExpectedSheetProfit(d.money.side, *stake, odds, choices);
            const double p = *bet.profit;
            // A stated profit matches either the gross profit or the gross minus the commission
            // amount, within the tolerance. For example, with an expected 10 and a commission of
            // 0.5, both 10 and 9.5 pass.
            const bool matches =
                expected && (std::abs(p - *expected) <= ProfitTolerance ||
                             std::abs(p - (*expected - commissionAmount)) <= ProfitTolerance);
            // When no expected profit can be derived, only a stated profit near zero passes. The
            // refusal detail is the expected profit rounded to cents, or "0".
            if (!matches && !(!expected && std::abs(p) <= ProfitTolerance)) {
                return refused(bet, SheetRowRefusal::ProfitMismatch,
                               expected ? QString::number(RoundMoney(*expected), 'f', 2)
                                        : QStringLiteral("0"));
            }
        }
        return bet;
    }

    std::optional<int> accountInCurrency(const DraftRef& bookie, const QString& currency)
    {
        // The draft's bookmaker is found by id when it has one, otherwise by name; an unknown
        // bookmaker yields no account.
        std::optional<BookieInfo> b =
            bookie.id ? FindBookieById(m_db, bookie.id) : FindBookie(m_db, bookie.name);
        if (!b) {
            return std::nullopt;
        }
        for (const AccountChoice& a : AccountChoices(m_db, b->id, QString())) {
            const std::optional<AccountMoney> money = ReadAccountMoney(m_db, a.id);
            // The first of the bookmaker's accounts whose currency symbol equals the trimmed cell,
            // ignoring case, wins; e.g. "usd" matches "USD".
            if (money && money->symbol.compare(currency.trimmed(), Qt::CaseInsensitive) == 0) {
                return a.id;
            }
        }
        return std::nullopt;
    }

    Database& m_db;
    // The table and mapping are held by reference, so they must outlive the Reader; ReadSheetBets
    // keeps it as a temporary within one call.
    const SheetTable& m_t;
    const SheetMapping& m_m;
    SheetTarget m_target;
    QDate m_today;
    Columns m_c;
};
} // namespace

std::optional<double> ExpectedSheetProfit(int side, double stake, const QList<double>& odds,
                                          const QList<int>& choices)
{
    // Only a single lay bet takes this path. With a stake of 10 at odds 3.0, code 1 gives +10 and
    // code 2 gives −20; codes 4 and 5 give no value here.
    if (odds.size() == 1 && side == SideLay) {
        // The layer wins the backer's stake and loses the backer's winnings.
        switch (choices.first()) {
        case 1:
            return stake;
        case 2:
            return -stake * (odds.first() - 1);
        case 3:
            return 0.0;
        default:
            return std::nullopt;
        }
    }
    // Back and side-less bets multiply a payout factor per leg: 1 multiplies by the odds, 2 zeroes
    // it for good, 3 leaves it, 4 applies (1+odds)/2, and 5 halves it. For example, a stake of 10
    // with legs at 1.8 (code 1) and 2.1 (code 4) gives a factor of 2.79 and a profit of 17.9.
    double factor = 1;
    for (int i = 0; i < odds.size(); ++i) {
        // value(i) gives 0 when the choices list is shorter than the odds, so a missing choice
        // ends in no value.
        switch (choices.value(i)) {
        case 1:
            factor *= odds.at(i);
            break;
        case 2:
            factor = 0;
            break;
        case 3:
            break;
        case 4:
            factor *= (1 + odds.at(i)) / 2;
            break;
        case 5:
            factor *= 0.5;
            break;
        default:
            return std::nullopt;
        }
    }
    // With no odds at all the factor stays 1 and the profit is 0.
    return stake * factor - stake;
}

QList<SheetBet> ReadSheetBets(Database& db, const SheetTable& table, const SheetMapping& mapping,
                              const SheetTarget& target, const QDate& today)
{
    // The Reader lives only for this call, which keeps the references it holds valid.
    return Reader(db, table, mapping, target, today).read();
}
