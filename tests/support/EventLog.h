#pragma once

#include "shell/JournalEvents.h"

#include <QList>
#include <QObject>

// Every announcement of a session's JournalEvents since it was made (or cleared), in order.
struct EventLog {
    struct Bets {
        QList<int> ids;
        int select = 0;
    };
    QList<Bets> bets;
    int money = 0;
    int bookmakers = 0;
    int rates = 0;
    int view = 0;
    QList<Vocabulary> names;

    explicit EventLog(JournalEvents& events)
    {
        QObject::connect(&events, &JournalEvents::betsChanged, &m_receiver,
                         [this](const QList<int>& ids, int select) {
                             bets.append({ids, select});
                         });
        QObject::connect(&events, &JournalEvents::moneyChanged, &m_receiver, [this] { ++money; });
        QObject::connect(&events, &JournalEvents::bookmakersChanged, &m_receiver, [this] { ++bookmakers; });
        QObject::connect(&events, &JournalEvents::ratesChanged, &m_receiver, [this] { ++rates; });
        QObject::connect(&events, &JournalEvents::viewChanged, &m_receiver, [this] { ++view; });
        QObject::connect(&events, &JournalEvents::namesChanged, &m_receiver,
                         [this](Vocabulary vocabulary) { names.append(vocabulary); });
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Announcements of every kind.
    int count() const { return int(bets.size()) + money + bookmakers + rates + view + int(names.size()); }
    // The bets and the bet to select of the last announcement of changed bets; none before one.
    QList<int> lastIds() const { return bets.isEmpty() ? QList<int>{} : bets.last().ids; }
    int lastSelect() const { return bets.isEmpty() ? 0 : bets.last().select; }
    void clear()
    {
        bets.clear();
        money = bookmakers = rates = view = 0;
        names.clear();
    }

private:
    // Ends the subscriptions with the log.
    QObject m_receiver;
};
