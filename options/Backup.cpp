/*
 * Writes every backup table to a semicolon-separated text file and reads such a file back into the
 * same tables. Export walks BackupTables in its fixed order and writes, for each table, a header
 * line, one escaped line per row in the order of the table's order column and rowid, and a closing
 * empty line; rows are buffered and go through a QSaveFile that replaces the target only on
 * commit. Import reads the whole file, detects its encoding, and empties every listed table inside
 * one transaction. It then decodes the file line by line: each header picks the table and prepares
 * its insert, and each row's fields are converted by the column kinds taken from the declared
 * types, passed to BackupChecks, and inserted. Every refusal returns before the transaction is
 * committed.
 */
#include "options/Backup.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "db/RawQuery.h"
#include "options/BackupChecks.h"
#include "options/BackupRow.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <vector>

// Export writes this as the first line of every file; import uses the escaped own format only when
// the trimmed first line equals it exactly.
const char* const BackupFormatLine = "*** quorvex backup 2 ***";

namespace
{
// A header line is HeaderOpen, the table name and HeaderClose, as in "*** bets ***".
const QString HeaderOpen = QStringLiteral("*** ");
const QString HeaderClose = QStringLiteral(" ***");
// Older files wrote a line break inside a text value as U+2028 and a carriage return as U+2029;
// convertOldField turns them back.
constexpr QChar LineBreakMark = QChar(0x2028);
constexpr QChar ReturnMark = QChar(0x2029);
constexpr QChar Escape = QLatin1Char('\\');

using ColumnKind = BackupColumnKind;
using Column = BackupColumn;
using Bound = BackupValue;

// Matches substrings of the lower-cased declared type, and the first match wins. "bit"/"bool" are
// checked before "int", so "boolean" becomes Bit. "tinyint" becomes Integer, "numeric" Real,
// "datetime" Date, and "varchar" or an empty type Text.
ColumnKind kindOf(const QString& declared)
{
    const QString t = declared.toLower();
    if (t.contains(QLatin1String("bit")) || t.contains(QLatin1String("bool"))) {
        return ColumnKind::Bit;
    }
    if (t.contains(QLatin1String("int")) || t.contains(QLatin1String("byte"))) {
        return ColumnKind::Integer;
    }
    if (t.contains(QLatin1String("double")) || t.contains(QLatin1String("real")) ||
        t.contains(QLatin1String("float")) || t.contains(QLatin1String("num"))) {
        return ColumnKind::Real;
    }
    if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time"))) {
        return ColumnKind::Date;
    }
    return ColumnKind::Text;
}

// The stored table's columns in physical order, read from the file itself.
QList<Column> columnsOf(Database& db, const QString& table)
{
    // table_info gives one row per column, with the name in field 1 and the declared type in field
    // 2.
    QList<Column> columns;
    // The table name is one of the backup's fixed names, never the file's text.
    RawQuery q(db, QStringLiteral("pragma main.table_info(%1)").arg(table), {});
    while (q.next()) {
        columns.append({QString::fromUtf8(q.bytes(1)), kindOf(QString::fromUtf8(q.bytes(2)))});
    }
    return columns;
}

// A text as this program writes it: nothing in it can end the row or the value.
void appendEscaped(QString& line, const QString& text)
{
    // Each special character becomes a two-character escape that unescape reverses, so a row line
    // holds no raw ";" or line end; a text `a;b` is written as `a\sb`.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            line += QLatin1String("\\\\");
            break;
        case ';':
            line += QLatin1String("\\s");
            break;
        case '\n':
            line += QLatin1String("\\n");
            break;
        case '\r':
            line += QLatin1String("\\r");
            break;
        default:
            line += c;
        }
    }
}

// A value as the backup writes it.
void appendValue(QString& line, sqlite3_stmt* stmt, int c, ColumnKind kind)
{
    // The choice goes by the stored type of the value, not by the column's kind, so an integer
    // held in a text column is written as plain digits. NULL is written as \N, which convertField
    // reads back as NULL; an empty text writes nothing and reads back as an empty text.
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
        line += QLatin1String("\\N");
        return;
    case SQLITE_INTEGER:
        line += QString::number(sqlite3_column_int64(stmt, c));
        return;
    case SQLITE_FLOAT:
        // The shortest text that reads back as the same double, always with ".".
        line += QString::number(sqlite3_column_double(stmt, c), 'g', QLocale::FloatingPointShortest);
        return;
    default:
        break;
    }
    // Text and blob values both land here and are read as UTF-8 text.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
    const QString text = QString::fromUtf8(data, sqlite3_column_bytes(stmt, c));
    // Older journals keep some flags as the words; a bit column reads them as 0 and 1 anyway.
    if (kind == ColumnKind::Bit && text == QLatin1String("False")) {
        line += QLatin1Char('0');
        return;
    }
    if (kind == ColumnKind::Bit && text == QLatin1String("True")) {
        line += QLatin1Char('1');
        return;
    }
    appendEscaped(line, text);
}

