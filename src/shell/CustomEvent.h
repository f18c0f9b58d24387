#pragma once
// The small event of the phonetics course's road, tip balloon and sound control. A sender that
// keeps one event object and sends it again hands its listeners a copy (redispatch), so they
// see the kept object's payload as it stands at each send.
#include "core/Event.h"
#include "core/Value.h"

#include <QString>
#include <limits>

class CustomEvent : public Event {
public:
    static inline const QString CLICK_BTN = QStringLiteral("clickBtn");
    static inline const QString CLICK_CHOOSE_BTN = QStringLiteral("clickChooseBtn");
    static inline const QString CLICK_PHONETIC = QStringLiteral("clickPhonetic");
    static inline const QString CLICK_IMG = QStringLiteral("clickImg");
    static inline const QString CLICK_MENU = QStringLiteral("clickMenu");
    static inline const QString CHOOSE_RESULT = QStringLiteral("chooseResult");
    static inline const QString OPEN_WEB = QStringLiteral("openWeb");

    explicit CustomEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles), m_cancelable(cancelable) {}
    bool cancelable() const { return m_cancelable; }

    quint32 localPlayNum = 0;
    double localPlayRate = std::numeric_limits<double>::quiet_NaN();
    QString webUrl;
    Value btnData; // "clickBtn": the level record of the tapped button
    QString chooseResult;
    QString menuString;
    QString phoneticState;

    /// A new event of the same type and flags with btnData (for "clickBtn" only; any other
    /// type gets the empty text), chooseResult, webUrl, menuString and phoneticState;
    /// localPlayNum and localPlayRate are not taken.
    CustomEvent clone() const;
    /// Dispatches a copy of a kept event from `sender`.
    static void redispatch(EventDispatcher& sender, const CustomEvent& kept);

private:
    bool m_cancelable;
};
