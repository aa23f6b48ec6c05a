/*
 * Checks a backup's rows as the reader hands them over, table by table, and at the end checks what
 * needs the whole file. beginSection works out from the table name and its columns where this
 * table's key, leg number, text key, limited values, dates, references and bet columns stand.
 * checkRow applies those positions to each row: it collects keys per table, queues references in
 * m_pending and multiplies the odds of express and system bets into m_combinations. Call
 * beginSection before each table's rows and finish once after the last section. References are
 * resolved only in finish, so a row may point into a table that comes later in the file.
 */
#include "options/BackupChecks.h"

#include "core/DateLimits.h"
#include "core/MoneyLimits.h"
#include "core/StoredCodes.h"
#include "db/RowIds.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace
{
// The columns another table's rows are looked up by, with the table they point into.
struct ReferenceRule {
    const char* table;
    const char* column;
    const char* target;
};
// Each entry means that `column` of the rows of `table` must hold a key that some row of `target`
// has; finish looks the key up in the keys gathered for `target`.
const ReferenceRule referenceRules[] = {
    {"bets", "id_account_bet", "accounts"},
    {"accounts", "id_bookie_account", "bookies"},
    {"accounts", "id_currency_account", "currencies"},
    {"purses", "id_currency_purse", "currencies"},
};

// Names match without regard to case; -1 means the table lacks the column, and beginSection drops
// or skips such positions.
int columnIndex(const QList<BackupColumn>& columns, const QString& name)
{
    for (int k = 0; k < columns.size(); ++k) {
        if (columns[k].name.compare(name, Qt::CaseInsensitive) == 0) {
            return k;
        }
    }
    return -1;
}

// Only an Int value counts, so a Real or Text key fails even when it reads as a number; keys and
// references use 1 as the lowest value, leg numbers use 0.
bool isKeyInRange(const BackupValue& v, qint64 lowest)
{
    return v.kind == BackupValue::Int && v.i >= lowest && v.i <= MaxRowId;
}

// Renders a value for refusal details and for text keys: texts are quoted, so the text "NULL"
// differs from a null and the text "5" from the number 5; reals use the shortest form that reads
// back to the same value.
QString valueText(const BackupValue& v)
{
    switch (v.kind) {
    case BackupValue::Null:
        return QStringLiteral("NULL");
    case BackupValue::Int:
        return QString::number(v.i);
    case BackupValue::Real:
        return QString::number(v.d, 'g', QLocale::FloatingPointShortest);
    case BackupValue::Text:
        return QLatin1Char('"') + v.s + QLatin1Char('"');
    }
    return QString();
}
} // namespace

// Resets only the per-table positions; m_keys, m_textKeys, m_pending and m_combinations carry over
// from section to section.
void BackupChecks::beginSection(const QString& table, const QList<BackupColumn>& columns)
{
    m_table = table;
    m_columns = columns;
    m_key = -1;
    m_legKey = -1;
    m_legReference = false;
    m_textKey.clear();
    m_references.clear();
    m_limits.clear();
    m_type = -1;
    m_odds = -1;
    m_stake = -1;
    m_dates.clear();
    // A saved view may span any days; every other date is a day of the journal.
    if (table != QLatin1String("presets")) {
        for (int k = 0; k < columns.size(); ++k) {
            if (columns[k].kind == BackupColumnKind::Date) {
                m_dates.append(k);
            }
        }
    }
    // The integer key is the table's order column, taken only when its name starts with "id_"; for
    // any other table m_key stays -1 and no key checks run.
    for (const BackupTable& t : BackupTables()) {
        if (t.name == table && t.orderBy.startsWith(QLatin1String("id_"))) {
            m_key = columnIndex(columns, t.orderBy);
        }
    }
    // Tables with no integer key are kept unique by these columns; for rates that is the source,
    // the day and the currency together.
    if (table == QLatin1String("presets")) {
        m_textKey = {columnIndex(columns, QStringLiteral("name_preset"))};
    } else if (table == QLatin1String("kurs")) {
        m_textKey = {columnIndex(columns, QStringLiteral("id_source")),
                     columnIndex(columns, QStringLiteral("date_rates")),
                     columnIndex(columns, QStringLiteral("id_currency"))};
        m_limits.append({columnIndex(columns, QStringLiteral("rate_currency")), Limit::Rate});
    } else if (table == QLatin1String("currencies")) {
        m_limits.append({columnIndex(columns, QStringLiteral("rate_currency")), Limit::Rate});
    } else if (table == QLatin1String("bets")) {
        // A bet's id repeats once per leg, so the key is unique only together with the leg number;
        // the type, odds and stake columns are needed for the payment check.
        m_legKey = columnIndex(columns, QStringLiteral("param3_bet"));
        m_type = columnIndex(columns, QStringLiteral("id_type_bet"));
        m_odds = columnIndex(columns, QStringLiteral("odds_bet"));
        m_stake = columnIndex(columns, QStringLiteral("stake_bet"));
        m_limits.append({m_stake, Limit::Stake});
    } else if (table == QLatin1String("closings")) {
        // Closing odds belong to one row of a stored bet: a single or one leg.
        m_legKey = columnIndex(columns, QStringLiteral("param3_closing"));
        m_legReference = m_key >= 0 && m_legKey >= 0;
        m_limits.append({columnIndex(columns, QStringLiteral("odds_closing")), Limit::Odds});
    }
    // Drops the columns this file lacks, so checkRow never indexes with -1.
    m_textKey.removeAll(-1);
    m_limits.erase(
        std::remove_if(m_limits.begin(), m_limits.end(), [](const auto& l) { return l.first < 0; }),
        m_limits.end());
    // A reference is checked only when the current table is the rule's table and the column
    // exists.
    for (const ReferenceRule& rule : referenceRules) {
        const int column = columnIndex(columns, QLatin1String(rule.column));
        if (table == QLatin1String(rule.table) && column >= 0) {
            m_references.append({column, QLatin1String(rule.target)});
        }
    }
}

