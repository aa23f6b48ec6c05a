#pragma once

#include "export/ReportWriters.h"

#include <cstddef>

// Tells a report writer's progress callback the share written, only when the percentage
// changes, and remembers a cancel.
class ReportTicker
{
public:
    ReportTicker(const ReportProgress& progress, size_t total) : m_progress(progress), m_total(total) {}

    // Called after each line; false once the user cancelled.
    bool step(size_t done)
    {
        if (!m_progress || m_total == 0) {
            return true;
        }
        const int percent = static_cast<int>(done * 100 / m_total);
        if (percent != m_percent) {
            m_percent = percent;
            m_going = m_progress(percent);
        }
        return m_going;
    }

private:
    const ReportProgress& m_progress;
    size_t m_total;
    int m_percent = -1;
    bool m_going = true;
};
