/*
 * Reads a closing-odds CSV file into rows that each hold a date, two team names and a price for
 * each outcome. The columns to read come from FootballResultsColumns, which gives the header names
 * for one pick of prices, or from ReadColumnMapping, which parses a typed mapping and demands that
 * every column it names be present. ReadClosingOddsFile decodes the bytes as UTF-8, finds the
 * columns in the first line, then reads the lines after it, skipping blank and unpriced lines and
 * refusing the whole file at the first bad price, date or team.
 */
#include "journal/ClosingOddsFile.h"

#include "core/DateLimits.h"
#include "core/MoneyLimits.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>

ClosingColumns FootballResultsColumns(ClosingPick pick)
{
    ClosingColumns c;
    c.date = {QStringLiteral("Date")};
    c.time = {QStringLiteral("Time")};
    // Alternative header names, tried in order; the first one the header holds is used.
    c.home = {QStringLiteral("HomeTeam"), QStringLiteral("HT"), QStringLiteral("Home")};
    c.away = {QStringLiteral("AwayTeam"), QStringLiteral("AT"), QStringLiteral("Away")};
    switch (pick) {
    case ClosingPick::Sharp:
        // Prices in outcome order: home, draw, away, over 2.5, under 2.5.
        c.odds = {QStringLiteral("PSCH"), QStringLiteral("PSCD"), QStringLiteral("PSCA"),
                  QStringLiteral("PC>2.5"), QStringLiteral("PC<2.5")};
        break;
    case ClosingPick::Average:
        c.odds = {QStringLiteral("AvgCH"), QStringLiteral("AvgCD"), QStringLiteral("AvgCA"),
                  QStringLiteral("AvgC>2.5"), QStringLiteral("AvgC<2.5")};
        break;
    case ClosingPick::Best:
        c.odds = {QStringLiteral("MaxCH"), QStringLiteral("MaxCD"), QStringLiteral("MaxCA"),
                  QStringLiteral("MaxC>2.5"), QStringLiteral("MaxC<2.5")};
        break;
    }
    return c;
}

ColumnMapping ReadColumnMapping(const QString& text)
{
    ColumnMapping m;
    m.columns.everyNamed = true;
    // Records why and which part was refused, then returns a copy of the mapping to the caller.
    auto refuse = [&m](ColumnMappingRefusal why, const QString& part) {
        m.refusal = why;
        m.part = part;
        return m;
    };
    const QStringList keys = {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("home"),
                              QStringLiteral("away"), QStringLiteral("1"),    QStringLiteral("x"),
                              QStringLiteral("2"),    QStringLiteral("over"), QStringLiteral("under")};
    QSet<QString> given;
    // Each part is key=column, for example "date=Date, home=HT", with the key compared in lower
    // case and the column kept as typed.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const qsizetype at = part.indexOf(QLatin1Char('='));
        const QString key = part.left(at).trimmed().toLower();
        const QString column = part.mid(at + 1).trimmed();
        // A part without '=' is caught here: at is then −1.
        if (at < 0 || key.isEmpty() || column.isEmpty()) {
            return refuse(ColumnMappingRefusal::NotKeyValue, part.trimmed());
        }
        if (!keys.contains(key)) {
            return refuse(ColumnMappingRefusal::UnknownKey, part.trimmed());
        }
        // A repeated key is refused even when it names the same column again.
        if (given.contains(key)) {
            return refuse(ColumnMappingRefusal::Repeated, part.trimmed());
        }
        given.insert(key);
        // The key's place in `keys` picks the field: "x" is at 5, so it fills odds[1], the draw.
        const int index = int(keys.indexOf(key));
        switch (index) {
        case 0:
            m.columns.date = {column};
            break;
        case 1:
            m.columns.time = {column};
            break;
        case 2:
            m.columns.home = {column};
            break;
        case 3:
            m.columns.away = {column};
            break;
        default:
            // 1, X, 2, over and under in the order of the outcomes.
            m.columns.odds[size_t(index - 4)] = column;
            break;
        }
    }
    // The time and the individual prices may be left out, but not the date or either team.
    for (const char* needed : {"date", "home", "away"}) {
        if (!given.contains(QLatin1String(needed))) {
            return refuse(ColumnMappingRefusal::Missing, QLatin1String(needed));
        }
    }
    // At least one price column is needed; when there is none, the refusal names "1".
    if (std::all_of(m.columns.odds.begin(), m.columns.odds.end(),
                    [](const QString& c) { return c.isEmpty(); })) {
        return refuse(ColumnMappingRefusal::Missing, QStringLiteral("1"));
    }
    return m;
}

