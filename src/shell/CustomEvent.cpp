/*
 * Copies a kept event field by field for each send.
 */
#include "shell/CustomEvent.h"

CustomEvent CustomEvent::clone() const {
    CustomEvent copy(type(), bubbles(), m_cancelable);
    copy.btnData = type() == CLICK_BTN ? btnData : Value(QString());
    copy.chooseResult = chooseResult;
    copy.webUrl = webUrl;
    copy.menuString = menuString;
    copy.phoneticState = phoneticState;
    return copy;
}

// Listeners get a local copy that ends with this call; the kept event stays untouched.
void CustomEvent::redispatch(EventDispatcher& sender, const CustomEvent& kept) {
    CustomEvent copy = kept.clone();
    sender.dispatchEvent(copy);
}
