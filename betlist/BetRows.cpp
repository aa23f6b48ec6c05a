/*
 * Holds the free helpers for the joined per-leg cells ("|=|" after each element), the description
 * and date texts of a listed bet, and the default BetRows methods. The defaults only read the row
 * store through count() and text(), so a subclass gets the heights and the id lookup without
 * writing them. listedHeights passes each row to ListedRowHeight.
 */
#include "betlist/BetRows.h"

#include "betlist/RowFolding.h"

#include <algorithm>

QString SplitLegs(const QString& joined, int k)
{
    if (k < 0) {
        return joined;
    }
    int start = 0;
    // Each pass skips one element and its separator. For "a|=|b|=|" with k = 1, the first
    // separator is at 1, so the scan resumes at 4.
    for (int i = 0; i < k; ++i) {
        const int at = joined.indexOf(LegSeparator(), start);
        if (at < 0) {
            return joined;
        }
        start = at + LegSeparator().size();
    }
    const int end = joined.indexOf(LegSeparator(), start);
    // Element k must itself end with a separator. In "a|=|b", element 1 has none, so the whole
    // text comes back instead of "b".
    if (end < 0) {
        return joined;
    }
    return joined.mid(start, end - start);
}

QStringList CellLines(const QString& cell)
{
    if (cell.isEmpty()) {
        return {};
    }
    QStringList lines = cell.split(LegSeparator());
    // The trailing separator leaves an empty last piece, which is dropped: "a|=|b|=|" splits into
    // "a", "b", "" and gives two lines. Only that one trailing piece goes; empty pieces between
    // separators stay.
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString BetDescription(const QString& sport, const QString& champ, const QString& tour, const QString& team1,
                       const QString& team2, bool longForm)
{
    const QString arrow = QStringLiteral(" >> ");
    QString text = sport + arrow;
    if (longForm) {
        text += champ + arrow;
        if (!tour.isEmpty()) {
            text += tour + arrow;
        }
    }
    text += team1;
    if (!team2.isEmpty()) {
        text += QStringLiteral(" - ") + team2;
    }
    return text;
}

QString LegDescription(bool single, int k, const QString& sport, const QString& champ, const QString& tour,
                       const QString& team1, const QString& team2)
{
    if (single) {
        return BetDescription(sport, champ, tour, team1, team2, true);
    }
    return QString::number(k + 1) + QStringLiteral(". ") +
           BetDescription(sport, champ, tour, team1, team2, false);
}

QString ListDateText(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QDate ParseListDate(const QString& text)
{
    return QDate::fromString(text, Qt::ISODate);
}

void BetRows::listedHeights(int layout, std::vector<int>& heights) const
{
    // A negative count() gives an empty vector rather than a huge resize.
    heights.resize(static_cast<size_t>(std::max(0, count())));
    for (size_t row = 0; row < heights.size(); ++row) {
        heights[row] = ListedRowHeight(*this, static_cast<int>(row), layout);
    }
}

int BetRows::rowOfBet(int betId) const
{
    // The id is matched as exact decimal text against column 1, and the scan is linear. The first
    // row that matches wins, so a padded cell or one with leading zeros never matches.
    const QString id = QString::number(betId);
    for (int row = 0; row < count(); ++row) {
        if (text(row, BetCol::Id) == id) {
            return row;
        }
    }
    return -1;
}
