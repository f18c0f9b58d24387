#pragma once
// The web view shell: a panel with a title bar, meant for a web page inside the app. It
// loads nothing: where a web page would show, the app shows an alert with the address
// instead (SlideBar). No screen shows it.
#include "shell/DispatcherWidget.h"

class PageBar;
class QLabel;

class WebViewGroup : public DispatcherWidget {
public:
    explicit WebViewGroup(QWidget* parent = nullptr);
    void ininWebView() {}
    void loadUrl(const QString&) {}
    void loadVideoWeb(const QString&) {}
    QLabel* titleLabel() const;
    PageBar* bar = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
