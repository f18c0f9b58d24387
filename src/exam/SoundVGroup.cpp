/*
 * Stacks chat elements from the top and restacks them when one is resized.
 */
#include "exam/SoundVGroup.h"

#include "exam/RecordDialogue.h"

#include <QEvent>

namespace Exam {

QWidget* SoundVGroup::addElement(QWidget* element) {
    if (!element) return nullptr;
    element->setParent(this);
    m_elements.append(element);
    element->installEventFilter(this);
    relayout();
    element->show();
    if (auto* bubble = dynamic_cast<RecordDialogue*>(element)) bubble->movePlay();
    return element;
}

void SoundVGroup::setGap(int gap) {
    m_gap = gap;
    relayout();
}

// With heights 40 and 60 and a gap of 10, the tops are 0 and 50 and the list is 120 high: the gap
// also follows the last element.
void SoundVGroup::relayout() {
    int y = 0;
    for (QWidget* e : m_elements) {
        e->move(0, y);
        y += e->height() + m_gap;
    }
    resize(width(), y);
}

bool SoundVGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && m_elements.contains(static_cast<QWidget*>(watched))) relayout();
    return false;
}

} // namespace Exam
