/*
 * Copies an event field by field, so a payload field added to the class must be added to clone()
 * too, or the copy keeps that field's default.
 */
#include "threestep/CustomEvent.h"

namespace ThreeStep {

CustomEvent CustomEvent::clone() const {
    CustomEvent copy(type(), bubbles(), m_cancelable);
    copy.chooseName = chooseName;
    copy.localPlayNum = localPlayNum;
    copy.localPlayRate = localPlayRate;
    copy.controlWhat = controlWhat;
    copy.endControlWhat = endControlWhat;
    copy.showSubNum = showSubNum;
    copy.chooseWord = chooseWord;
    copy.endWordChoose = endWordChoose;
    copy.recordControlWhat = recordControlWhat;
    copy.recordPlayControl = recordPlayControl;
    copy.subItemNum = subItemNum;
    copy.subLikeNum = subLikeNum;
    return copy;
}

} // namespace ThreeStep
