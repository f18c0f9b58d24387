/*
 * Forwards the controller's pop-up calls to a widget it does not own; the guarded pointer turns
 * null when that widget is destroyed.
 */
#include "threestep/DownLoadGroupPopUp.h"

#include "textbook/DownLoadGroup.h"

namespace ThreeStep {

DownLoadGroupPopUp::DownLoadGroupPopUp(DownLoadGroup* group) : m_group(group) {}

void DownLoadGroupPopUp::setGroup(DownLoadGroup* group) {
    m_group = group;
}

DownLoadGroup* DownLoadGroupPopUp::group() const {
    return m_group;
}

void DownLoadGroupPopUp::setPopUpVisible(bool visible) {
    if (m_group) m_group->setVisible(visible);
}

bool DownLoadGroupPopUp::popUpVisible() const {
    // isHidden() looks at the widget's own flag, so the pop-up still counts as visible while its
    // parent is hidden.
    return m_group && !m_group->isHidden();
}

void DownLoadGroupPopUp::setProgressLength(double rate) {
    if (m_group) m_group->setProgressLength(rate);
}

void DownLoadGroupPopUp::showNetError(const QString& type) {
    if (m_group) m_group->showNetError(type);
}

} // namespace ThreeStep
