/*
 * Gathers the bets that every betsChanged names into the set takeUnsettled hands over, by
 * listening to its own signal.
 */
#include "shell/JournalEvents.h"

JournalEvents::JournalEvents(QObject* parent) : QObject(parent)
{
    connect(this, &JournalEvents::betsChanged, this, [this](const QList<int>& betIds) {
        if (betIds.isEmpty()) {
            m_unsettled.all = true;
            return;
        }
        for (const int id : betIds) {
            if (!m_unsettled.ids.contains(id)) {
                m_unsettled.ids << id;
            }
        }
    });
}

JournalEvents::Unsettled JournalEvents::takeUnsettled()
{
    Unsettled taken = m_unsettled;
    // Reset to no bets, unlike the default, which starts with all.
    m_unsettled = Unsettled{false, {}};
    return taken;
}
