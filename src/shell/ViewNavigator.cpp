/*
 * Keeps the views in m_views in step with the pages of the stacked widget, the last entry being
 * the active view. A push deactivates the old top before the new view takes over.
 */
#include "shell/ViewNavigator.h"

namespace {
ViewNavigator* s_instance = nullptr;
} // namespace

ViewNavigator::ViewNavigator(QWidget* parent) : QStackedWidget(parent) {
    if (!s_instance) s_instance = this;
    connect(this, &QObject::destroyed, [this]() {
        if (s_instance == this) s_instance = nullptr;
    });
}

ViewNavigator* ViewNavigator::instance() {
    return s_instance;
}

void ViewNavigator::pushView(NavigatorView* view, const Value& viewData) {
    if (!view) return;
    if (NavigatorView* top = activeView()) top->viewDeactivate();
    // The data goes in before viewActivate() runs, so the view can already read it there.
    view->setData(viewData);
    view->m_navigator = this;
    m_views.append(view);
    addWidget(view);
    setCurrentWidget(view);
    view->resize(size());
    if (!view->m_activated) {
        view->m_activated = true;
        view->viewActivate();
    }
}

void ViewNavigator::popView() {
    if (m_views.size() <= 1) return;
    NavigatorView* top = m_views.takeLast();
    top->viewDeactivate();
    removeWidget(top);
    // removeWidget() does not delete the view; deleting it from the event loop lets a view pop
    // itself from its own handler.
    top->deleteLater();
    if (NavigatorView* below = activeView()) setCurrentWidget(below);
}

NavigatorView* ViewNavigator::activeView() const {
    return m_views.isEmpty() ? nullptr : m_views.last();
}
