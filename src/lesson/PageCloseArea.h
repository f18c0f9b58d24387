#pragma once
// The close area of the lesson pages: a round light face in the page's top right corner that
// holds the drawn close cross and takes the tap for it.
#include "lesson/PageTap.h"

#include <functional>

class CloseBtn;

class PageCloseArea : public PageTap {
public:
    PageCloseArea(QWidget* parent, std::function<void()> onTap);
    CloseBtn* cross() const { return m_cross; }
    /// Places the area in the top right corner of a page of the given size.
    void place(double W, double H);

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onTap;
    CloseBtn* m_cross;
};