// Owns one prepared statement and finalizes it when destroyed; a failed prepare throws a DbError
// with the connection's message. Copying is deleted so that finalize runs once. error() reads the
// connection's latest message, so it must be called right after the failing step.
class Statement
{
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Throws when the database is closed or gives no raw handle, so export and import stop as a
// DbError before any row is read or written.
sqlite3* handleOf(Database& db)
{
    sqlite3* handle = db.isOpen() ? SqliteHandle(db.handle()) : nullptr;
    if (!handle) {
        throw DbError(QStringLiteral("The database is not open."));
    }
    return handle;
}

bool isBlankOrControl(QChar c)
{
    // Matches code units up to the space and DEL; U+2028, U+2029 and all other non-ASCII
    // characters are kept.
    return c.unicode() <= 0x20 || c.unicode() == 0x7F;
}

// Blanks and control characters off both ends (the line-break marks are kept: they belong to
// the value).
QStringView trimLine(QStringView line)
{
    // For "\t1;a\r" the result is "1;a"; the carriage return of a CRLF line end is removed here.
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlankOrControl(line[begin])) {
        ++begin;
    }
    while (end > begin && isBlankOrControl(line[end - 1])) {
        --end;
    }
    return line.mid(begin, end - begin);
}

// Plain integer text is tried first. Otherwise the field is read as a decimal with either mark and
// accepted only when it is whole and below 9e15 in magnitude, inside the range where a double
// holds integers exactly. "3,0" gives 3, and "3,5" is refused.
bool parseInteger(QStringView field, qint64* value)
{
    bool ok = false;
    const qint64 v = field.toLongLong(&ok);
    if (ok) {
        *value = v;
        return true;
    }
    // A whole number written with decimals ("3,0" or "3.0").
    QString text = field.toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        *value = static_cast<qint64>(d);
        return true;
    }
    return false;
}

// A date as ISO text (the journal's range is checked with the row, by its table).
bool parseDate(QStringView field, QString* iso)
{
    // A time part written after the date is dropped: the date columns hold whole days.
    QStringView day = field;
    // Only a space after the first character splits off a time part.
    const qsizetype space = day.indexOf(QLatin1Char(' '));
    if (space > 0) {
        day = day.left(space);
    }
    QDate date = QDate::fromString(day.toString(), Qt::ISODate);
    if (!date.isValid()) {
        // The fallback is day.month.year. With a two-digit year, 49 becomes 2049 and 50 becomes
        // 1950. An impossible day or month makes an invalid QDate, which is refused below.
        const QList<QStringView> parts = day.split(QLatin1Char('.'));
        if (parts.size() == 3) {
            bool okD = false, okM = false, okY = false;
            const int d = parts[0].toInt(&okD);
            const int m = parts[1].toInt(&okM);
            int y = parts[2].toInt(&okY);
            if (okY && parts[2].size() == 2) {
                y += y < 50 ? 2000 : 1900;
            }
            if (okD && okM && okY) {
                date = QDate(y, m, d);
            }
        }
    }
    if (!date.isValid()) {
        return false;
    }
    // Years beyond four digits have no ISO text and would be stored as an empty one.
    *iso = date.toString(Qt::ISODate);
    return !iso->isEmpty();
}

// A text field of this program's own files with its escapes undone; false on a stray escape.
bool unescape(QStringView field, QString* text)
{
    // Reverses appendEscaped. A backslash at the end of the field or followed by any other letter,
    // such as `\t`, refuses the whole field.
    text->clear();
    text->reserve(field.size());
    for (qsizetype k = 0; k < field.size(); ++k) {
        if (field[k] != Escape) {
            *text += field[k];
            continue;
        }
        if (++k == field.size()) {
            return false;
        }
        switch (field[k].unicode()) {
        case '\\':
            *text += Escape;
            break;
        case 's':
            *text += QLatin1Char(';');
            break;
        case 'n':
            *text += QLatin1Char('\n');
            break;
        case 'r':
            *text += QLatin1Char('\r');
            break;
        default:
            return false;
        }
    }
    return true;
}