namespace
{
// The fields of one line; a quoted field may hold commas and doubled quotes.
QStringList Fields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, so "a""b" reads as a"b.
            if (ch == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields.append(field.trimmed());
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field is added after the loop, so an empty line gives one empty field and a
    // trailing comma gives an empty last field.
    fields.append(field.trimmed());
    return fields;
}

// The index of the first of the names in the header, or −1.
int ColumnOf(const QStringList& header, const QStringList& names)
{
    for (const QString& name : names) {
        // Header names must match exactly, case included.
        const int at = int(header.indexOf(name));
        if (at >= 0) {
            return at;
        }
    }
    return -1;
}

// dd/mm/yy (a year below 70 is in this century) or dd/mm/yyyy.
QDate DayOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // The year must have two or four digits: "05/08/23" reads as 2023 and "05/08/85" as 1985. A
    // day that does not exist, such as 31/02, gives an invalid date, which the caller refuses.
    if (parts.size() != 3 || (parts[2].size() != 2 && parts[2].size() != 4)) {
        return {};
    }
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear) {
        return {};
    }
    if (parts[2].size() == 2) {
        year += year < 70 ? 2000 : 1900;
    }
    return QDate(year, month, day);
}

bool Blank(const QStringList& fields)
{
    // A line of only commas or spaces counts as blank.
    for (const QString& f : fields) {
        if (!f.isEmpty()) {
            return false;
        }
    }
    return true;
}
} // namespace

ClosingFile ReadClosingOddsFile(const QByteArray& bytes, const ClosingColumns& columns, const QDate& today)
{
    ClosingFile file;
    auto refuse = [&file](ClosingFileRefusal why, int line, const QString& column = QString()) {
        file.refusal = why;
        file.line = line;
        file.column = column;
        file.rows.clear();
        return file;
    };
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 anywhere in the bytes refuses the whole file.
    if (utf8.hasError()) {
        return refuse(ClosingFileRefusal::NotUtf8, 0);
    }
    // A "\r" before each "\n" is removed when each line is trimmed.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList header = Fields(lines.value(0).trimmed());
    const int date = ColumnOf(header, columns.date);
    const int time = ColumnOf(header, columns.time);
    // The time column is required only when a mapping names it; otherwise rows read without it
    // carry an empty time.
    if (columns.everyNamed && !columns.time.isEmpty() && time < 0) {
        return refuse(ClosingFileRefusal::MissingColumn, 1, columns.time.value(0));
    }
    const int home = ColumnOf(header, columns.home);
    const int away = ColumnOf(header, columns.away);
    if (date < 0 || home < 0 || away < 0) {
        // Refuses at the first missing one of date, home and away, naming its first alternative.
        const QStringList& missing = date < 0 ? columns.date : home < 0 ? columns.home : columns.away;
        return refuse(ClosingFileRefusal::MissingColumn, 1, missing.value(0));
    }
    std::array<int, ClosingOutcomeCount> odds{};
    bool anyOdds = false;
    for (int o = 0; o < ClosingOutcomeCount; ++o) {
        // −1 for a price nobody named, or, outside a mapping, one the header lacks.
        odds[o] = columns.odds[o].isEmpty() ? -1 : int(header.indexOf(columns.odds[o]));
        if (columns.everyNamed && !columns.odds[o].isEmpty() && odds[o] < 0) {
            return refuse(ClosingFileRefusal::MissingColumn, 1, columns.odds[o]);
        }
        anyOdds = anyOdds || odds[o] >= 0;
    }
    if (!anyOdds) {
        return refuse(ClosingFileRefusal::MissingColumn, 1, columns.odds[0]);
    }
    // Dates must fall within the journal's limits as of today.
    const QDate first = FirstJournalDate();
    const QDate last = LastJournalDate(today);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        const QStringList fields = Fields(lines[i].trimmed());
        if (Blank(fields)) {
            continue;
        }
        ClosingRow row;
        row.line = line;
        bool priced = false;
        for (int o = 0; o < ClosingOutcomeCount; ++o) {
            const QString cell = odds[o] >= 0 ? fields.value(odds[o]) : QString();
            if (cell.isEmpty()) {
                continue;
            }
            bool ok = false;
            const double value = cell.toDouble(&ok);
            if (!ok || !IsValidOdds(value)) {
                return refuse(ClosingFileRefusal::BadOdds, line, columns.odds[o]);
            }
            row.odds[o] = value;
            priced = true;
        }
        // Unpriced lines are dropped before their date is read, so a bad date on such a line is
        // not refused.
        if (!priced) {
            continue;
        }
        row.date = DayOf(fields.value(date));
        if (!row.date.isValid() || row.date < first || row.date > last) {
            return refuse(ClosingFileRefusal::BadDate, line, header.value(date));
        }
        row.time = time >= 0 ? fields.value(time) : QString();
        row.home = fields.value(home);
        row.away = fields.value(away);
        if (row.home.isEmpty() || row.away.isEmpty()) {
            // Names the header of the team column that is empty.
            return refuse(ClosingFileRefusal::NoTeams, line, header.value(row.home.isEmpty() ? home : away));
        }
        file.rows.append(row);
    }
    // A file with no priced line at all is refused.
    if (file.rows.isEmpty()) {
        return refuse(ClosingFileRefusal::NoMatches, 0);
    }
    return file;
}
