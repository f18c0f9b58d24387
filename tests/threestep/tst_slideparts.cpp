// The rules of the slide players' parts that need no screen: the two-slot pager (moves and
// their "moveEnd" figures, requests dropped while a move runs, the ends of the list, reStart,
// cleanAll during a move, swipes), the subtitle-mode chooser (its hide timer and colours) and
// the subtitle rows in their three modes.
#include "platform/fake/FakeScheduler.h"
#include "support/TestEnv.h"
#include "threestep/SlidePager.h"
#include "threestep/SubChooserState.h"
#include "threestep/SubRows.h"

#include <QtTest>

using namespace ThreeStep;

namespace {

/// A pager host that records what it is asked and lets the test end a move.
struct PagerHost : SlidePager::Host {
    QString slot[2];
    double x[2] = {0, 0};
    QStringList moves;
    QList<QPair<quint32, double>> ends;
    bool running = false;
    int stops = 0;

    void setSlotPicture(int s, const QString& address) override { slot[s] = address; }
    void placeGroup(int s, double at) override { x[s] = at; }
    void runMoves(int c, double cFrom, double cTo, int w, double wFrom, double wTo) override {
        moves.append(QString("%1:%2>%3 %4:%5>%6").arg(c).arg(cFrom).arg(cTo).arg(w).arg(wFrom).arg(wTo));
        x[c] = cTo;
        x[w] = wTo;
        running = true;
    }
    void stopMoves() override {
        ++stops;
        running = false;
    }
    void moveEnd(quint32 index, double rate) override { ends.append({index, rate}); }
};

LessonLine line(const QString& c, const QString& e) {
    LessonLine l = LessonLine::create();
    l.setCSub(c);
    l.setESub(e);
    return l;
}

} // namespace

class TestSlideParts : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    void finish(SlidePager& pager, PagerHost& host) {
        QVERIFY(host.running);
        host.running = false;
        pager.moveFinished();
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // Forward and back through three pictures: the waiting slot takes the incoming picture when
    // the move starts, the slot that went out is cleared at its end, and "moveEnd" reports the
    // centre index and (index + 1) / 3.
    void movesAndTheirReports() {
        PagerHost host;
        SlidePager pager(host);
        pager.setMoveWidth(400);
        pager.setImageAc({"a.jpg", "b.jpg", "c.jpg"});
        QCOMPARE(host.slot[0], QStringLiteral("a.jpg"));
        pager.goToX("next");
        QVERIFY(pager.isMoving());
        QCOMPARE(host.slot[1], QStringLiteral("b.jpg"));
        QCOMPARE(host.moves.last(), QStringLiteral("0:0>-400 1:400>0"));
        finish(pager, host);
        QVERIFY(!pager.isMoving());
        QCOMPARE(host.slot[0], QString());
        QCOMPARE(pager.centreSlot(), 1);
        pager.goToX("next");
        QCOMPARE(host.slot[0], QStringLiteral("c.jpg"));
        finish(pager, host);
        pager.goToX("previous");
        QCOMPARE(host.moves.last(), QStringLiteral("0:0>400 1:-400>0"));
        QCOMPARE(host.slot[1], QStringLiteral("b.jpg"));
        finish(pager, host);
        const QList<QPair<quint32, double>> expected{{1, 2.0 / 3}, {2, 1.0}, {1, 2.0 / 3}};
        QCOMPARE(host.ends, expected);
    }

    // At either end nothing moves and nothing is reported; a request during a move is dropped
    // and the running move ends with its own report.
    void endsAndBusyRequests() {
        PagerHost host;
        SlidePager pager(host);
        pager.setMoveWidth(300);
        pager.setImageAc({"a.jpg", "b.jpg"});
        pager.goToX("previous");
        QVERIFY(!pager.isMoving());
        QVERIFY(host.moves.isEmpty());
        pager.goToX("next");
        pager.goToX("next");
        pager.goToX("previous");
        QCOMPARE(host.moves.size(), 1);
        finish(pager, host);
        pager.goToX("next");
        QVERIFY(!pager.isMoving());
        QCOMPARE(host.moves.size(), 1);
        QCOMPARE(host.ends, (QList<QPair<quint32, double>>{{1, 1.0}}));
    }

    // reStart slides the first picture in even when it is on show, also during a move, and a
    // one-picture pager reports rate 1; an empty pager does nothing.
    void reStartAlwaysSlidesTheFirstIn() {
        PagerHost host;
        SlidePager pager(host);
        pager.setMoveWidth(200);
        pager.setImageAc({"only.jpg"});
        pager.reStart();
        QCOMPARE(host.slot[1], QStringLiteral("only.jpg"));
        QCOMPARE(host.moves.last(), QStringLiteral("0:0>-200 1:200>0"));
        finish(pager, host);
        QCOMPARE(host.ends, (QList<QPair<quint32, double>>{{0, 1.0}}));

        pager.cleanAll();
        pager.setImageAc({"a.jpg", "b.jpg", "c.jpg"});
        pager.goToX("next");
        pager.reStart(); // does not wait for the move that runs
        QCOMPARE(pager.centerNum(), 0u);
        finish(pager, host);
        QCOMPARE(host.ends.last(), (QPair<quint32, double>{0, 1.0 / 3}));

        PagerHost emptyHost;
        SlidePager empty(emptyHost);
        empty.reStart();
        empty.goToX("next");
        QVERIFY(emptyHost.moves.isEmpty());
        QVERIFY(!empty.isMoving());
    }

