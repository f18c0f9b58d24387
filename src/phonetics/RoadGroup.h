#pragma once
// The road inside the road screen's scroller: the chapter stretches stacked from the top. It
// remembers where each stretch starts, to tell the stretch at a scroll position.
#include "shell/DispatcherWidget.h"

#include <QList>

class SingleHomeGroup;

class RoadGroup : public DispatcherWidget {
public:
    explicit RoadGroup(QWidget* parent = nullptr);

    /// Records the stretch's top (its y now), then adds it as a child.
    void addElement(SingleHomeGroup* stretch);
    /// The stretch at a vertical scroll position (null for an empty road).
    SingleHomeGroup* getColor(double position) const;
    QList<double> yArray() const { return m_yArray; }
    QList<SingleHomeGroup*> stretches() const { return m_stretches; }

private:
    QList<double> m_yArray;
    QList<SingleHomeGroup*> m_stretches;
};
