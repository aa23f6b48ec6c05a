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
    Unreadable,     // the file cannot be opened or read
    DamagedUtf8,    // UTF-8 with damaged characters; `line` says where
    EncodingUnsure, // a single-byte code page, but which one the bytes do not say: `candidates`
    UnclosedQuote,  // a quoted field runs to the end of the file; `line` says where it opens
    Empty,          // no header row
    NotWorkbook,    // an .xlsx file that is no zip archive or holds no workbook; `detail` says which
    XlsxDamaged,    // a workbook whose parts do not read; `detail` names the part and the fault
    XlsxTooLarge,  // a part of the workbook unpacks beyond what a sheet needs (a zip bomb); `detail` names it
    SheetTooLarge, // more rows, columns or cells than a spreadsheet holds; `detail` says where
    SheetNotFound, // the workbook has no sheet of the name or number asked for
};

struct SheetReadResult {
    SheetReadRefusal refusal = SheetReadRefusal::None;
    SheetTable table;
    QString encoding;       // the encoding the text was read in (CSV)
    QString sheet;          // the name of the sheet read (xlsx)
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

// Reads the first sheet of an .xlsx workbook, or the one named `sheet` (case folded) or numbered
// so (from 1): shared and inline strings, numbers as written (a point for decimals), booleans as
// TRUE/FALSE, and the numbers of a date or time style as "yyyy-MM-dd hh:mm" text (in the
// workbook's 1900 or 1904 date system). Each row keeps its row number.
SheetReadResult ReadXlsxSheet(const QString& path, const QString& sheet = QString());

// The names of the workbook's sheets in their order, for a choice; the result carries the
// refusal when the file is no workbook.
SheetReadResult ReadXlsxSheetNames(const QString& path, QStringList* names);

// Whether the file is read as a workbook (by its name: .xlsx).
bool IsXlsxSheetFile(const QString& path);

// Reads a file by its name: an .xlsx workbook's sheet, else CSV.
SheetReadResult ReadSheetFile(const QString& path, const QString& sheet = QString(),
                              const QString& encoding = QString());
