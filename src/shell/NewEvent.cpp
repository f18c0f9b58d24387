/*
 * Copies an event field by field; localPlayNum and localPlayRate are not carried over and start at
 * 0 and NaN in the copy.
 */
#include "shell/NewEvent.h"

NewEvent NewEvent::clone() const {
    NewEvent copy(type(), bubbles(), m_cancelable);
    copy.chooseResult = chooseResult;
    copy.webUrl = webUrl;
    return copy;
}
