#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

struct BankSeriesCode;

// One currency's dynamic series as the central bank publishes it (windows-1251, decimal
// commas, the currency's usual nominal), a rate for every calendar day of the range that the
// series covers, drifting slowly from a realistic start.
QByteArray GenerateBankSeries(const BankSeriesCode& series, const QDate& from, const QDate& to, quint32 seed);

// Writes one series file per currency code of the bank into `dir` for the range; returns their paths.
QStringList WriteBankRateHistory(const QString& dir, const QDate& from, const QDate& to, quint32 seed);
