#pragma once
// The event of the grammar video screen's level carousel.
#include "core/Event.h"

#include <QString>

namespace GrammarVideo {

class CustomEvent : public Event {
public:
    /// The carousel settled on another level.
    static inline const QString SLIDE_MENU = QStringLiteral("slideMenu");
    /// Nothing sends an event of this type.
    static inline const QString SLIDE_BAR_CLICK = QStringLiteral("slideBarClick");

    explicit CustomEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles), m_cancelable(cancelable) {}
    bool cancelable() const { return m_cancelable; }
    /// A new event of the same type and flags with both payload fields.
    CustomEvent clone() const;

    /// The chosen level (the index of the centre picture).
    unsigned seletcNum = 0;
    QString slideBarClickWhat;

private:
    bool m_cancelable;
};

} // namespace GrammarVideo
