/*
 * Keeps row heights and their prefix sums. m_tops[i] is the top pixel of row i, and the last entry
 * is the total height. A pixel is found by binary search over the tops, and a height change shifts
 * every top below it.
 */
#include "betlist/RowGeometry.h"

#include "betlist/BetRows.h"
#include "betlist/RowFolding.h"

#include <algorithm>

void RowGeometry::reset(const BetRows& rows, int layout)
{
    // Into the buffers held: a list of a million rows is read again after every change.
    rows.listedHeights(layout, m_heights);
    computeTops();
}

void RowGeometry::reset(std::vector<int> heights)
{
    m_heights = std::move(heights);
    computeTops();
}

void RowGeometry::computeTops()
{
    m_tops.resize(m_heights.size() + 1);
    int top = 0;
    m_tops[0] = 0;
    for (size_t i = 0; i < m_heights.size(); ++i) {
        // Each row adds its height plus the 1-pixel line, so heights 20 and 30 give tops 0, 21 and
        // 52.
        top += m_heights[i] + 1;
        m_tops[i + 1] = top;
    }
}

int RowGeometry::rowAt(int y) const
{
    if (y < 0 || y >= totalHeight()) {
        return -1;
    }
    // The first top above y, minus one. With tops 0, 21 and 52, y = 20 (row 0's line) gives row 0,
    // and y = 21 gives row 1.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return static_cast<int>(it - m_tops.begin()) - 1;
}

void RowGeometry::setHeight(int row, int height)
{
    const int delta = height - m_heights[row];
    m_heights[row] = height;
    // Every later top moves by the difference, including the final total height, so one change
    // costs time linear in the rows below it.
    for (size_t i = static_cast<size_t>(row) + 1; i < m_tops.size(); ++i) {
        m_tops[i] += delta;
    }
}
