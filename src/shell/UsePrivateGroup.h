#pragma once
// The layer of fixed text pages that the side menu holds: the user agreement, the privacy
// policy and the common questions. open(kind) shows one page; the back control closes the
// layer. The caller makes the layer itself visible first.
#include "shell/DispatcherWidget.h"

class QLabel;
class QScrollArea;
class PageBar;

class UsePrivateGroup : public DispatcherWidget {
public:
    explicit UsePrivateGroup(QWidget* parent = nullptr);

    /// "use", "private" or "useQuestion" shows that page and hides the others; any other
    /// kind changes nothing.
    void open(const QString& kind);
    /// Hides showGroup and all three pages.
    void setUnVisible();

    QWidget* showGroup = nullptr;
    QScrollArea* useGroup = nullptr;
    QScrollArea* privateGroup = nullptr;
    QScrollArea* useQuestion = nullptr;
    PageBar* bar = nullptr; // its back area is the back control

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QScrollArea* makePage(const QString& kind);
};
