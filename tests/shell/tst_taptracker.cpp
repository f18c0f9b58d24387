// Taps on a real widget through the tap tracker: what reaches the widget, its parent and the
// tap callback for real presses, moves and releases.
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QPointer>
#include <QtTest>

namespace {
// Counts what reaches it.
struct Probe : QWidget {
    using QWidget::QWidget;
    int presses = 0, moves = 0, releases = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent* e) override {
        ++moves;
        e->ignore();
    }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};
} // namespace

class TestTapTracker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gestures_data();
    void gestures();
    void pressAndReleaseStayWithTheWidget();
    void doubleTapIsTwoTaps();
    void tapMayDeleteTheWidget();
    void pressedLook();

private:
    Probe* m_window = nullptr;
    Probe* m_widget = nullptr;
    TapTracker* m_tracker = nullptr;
    int m_taps = 0;
};

void TestTapTracker::init() {
    m_window = new Probe;
    m_window->resize(300, 300);
    m_widget = new Probe(m_window);
    m_widget->setGeometry(50, 50, 100, 60);
    m_taps = 0;
    m_tracker = new TapTracker(m_widget, [this] { ++m_taps; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestTapTracker::cleanup() {
    delete m_window;
}

void TestTapTracker::gestures_data() {
    // Points in the widget; moves and the release go to the widget pressed, as Qt sends them.
    QTest::addColumn<QList<QPoint>>("path"); // press, moves..., release
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("taps");
    const int a = Style::tapAllowance;
    QTest::newRow("still") << QList<QPoint>{{50, 30}, {50, 30}} << int(Qt::LeftButton) << 1;
    QTest::newRow("within the allowance")
        << QList<QPoint>{{50, 30}, {50 + a, 30}, {50 + a, 30}} << int(Qt::LeftButton) << 1;
    QTest::newRow("released outside, near the edge")
        << QList<QPoint>{{98, 30}, {103, 30}, {103, 30}} << int(Qt::LeftButton) << 0;
    QTest::newRow("dragged past the allowance")
        << QList<QPoint>{{50, 30}, {50, 30 + a + 1}, {50, 30 + a + 1}} << int(Qt::LeftButton) << 0;
    QTest::newRow("dragged away and back")
        << QList<QPoint>{{50, 30}, {50, 55}, {50, 30}, {50, 30}} << int(Qt::LeftButton) << 0;
    QTest::newRow("right button") << QList<QPoint>{{50, 30}, {50, 30}} << int(Qt::RightButton) << 0;
}

void TestTapTracker::gestures() {
    QFETCH(QList<QPoint>, path);
    QFETCH(int, button);
    QFETCH(int, taps);
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(m_widget, b, {}, path.first());
    for (int i = 1; i + 1 < path.size(); ++i)
        QTest::mouseMove(m_widget, path.at(i));
    QTest::mouseRelease(m_widget, b, {}, path.last());
    QCOMPARE(m_taps, taps);
    QVERIFY(!m_tracker->isDown());
}

void TestTapTracker::pressAndReleaseStayWithTheWidget() {
    // The widget keeps the press and the release (the parent sees neither), and its moves go
    // on to it as before.
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(m_widget, QPoint(12, 10));
    QTest::mouseRelease(m_widget, Qt::LeftButton, {}, QPoint(12, 10));
    QCOMPARE(m_taps, 1);
    QCOMPARE(m_window->presses, 0);
    QCOMPARE(m_window->releases, 0);
    QCOMPARE(m_widget->presses, 0);
    QVERIFY(m_widget->moves >= 1);
}

void TestTapTracker::doubleTapIsTwoTaps() {
    // As the system sends a quick double tap: press, release, double click, release.
    const QPoint at(10, 10);
    QTest::mousePress(m_widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(m_widget, Qt::LeftButton, {}, at);
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(at), m_widget->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(m_widget, &again);
    QTest::mouseRelease(m_widget, Qt::LeftButton, {}, at);
    QCOMPARE(m_taps, 2);
}

void TestTapTracker::tapMayDeleteTheWidget() {
    QPointer<QWidget> widget = m_widget;
    m_tracker->onTap = [this] { delete m_widget; };
    QTest::mouseClick(m_widget, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(widget.isNull());
}

void TestTapTracker::pressedLook() {
    QStringList looks;
    m_tracker->onChange = [&] {
        looks << (m_tracker->isPressed() ? "pressed" : m_tracker->isDown() ? "dragging" : "up");
    };
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(m_widget, QPoint(10, 50));
    QTest::mouseRelease(m_widget, Qt::LeftButton, {}, QPoint(10, 50));
    QCOMPARE(looks, (QStringList{"pressed", "dragging", "up"}));
}

QTEST_MAIN(TestTapTracker)
#include "tst_taptracker.moc"
