#pragma once
// A widget that is also an event dispatcher; bubbling events go on to the nearest
// dispatchers among its parent widgets.
#include "core/Event.h"

#include <QWidget>

class DispatcherWidget : public QWidget, public EventDispatcher {
public:
    explicit DispatcherWidget(QWidget* parent = nullptr) : QWidget(parent) { installParentFinder(); }
    /// Installs the parent lookup used by every dispatcher that is also a QWidget.
    static void installParentFinder();
};
