/*
 * Keeps the back and forward stacks as deques with the newest entry at the front. A step pushes
 * the current view onto the opposite stack before taking `from`'s top, so a back step followed by
 * a forward step returns the same view.
 */
#include "analysis/ViewHistory.h"

void ViewHistory::push(Stack stack, const ViewSettings& view)
{
    std::deque<ViewSettings>& entries = m_stacks[stack];
    entries.push_front(view);
    // With Depth 20, the 21st push drops the entry at the back, the oldest.
    if (entries.size() > static_cast<size_t>(Depth)) {
        entries.pop_back();
    }
}

std::optional<ViewSettings> ViewHistory::step(Stack from, const ViewSettings& current)
{
    std::deque<ViewSettings>& entries = m_stacks[from];
    if (entries.empty()) {
        return std::nullopt;
    }
    push(from == Back ? Forward : Back, current);
    ViewSettings view = entries.front();
    entries.pop_front();
    return view;
}

void ViewHistory::clear()
{
    m_stacks[Back].clear();
    m_stacks[Forward].clear();
}