    // cleanAll during a move: the move stops, its end brings no report, both slots are empty,
    // the groups go back to 0 and moveWidth, and the next pictures show their first one in
    // slot 0.
    void cleanAllDuringAMove() {
        PagerHost host;
        SlidePager pager(host);
        pager.setMoveWidth(400);
        pager.setImageAc({"a.jpg", "b.jpg"});
        pager.goToX("next");
        pager.cleanAll();
        QVERIFY(!pager.isMoving());
        pager.moveFinished(); // a late end notice of the stopped move
        QVERIFY(host.ends.isEmpty());
        QCOMPARE(host.slot[0], QString());
        QCOMPARE(host.slot[1], QString());
        QCOMPARE(host.x[0], 0.0);
        QCOMPARE(host.x[1], 400.0);
        QCOMPARE(pager.centreSlot(), 0);
        QCOMPARE(pager.centerNum(), 0u);
        QVERIFY(pager.imageAc().isEmpty());
        pager.setImageAc({"x.jpg", "y.jpg"});
        QCOMPARE(host.slot[0], QStringLiteral("x.jpg"));
    }

    void swipeOffsets_data() {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("offset");
        QTest::newRow("left") << QPoint(-120, 10) << -1;
        QTest::newRow("right") << QPoint(90, -20) << 1;
        QTest::newRow("short") << QPoint(-40, 0) << 0;
        QTest::newRow("mostly down") << QPoint(-100, 80) << 0;
        QTest::newRow("still") << QPoint(0, 0) << 0;
    }
    void swipeOffsets() {
        QFETCH(QPoint, delta);
        QFETCH(int, offset);
        QCOMPARE(SlidePager::swipeOffset(delta, 414), offset);
    }

    // The chooser hides 2000 ms after it was shown or last tapped; a tap 1000 ms after it was
    // shown keeps it until 3000 ms; every tap reports its mode, also the chosen one again.
    void chooserHideTimer() {
        QList<bool> shown;
        QList<quint32> modes;
        SubChooserState chooser({[&](bool v) { shown.append(v); }, {}, [&](quint32 m) { modes.append(m); }});
        FakeScheduler& clock = *env->fakes.scheduler;
        chooser.setVisible(true);
        clock.advance(1000);
        chooser.tap(2);
        clock.advance(1999);
        QVERIFY(chooser.isVisible());
        clock.advance(1);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(shown, (QList<bool>{true, false}));
        chooser.tap(2);
        QCOMPARE(modes, (QList<quint32>{2, 2}));
        QCOMPARE(chooser.localNum(), 2u);
        // Hiding by hand cancels the timer; showing again starts it afresh.
        chooser.setVisible(true);
        chooser.setVisible(false);
        QVERIFY(!chooser.hideTimerRunning());
        chooser.setVisible(true);
        clock.advance(2000);
        QVERIFY(!chooser.isVisible());
    }

    // The chosen button is the one highlighted, with a white label; the others are white with
    // a label in the highlight colour.
    void chooserColours() {
        int repaints = 0;
        SubChooserState chooser({{}, [&] { ++repaints; }, {}});
        const quint32 hi = SubChooserState::kHighlight, white = SubChooserState::kWhite;
        QCOMPARE(chooser.color(chooser.localNum()), hi);
        chooser.tap(0);
        QCOMPARE((QList<quint32>{chooser.color(0), chooser.color(1), chooser.color(2)}),
                 (QList<quint32>{hi, white, white}));
        QCOMPARE(chooser.labelColor(0), white);
        QCOMPARE(chooser.labelColor(1), hi);
        const int before = repaints;
        chooser.tap(0); // the field holds the colour already
        QCOMPARE(repaints, before);
        chooser.tap(7); // no such button
        QCOMPARE(chooser.localNum(), 0u);
    }

    void rowTexts_data() {
        QTest::addColumn<quint32>("mode");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Chinese") << 0u << QStringList{"\n你好！", "谢谢。"};
        QTest::newRow("both") << 1u << QStringList{"\n你好！\nBonjour !", "谢谢。\nMerci."};
        QTest::newRow("French") << 2u << QStringList{"\nBonjour !", "Merci."};
    }
    void rowTexts() {
        QFETCH(quint32, mode);
        QFETCH(QStringList, rows);
        SubRows sub;
        sub.setAc({line("你好！", "Bonjour !"), line("谢谢。", "Merci.")}, mode);
        QCOMPARE(sub.rows(), rows);
    }

    // Rebuilding keeps the selected row; an index the rows lack is ignored; after clean() a
    // rebuild selects nothing.
    void rowSelection() {
        SubRows sub;
        const QList<LessonLine> lines{line("一", "un"), line("二", "deux"), line("三", "trois")};
        sub.setAc(lines, 1);
        QCOMPARE(sub.selected(), -1);
        QVERIFY(sub.setPlay(2));
        sub.setAc(lines, 0);
        QCOMPARE(sub.selected(), 2);
        QVERIFY(!sub.setPlay(3));
        QVERIFY(!sub.setPlay(-1));
        QCOMPARE(sub.selected(), 2);
        sub.setAc(lines.mid(0, 2), 0); // fewer rows than the selection
        QCOMPARE(sub.selected(), -1);
        sub.setPlay(1);
        sub.clean();
        QVERIFY(sub.rows().isEmpty());
        sub.setAc(lines, 2);
        QCOMPARE(sub.selected(), -1);
    }
};

QTEST_GUILESS_MAIN(TestSlideParts)
#include "tst_slideparts.moc"
