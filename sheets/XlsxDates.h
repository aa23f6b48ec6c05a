#pragma once

#include <QHash>
#include <QString>

class QXmlStreamReader;

// A workbook stores dates and times as numbers (days since its epoch, the time as the day's
// fraction); only the number format of the cell's style says a number is shown as a date.

enum class XlsxDateKind {
    None, // a plain number
    Date, // a day, with or without its time
    Time, // a time of day alone
};

// What a number format shows: built-in formats by their id, custom ones by their code (d, y, m
// for dates; h and s for times; quoted text, [colours] and escaped letters left out).
XlsxDateKind XlsxFormatDateKind(int numFmtId, const QString& code);

// Reads styles.xml: the index of each cell style (cellXfs) whose number format shows a date or
// a time, and which.
QHash<int, XlsxDateKind> ReadXlsxDateStyles(QXmlStreamReader& r);

// A stored serial as text the sheet readers take: "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss]" when it
// holds a time, or "hh:mm[:ss]" for a time alone. Days count from 1899-12-30 (the 1900 system,
// whose serials above 60 step over the leap day 1900 never had) or from 1904-01-01.
QString XlsxSerialText(double serial, XlsxDateKind kind, bool date1904);
