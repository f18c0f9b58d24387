#pragma once
// A screen of the view stack (ViewNavigator). `data` is what the pusher gave it.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"

class ViewNavigator;

class NavigatorView : public DispatcherWidget {
public:
    explicit NavigatorView(QWidget* parent = nullptr) : DispatcherWidget(parent) {}
    Value data() const { return m_data; }
    void setData(const Value& data) { m_data = data; }
    /// Called once when the view has been placed on the stack and sized.
    virtual void viewActivate() {}
    /// Called when a pushed view covers it, or when it is popped.
    virtual void viewDeactivate() {}
    ViewNavigator* navigator() const { return m_navigator; }

protected:
    /// Screens stand on the app's background colour.
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ViewNavigator;
    Value m_data;
    ViewNavigator* m_navigator = nullptr;
    bool m_activated = false;
};
