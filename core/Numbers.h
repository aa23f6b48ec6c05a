#pragma once

#include <QChar>
#include <QString>

// Number texts as the program shows and reads them. One decimal separator is in force for
// the whole run (the user's locale, read once at start-up); tests may set it.

// The decimal separator in force ("." until set).
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);
// The thousands separator of number patterns: "," while the decimal separator is ".", else ".".
QChar GroupSeparator();
// The user locale's decimal separator: read once at start-up, the only number setting taken
// from the system.
QChar SystemDecimalSeparator();

// Every "." and then every "," becomes the decimal separator in force.
QString NormalizeNumberText(const QString& text);

// The standard text-to-number conversion: the decimal separator in force, an optional sign
// and exponent, surrounding blanks ignored. Returns false when the text is no number.
bool ParseNumber(const QString& text, double* value);
// NormalizeNumberText, then ParseNumber: a number as the user typed it, with "." or ",".
bool ParseTypedNumber(const QString& text, double* value);

// Formats with a number pattern: "0" a required digit, "#" an optional digit, "." the
// decimal separator, "," anywhere before it groups thousands, other characters literal.
// Rounds half away from zero at the pattern's decimals. Patterns without a required digit
// write zero as "" (so "########.##" of 0 is "").
QString FormatNumber(double value, const QString& pattern);

// Rounds to the nearest multiple of 10^precision (precision -3..3), a half to the even multiple.
double RoundToPrecision(double value, int precision);

// The shortest decimal text with at most 15 significant digits, with the decimal separator in force.
QString ShortestText(double value);

// ShortestText of the value rounded to precision.
QString RoundedText(double value, int precision);

// True when the two values read the same as shortest texts (outcome against odds).
bool SameNumberText(double a, double b);
