#include "journal/ClosingOddsFile.h"

#include "core/DateLimits.h"
#include "core/MoneyLimits.h"

#include <QStringDecoder>

ClosingColumns FootballResultsColumns(ClosingPick pick)
{
    ClosingColumns c;
    c.date = {QStringLiteral("Date")};
    c.time = {QStringLiteral("Time")};
    c.home = {QStringLiteral("HomeTeam"), QStringLiteral("HT"), QStringLiteral("Home")};
    c.away = {QStringLiteral("AwayTeam"), QStringLiteral("AT"), QStringLiteral("Away")};
    switch (pick) {
    case ClosingPick::Sharp:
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
    fields.append(field.trimmed());
    return fields;
}

// The index of the first of the names in the header, or −1.
int ColumnOf(const QStringList& header, const QStringList& names)
{
    for (const QString& name : names) {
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
    if (utf8.hasError()) {
        return refuse(ClosingFileRefusal::NotUtf8, 0);
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList header = Fields(lines.value(0).trimmed());
    const int date = ColumnOf(header, columns.date);
    const int time = ColumnOf(header, columns.time);
    const int home = ColumnOf(header, columns.home);
    const int away = ColumnOf(header, columns.away);
    if (date < 0 || home < 0 || away < 0) {
        const QStringList& missing = date < 0 ? columns.date : home < 0 ? columns.home : columns.away;
        return refuse(ClosingFileRefusal::MissingColumn, 1, missing.value(0));
    }
    std::array<int, ClosingOutcomeCount> odds{};
    bool anyOdds = false;
    for (int o = 0; o < ClosingOutcomeCount; ++o) {
        odds[o] = columns.odds[o].isEmpty() ? -1 : int(header.indexOf(columns.odds[o]));
        anyOdds = anyOdds || odds[o] >= 0;
    }
    if (!anyOdds) {
        return refuse(ClosingFileRefusal::MissingColumn, 1, columns.odds[0]);
    }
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
            return refuse(ClosingFileRefusal::NoTeams, line, header.value(row.home.isEmpty() ? home : away));
        }
        file.rows.append(row);
    }
    if (file.rows.isEmpty()) {
        return refuse(ClosingFileRefusal::NoMatches, 0);
    }
    return file;
}
