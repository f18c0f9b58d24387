/*
 * Copies an event: type and flags through the constructor, payload fields by hand.
 */
#include "lesson/CustomEvent.h"

namespace GrammarVideo {

CustomEvent CustomEvent::clone() const {
    CustomEvent copy(type(), bubbles(), m_cancelable);
    copy.seletcNum = seletcNum;
    copy.slideBarClickWhat = slideBarClickWhat;
    return copy;
}

} // namespace GrammarVideo
