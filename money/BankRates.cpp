/*
 * Reads the bank's XML rate lists into rates per day and currency index and writes them to kurs. A
 * list is either daily, with Valute elements under one date, or a series, with Record elements
 * each carrying its own date. ParseBankRates checks the encoding, the root element and every
 * number and date, and refuses the whole file at the first fault. ImportRatesFiles reads and
 * parses every file, merges them, and stores them once only if all succeed. WriteRateBlocks gives
 * every written day a complete set of rates, carrying known rates forward and fixing the rouble at
 * 1.
 */
#include "money/BankRates.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "money/BoundedGet.h"
#include "money/Rates.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <iterator>

namespace
{
constexpr int RoubleIndex = 4;
constexpr int BelarusIndex = 7;
constexpr double BelarusUnitsPerNew = 10000;

// The encoding the file's declaration names; empty when it names none (UTF-8 then).
QString DeclaredEncoding(const QByteArray& xml)
{
    // Only the first 256 bytes, read as Latin-1, are searched for the declaration. QStringDecoder
    // tests the named encoding later.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\sencoding\s*=\s*["']([^"']*)["'])"));
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(xml.left(256)));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The bank writes "24,5462" (and nominals "1", "10", "100"); a "." is read as well. A minus is
// read so that a negative rate is refused as such; no exponent, no grouping.
bool ParsePublishedNumber(const QString& text, double* value)
{
    // Allows up to twelve digits on each side of one "," or ".". "24,5462" passes; "1e3", "1 000"
    // and "24,54,62" do not.
    static const QRegularExpression form(QStringLiteral(R"(^-?\d{1,12}(?:[.,]\d{1,12})?$)"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    // QString::toDouble reads the C locale's "." whatever the system locale is.
    *value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

QDate ParsePublishedDate(const QString& text)
{
    const QString t = text.trimmed();
    // Tries the dotted form first, then the slashed one, and gives an invalid date when neither
    // fits.
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    return d;
}

// The currency index and divisor of a daily list's character code; index 0 when not kept.
std::pair<int, double> IndexOfCharCode(const QString& code)
{
    // A daily list's BYN value is divided by BelarusUnitsPerNew, as the newer series code's is, so
    // both sources store it in one unit.
    if (code == QLatin1String("BYN")) {
        return {BelarusIndex, BelarusUnitsPerNew};
    }
    const int index = CurrencyIndex(code);
    // Codes CurrencyIndex does not know are not kept. Neither is the rouble itself, whose rate
    // WriteRateBlocks fixes at 1.
    if (index < 1 || index == RoubleIndex) {
        return {0, 1};
    }
    return {index, 1};
}

// The same for a series code on a day; a day outside the days the series holds rates for is
// not kept (the old and the new Belarusian rouble never both rate one day).
std::pair<int, double> IndexOfSeriesCode(const QString& code, const QDate& day)
{
    for (const BankSeriesCode& c : BankSeriesCodes()) {
        // Codes compare without case. A known code whose day falls outside its window gets index
        // 0, so its record is still checked but not stored.
        if (code.compare(QLatin1String(c.code), Qt::CaseInsensitive) == 0) {
            if ((c.firstDay.isValid() && day < c.firstDay) || (c.lastDay.isValid() && day > c.lastDay)) {
                return {0, 1};
            }
            return {c.index, c.unitsPerStored};
        }
    }
    return {0, 1};
}

// The text of every child element of the current element, by name.
QHash<QString, QString> ReadFields(QXmlStreamReader& r)
{
    QHash<QString, QString> fields;
    // Each child's text is read with its own children skipped, and a repeated child name keeps the
    // last text.
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        fields.insert(name, r.readElementText(QXmlStreamReader::SkipChildElements));
    }
    return fields;
}

BankRatesParse Refuse(BankRatesRefusal refusal, const QString& detail)
{
    BankRatesParse p;
    p.refusal = refusal;
    p.detail = detail;
    return p;
}
} // namespace

const std::array<BankSeriesCode, 18>& BankSeriesCodes()
{
    // Two entries share BelarusIndex and split at BelarusRedenominationDay. The older code ends
    // the day before it, and the newer one starts on it with a divisor of BelarusUnitsPerNew.
    static const std::array<BankSeriesCode, 18> codes = {{
        {"R01235", 1, 1, {}, {}},
        {"R01239", 2, 1, {}, {}},
        {"R01035", 3, 1, {}, {}},
        {"R01720", 5, 1, {}, {}},
        {"R01010", 6, 1, {}, {}},
        {"R01090", BelarusIndex, 1, {}, BelarusRedenominationDay().addDays(-1)},
        {"R01090B", BelarusIndex, BelarusUnitsPerNew, BelarusRedenominationDay(), {}},
        {"R01215", 8, 1, {}, {}},
        {"R01370", 9, 1, {}, {}},
        {"R01335", 10, 1, {}, {}},
        {"R01350", 11, 1, {}, {}},
        {"R01375", 12, 1, {}, {}},
        {"R01535", 13, 1, {}, {}},
        {"R01625", 14, 1, {}, {}},
        {"R01700J", 15, 1, {}, {}},
        {"R01770", 16, 1, {}, {}},
        {"R01775", 17, 1, {}, {}},
        {"R01820", 18, 1, {}, {}},
    }};
    return codes;
}

QDate BelarusRedenominationDay()
{
    return QDate(2016, 7, 1);
}

QDate LastPublishedDay(const QDate& today)
{
    // Rates may be published for tomorrow, so the last accepted day is one day after `today`.
    return today.addDays(1);
}

QDate FirstPublishedDay()
{
    return QDate(1992, 1, 1);
}

bool IsRateDay(const QDate& day, const QDate& today)
{
    return day.isValid() && day >= FirstPublishedDay() && day <= LastPublishedDay(today);
}

BankRatesParse ParseBankRates(const QByteArray& xml, const QDate& today)
{
    const QString encoding = DeclaredEncoding(xml);
    // An encoding name the decoder cannot handle is refused before any parsing, with the name as
    // detail.
    if (!encoding.isEmpty() && !QStringDecoder(encoding.toLatin1().constData()).isValid()) {
        return Refuse(BankRatesRefusal::UnknownEncoding, encoding);
    }
    QXmlStreamReader r(xml);
    // With no root element, the file is Malformed when the reader reports an error and NotRates
    // otherwise.
    if (!r.readNextStartElement()) {
        return Refuse(r.hasError() ? BankRatesRefusal::Malformed : BankRatesRefusal::NotRates,
                      r.errorString());
    }
    if (r.name() != QLatin1String("ValCurs")) {
        return Refuse(BankRatesRefusal::NotRates, r.name().toString());
    }
    // The root's Date serves a daily list and its ID serves a series. Both are read here, while
    // the reader is still on the root.
    const QString listDateText = r.attributes().value(QLatin1String("Date")).toString();
    const QString seriesCode = r.attributes().value(QLatin1String("ID")).toString();
    const QDate lastDay = LastPublishedDay(today);

    BankRatesParse out;
    bool daily = false;
    bool series = false;
    QDate listDate;
    while (r.readNextStartElement()) {
        const bool isValute = r.name() == QLatin1String("Valute");
        const bool isRecord = r.name() == QLatin1String("Record");
        if (!isValute && !isRecord) {
            r.skipCurrentElement();
            continue;
        }
        // A file counts as daily if any Valute appears and as a series if any Record does. Having
        // both is refused after the loop.
        daily = daily || isValute;
        series = series || isRecord;
        QDate day;
        std::pair<int, double> target;
        if (isValute) {
            // The list date is parsed at the first Valute, so a series file need not carry a valid
            // root Date.
            if (!listDate.isValid()) {
                listDate = ParsePublishedDate(listDateText);
                if (!listDate.isValid()) {
                    return Refuse(BankRatesRefusal::Malformed, listDateText);
                }
            }
            day = listDate;
        } else {
            const QString dateText = r.attributes().value(QLatin1String("Date")).toString();
            day = ParsePublishedDate(dateText);
            if (!day.isValid()) {
                return Refuse(BankRatesRefusal::Malformed, dateText);
            }
            QString code = r.attributes().value(QLatin1String("Id")).toString();
            // A Record's own Id, when present, takes the place of the root ID.
            target = IndexOfSeriesCode(code.isEmpty() ? seriesCode : code, day);
        }
        const QHash<QString, QString> fields = ReadFields(r);
        // A reader error leaves the loop and is reported as Malformed right after it.
        if (r.hasError()) {
            break;
        }
        if (isValute) {
            // For a Valute the target is known only once its CharCode child has been read.
            target = IndexOfCharCode(fields.value(QStringLiteral("CharCode")).trimmed());
        }
        double nominal = 0;
        double value = 0;
        const QString nominalText = fields.value(QStringLiteral("Nominal"));
        const QString valueText = fields.value(QStringLiteral("Value"));
        if (!ParsePublishedNumber(nominalText, &nominal) || !ParsePublishedNumber(valueText, &value)) {
            return Refuse(BankRatesRefusal::Malformed, nominalText + QLatin1Char(' ') + valueText);
        }
        // Every entry is checked, even for currencies not kept. A zero or negative nominal, or a
        // per-unit value IsValidRate refuses, rejects the whole file.
        if (nominal <= 0 || !IsValidRate(value / nominal)) {
            return Refuse(BankRatesRefusal::InvalidRate, nominalText + QLatin1Char(' ') + valueText);
        }
        if (day > lastDay) {
            return Refuse(BankRatesRefusal::FutureDate, day.toString(Qt::ISODate));
        }
        if (day < FirstPublishedDay()) {
            return Refuse(BankRatesRefusal::EarlyDate, day.toString(Qt::ISODate));
        }
        // Value "245,462" with nominal "10" gives 24.5462 per unit. A BYN entry with value "2" and
        // nominal "1" is divided again by BelarusUnitsPerNew to 0.0002, which is why the range is
        // checked a second time.
        if (target.first > 0) {
            const double rate = value / nominal / target.second;
            if (!IsValidRate(rate)) {
                return Refuse(BankRatesRefusal::InvalidRate, valueText);
            }
            // Several entries for one day fill the same DayRates. Only positive rates count as
            // present in the steps that follow.
            DayRates& rates = out.rates[day];
            rates[static_cast<size_t>(target.first)] = rate;
        }
    }
    if (r.hasError()) {
        return Refuse(BankRatesRefusal::Malformed, r.errorString());
    }
    // Whatever follows the root element must still be well-formed (nothing but comments).
    while (!r.atEnd()) {
        r.readNext();
    }
    if (r.hasError()) {
        return Refuse(BankRatesRefusal::Malformed, r.errorString());
    }
    if (daily && series) {
        return Refuse(BankRatesRefusal::NotRates, QStringLiteral("ValCurs"));
    }
    // A daily list names its date even when it lists nothing of ours: refuse a future one.
    if (daily && listDate > lastDay) {
        return Refuse(BankRatesRefusal::FutureDate, listDate.toString(Qt::ISODate));
    }
    if (daily && listDate < FirstPublishedDay()) {
        return Refuse(BankRatesRefusal::EarlyDate, listDate.toString(Qt::ISODate));
    }
    return out;
}

void MergeBankRates(BankRates& into, const BankRates& more)
{
    // Only positive rates of `more` overwrite, so a currency missing from a later file keeps the
    // earlier file's rate for that day.
    for (const auto& [day, rates] : more) {
        DayRates& target = into[day];
        for (size_t k = 1; k < rates.size(); ++k) {
            if (rates[k] > 0) {
                target[k] = rates[k];
            }
        }
    }
}

int WriteRateBlocks(Database& db, const BankRates& rates)
{
    if (rates.empty()) {
        return 0;
    }
    std::map<QDate, DayRates> stored;
    {
        // Every stored rate is loaded, keyed by the first ten characters of DATE_RATES read as an
        // ISO date. Rows with a bad day, an index outside 1 to 18 or an invalid rate are skipped.
        QSqlQuery q = db.exec(QStringLiteral("select DATE_RATES, ID_CURRENCY, RATE_CURRENCY from kurs"));
        while (q.next()) {
            const QDate day = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
            const int index = toInt(q.value(1));
            const double rate = toDouble(q.value(2));
            if (day.isValid() && index >= 1 && index <= 18 && IsValidRate(rate)) {
                stored[day][static_cast<size_t>(index)] = rate;
            }
        }
        Database::checkFinished(q);
    }

    // The blocks to write, each complete where any earlier (or, failing that, later) rate exists.
    std::vector<std::pair<QDate, DayRates>> blocks;
    blocks.reserve(rates.size());
    for (const auto& [day, published] : rates) {
        DayRates block{};
        // storedAfter is the first stored day at or after `day`.
        auto storedAfter = stored.lower_bound(day);
        const bool hasStoredBefore = storedAfter != stored.begin();
        // The base is the block just built when no stored day comes before `day`, or when the
        // nearest earlier stored day is no later than that block. With stored days 1 and 10 and
        // imported days 5 and 6, day 5 starts from stored day 1 and day 6 from the new day-5
        // block.
        const bool importedIsLater =
            !blocks.empty() && (!hasStoredBefore || std::prev(storedAfter)->first <= blocks.back().first);
        if (importedIsLater) {
            block = blocks.back().second;
        } else if (hasStoredBefore) {
            block = std::prev(storedAfter)->second;
        }
        // Rates already stored for the same day take precedence over the carried base, and the
        // published ones take precedence over both.
        if (storedAfter != stored.end() && storedAfter->first == day) {
            for (size_t k = 1; k < block.size(); ++k) {
                if (storedAfter->second[k] > 0) {
                    block[k] = storedAfter->second[k];
                }
            }
        }
        for (size_t k = 1; k < block.size(); ++k) {
            if (published[k] > 0) {
                block[k] = published[k];
            }
        }
        // The rouble is always 1, whatever the file or table said.
        block[RoubleIndex] = 1;
        // Days before every stored block borrow the first rate known after them.
        for (size_t k = 1; k < block.size(); ++k) {
            // A gap still open takes, in day order, the first positive rate from the stored days
            // at or after `day`.
            for (auto later = storedAfter; block[k] == 0 && later != stored.end(); ++later) {
                block[k] = later->second[k];
            }
        }
        blocks.emplace_back(day, block);
    }

    // Every row of the day goes, also one the read above passed over (an invalid rate).
    const QString remove = QStringLiteral("delete from kurs where DATE_RATES=:1");
    const QString insert = QStringLiteral("insert into kurs values (1,:1,:2,:3)");
    for (const auto& [day, block] : blocks) {
        db.exec(remove, {day});
        for (int k = 1; k <= 18; ++k) {
            // A currency never rated anywhere has no row rather than a rate of 0.
            if (block[static_cast<size_t>(k)] > 0) {
                db.exec(insert, {day, k, block[static_cast<size_t>(k)]});
            }
        }
    }
    // Returns the number of days written, one per day in `rates`.
    return static_cast<int>(blocks.size());
}

int StoreBankRates(Database& db, RatesCursor& cursor, const BankRates& rates)
{
    int written = 0;
    if (rates.empty()) {
        return written;
    }
    // `written` is set by the callback handed to WriteRates, together with the cursor.
    WriteRates(db, cursor, [&](Database& d) { written = WriteRateBlocks(d, rates); });
    return written;
}

QDate NewestRatesDay(Database& db)
{
    const QVariant v = db.scalar(QStringLiteral("select max(DATE_RATES) from kurs"));
    // An empty table gives a null value, whose empty text reads as an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

BankRatesImport ImportRatesFiles(Database& db, RatesCursor& cursor, const QStringList& paths,
                                 const QDate& today, QString* failedPath)
{
    BankRatesImport result;
    BankRates all;
    for (const QString& path : paths) {
        // The path is recorded before each file is tried, so an early return leaves the failing
        // file in *failedPath. Success clears it.
        if (failedPath) {
            *failedPath = path;
        }
        QFile file(path);
        QByteArray xml;
        if (file.open(QIODevice::ReadOnly)) {
            // Sized before it is read: a huge file is refused without filling the memory.
            if (file.size() > MaxRatesDownloadBytes) {
                result.refusal = BankRatesRefusal::TooLarge;
                result.detail = QString::number(file.size());
                return result;
            }
            // Reading one byte past the limit catches a file that grew after the size check.
            xml = file.read(MaxRatesDownloadBytes + 1);
        }
        // A file that would not open, or failed while being read, is reported as unreadable with
        // its error text.
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            result.unreadable = true;
            result.detail = file.errorString();
            return result;
        }
        if (xml.size() > MaxRatesDownloadBytes) {
            result.refusal = BankRatesRefusal::TooLarge;
            return result;
        }
        BankRatesParse parsed = ParseBankRates(xml, today);
        // A well-formed file with no rate at all counts as NotRates.
        if (parsed.refusal == BankRatesRefusal::None && parsed.rates.empty()) {
            parsed.refusal = BankRatesRefusal::NotRates;
        }
        // One refused file stops the import before anything is stored.
        if (parsed.refusal != BankRatesRefusal::None) {
            result.refusal = parsed.refusal;
            result.detail = parsed.detail;
            return result;
        }
        if (all.empty()) {
            all = std::move(parsed.rates);
        } else {
            MergeBankRates(all, parsed.rates);
        }
    }
    if (failedPath) {
        failedPath->clear();
    }
    // The merged rates of all files are stored in a single call.
    result.days = StoreBankRates(db, cursor, all);
    return result;
}
