/*
 * Keeps each chapter stretch and its top in two lists that share one index, so a scroll position
 * leads back to the widget; stretches must arrive already placed, from the top down.
 */
#include "phonetics/RoadGroup.h"

#include "phonetics/RoadLayout.h"
#include "phonetics/SingleHomeGroup.h"

RoadGroup::RoadGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("roadGroup"));
}

void RoadGroup::addElement(SingleHomeGroup* stretch) {
    if (!stretch) return;
    // Read before setParent(), which Qt documents as moving the widget to (0, 0) in its new
    // parent.
    m_yArray.append(stretch->y());
    m_stretches.append(stretch);
    stretch->setParent(this);
    stretch->show();
}

SingleHomeGroup* RoadGroup::getColor(double position) const {
    const int i = RoadLayout::stretchAt(m_yArray, position);
    return i < 0 ? nullptr : m_stretches.at(i);
}
