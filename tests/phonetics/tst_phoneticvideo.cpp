// The teaching video over the video stream double: the source by the length of its name, the
// two runs after a start and the pause at the second end, taps that stop, restart and replay,
// and the picture fitted into its area.
#include "phonetics/PhoneticVideoRules.h"
#include "platform/fake/FakeVideoStream.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {

struct Rig {
    TestEnv env;
    QList<bool> overlay; // every change shown
    int attached = 0, detached = 0;
    QSize size;
    PhoneticVideoRules rules{{[this](bool shown) { overlay.append(shown); },
                              [this](VideoStream&) { ++attached; }, [this]() { ++detached; },
                              [this](QSize s) { size = s; }}};
    FakeVideoStream* stream() const { return env.fakes.videos->last(); }
};

} // namespace

class TestPhoneticVideo : public QObject {
    Q_OBJECT

private slots:
    void source_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("21 characters: cloud") << "phonetics/372-a.mp4xx"
                                              << "http://video.test/phonetics/372-a.mp4xx";
        QTest::newRow("20 characters: packaged, missing") << "phonetics/372-a.mp4x"
                                                          << "";
    }
    void source() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QCOMPARE(name.size(), address.isEmpty() ? 20 : 21);
        TestEnv env;
        qputenv("PARLINO_VIDEO_BASE", "http://video.test/");
        QCOMPARE(PhoneticVideoRules::sourceOf(name), address);
        qunsetenv("PARLINO_VIDEO_BASE");
    }

    // A start plays the video twice, then pauses at its end with the overlay shown; a replay
    // from the overlay plays once more and pauses again.
    void playsTwiceThenPauses() {
        Rig r;
        qputenv("PARLINO_VIDEO_BASE", "http://video.test/");
        r.rules.videoUrl = "phonetics/372-teach.mp4";
        QVERIFY(r.rules.overlayShown());
        r.rules.tap();
        FakeVideoStream* s = r.stream();
        QVERIFY(s);
        QCOMPARE(s->address, QStringLiteral("http://video.test/phonetics/372-teach.mp4"));
        QCOMPARE(r.attached, 1);
        s->status("NetStream.Play.Start");
        QVERIFY(!r.rules.overlayShown());
        s->status("NetStream.Play.Stop");
        QCOMPARE(s->seeks, QList<qint64>{0});
        QVERIFY(s->playing);
        QCOMPARE(r.rules.playNum(), 1);
        QVERIFY(!r.rules.overlayShown());
        s->status("NetStream.Play.Stop");
        QCOMPARE(s->pauses, 1);
        QVERIFY(r.rules.overlayShown());
        // A replay: once, then the pause again.
        r.rules.tap();
        QVERIFY(!r.rules.overlayShown());
        QCOMPARE(s->seeks, (QList<qint64>{0, 0}));
        s->status("NetStream.Play.Stop");
        QCOMPARE(s->pauses, 2);
        QVERIFY(r.rules.overlayShown());
        QCOMPARE(r.env.fakes.videos->made(), 1);
        qunsetenv("PARLINO_VIDEO_BASE");
    }

    // A tap while it plays closes the stream; the next tap starts afresh, with a second run.
    void tapStopsAndRestarts() {
        Rig r;
        r.rules.videoUrl = "phonetics/372-teach.mp4";
        r.rules.tap();
        r.stream()->status("NetStream.Play.Start");
        r.rules.tap();
        QVERIFY(!r.rules.hasStream());
        QVERIFY(r.rules.overlayShown());
        QCOMPARE(r.detached, 1);
        QVERIFY(r.env.fakes.videos->alive().isEmpty());
        r.rules.tap();
        QCOMPARE(r.env.fakes.videos->made(), 2);
        r.stream()->status("NetStream.Play.Start");
        r.stream()->status("NetStream.Play.Stop");
        QCOMPARE(r.rules.playNum(), 1);
        QVERIFY(!r.rules.overlayShown());
    }

    // A tap while the first run still loads (overlay shown, stream open) restarts from 0.
    void tapWhileLoading() {
        Rig r;
        r.rules.videoUrl = "phonetics/372-teach.mp4";
        r.rules.tap();
        r.rules.tap();
        QCOMPARE(r.env.fakes.videos->made(), 1);
        QCOMPARE(r.stream()->seeks, QList<qint64>{0});
        QVERIFY(!r.rules.overlayShown());
    }

    void cleanAllWithoutStreamShowsTheOverlay() {
        Rig r;
        r.rules.cleanAll();
        QCOMPARE(r.overlay, QList<bool>{true});
        QCOMPARE(r.detached, 0);
    }

    void fit_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wider area: full height") << QSize(400, 150) << QSize(640, 360) << QSize(267, 150);
        QTest::newRow("taller area: full width") << QSize(400, 300) << QSize(640, 360) << QSize(400, 225);
        QTest::newRow("same shape") << QSize(320, 180) << QSize(640, 360) << QSize(320, 180);
    }
    void fit() {
        QFETCH(QSize, area);
        QFETCH(QSize, video);
        QFETCH(QSize, picture);
        QCOMPARE(PhoneticVideoRules::fitSize(area, video), picture);
    }
};

QTEST_GUILESS_MAIN(TestPhoneticVideo)
#include "tst_phoneticvideo.moc"
