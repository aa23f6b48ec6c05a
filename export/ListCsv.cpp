/*
 * Turns each row of a BetListStore into one CSV line of fixed columns and writes the whole list to
 * a file. ListCsvFields reads one bet and its legs from the store and formats numbers with
 * PlainNumber, which uses a point whatever the locale. CsvLine passes each field through CsvField
 * and joins the results with commas. WriteListCsv writes the header from ListCsvColumns and then
 * one line per row into a QSaveFile, which replaces the target only on commit.
 * ListCsvNumericColumns holds indexes into the column list, so it must follow that list's order.
 */
#include "export/ListCsv.h"

#include "betlist/BetListStore.h"
#include "core/StoredCodes.h"

#include <QSaveFile>
#include <cmath>

namespace
{
QString isoDate(const QDate& date)
{
    // An invalid date gives an empty field rather than text.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString typeName(int type)
{
    switch (type) {
    case BetSingle:
        return QStringLiteral("single");
    case BetExpress:
        return QStringLiteral("express");
    case BetSystem:
        return QStringLiteral("system");
    case BetSurebet:
        return QStringLiteral("surebet");
    case BetBonus:
        return QStringLiteral("bonus");
    default:
        // A type without a name is written as its number, so 7 gives "7".
        return QString::number(type);
    }
}

QString stateName(const ListedBet& b)
{
    // When several state flags are set, the first match wins: pending, then won, then lost, then
    // returned. A bet with none of them gets an empty field.
    if (b.has(ListedBet::Pending)) {
        return QStringLiteral("pending");
    }
    if (b.has(ListedBet::Won)) {
        return QStringLiteral("won");
    }
    if (b.has(ListedBet::Lost)) {
        return QStringLiteral("lost");
    }
    return b.has(ListedBet::Returned) ? QStringLiteral("returned") : QString();
}
} // namespace

QString PlainNumber(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    QString text = QString::number(value, 'f', decimals);
    // Fixed notation never uses an exponent, and zeros are trimmed only after a point, so "100"
    // keeps its zeros. For example, 2.5 gives "2.50" and then "2.5", and 3.0 gives "3.00", then
    // "3.", then "3".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    // A small negative value such as -0.001 at 2 decimals prints as "-0.00", which trims to "-0"
    // and is written as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    // Quotes inside the field are doubled before it is wrapped, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) {
        out << CsvField(f);
    }
    return out.join(QLatin1Char(','));
}

const QStringList& ListCsvColumns()
{
    static const QStringList columns = {
        QStringLiteral("id"),       QStringLiteral("date"),       QStringLiteral("type"),
        QStringLiteral("legs"),     QStringLiteral("sport"),      QStringLiteral("event"),
        QStringLiteral("market"),   QStringLiteral("bookmaker"),  QStringLiteral("account"),
        QStringLiteral("currency"), QStringLiteral("stake"),      QStringLiteral("odds"),
        QStringLiteral("state"),    QStringLiteral("stake_main"), QStringLiteral("profit_main"),
        QStringLiteral("note"),
    };
    return columns;
}

const QList<int>& ListCsvNumericColumns()
{
    static const QList<int> numeric = {0, 3, 10, 11, 13, 14};
    return numeric;
}

QStringList ListCsvFields(const BetListStore& rows, int row)
{
    const ListedBet& b = rows.bet(row);
    QStringList sports, events, markets;
    // Each leg adds its sport, event and market, and a leg without a second team uses its first
    // team alone as the event.
    for (int k = 0; k < b.legs; ++k) {
        const ListedLeg& l = rows.legOf(b, k);
        sports << rows.sportName(l);
        const QString team2 = rows.team2Name(l);
        events << (team2.isEmpty() ? rows.team1Name(l) : rows.team1Name(l) + QStringLiteral(" - ") + team2);
        markets << rows.baseName(l);
    }
    // Only sports are deduplicated, so a combination of one sport shows it once while events and
    // markets keep one entry per leg, in leg order.
    sports.removeDuplicates();
    // Bookmaker, account, currency and stake all come from the first leg.
    const ListedLeg& first = rows.legOf(b, 0);
    // An express uses the store's total odds and other types use the first leg's odds. System and
    // surebet bets leave the odds field empty.
    const double odds = b.type == BetExpress ? rows.totalOdds(b) : first.odds;
    const QString separator = QStringLiteral(" | ");
    return {QString::number(b.id),
            isoDate(b.date()),
            typeName(b.type),
            QString::number(b.legs),
            sports.join(separator),
            events.join(separator),
            markets.join(separator),
            rows.bookieName(first),
            rows.accountName(first),
            rows.currencySymbol(first),
            PlainNumber(first.stake),
            b.type == BetSystem || b.type == BetSurebet ? QString() : PlainNumber(odds, 6),
            stateName(b),
            PlainNumber(b.mainStake),
            b.has(ListedBet::Pending) ? QString() : PlainNumber(b.profit),
            rows.text(row, BetCol::Note)};
}

bool WriteListCsv(const BetListStore& rows, const QString& path, QString* error)
{
    QSaveFile file(path);
    // error is dereferenced without a check, so callers must pass a valid pointer.
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QString text = CsvLine(ListCsvColumns()) + QLatin1Char('\n');
    for (int row = 0; row < rows.count(); ++row) {
        text += CsvLine(ListCsvFields(rows, row)) + QLatin1Char('\n');
        // Written in parts, so a long list never holds its whole text twice.
        if (text.size() > (1 << 20)) {
            // The text is flushed once it passes 1 << 20 characters, and each chunk is converted
            // to UTF-8 separately.
            file.write(text.toUtf8());
            text.clear();
        }
    }
    file.write(text.toUtf8());
    // If any earlier write failed, commit returns false and the existing file stays as it was.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