// Converts one non-empty field for its column; false when the column cannot take it.
bool convertValue(QStringView field, ColumnKind kind, Bound* out)
{
    // Integer goes through parseInteger. Bit takes True/False in any case, or -1, 0 or 1, where
    // any nonzero becomes 1, so "2" is refused. Real swaps "," for "." and keeps only values
    // IsValidBalance accepts. Date takes "0" as integer 0, otherwise ISO text. Text is kept as it
    // stands.
    switch (kind) {
    case ColumnKind::Integer:
        out->kind = Bound::Int;
        return parseInteger(field, &out->i);
    case ColumnKind::Bit: {
        out->kind = Bound::Int;
        if (field.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            out->i = 1;
            return true;
        }
        if (field.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            out->i = 0;
            return true;
        }
        qint64 v = 0;
        if (!parseInteger(field, &v) || v < -1 || v > 1) {
            return false;
        }
        // Access stores true as -1.
        out->i = v != 0 ? 1 : 0;
        return true;
    }
    case ColumnKind::Real: {
        // Either decimal mark: a number in the file is never grouped, so "," can only be one.
        QString text = field.toString();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || !IsValidBalance(d)) {
            return false;
        }
        out->kind = Bound::Real;
        out->d = d;
        return true;
    }
    case ColumnKind::Date:
        if (field == QLatin1String("0")) {
            out->kind = Bound::Int; // how an empty date is written
            out->i = 0;
            return true;
        }
        out->kind = Bound::Text;
        return parseDate(field, &out->s);
    case ColumnKind::Text:
        out->kind = Bound::Text;
        out->s = field.toString();
        return true;
    }
    // Reached only for a kind value outside the listed cases.
    return false;
}

// A field of an older file: empty and "NULL" were written for nothing, line breaks as marks.
bool convertOldField(QStringView field, ColumnKind kind, Bound* out)
{
    // In older files an empty field or "NULL" becomes integer 0 whatever the column's kind, never
    // NULL. Text fields get no unescaping, so a backslash stays literal.
    if (field.isEmpty() || field == QLatin1String("NULL")) {
        out->kind = Bound::Int;
        out->i = 0;
        return true;
    }
    if (!convertValue(field, kind, out)) {
        return false;
    }
    if (kind == ColumnKind::Text) {
        out->s.replace(LineBreakMark, QLatin1Char('\n'));
        out->s.replace(ReturnMark, QLatin1Char('\r'));
    }
    return true;
}

// A field of this program's own files, which tell NULL and an empty text apart.
bool convertField(QStringView field, ColumnKind kind, Bound* out)
{
    // Only the exact field "\N" is NULL. An empty field is an empty text even in a numeric column.
    // Unescaping is applied only to text columns, because export writes numbers without escapes.
    if (field == QLatin1String("\\N")) {
        out->kind = Bound::Null;
        return true;
    }
    if (field.isEmpty()) {
        out->kind = Bound::Text;
        out->s.clear();
        return true;
    }
    if (kind != ColumnKind::Text) {
        return convertValue(field, kind, out);
    }
    out->kind = Bound::Text;
    return unescape(field, &out->s);
}

// The name in the last section header before the 1-based line, read from the raw bytes.
QString sectionOfLine(const QByteArray& bytes, int line)
{
    qsizetype lineStart = 0;
    for (int k = 1; k < line && lineStart >= 0; ++k) {
        lineStart = bytes.indexOf('\n', lineStart);
        lineStart = lineStart < 0 ? -1 : lineStart + 1;
    }
    if (lineStart <= 0) {
        return QString();
    }
    const qsizetype header = bytes.lastIndexOf("\n*** ", lineStart - 1);
    if (header < 0 && !bytes.startsWith("*** ")) {
        return QString();
    }
    const qsizetype from = header < 0 ? 4 : header + 5;
    const qsizetype to = bytes.indexOf(" ***", from);
    if (to < 0 || to > lineStart) {
        return QString();
    }
    return QString::fromLatin1(bytes.mid(from, to - from)).trimmed();
}

