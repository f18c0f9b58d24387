// Cost of the phonetics road offscreen, over the fake devices and a store that already holds
// the shipped road (54 levels): opening the road screen to its first paint (the screen made,
// pushed, laid out and painted once), beside the baseline of an empty screen pushed and
// painted the same way; and one scroll step of the road (40 px) with its repaint, beside the
// baseline of the same repaint without the scroll. Prints the median and the 90th percentile
// of each, in milliseconds. A paint is the window rendered whole (QWidget::grab), the most a
// frame can cost.
#include "core/Config.h"
#include "core/Store.h"
#include "phonetics/KanaView.h"
#include "shell/Effect.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "textbook/TouchScrollArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>

namespace {

struct Figures {
    double median, p90;
};

Figures figures(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.at(qMin(int(ms.size()) - 1, int(ms.size() * 9 / 10)))};
}

// Push a screen over the home screen and paint the window once; the time until painted.
template <class Make> double openAndPaint(ViewNavigator& nav, Make make) {
    QElapsedTimer t;
    t.start();
    NavigatorView* v = make();
    nav.pushView(v);
    (void)nav.grab(); // renders the whole window, as its first paint does
    const double ms = t.nsecsElapsed() / 1e6;
    nav.popView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;
    TestEnv::useLanguage();
    Effect::setInstant(true);
    Config::per().setProperty(QStringLiteral("hasSure"), true);

    ViewNavigator nav;
    nav.resize(414, 896);
    nav.pushView(new NavigatorView);
    nav.show();
    // The first opening builds the road from its file and stores it; the ones measured
    // take it from the store.
    openAndPaint(nav, [] { return new KanaView; });
    Config::per().save();

    const int runs = 30;
    QList<double> road, empty;
    for (int i = 0; i < runs; ++i) {
        road << openAndPaint(nav, [] { return new KanaView; });
        empty << openAndPaint(nav, [] { return new NavigatorView; });
    }
    const Figures r = figures(road), e = figures(empty);
    std::printf(
        "open road to first paint: median %.2f ms, p90 %.2f ms (empty screen: median %.2f ms, p90 %.2f ms)\n",
        r.median, r.p90, e.median, e.p90);

    auto* view = new KanaView;
    nav.pushView(view);
    (void)nav.grab(); // renders the whole window, as its first paint does
    QScrollBar* bar = view->roadSlide->verticalScrollBar();
    QList<double> scroll, still;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue((bar->value() + 40) % qMax(1, bar->maximum()));
        (void)nav.grab(); // renders the whole window, as its first paint does
        scroll << t.nsecsElapsed() / 1e6;
        t.restart();
        (void)nav.grab(); // renders the whole window, as its first paint does
        still << t.nsecsElapsed() / 1e6;
    }
    const Figures s = figures(scroll), b = figures(still);
    std::printf(
        "scroll step of 40 px with its repaint: median %.2f ms, p90 %.2f ms (repaint alone: median %.2f ms, "
        "p90 %.2f ms)\n",
        s.median, s.p90, b.median, b.p90);
    return 0;
}
