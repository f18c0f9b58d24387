#pragma once
// The app's scroller skin: scrollers never show a horizontal bar; the vertical bar is thin.
class QAbstractScrollArea;

namespace CustomScrollerSkin {
void apply(QAbstractScrollArea* area);
}
