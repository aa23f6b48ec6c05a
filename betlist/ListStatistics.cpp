#include "betlist/ListStatistics.h"

#include "core/StoredCodes.h"
#include "core/Numbers.h"
#include "betlist/BetListStore.h"
#include "journal/BetRecord.h"

#include <algorithm>
#include <cmath>

QDate PeriodKey(SeriesPeriod period, const QDate& date)
{
    switch (period) {
    case SeriesWeek:
        return date.addDays(1 - date.dayOfWeek());
    case SeriesMonth:
        return QDate(date.year(), date.month(), 1);
    case SeriesYear:
        return QDate(date.year(), 1, 1);
    default:
        return date;
    }
}

void PeriodSeries::reindex()
{
    m_index.clear();
    for (int i = 0; i < entries.size(); ++i) {
        m_index.insert(entries[i].key.toJulianDay(), i);
    }
    m_last = -1;
}

int PeriodSeries::entryOf(const QDate& key)
{
    const qint64 jd = key.toJulianDay();
    if (m_last >= 0 && jd == m_lastKey) {
        return m_last;
    }
    int at = m_index.value(jd, -1);
    if (at < 0) {
        PeriodEntry entry;
        entry.key = key;
        // A list loads newest first, so a new period goes last; a later change puts it by date.
        if (entries.isEmpty() || entries.last().key > key) {
            at = entries.size();
            entries.append(entry);
            m_index.insert(jd, at);
        } else {
            const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                             [](const PeriodEntry& e, const QDate& k) { return e.key > k; });
            at = static_cast<int>(it - entries.begin());
            entries.insert(at, entry);
            reindex();
        }
    }
    m_last = at;
    m_lastKey = jd;
    return at;
}

void PeriodSeries::add(const QDate& key, int type, bool settled, double stake, double payment, int sign)
{
    const int at = entryOf(key);
    PeriodEntry& e = entries[at];
    e.profit += sign * payment;
    e.stake += sign * stake;
    e.count += sign;
    if (type == BetSingle || type == BetExpress) {
        if (payment > 0) {
            e.wins += sign;
        } else if (payment < 0) {
            e.losses += sign;
        } else if (settled) {
            e.returns += sign;
        } else {
            e.pending += sign;
        }
    }
    if (e.count <= 0) {
        entries.remove(at);
        reindex();
    }
}

void PeriodSeries::computeBalances()
{
    double balance = 0;
    for (int i = entries.size() - 1; i >= 0; --i) {
        balance += entries[i].profit;
        entries[i].balance = balance;
    }
}

void Breakdown::add(const QString& name, double payment, double stake, int sign)
{
    if (name.isEmpty()) {
        return;
    }
    int at = m_last;
    if (at < 0 || entries[at].name != name) {
        const auto it = m_index.find(keyOf(name));
        if (it != m_index.end()) {
            at = it->second;
        } else {
            at = entries.size();
            entries.append({name, 0, 0, 0});
            // The key views the entry's own copy, which lives as long as the entry.
            m_index.emplace(keyOf(entries[at].name), at);
        }
        m_last = at;
    }
    BreakdownEntry& e = entries[at];
    e.payment += sign * payment;
    e.stake += sign * stake;
    e.bets += sign;
    if (e.bets <= 0) {
        entries.remove(at);
        m_index.clear();
        for (int i = 0; i < entries.size(); ++i) {
            m_index.emplace(keyOf(entries[i].name), i);
        }
        m_last = -1;
    }
}

void ListStatistics::AccumulateBet(int type, bool settled, const QString& profile, const QString& bookie,
                                   const QString& champ, const QString& sport, double stake,
                                   const QDate& date, double payment, int sign)
{
    breakdowns[BreakdownProfile].add(profile, payment, stake, sign);
    breakdowns[BreakdownSport].add(sport, payment, stake, sign);
    breakdowns[BreakdownChamp].add(champ, payment, stake, sign);
    breakdowns[BreakdownBookie].add(bookie, payment, stake, sign);
    if (!date.isValid()) {
        return;
    }
    if (date != m_keyDate) {
        m_keyDate = date;
        for (int p = SeriesDay; p <= SeriesYear; ++p) {
            m_keys[static_cast<size_t>(p)] = PeriodKey(static_cast<SeriesPeriod>(p), date);
        }
    }
    for (size_t p = 0; p < series.size(); ++p) {
        series[p].add(m_keys[p], type, settled, stake, payment, sign);
    }
}

