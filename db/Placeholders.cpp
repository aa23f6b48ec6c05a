/*
 * Numbers the placeholders upward from first and joins them with commas: first 3 and count 2 give
 * ":3,:4".
 */
#include "db/Placeholders.h"

#include <QStringList>

QString PlaceholderList(int first, int count)
{
    QStringList marks;
    for (int k = 0; k < count; ++k) {
        marks << QStringLiteral(":%1").arg(first + k);
    }
    return marks.join(QLatin1Char(','));
}
