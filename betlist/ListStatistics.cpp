#include "betlist/ListStatistics.h"

#include "core/StoredCodes.h"
#include "core/Numbers.h"
#include "betlist/BetListStore.h"
#include "journal/BetRecord.h"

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

void PeriodSeries::add(const QDate& key, int type, bool settled, double stake, double payment)
{
    const qint64 jd = key.toJulianDay();
    int at = m_last;
    if (at < 0 || jd != m_lastKey) {
        at = m_index.value(jd, -1);
        if (at < 0) {
            at = entries.size();
            PeriodEntry entry;
            entry.key = key;
            entries.append(entry);
            m_index.insert(jd, at);
        }
        m_last = at;
        m_lastKey = jd;
    }
    PeriodEntry& e = entries[at];
    e.profit += payment;
    e.stake += stake;
    e.count += 1;
    if (type == BetSingle || type == BetExpress) {
        if (payment > 0) {
            ++e.wins;
        } else if (payment < 0) {
            ++e.losses;
        } else if (settled) {
            ++e.returns;
        } else {
            ++e.pending;
        }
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

void Breakdown::add(const QString& name, double payment, double stake)
{
    if (name.isEmpty()) {
        return;
    }
    int at = m_last;
    if (at < 0 || entries[at].name != name) {
        at = m_index.value(name, -1);
        if (at < 0) {
            at = entries.size();
            m_index.insert(name, at);
            entries.append({name, 0, 0});
        }
        m_last = at;
    }
    BreakdownEntry& e = entries[at];
    e.payment += payment;
    e.stake += stake;
}

void ListStatistics::AccumulateBet(int type, bool settled, const QString& profile, const QString& bookie,
                                   const QString& champ, const QString& sport, double stake,
                                   const QDate& date, double payment)
{
    breakdowns[BreakdownProfile].add(profile, payment, stake);
    breakdowns[BreakdownSport].add(sport, payment, stake);
    breakdowns[BreakdownChamp].add(champ, payment, stake);
    breakdowns[BreakdownBookie].add(bookie, payment, stake);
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
        series[p].add(m_keys[p], type, settled, stake, payment);
    }
}

void ListStatistics::noteSingleOdds(int row, double odds, double outcome)
{
    const Outcome decoded = DecodeOutcome(outcome, odds);
    if (decoded == Outcome::Win) {
        if (odds > extremes.MaxWonOdds) {
            extremes.MaxWonOdds = odds;
            extremes.maxWonOddsRow = row;
        }
    } else if (decoded == Outcome::Loss && odds < extremes.MinLostOdds) {
        extremes.MinLostOdds = odds;
        extremes.minLostOddsRow = row;
    }
}

void ListStatistics::computePeriodBalances()
{
    for (PeriodSeries& s : series) {
        s.computeBalances();
    }
}

void ListStatistics::computeRunningBalance(BetListStore& rows)
{
    ListExtremes& x = extremes;
    double balance = 0;
    for (int row = rows.count() - 1; row >= 0; --row) {
        ListedBet& b = rows.bet(row);
        // A bet whose date did not read adds nothing; the balance carries on.
        const double q = b.date.isValid() ? b.profit : 0.0;
        balance += q;
        b.balance = balance;
        if (q > x.MaxWin) {
            x.MaxWin = q;
            x.maxWinRow = row;
        }
        if (q < x.MaxLoss) {
            x.MaxLoss = q;
            x.maxLossRow = row;
        }
        if (balance > x.MaxBalance) {
            x.MaxBalance = balance;
            x.MaxBalanceDate = b.date;
        }
        if (balance < x.MinBalance) {
            x.MinBalance = balance;
            x.MinBalanceDate = b.date;
        }
        if (x.MaxBalance - balance > x.Drawdown) {
            x.Drawdown = x.MaxBalance - balance;
            x.DrawdownFrom = x.MaxBalanceDate;
            x.DrawdownTo = b.date;
        }
    }
}
