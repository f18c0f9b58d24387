// The download pop-up under real clicks: its bar, its two faces, and when closing it stops the
// loader that installed its stop.
#include "shell/TapLabel.h"
#include "support/TestEnv.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/LoaderStop.h"

#include <QtTest>

namespace {
void tap(QWidget* w) {
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is on show"));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestDownLoadGroup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bar_data();
    void bar();
    void faces();
    void closing_data();
    void closing();
    void coversItsHost();

private:
    DownLoadGroup* popUp(int width = 400, int height = 800);
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QWidget> m_host;
    int m_stops = 0;
};

void TestDownLoadGroup::init() {
    m_env = std::make_unique<TestEnv>();
    m_stops = 0;
    LoaderStop::install([this] { ++m_stops; });
}

void TestDownLoadGroup::cleanup() {
    m_host.reset();
    m_env.reset();
    QVERIFY(!LoaderStop::installed()); // forgotten with the app-wide state
}

DownLoadGroup* TestDownLoadGroup::popUp(int width, int height) {
    m_host = std::make_unique<QWidget>();
    m_host->resize(width, height);
    auto* p = new DownLoadGroup(m_host.get());
    p->setGeometry(m_host->rect());
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get())) return nullptr;
    return p;
}

void TestDownLoadGroup::bar_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("rectWidth");
    QTest::addColumn<int>("marker");
    QTest::newRow("a quarter") << 400 << 0.25 << 240 << 80;
    QTest::newRow("none") << 400 << 0.0 << 320 << 0;
    QTest::newRow("all") << 400 << 1.0 << 0 << 320;
    QTest::newRow("half on a phone") << 414 << 0.5 << 166 << 166;
    // Out of range: held to the bar.
    QTest::newRow("above one") << 400 << 1.5 << 0 << 320;
    QTest::newRow("below zero") << 400 << -0.5 << 320 << 0;
}

void TestDownLoadGroup::bar() {
    QFETCH(int, width);
    QFETCH(double, rate);
    DownLoadGroup* p = popUp(width);
    p->setVisible(true);
    p->setProgressLength(rate);
    QFETCH(int, rectWidth);
    QVERIFY2(qAbs(p->progressRect->width() - rectWidth) <= 1,
             qPrintable(QString::number(p->progressRect->width())));
    QCOMPARE(p->track->width(), qRound(DownLoadGroup::kTrackShare * width));
    // progressRect covers the end of the track; the marker's centre stands at the loaded length.
    QCOMPARE(p->progressRect->geometry().right(), p->track->width() - 1);
    const int markerAt = p->point->geometry().center().x() - p->track->x();
    QFETCH(int, marker);
    QVERIFY2(qAbs(markerAt - marker) <= 1, qPrintable(QString::number(markerAt)));
    // Laid out again at a new size, the bar keeps its rate.
    m_host->resize(2 * width, 800);
    p->setGeometry(m_host->rect());
    QCOMPARE(p->track->width(), qRound(DownLoadGroup::kTrackShare * 2 * width));
    const double kept = qBound(0.0, rate, 1.0);
    QVERIFY(qAbs(p->progressRect->width() - DownLoadGroup::kTrackShare * 2 * width * (1 - kept)) <= 1);
}

void TestDownLoadGroup::faces() {
    DownLoadGroup* p = popUp();
    QVERIFY(p->isVisible()); // as placed; the hosts hide it
    p->setVisible(false);
    p->setVisible(true);
    QVERIFY(p->load->isVisible());
    QVERIFY(!p->net->isVisible());
    QCOMPARE(p->type(), DownLoadGroup::SHOW);
    p->showNetError(DownLoadGroup::DOWN);
    QVERIFY(p->isVisible());
    QVERIFY(!p->load->isVisible());
    QVERIFY(p->net->isVisible());
    QVERIFY(p->showsError());
    QCOMPARE(p->type(), DownLoadGroup::DOWN);
    // Showing again starts with the loading face; the kind stays until the next error.
    p->setVisible(true);
    QVERIFY(p->load->isVisible());
    QVERIFY(!p->net->isVisible());
    QCOMPARE(p->type(), DownLoadGroup::DOWN);
    // An error face set while hidden is dropped by the next showing.
    p->setVisible(false);
    p->showNetError();
    QVERIFY(p->isHidden());
    p->setVisible(true);
    QVERIFY(!p->showsError());
    QCOMPARE(p->type(), DownLoadGroup::SHOW);
    QCOMPARE(m_stops, 0); // showing and hiding stop nothing
    p->setVisible(false);
    QCOMPARE(m_stops, 0);
}

void TestDownLoadGroup::closing_data() {
    QTest::addColumn<QString>("face"); // "load", or the error kind
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("stops");
    QTest::newRow("loading, cross") << "load"
                                    << "closeArea" << 1;
    QTest::newRow("loading, by the screen") << "load"
                                            << "" << 1;
    QTest::newRow("screen's error, cross") << "show"
                                           << "closeArea" << 0;
    QTest::newRow("screen's error, button") << "show"
                                            << "netBtn" << 0;
    QTest::newRow("player's error, button") << "down"
                                            << "netBtn" << 1;
    QTest::newRow("player's error, by the screen") << "down"
                                                   << "" << 1;
}

void TestDownLoadGroup::closing() {
    QFETCH(QString, face);
    QFETCH(QString, control);
    DownLoadGroup* p = popUp();
    p->setVisible(true);
    p->setProgressLength(0.4);
    if (face != "load") p->showNetError(face);
    if (control.isEmpty())
        p->closePopUp();
    else
        tap(p->findChild<QWidget*>(control));
    QTEST(m_stops, "stops");
    QVERIFY(p->isHidden());
    QVERIFY(!p->showsError()); // hidden on its loading face
}

void TestDownLoadGroup::coversItsHost() {
    DownLoadGroup* p = popUp();
    int hostTaps = 0;
    auto* under = new TapLabel(QStringLiteral("under"), m_host.get(), [&hostTaps] { ++hostTaps; });
    under->setGeometry(0, 0, 400, 120);
    under->show();
    p->setVisible(true); // raises it over what the host added later
    QTest::mouseClick(m_host.get()->childAt(50, 50), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(hostTaps, 0);
    QCOMPARE(m_stops, 0);
    QVERIFY(p->isVisible());
    // Without an installed stop, closing while loading only hides.
    LoaderStop::install({});
    p->closePopUp();
    QVERIFY(p->isHidden());
    QCOMPARE(m_stops, 0);
}

QTEST_MAIN(TestDownLoadGroup)
#include "tst_downloadgroup.moc"
