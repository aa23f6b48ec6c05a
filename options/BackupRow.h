#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The pieces of a backup row that the reader and its checks share.

// How a column's values are read from the file, by its declared type.
enum class BackupColumnKind { Integer, Bit, Real, Date, Text };

// One stored column, in physical order.
struct BackupColumn {
    QString name;
    BackupColumnKind kind = BackupColumnKind::Text;
};

// A value of a row read from the file, typed and ready to bind.
struct BackupValue {
    enum Kind { Null, Int, Real, Text } kind = Int;
    qint64 i = 0;
    double d = 0;
    QString s;

    bool isNumber() const { return kind == Int || kind == Real; }
    double number() const { return kind == Int ? double(i) : d; }
};
