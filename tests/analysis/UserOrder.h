#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>

// Names in the order the journal's UNICODE collation lists them for the machine's language
// (Cyrillic before Latin under a Russian locale, after it under English).
inline QStringList UserOrder(QStringList names)
{
    QCollator collator{QLocale::system()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}
