#pragma once

#include "options/Backup.h"
#include "options/BackupRow.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <vector>

// The rules a backup's rows must keep before the journal is replaced by them, the same a typed
// value keeps: keys are whole numbers from 1 to MaxRowId, unique within their table; a bet's
// account, an account's bookmaker and currency and a purse's currency exist; stakes, odds,
// rates and a bet's combined odds and payment lie within the money limits; the days of bets,
// transfers and rates lie within the journal's dates.
class BackupChecks
{
public:
    // Starts the rows of the named table, whose stored columns are given.
    void beginSection(const QString& table, const QList<BackupColumn>& columns);
    // Checks one row of the current table read on `line`; false with the refusal filled in.
    bool checkRow(const std::vector<BackupValue>& row, int line, BackupImportResult& refusal);
    // After the last row: every reference points to a row of the file and every combination
    // keeps the limits; false with the refusal filled in.
    bool finish(BackupImportResult& refusal);

private:
    enum class Limit { Stake, Odds, Rate };
    struct Reference {
        int line = 0;
        QString column;
        QString target;
        qint64 id = 0;
        QString detail; // how a refusal names the row, when not by its column and id
    };
    // The stake and product of the legs' odds of an express or a system bet.
    struct Combination {
        int line = 0;
        double stake = 0;
        double odds = 1;
    };

    bool refuse(BackupImportResult& refusal, BackupRefusal why, int line, const QString& detail) const;
    QString cell(int column, const BackupValue& value) const;

    QString m_table;
    QList<BackupColumn> m_columns;
    int m_key = -1;    // the integer key's column, or -1
    int m_legKey = -1; // a bet's leg number
    // Whether the key and leg point to a stored bet's row (closing odds do).
    bool m_legReference = false;
    QList<int> m_textKey; // the columns of a key made of other values
    QList<QPair<int, QString>> m_references;
    QList<QPair<int, Limit>> m_limits;
    int m_type = -1; // a bet's type code
    int m_odds = -1;
    int m_stake = -1;
    QList<int> m_dates; // the date columns held to the journal's dates
    QDate m_today = QDate::currentDate();

    QHash<QString, QSet<qint64>> m_keys;
    QHash<QString, QSet<QString>> m_textKeys;
    std::vector<Reference> m_pending;
    QHash<qint64, Combination> m_combinations;
};