// Always returns false, so a caller can write `return refuse(...)`.
bool BackupChecks::refuse(BackupImportResult& refusal, BackupRefusal why, int line,
                          const QString& detail) const
{
    refusal.refusal = why;
    refusal.line = line;
    refusal.detail = detail;
    return false;
}

// Names a value for a refusal, in the form "bets.id_bet = 7".
QString BackupChecks::cell(int column, const BackupValue& value) const
{
    return m_table + QLatin1Char('.') + m_columns[column].name + QStringLiteral(" = ") + valueText(value);
}

// Indexes the row by column position, so the row must hold a value for each column. Checks run in
// a fixed order (key, text key, limits, dates, references, payment), and the first failure is the
// one reported.
bool BackupChecks::checkRow(const std::vector<BackupValue>& row, int line, BackupImportResult& refusal)
{
    if (m_key >= 0) {
        const BackupValue& key = row[size_t(m_key)];
        if (!isKeyInRange(key, 1)) {
            return refuse(refusal, BackupRefusal::BadKey, line, cell(m_key, key));
        }
        qint64 unique = key.i;
        if (m_legKey >= 0) {
            const BackupValue& leg = row[size_t(m_legKey)];
            if (!isKeyInRange(leg, 0)) {
                return refuse(refusal, BackupRefusal::BadKey, line, cell(m_legKey, leg));
            }
            // Both parts are below 2^30, so the pair fits one number.
            unique = (key.i << 31) | leg.i;
        }
        // The set lasts for the whole import; finish also uses it as the list of keys that
        // references may point to.
        QSet<qint64>& keys = m_keys[m_table];
        if (keys.contains(unique)) {
            return refuse(refusal, BackupRefusal::DuplicateKey, line,
                          m_legKey >= 0 ? cell(m_key, key) + QStringLiteral(", ") +
                                              cell(m_legKey, row[size_t(m_legKey)])
                                        : cell(m_key, key));
        }
        keys.insert(unique);
        // A closing row must match a bet row with the same id and leg. Its reference carries the
        // combined number and a detail naming both columns.
        if (m_legReference) {
            m_pending.push_back(
                {line, m_table, QStringLiteral("bets"), unique,
                 cell(m_key, key) + QStringLiteral(", ") + cell(m_legKey, row[size_t(m_legKey)])});
        }
    }
    if (!m_textKey.isEmpty()) {
        QStringList parts;
        for (int column : m_textKey) {
            parts << valueText(row[size_t(column)]);
        }
        // Example: the values 1, "A" and "B" give the key `1|"A"|"B"`. The quotes keep a text from
        // passing for a number.
        const QString unique = parts.join(QLatin1Char('|'));
        QSet<QString>& keys = m_textKeys[m_table];
        if (keys.contains(unique)) {
            return refuse(refusal, BackupRefusal::DuplicateKey, line,
                          m_table + QStringLiteral(": ") + unique);
        }
        keys.insert(unique);
    }
    // A null or text value is refused here, since only a number can lie within the limits.
    for (const auto& [column, limit] : m_limits) {
        const BackupValue& v = row[size_t(column)];
        const bool ok = v.isNumber() && (limit == Limit::Stake  ? IsValidStake(v.number())
                                         : limit == Limit::Rate ? IsValidRate(v.number())
                                                                : IsValidOdds(v.number()));
        if (!ok) {
            return refuse(refusal, BackupRefusal::BadValue, line, cell(column, v));
        }
    }
    // An absent date, whether null or empty text, is allowed. m_today is taken when the checks
    // object is built, so the last allowed day stays the same for the whole import.
    for (int column : m_dates) {
        const BackupValue& v = row[size_t(column)];
        if (v.kind != BackupValue::Text || v.s.isEmpty()) {
            continue; // no date
        }
        const QDate date = QDate::fromString(v.s, Qt::ISODate);
        if (date < FirstJournalDate() || date > LastJournalDate(m_today)) {
            return refuse(refusal, BackupRefusal::BadValue, line, cell(column, v));
        }
    }
    for (const auto& [column, target] : m_references) {
        const BackupValue& v = row[size_t(column)];
        // The key is only checked for form here; finish checks that it exists, once every table
        // has been read.
        if (!isKeyInRange(v, 1)) {
            return refuse(refusal, BackupRefusal::MissingReference, line, cell(column, v));
        }
        m_pending.push_back(
            {line, m_table + QLatin1Char('.') + m_columns[column].name, target, v.i, QString()});
    }
    // Runs only for a table that has all three bet columns, that is, the bets.
    if (m_type >= 0 && m_odds >= 0 && m_stake >= 0) {
        const BackupValue& type = row[size_t(m_type)];
        const BackupValue& odds = row[size_t(m_odds)];
        const double stake = row[size_t(m_stake)].number();
        // A bonus credit has no odds; every other bet is paid by its odds.
        if (type.kind == BackupValue::Int && type.i == BetBonus) {
            return true;
        }
        if (!odds.isNumber() || !IsValidOdds(odds.number())) {
            return refuse(refusal, BackupRefusal::BadValue, line, cell(m_odds, odds));
        }
        // The legs of one express or system bet share its id. The first leg fixes the line and the
        // stake, and each leg multiplies in its odds: legs at 1.5 and 2.0 make 3.0. finish checks
        // the product.
        if (type.kind == BackupValue::Int && (type.i == BetExpress || type.i == BetSystem)) {
            const qint64 id = row[size_t(m_key)].i;
            auto it = m_combinations.find(id);
            if (it == m_combinations.end()) {
                it = m_combinations.insert(id, Combination{line, stake, 1});
            }
            it->odds *= odds.number();
            return true;
        }
        // A single bet is checked at once: its stake times its own odds.
        if (!IsValidPayment(stake, odds.number())) {
            return refuse(refusal, BackupRefusal::BetBeyondLimits, line,
                          QStringLiteral("bets.id_bet = %1: %2 × %3")
                              .arg(row[size_t(m_key)].i)
                              .arg(stake)
                              .arg(odds.number()));
        }
    }
    return true;
}