// The section being read. Moving a new insert into `insert` at each header finalizes the previous
// one.
struct Section {
    QString table;
    QList<Column> columns;
    std::unique_ptr<Statement> insert;
};
} // namespace

const QList<BackupTable>& BackupTables()
{
    // Export writes and import checks the sections in this order. The second value is the column
    // export orders rows by. The flag marks the one section, closings, that a file may leave out.
    // Each name is spliced into SQL text by both export and import.
    static const QList<BackupTable> tables = {
        {QStringLiteral("sports"), QStringLiteral("id_sport")},
        {QStringLiteral("currencies"), QStringLiteral("id_currency")},
        {QStringLiteral("bases"), QStringLiteral("id_base")},
        {QStringLiteral("bookies"), QStringLiteral("id_bookie")},
        {QStringLiteral("accounts"), QStringLiteral("id_account")},
        {QStringLiteral("tours"), QStringLiteral("id_tour")},
        {QStringLiteral("champs"), QStringLiteral("id_champ")},
        {QStringLiteral("teams"), QStringLiteral("id_team")},
        {QStringLiteral("combo"), QStringLiteral("id_combo")},
        {QStringLiteral("bets"), QStringLiteral("id_bet")},
        {QStringLiteral("purses"), QStringLiteral("id_purse")},
        {QStringLiteral("moneys"), QStringLiteral("id_money")},
        {QStringLiteral("profiles"), QStringLiteral("id_profile")},
        {QStringLiteral("presets"), QStringLiteral("name_preset")},
        {QStringLiteral("kurs"), QStringLiteral("date_rates")},
        {QStringLiteral("closings"), QStringLiteral("id_bet_closing"), true},
    };
    return tables;
}

