#pragma once
// An event type of the app that no component sends or listens for; kept with its copy rule.
#include "core/Event.h"

#include <QString>
#include <limits>

class NewEvent : public Event {
public:
    static inline const QString CHOOSE_RESULT = QStringLiteral("chooseResult");
    static inline const QString OPEN_WEB = QStringLiteral("openWeb");

    explicit NewEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles), m_cancelable(cancelable) {}
    bool cancelable() const { return m_cancelable; }

    quint32 localPlayNum = 0;
    double localPlayRate = std::numeric_limits<double>::quiet_NaN();
    QString webUrl;
    QString chooseResult;

    /// A new event of the same type and flags with chooseResult and webUrl.
    NewEvent clone() const;

private:
    bool m_cancelable;
};
