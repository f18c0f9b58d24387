#pragma once
// The view stack: push a view with data, pop it, ask for the active view. The lowest view
// (the home view) stays alive under every pushed view; popped views are deleted.
#include "core/Value.h"
#include "shell/NavigatorView.h"

#include <QList>
#include <QStackedWidget>

class ViewNavigator : public QStackedWidget {
public:
    explicit ViewNavigator(QWidget* parent = nullptr);
    static ViewNavigator* instance(); // the app's navigator, once created

    void pushView(NavigatorView* view, const Value& viewData = {});
    /// Pops the active view unless it is the lowest one.
    void popView();
    NavigatorView* activeView() const;
    int depth() const { return int(m_views.size()); }
    NavigatorView* viewAt(int i) const { return m_views.value(i); }

private:
    QList<NavigatorView*> m_views;
};