void ListStatistics::computePeriodBalances()
{
    for (PeriodSeries& s : series) {
        s.computeBalances();
    }
}

namespace
{
// Bets between two checkpoints of the running walk, chosen when the walk starts from the
// oldest bet: about 512 checkpoints whatever the list's length, so a change to a recent bet
// walks a five-hundredth of the list besides the newer bets.
int checkpointStep(int bets)
{
    return std::max(64, bets / 512);
}

// The state before the oldest bet: the balance extremes start at its date when it is one record.
RunningState initialState(const BetListStore& rows)
{
    RunningState s;
    const int n = rows.count();
    if (n > 0 && rows.bet(n - 1).legs == 1) {
        s.extremes.MaxBalanceDate = rows.bet(n - 1).date();
        s.extremes.MinBalanceDate = s.extremes.MaxBalanceDate;
    }
    return s;
}

// Adds the bet of age `age` (list row `row`) to the running state and writes its balance.
void walkBet(RunningState& s, ListedBet& b, const BetListStore& rows, int age)
{
    ListExtremes& x = s.extremes;
    // A bet whose date did not read adds nothing; the balance carries on.
    const double q = b.day != ListedBet::NoDay ? b.profit : 0.0;
    s.balance += q;
    b.balance = s.balance;
    if (q > x.MaxWin) {
        x.MaxWin = q;
        x.maxWinRow = age;
    }
    if (q < x.MaxLoss) {
        x.MaxLoss = q;
        x.maxLossRow = age;
    }
    if (s.balance > x.MaxBalance) {
        x.MaxBalance = s.balance;
        x.MaxBalanceDate = b.date();
    }
    if (s.balance < x.MinBalance) {
        x.MinBalance = s.balance;
        x.MinBalanceDate = b.date();
    }
    if (x.MaxBalance - s.balance > x.Drawdown) {
        x.Drawdown = x.MaxBalance - s.balance;
        x.DrawdownFrom = x.MaxBalanceDate;
        x.DrawdownTo = b.date();
    }
    // A single's flags hold its decoded outcome: its leg is read only for a win or a loss.
    if (b.type != BetSingle || !(b.has(ListedBet::Won) || b.has(ListedBet::Lost))) {
        return;
    }
    const double odds = rows.firstLegOdds(b);
    // Of equal odds the newest bet counts, so a newer one takes the place of an older.
    if (b.has(ListedBet::Won)) {
        if (odds > x.MaxWonOdds || (odds == x.MaxWonOdds && x.maxWonOddsRow >= 0)) {
            x.MaxWonOdds = odds;
            x.maxWonOddsRow = age;
        }
    } else if (odds < x.MinLostOdds || (odds == x.MinLostOdds && x.minLostOddsRow >= 0)) {
        x.MinLostOdds = odds;
        x.minLostOddsRow = age;
    }
}
} // namespace

void ListStatistics::computeRunningBalance(BetListStore& rows, int fromAge)
{
    const int n = rows.count();
    fromAge = std::max(0, fromAge);
    if (fromAge < m_checkpointStep || m_checkpoints.empty()) {
        m_checkpoints.clear();
        m_checkpointStep = checkpointStep(n);
    }
    // Resume from the last checkpoint at or before the oldest change; the later ones are redone.
    const size_t kept = std::min(m_checkpoints.size(), static_cast<size_t>(fromAge / m_checkpointStep) + 1);
    RunningState s = kept > 0 ? m_checkpoints[kept - 1] : initialState(rows);
    int age = kept > 0 ? static_cast<int>(kept - 1) * m_checkpointStep : 0;
    m_checkpoints.resize(kept > 0 ? kept - 1 : 0);
    for (; age < n; ++age) {
        if (age % m_checkpointStep == 0) {
            m_checkpoints.push_back(s);
        }
        const int row = n - 1 - age;
        ListedBet& b = rows.bet(row);
        walkBet(s, b, rows, age);
    }
    extremes = s.extremes;
    // Ages back to rows.
    for (int* r :
         {&extremes.maxWinRow, &extremes.maxLossRow, &extremes.maxWonOddsRow, &extremes.minLostOddsRow}) {
        *r = *r >= 0 ? n - 1 - *r : -1;
    }
}