BackupExportResult ExportBackup(Database& db, const QString& path)
{
    // `rows` counts the lines written over all tables. On a DbError, cancelWriting keeps the
    // partial output from replacing the target.
    BackupExportResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    try {
        sqlite3* handle = handleOf(db);
        // Lines end with CRLF; import's trimLine removes the carriage return.
        QByteArray chunk = QByteArray(BackupFormatLine) + "\r\n";
        QString line;
        // Writes the buffer when it passes 1 << 20 = 1048576 bytes, or always when forced at the
        // end.
        const auto flush = [&](bool force) {
            if (force || chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        };
        for (const BackupTable& table : BackupTables()) {
            chunk += (HeaderOpen + table.name + HeaderClose).toUtf8();
            chunk += "\r\n";
            // "main.": the connection's private scratch `combo` hides the stored one. The row id
            // keeps rows of the same order value in the order they were written.
            Statement select(
                handle,
                QStringLiteral("select * from main.%1 order by %2, rowid").arg(table.name, table.orderBy));
            const QList<Column> kinds = columnsOf(db, table.name);
            const int columns = sqlite3_column_count(select.get());
            // The select's column count must equal table_info's count so that each value is
            // written with its own column's kind.
            if (columns != kinds.size()) {
                throw DbError(QStringLiteral("The columns of %1 could not be read.").arg(table.name));
            }
            int rc;
            while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
                line.clear();
                for (int c = 0; c < columns; ++c) {
                    if (c > 0) {
                        line += QLatin1Char(';');
                    }
                    appendValue(line, select.get(), c, kinds[c].kind);
                }
                chunk += line.toUtf8();
                chunk += "\r\n";
                ++result.rows;
                flush(false);
            }
            // Any step result other than DONE means the table could not be read to its end.
            if (rc != SQLITE_DONE) {
                throw DbError(select.error());
            }
            // The empty line closes the section; import relies on it to tell a file cut between
            // rows.
            chunk += "\r\n";
        }
        flush(true);
    } catch (const DbError& e) {
        file.cancelWriting();
        result.error = e.message();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

BackupImportResult ImportBackup(Database& db, const QString& path)
{
    // The whole file is read into memory so that sectionOfLine can look back over the raw bytes
    // and each line is decoded from a slice of them.
    BackupImportResult result;
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.refusal = BackupRefusal::CannotRead;
            result.detail = file.errorString();
            return result;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            result.refusal = BackupRefusal::CannotRead;
            result.detail = file.errorString();
            return result;
        }
    }
    // Records why and where. The detail is cut to 200 characters plus an ellipsis, so a
    // 250-character field shows its first 200, and control characters and both marks are turned
    // into spaces. rows is reset to 0 because nothing is committed. A copy of result is returned.
    const auto refuse = [&](BackupRefusal why, int line, const QString& detail) {
        result.refusal = why;
        result.line = line;
        // One short line, whatever the file held: the message is shown or printed as one.
        constexpr qsizetype Shown = 200;
        result.detail = detail.left(Shown);
        if (detail.size() > Shown) {
            result.detail += QChar(0x2026);
        }
        for (QChar& c : result.detail) {
            if (c.unicode() < 0x20 || c == LineBreakMark || c == ReturnMark) {
                c = QLatin1Char(' ');
            }
        }
        result.rows = 0;
        return result;
    };

    int damagedLine = 0;
    // An empty encoding means no encoding reads the bytes; the damaged line is reported with its
    // section's name.
    result.encoding = DetectBackupEncoding(bytes, &damagedLine);
    if (result.encoding.isEmpty()) {
        return refuse(BackupRefusal::DamagedText, damagedLine, sectionOfLine(bytes, damagedLine));
    }
    QStringDecoder decoder(result.encoding.toLatin1().constData());
    qsizetype start = 0;
    // The UTF-8 byte-order mark is skipped before the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        start = 3;
    }

    // Header names match without regard to case, but the table is then used by its listed
    // spelling.
    QHash<QString, QString> known; // lower-case name -> name
    for (const BackupTable& t : BackupTables()) {
        known.insert(t.name.toLower(), t.name);
    }
    // A table's columns are read once, even when its section appears more than once.
    QHash<QString, QList<Column>> columnCache;
    QSet<QString> seen;
    BackupChecks checks;
    try {
        sqlite3* handle = handleOf(db);
        // The deletes and every insert share this transaction, which is committed only at the very
        // end.
        Transaction transaction(db);
        for (const BackupTable& t : BackupTables()) {
            // Every listed table is emptied first, so the file's rows replace the stored ones, and
            // a table whose section holds no rows stays empty.
            db.exec(QStringLiteral("delete from main.%1").arg(t.name));
        }
        Section section;
        std::vector<Bound> values;
        int lineNo = 0;
        bool ownFormat = false;
        bool sectionOpen = false; // a section whose closing empty line has not come yet
        int lastLine = 0;
        while (start < bytes.size()) {
            const qsizetype end = bytes.indexOf('\n', start);
            ++lineNo;
            // Every line of a whole file ends with its line end; a last row cut short may look
            // complete, so the cut line is refused before it is read.
            if (end < 0) {
                return refuse(BackupRefusal::Truncated, lineNo, section.table);
            }
            // The slice excludes the "\n"; trimLine below removes the "\r".
            const QString decoded = decoder.decode(QByteArrayView(bytes.constData() + start, end - start));
            start = end + 1;
            const QStringView line = trimLine(decoded);
            // An empty line only closes the section for the cut-file check. The section stays
            // current, so later rows still go into the same table.
            if (line.isEmpty()) {
                sectionOpen = false;
                continue;
            }
            lastLine = lineNo;
            // Checked before the header test because the format line also has the header's shape
            // and would otherwise be refused as an unknown table. Without it the whole file is
            // read by the older-field rules.
            if (lineNo == 1 && line == QLatin1String(BackupFormatLine)) {
                ownFormat = true;
                continue;
            }
            // A header is the whole line: a note holding "*** x ***" inside a row is no header.
            if (line.startsWith(HeaderOpen) && line.endsWith(HeaderClose) &&
                line.size() > HeaderOpen.size() + HeaderClose.size()) {
                QString name = line.toString();
                // Every occurrence of "*** " and " ***" is removed, then the rest is trimmed.
                name.remove(HeaderOpen).remove(HeaderClose);
                name = name.trimmed();
                const auto it = known.constFind(name.toLower());
                if (it == known.constEnd()) {
                    return refuse(BackupRefusal::UnknownTable, lineNo, name);
                }
                section.table = it.value();
                if (!columnCache.contains(section.table)) {
                    columnCache.insert(section.table, columnsOf(db, section.table));
                }
                section.columns = columnCache.value(section.table);
                // Numbered parameters ?1 to ?n follow table_info's physical order, which an insert
                // without a column list needs; three columns give "values (?1,?2,?3)".
                QStringList marks;
                for (int k = 0; k < section.columns.size(); ++k) {
                    marks << QStringLiteral("?%1").arg(k + 1);
                }
                section.insert = std::make_unique<Statement>(
                    handle, QStringLiteral("insert into main.%1 values (%2)")
                                .arg(section.table, marks.join(QLatin1Char(','))));
                // BackupChecks is told of each section and its columns before the section's rows.
                checks.beginSection(section.table, section.columns);
                seen.insert(section.table);
                sectionOpen = true;
                continue;
            }
            // A row line before any header has no table.
            if (!section.insert) {
                return refuse(BackupRefusal::RowBeforeHeader, lineNo, QString());
            }
            const int n = int(section.columns.size());
            // Counted before splitting: a line of millions of separators costs no list of fields.
            const qsizetype separators = line.count(QLatin1Char(';'));
            // n columns need exactly n − 1 separators. With n = 3, "a;b;c;d" has 3 separators and
            // is reported as "4 > 3", and "a;b" as "2 < 3". In the own format an escaped ";" is
            // written as `\s` and is never counted.
            if (separators >= n) {
                return refuse(BackupRefusal::TooManyFields, lineNo,
                              QStringLiteral("%1: %2 > %3").arg(section.table).arg(separators + 1).arg(n));
            }
            if (separators + 1 < n) {
                return refuse(BackupRefusal::TooFewFields, lineNo,
                              QStringLiteral("%1: %2 < %3").arg(section.table).arg(separators + 1).arg(n));
            }
            const QList<QStringView> fields = line.split(QLatin1Char(';'));
            // Values are reset for each row so that no text from the previous row is left behind.
            values.assign(size_t(n), Bound{});
            for (int k = 0; k < n; ++k) {
                const QStringView field = fields[k];
                Bound& value = values[size_t(k)];
                const ColumnKind kind = section.columns[k].kind;
                if (!(ownFormat ? convertField(field, kind, &value) : convertOldField(field, kind, &value))) {
                    return refuse(BackupRefusal::BadValue, lineNo,
                                  section.table + QLatin1Char('.') + section.columns[k].name +
                                      QStringLiteral(" = ") + field.toString());
                }
            }
            BackupImportResult refusal;
            // checkRow can refuse with its own line and detail, which are passed on.
            if (!checks.checkRow(values, lineNo, refusal)) {
                return refuse(refusal.refusal, refusal.line, refusal.detail);
            }
            sqlite3_stmt* stmt = section.insert->get();
            // The reset readies the statement after the previous row's step; each bind below
            // replaces the earlier binding.
            sqlite3_reset(stmt);
            for (int k = 0; k < n; ++k) {
                const Bound& v = values[size_t(k)];
                if (v.kind == Bound::Null) {
                    sqlite3_bind_null(stmt, k + 1);
                } else if (v.kind == Bound::Int) {
                    sqlite3_bind_int64(stmt, k + 1, v.i);
                } else if (v.kind == Bound::Real) {
                    sqlite3_bind_double(stmt, k + 1, v.d);
                } else {
                    const QByteArray utf8 = v.s.toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8`
                    // is gone before the step runs.
                    sqlite3_bind_text(stmt, k + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                return refuse(BackupRefusal::DatabaseError, lineNo, section.insert->error());
            }
            ++result.rows;
        }
        // A decode error anywhere in the file is found only after all the rows, and it refuses the
        // whole import with the encoding's name.
        if (decoder.hasError()) {
            return refuse(BackupRefusal::CannotRead, 0, result.encoding);
        }
        QStringList missing;
        // Each section not marked optional must have had its header, even if it holds no rows.
        for (const BackupTable& t : BackupTables()) {
            if (!seen.contains(t.name) && !t.optional) {
                missing << t.name;
            }
        }
        if (!missing.isEmpty()) {
            return refuse(BackupRefusal::MissingSections, 0, missing.join(QStringLiteral(", ")));
        }
        // Every section ends with an empty line; a file cut between rows of its last section
        // has none.
        if (sectionOpen) {
            return refuse(BackupRefusal::Truncated, lastLine, section.table);
        }
        BackupImportResult refusal;
        // finish runs the checks that span all the rows once every section has been read.
        if (!checks.finish(refusal)) {
            return refuse(refusal.refusal, refusal.line, refusal.detail);
        }
        // The last insert statement is finalized before the commit.
        section.insert.reset();
        transaction.commit();
    } catch (const DbError& e) {
        return refuse(BackupRefusal::DatabaseError, 0, e.message());
    }
    return result;
}