// References are checked in the order they were queued, so the refused one is the first such
// reference in the file. A target table that gathered no keys yields an empty set, so every
// reference into it is refused.
bool BackupChecks::finish(BackupImportResult& refusal)
{
    for (const Reference& r : m_pending) {
        if (!m_keys.value(r.target).contains(r.id)) {
            return refuse(refusal, BackupRefusal::MissingReference, r.line,
                          r.detail.isEmpty() ? r.column + QStringLiteral(" = %1").arg(r.id) : r.detail);
        }
    }
    // The bets in file order, so the first bet beyond the limits is the one named.
    std::vector<std::pair<qint64, Combination>> combinations;
    // QHash iteration order is arbitrary, so the bets are sorted by the line of their first leg.
    combinations.reserve(size_t(m_combinations.size()));
    for (auto it = m_combinations.cbegin(); it != m_combinations.cend(); ++it) {
        combinations.emplace_back(it.key(), it.value());
    }
    std::sort(combinations.begin(), combinations.end(),
              [](const auto& a, const auto& b) { return a.second.line < b.second.line; });
    for (const auto& [id, c] : combinations) {
        // The product of the legs must pass as combined odds on its own, and also as a payment
        // with the bet's stake.
        if (!IsValidCombinedOdds(c.odds) || !IsValidPayment(c.stake, c.odds)) {
            return refuse(refusal, BackupRefusal::BetBeyondLimits, c.line,
                          QStringLiteral("bets.id_bet = %1: %2 × %3").arg(id).arg(c.stake).arg(c.odds));
        }
    }
    return true;
}
