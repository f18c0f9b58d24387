#pragma once
// The title bar of the side menu's full-screen pages (the text pages, the web view shell): a
// back area that runs the page's own closing, no menu area, and a title that always shows,
// as the page has no other heading (the main screens' bars hide theirs on tall screens).
#include "shell/TopNavigatorGroup.h"

#include <functional>

class PageBar : public TopNavigatorGroup {
public:
    /// The back area runs back; its "backEvent" goes no further.
    PageBar(QWidget* owner, std::function<void()> back);
    /// Puts the bar along owner's top edge and body (if any) under it.
    static void layoutUnder(QWidget* owner, PageBar* bar, QWidget* body);
};
