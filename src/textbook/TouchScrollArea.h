#pragma once
// A vertical scroller for the app's lists: its content scrolls under a dragging finger (or
// mouse) as well as with the wheel, and it never shows a horizontal bar. A press that moves
// no farther than the tap allowance (Style::tapAllowance) stays a tap for the row under it.
#include <QScrollArea>

class TouchScrollArea : public QScrollArea {
public:
    explicit TouchScrollArea(QWidget* parent = nullptr);
    /// The content widget the rows live in.
    QWidget* content() const { return m_content; }
    /// A band at the top of the scroller that the content never scrolls into (for a control
    /// that stands over it).
    void setTopInset(int pixels) { setViewportMargins(0, pixels, 0, 0); }
    int topInset() const { return viewportMargins().top(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    bool m_tracking = false;
    bool m_dragging = false;
    QPoint m_from;
    int m_scrollFrom = 0;
};
