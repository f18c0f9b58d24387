#pragma once
// The event that the three-step screens, the letter chart and the word player send inside
// their screens. Each type carries one payload field naming the control used or the item
// chosen; a sender fills the field of its type and the others keep their defaults. Senders
// keep one event and send it again with a new payload, so a handler reads the payload while it
// handles the event and does not keep the event.
#include "core/Event.h"

#include <QString>
#include <limits>

namespace ThreeStep {

class CustomEvent : public Event {
public:
    /// `chooseName`: the tab chosen ("learn", "list", "record").
    static inline const QString TOP_CHOOSE = QStringLiteral("topChoose");
    /// `localPlayNum`: the slide now in the centre; `localPlayRate`: (index + 1) / slides.
    static inline const QString MOVE_END = QStringLiteral("moveEnd");
    /// `controlWhat`: "play", "pause", "loop", "key", "subBtn" or "video".
    static inline const QString CONTROL_PLAY = QStringLiteral("controlPlay");
    /// `endControlWhat`: "replay", "next" or "previous".
    static inline const QString END_CONTROL_PLAY = QStringLiteral("endControlPlay");
    /// `showSubNum`: subtitle mode 0, 1 or 2.
    static inline const QString CHANGE_SUB = QStringLiteral("changeSub");
    /// `chooseWord`: the word of the tapped chip (bubbles).
    static inline const QString CHOOSE_WORD = QStringLiteral("chooseWord");
    /// `endWordChoose`: "wordReplay", "wordNext" or "wordFinish".
    static inline const QString END_WORD_CHOOSE = QStringLiteral("endWordChoose");
    /// `recordControlWhat`: "recordDown", "recordUp" or the id of the control (bubbles).
    static inline const QString RECORD_CONTROL = QStringLiteral("recordControl");
    /// `recordPlayControl`: "musicPlay", "musicStop", "recordPlay" or "recordStop".
    static inline const QString RECORD_PLAY_CONTROL = QStringLiteral("recordPlayControl");
    /// `subItemNum`: the row of the tapped subtitle (bubbles).
    static inline const QString SUB_ITEM_CLICK = QStringLiteral("subItemClick");
    /// `subLikeNum`: the row of the tapped line (bubbles).
    static inline const QString PLAY_SUB_LIKE = QStringLiteral("playSubLike");

    explicit CustomEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles), m_cancelable(cancelable) {}
    bool cancelable() const { return m_cancelable; }

    /// A new event of the same type and flags with every payload field of this one.
    CustomEvent clone() const;

    QString chooseName;
    quint32 localPlayNum = 0;
    double localPlayRate = std::numeric_limits<double>::quiet_NaN();
    QString controlWhat;
    QString endControlWhat;
    quint32 showSubNum = 0;
    QString chooseWord;
    QString endWordChoose;
    QString recordControlWhat;
    QString recordPlayControl;
    quint32 subItemNum = 0;
    quint32 subLikeNum = 0;

private:
    bool m_cancelable;
};

} // namespace ThreeStep
