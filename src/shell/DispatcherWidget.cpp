/*
 * Supplies the lookup that lets a bubbling event travel up the QWidget parents, skipping plain
 * widgets; a static flag makes repeat constructor calls harmless.
 */
#include "shell/DispatcherWidget.h"

void DispatcherWidget::installParentFinder() {
    static bool done = false;
    if (done) return;
    done = true;
    EventDispatcher::setParentFinder([](const EventDispatcher* d) -> EventDispatcher* {
        const auto* w = dynamic_cast<const QWidget*>(d);
        if (!w) return nullptr;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* pd = dynamic_cast<EventDispatcher*>(p)) return pd;
        return nullptr;
    });
}
