#pragma once

#include <vector>

class BetRows;

// Where each listed bet's row lies in the list: the rows follow each other with a 1-pixel line
// between them, so a row starts at the sum of (height + 1) of the rows above it. Finding the
// row at a pixel is a binary search, so painting reads only the rows it shows.
class RowGeometry
{
public:
    // Reads every row's height as shown in the layout.
    void reset(const BetRows& rows, int layout);
    void reset(std::vector<int> heights);

    int count() const { return static_cast<int>(m_heights.size()); }
    int height(int row) const { return m_heights[row]; }
    // The row's top pixel; count() gives the list's total height.
    int top(int row) const { return m_tops[row]; }
    int totalHeight() const { return m_tops.back(); }
    // The row covering pixel y (its line below included); -1 above or below the list.
    int rowAt(int y) const;
    // Changes one row's height and moves the rows below it.
    void setHeight(int row, int height);

private:
    void computeTops();

    std::vector<int> m_heights;
    std::vector<int> m_tops{0};
};
