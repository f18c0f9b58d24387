#pragma once
// The view stack: push a view with data, pop it, ask for the active view. The lowest view
// (the home view) stays alive under every pushed view; popped views are deleted.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"

#include <QList>
#include <QStackedWidget>
#include <functional>

/// A screen of the view stack. `data` is what the pusher gave it.
class NavigatorView : public DispatcherWidget {
public:
    explicit NavigatorView(QWidget* parent = nullptr) : DispatcherWidget(parent) {}
    Value data() const { return m_data; }
    void setData(const Value& data) { m_data = data; }
    /// Called once when the view has been placed on the stack and sized.
    virtual void viewActivate() {}
    /// Called when a pushed view covers it, or when it is popped.
    virtual void viewDeactivate() {}
    class ViewNavigator* navigator() const {
        return m_navigator;
    }

protected:
    /// Screens stand on the app's background colour.
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ViewNavigator;
    Value m_data;
    ViewNavigator* m_navigator = nullptr;
    bool m_activated = false;
};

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

/// Screens pushed by name, so a screen can push one whose library registers it later.
namespace ScreenRegistry {
using Factory = std::function<NavigatorView*()>;
void registerScreen(const QString& name, Factory factory);
bool has(const QString& name);
/// A new screen of that name, or null when none is registered.
NavigatorView* create(const QString& name);
} // namespace ScreenRegistry
