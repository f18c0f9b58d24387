// The tap rule: a press, a release inside, and no move past the drag allowance in between.
#include "core/TapGesture.h"

#include <QtTest>

namespace {
// The rows below are worked out for 12, counted from the press as horizontal plus vertical
// distance: 50,50 to 56,56 is 6 + 6 = 12 and still a tap, while 57,56 is 13 and is not. A
// different allowance means new coordinates in those rows.
constexpr int kAllowance = 12;

// Runs steps of the form "press X Y", "move X Y", "release X Y in|out", "cancel" and says,
// per release, "tap" or "none"; after each step the state as "idle", "pressed" or "dragging".
QString run(const QString& steps) {
    TapGesture g(kAllowance);
    QStringList out;
    for (const QString& step : steps.split(u';', Qt::SkipEmptyParts)) {
        // simplified() drops the blank that follows each semicolon; without it the first word of "
        // move 56 56" would be empty and match no branch.
        const QStringList w = step.simplified().split(u' ');
        const QPoint at = w.size() >= 3 ? QPoint(w[1].toInt(), w[2].toInt()) : QPoint();
        if (w[0] == QLatin1String("press")) {
            g.press(at);
        } else if (w[0] == QLatin1String("move")) {
            g.move(at);
        } else if (w[0] == QLatin1String("release")) {
            // value(3) is an empty string when the fourth word is left out, so a release counts as
            // inside only when the step says "in".
            out << (g.release(at, w.value(3) == QLatin1String("in")) ? QStringLiteral("tap")
                                                                     : QStringLiteral("none"));
        } else if (w[0] == QLatin1String("cancel")) {
            g.cancel();
        }
        // A release has already added its own word. For the other steps isDown() is asked only
        // after isPressed() has said no, which is what makes it read as dragging.
        if (w[0] != QLatin1String("release"))
            out << (g.isPressed() ? QStringLiteral("pressed")
                    : g.isDown()  ? QStringLiteral("dragging")
                                  : QStringLiteral("idle"));
    }
    return out.join(u' ');
}
} // namespace

class TestTapGesture : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestTapGesture::rule_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("press and release inside, still") << "press 50 50; release 50 50 in"
                                                     << "pressed tap";
    QTest::newRow("release outside") << "press 50 50; release 50 50 out"
                                     << "pressed none";
    QTest::newRow("moved as far as the allowance") << "press 50 50; move 56 56; release 56 56 in"
                                                   << "pressed pressed tap";
    QTest::newRow("released one pixel past the allowance, no move seen") << "press 50 50; release 57 56 in"
                                                                         << "pressed none";
    QTest::newRow("drag past the allowance") << "press 50 50; move 50 80; release 50 80 in"
                                             << "pressed dragging none";
    // Dragging lasts until the press ends: the move back to distance 0 does not make it a tap
    // again.
    QTest::newRow("drag past the allowance and back inside")
        << "press 50 50; move 50 80; move 50 50; release 50 50 in"
        << "pressed dragging dragging none";
    // The two moves lie 16 apart, but each is only 8 from the press point, and that is the
    // distance that counts.
    QTest::newRow("wobble within the allowance") << "press 50 50; move 58 50; move 42 50; release 50 50 in"
                                                 << "pressed pressed pressed tap";
    QTest::newRow("out of the widget and back inside, within the allowance")
        << "press 2 2; move -3 2; release 2 2 in"
        << "pressed pressed tap";
    QTest::newRow("release without a press") << "release 50 50 in"
                                             << "none";
    // The new press clears the drag and becomes the point to measure from: 10,10 to 12,12 is 4.
    QTest::newRow("a second press starts over") << "press 50 50; move 50 90; press 10 10; release 12 12 in"
                                                << "pressed dragging pressed tap";
    QTest::newRow("cancelled") << "press 50 50; cancel; release 50 50 in"
                               << "pressed idle none";
    // The first release uses up the press, so the second has nothing to complete.
    QTest::newRow("each tap stands alone") << "press 50 50; release 50 50 in; release 50 50 in"
                                           << "pressed tap none";
}

void TestTapGesture::rule() {
    QFETCH(QString, steps);
    QFETCH(QString, outcome);
    QCOMPARE(run(steps), outcome);
}

QTEST_GUILESS_MAIN(TestTapGesture)
#include "tst_tapgesture.moc"
