/*
 * Reads a file into a SheetTable: an .xlsx name goes to ReadXlsxSheet, anything else is read as
 * CSV. ReadCsvSheet settles the encoding, decodes, picks the delimiter by trial-splitting the
 * first lines, splits the whole text, then takes the first record as the header and keeps each
 * remaining record's start line. Failures come back as a refusal in SheetReadResult, with the line
 * or detail that explains them.
 */
#include "sheets/SheetTable.h"

#include "options/BackupEncoding.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace
{
// Splits the text into records of fields; a quoted field may span lines. `lines` gets the
// 1-based line each record starts on; false with the opening line when a quote is never closed.
bool splitCsv(const QString& text, QChar delimiter, QList<QStringList>* records, QList<int>* lines,
              int* openLine)
{
    QStringList record;
    QString field;
    // fieldStarted marks a record that has a delimiter or an opening quote, so a record of one
    // empty field is told apart from a blank line.
    bool quoted = false;
    bool fieldStarted = false;
    // line counts every newline, quoted ones included; recordLine is where the current record
    // began and quoteLine where the open quote was seen.
    int line = 1;
    int recordLine = 1;
    int quoteLine = 0;
    // A sheet repeats its dates, names and results row after row: each distinct text is held
    // once and shared by its cells, each at its exact size, while `field` keeps its buffer.
    QSet<QString> texts;
    // Looks the field up by content, so "Won" repeated over a thousand rows is stored once; an
    // empty field is stored as a null QString.
    const auto takeField = [&]() {
        auto it = texts.constFind(field);
        if (it == texts.cend()) {
            it = texts.insert(field.isEmpty() ? QString() : QString(field.constData(), field.size()));
        }
        record << *it;
        field.truncate(0);
    };
    const auto endRecord = [&]() {
        takeField();
        // A line with only whitespace and no delimiter or quote is dropped while its line number
        // still counts; ",," is kept as three empty fields and "\"\"" as one.
        const bool blank = record.size() == 1 && record.first().trimmed().isEmpty() && !fieldStarted;
        if (!blank) {
            records->append(record);
            lines->append(recordLine);
        }
        // The next record reserves the width of the one just ended.
        const qsizetype width = record.size();
        record = QStringList();
        record.reserve(width);
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes adds one quote and skips the second.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A newline inside quotes stays in the field and advances line but not recordLine,
                // so the record keeps its start line.
                if (c == QLatin1Char('\n')) {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when the field so far is blank, dropping leading
        // spaces; a quote mid-field as in 5" is kept as text, and text after a closing quote is
        // appended, so "a"b gives ab.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
            field.truncate(0);
        } else if (c == delimiter) {
            takeField();
            fieldStarted = true;
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field += c;
        }
    }
    // On an unclosed quote the records split so far stay in the out lists, but the result is
    // false.
    if (quoted) {
        *openLine = quoteLine;
        return false;
    }
    // A last line without a newline still ends its record, while a text ending in a newline adds
    // no empty record.
    if (!field.isEmpty() || !record.isEmpty()) {
        endRecord();
    }
    return true;
}

// The delimiter that gives the header most columns, the following lines agreeing.
QChar detectDelimiter(const QString& text)
{
    // Only the first 20 lines within the first 20000 characters are tried; a quote cut off there
    // fails the split, but the records before it still count.
    const QStringList firstLines = text.left(20000).split(QLatin1Char('\n')).mid(0, 20);
    QChar best = QLatin1Char(',');
    int bestScore = -1;
    for (QChar d : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        QList<QStringList> records;
        QList<int> lines;
        int open = 0;
        splitCsv(firstLines.join(QLatin1Char('\n')), d, &records, &lines, &open);
        if (records.isEmpty()) {
            continue;
        }
        const qsizetype columns = records.first().size();
        int agreeing = 0;
        for (const QStringList& r : records) {
            agreeing += r.size() == columns ? 1 : 0;
        }
        // Columns count first; among equal counts the delimiter the rows agree on.
        const int score = columns > 1 ? int(columns) * 1000 + agreeing : 0;
        // For example, a header "a;b;c" with 19 rows of three under ';' scores 3019; the strict
        // comparison lets an earlier candidate keep a tie, so when every one gives a single
        // column, ';' (score 0) wins and ',' stays only when no lines split at all.
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

QString decoded(const QByteArray& bytes, const QString& encoding)
{
    // UTF-8 drops a leading byte-order mark; another name goes to QStringDecoder, and a name it
    // does not know falls back to Latin-1.
    if (encoding == QLatin1String("UTF-8")) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    QStringDecoder decoder(encoding.toLatin1().constData());
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}
} // namespace

QString SheetTable::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size()) {
        return QString();
    }
    return rows.at(row).at(column).trimmed();
}

int SheetTable::column(const QString& name) const
{
    // The first matching header wins when names repeat.
    const QString folded = name.trimmed().toCaseFolded();
    for (int i = 0; i < header.size(); ++i) {
        if (header.at(i).trimmed().toCaseFolded() == folded) {
            return i;
        }
    }
    return -1;
}

SheetReadResult ReadCsvSheet(const QByteArray& bytes, const QString& encoding)
{
    SheetReadResult result;
    result.encoding = encoding;
    // A non-empty encoding skips detection entirely, which is how a candidate chosen after
    // EncodingUnsure is read.
    if (encoding.isEmpty()) {
        int damagedLine = 0;
        bool sure = true;
        result.encoding = DetectBackupEncoding(bytes, &damagedLine, &sure);
        if (result.encoding.isEmpty()) {
            result.refusal = SheetReadRefusal::DamagedUtf8;
            result.line = damagedLine;
            return result;
        }
        if (!sure) {
            // Names read in the wrong code page come out garbled; the caller asks which it is.
            result.refusal = SheetReadRefusal::EncodingUnsure;
            // The detected encoding comes first, paired with the other code page: windows-1251
            // pairs with windows-1252, and any other result with windows-1251.
            result.candidates = {result.encoding, result.encoding == QLatin1String("windows-1251")
                                                      ? QStringLiteral("windows-1252")
                                                      : QStringLiteral("windows-1251")};
            return result;
        }
    }
    const QString text = decoded(bytes, result.encoding);
    QList<QStringList> records;
    QList<int> lines;
    int openLine = 0;
    if (!splitCsv(text, detectDelimiter(text), &records, &lines, &openLine)) {
        result.refusal = SheetReadRefusal::UnclosedQuote;
        result.line = openLine;
        return result;
    }
    if (records.isEmpty()) {
        result.refusal = SheetReadRefusal::Empty;
        return result;
    }
    // The first non-blank record becomes the trimmed header and its line is removed, so lines
    // stays index-aligned with rows; the data cells are trimmed later by cell().
    result.table.header = records.takeFirst();
    lines.removeFirst();
    for (QString& h : result.table.header) {
        h = h.trimmed();
    }
    result.table.rows = records;
    result.table.lines = lines;
    return result;
}

bool IsXlsxSheetFile(const QString& path)
{
    // Decided by the extension alone, ignoring case.
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

SheetReadResult ReadSheetFile(const QString& path, const QString& sheet, const QString& encoding)
{
    if (IsXlsxSheetFile(path)) {
        return ReadXlsxSheet(path, sheet);
    }
    SheetReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = SheetReadRefusal::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    // The whole file is read into memory before decoding.
    return ReadCsvSheet(file.readAll(), encoding);
}
