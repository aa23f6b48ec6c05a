/*
 * Writes made-up currency rate histories as central bank dynamic series XML. GenerateBankSeries
 * builds one currency's document in memory: a seeded random walk starting from a per-index start
 * value, with one Record per calendar day inside the series' own first and last days.
 * WriteBankRateHistory calls it once per code from BankSeriesCodes with the same seed and saves
 * each result as CODE.xml in the folder. The same seed, range and code list always give the same
 * bytes.
 */
#include "tools/GenerateBankRates.h"

#include "money/BankRates.h"

#include <QDir>
#include <QFile>
#include <random>

namespace
{
// Roubles per published nominal at the start, and that nominal, by currency index.
struct Start {
    double value;
    int nominal;
};
// Indices not listed fall back to 24 roubles for a nominal of 1.
Start StartOf(int index)
{
    switch (index) {
    case 5:
        return {46.0, 10};
    case 7:
        return {11.0, 1000};
    case 8:
        return {48.0, 10};
    case 9:
        return {65.0, 100};
    case 10:
        return {20.0, 100};
    case 12:
        return {33.0, 10};
    case 13:
        return {45.0, 10};
    case 16:
        return {38.0, 10};
    case 18:
        return {22.0, 100};
    case 3:
        return {48.0, 1};
    case 2:
        return {35.0, 1};
    default:
        return {24.0, 1};
    }
}
} // namespace

QByteArray GenerateBankSeries(const BankSeriesCode& series, const QDate& from, const QDate& to, quint32 seed)
{
    // Each currency gets its own stream from one seed: index 2 with seed 1 starts from 1 + 2 ×
    // 7919 = 15839. The sum wraps modulo 2^32 because it is unsigned.
    std::mt19937 random(seed + static_cast<quint32>(series.index) * 7919u);
    std::uniform_real_distribution<double> drift(-0.004, 0.004);
    const Start start = StartOf(series.index);
    // A series with more than one unit per stored value ignores the start table and begins at 30.0
    // for a nominal of 1.
    const int nominal = series.unitsPerStored > 1 ? 1 : start.nominal;
    double value = series.unitsPerStored > 1 ? 30.0 : start.value;
    QByteArray xml;
    xml.reserve(static_cast<int>(from.daysTo(to) + 1) * 96);
    xml += "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ValCurs ID=\"";
    xml += series.code;
    xml += "\" DateRange1=\"" + from.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "\" DateRange2=\"" +
           to.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() +
           "\" name=\"Foreign Currency Market Dynamic\">\r\n";
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        // The walk steps on every day of the range, even days outside the series' window, so a
        // day's rate does not depend on where the window starts. Each step moves the rate by at
        // most 0.4 %.
        value *= 1 + drift(random);
        if ((series.firstDay.isValid() && d < series.firstDay) ||
            (series.lastDay.isValid() && d > series.lastDay)) {
            continue;
        }
        // The value keeps four decimals with a comma, so 46.12345 is written as "46,1235" (or
        // nearby, depending on binary rounding).
        xml += "<Record Date=\"" + d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "\" Id=\"" +
               series.code + "\"><Nominal>" + QByteArray::number(nominal) + "</Nominal><Value>" +
               QByteArray::number(value, 'f', 4).replace('.', ',') + "</Value></Record>\r\n";
    }
    xml += "</ValCurs>\r\n";
    return xml;
}

QStringList WriteBankRateHistory(const QString& dir, const QDate& from, const QDate& to, quint32 seed)
{
    QStringList paths;
    for (const BankSeriesCode& series : BankSeriesCodes()) {
        const QString path = QDir(dir).filePath(QLatin1String(series.code) + QStringLiteral(".xml"));
        QFile file(path);
        // A file that cannot be opened or written is left out of the returned list, so the list
        // can be shorter than the code list.
        if (!file.open(QIODevice::WriteOnly) || file.write(GenerateBankSeries(series, from, to, seed)) < 0) {
            continue;
        }
        paths << path;
    }
    return paths;
}
