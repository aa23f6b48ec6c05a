#pragma once

#include "betlist/ViewSettings.h"

#include <deque>
#include <optional>

// The back and forward stacks of the views used before, like a browser's history: each holds
// at most Depth views, newest first, and a push beyond that loses the oldest.
class ViewHistory
{
public:
    static constexpr int Depth = 20;
    enum Stack { Back = 0, Forward = 1 };

    // Puts the view on top of the stack.
    void push(Stack stack, const ViewSettings& view);
    bool isEmpty(Stack stack) const { return m_stacks[stack].empty(); }
    int size(Stack stack) const { return static_cast<int>(m_stacks[stack].size()); }

    // One step back (from = Back) or forward (from = Forward): the current view goes on the
    // other stack and the top of `from` is taken off and returned. Empty, changing nothing, when
    // `from` is empty.
    std::optional<ViewSettings> step(Stack from, const ViewSettings& current);

    void clear();

private:
    std::deque<ViewSettings> m_stacks[2];
};
