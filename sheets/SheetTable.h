#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A spreadsheet as rows of texts: its header (the first row that is not blank) and the rows
// under it, each with the 1-based line of the file (CSV) or row of the sheet (xlsx) it came from.
struct SheetTable {
    QStringList header;
    QList<QStringList> rows;
    QList<int> lines;

    // The cell of a row under the named header column (trimmed); empty when the column or the
    // cell is missing.
    QString cell(int row, int column) const;
    // The column of that header name (compared case-folded and trimmed); -1 when none.
    int column(const QString& name) const;
};

// Why a file could not be read as a sheet.
enum class SheetReadRefusal {
    None,
    Unreadable,      // the file cannot be opened or read
    DamagedUtf8,     // UTF-8 with damaged characters; `line` says where
    EncodingUnsure,  // a single-byte code page, but which one the bytes do not say: `candidates`
    UnclosedQuote,   // a quoted field runs to the end of the file; `line` says where it opens
    Empty,           // no header row
    XlsxDamaged,     // not a readable workbook; `detail` says what is missing
    SheetNotFound,   // the workbook has no sheet of the name asked for
    XlsxUnsupported, // this build reads no workbooks: the sheet is to be saved as CSV
};

struct SheetReadResult {
    SheetReadRefusal refusal = SheetReadRefusal::None;
    SheetTable table;
    QString encoding;       // the encoding the text was read in (CSV)
    QStringList candidates; // for EncodingUnsure: the encodings it may be in, likelier first
    int line = 0;
    QString detail;

    bool ok() const { return refusal == SheetReadRefusal::None; }
};

// Reads a CSV or tab-separated text. The encoding (UTF-8 with or without byte-order mark,
// windows-1251, windows-1252) is decided from the whole file unless `encoding` names one; the
// delimiter (",", ";" or tab) is the one that splits the header into the most columns and the
// following lines alike. Quoted fields may hold delimiters, line breaks and doubled quotes.
SheetReadResult ReadCsvSheet(const QByteArray& bytes, const QString& encoding = QString());

// Reads the first sheet of an .xlsx workbook, or the one named `sheet`: shared strings,
// inline strings and numbers as their text (dates stay serial numbers, which the date reader
// takes).
SheetReadResult ReadXlsxSheet(const QString& path, const QString& sheet = QString());

// Reads a file by its name as CSV; an .xlsx workbook is refused (XlsxUnsupported).
SheetReadResult ReadSheetFile(const QString& path, const QString& sheet = QString(),
                              const QString& encoding = QString());
