// The video player and its control bar over the video double: which names play from the app's
// video folder and which stream from the cloud, resume positions, time texts, the end rule,
// landscape with its auto-hiding controls, Back, and what closing writes to the store.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/MediaAddress.h"
#include "lesson/ControlVideoGroup.h"
#include "lesson/HSlider.h"
#include "lesson/VideoBarState.h"
#include "lesson/VideoGroup.h"
#include "lesson/VideoRules.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The two names stand on either side of a length limit: names() expects the first to play from the
// package and the second to stream from the cloud.
const QString kTwenty = QStringLiteral("abcdefghijklmnop.mp4");     // 20 characters
const QString kTwentyOne = QStringLiteral("grammer/level1/c1.mp4"); // 21 characters

/// A package with a few (empty) files in its video folder and one beside it.
struct VideoAssets {
    // Removes the folder and its files when it is destroyed, so whatever reads the package has to
    // go first.
    QTemporaryDir dir;
    VideoAssets() {
        // Makes Video and sub in one call. It has to come before touch(), because QFile::open()
        // creates a missing file but not a missing folder.
        QDir(dir.path()).mkpath(QStringLiteral("Video/sub"));
        for (const QString& name : {kTwenty, QStringLiteral("alphabet.mp4"), QStringLiteral("g101-1.mp4"),
                                    QStringLiteral("sub/inner.mp4")})
            touch(QStringLiteral("Video/") + name);
        // Really exists one level above Video, so a name that climbs out is refused for its path
        // and not because the file is missing.
        touch(QStringLiteral("outside.mp4"));
        // TestEnv reads the packaged text table.
        QFile::copy(TestEnv::assetsDir() + QStringLiteral("/language.xml"),
                    dir.path() + QStringLiteral("/language.xml"));
    }
    void touch(const QString& rel) {
        QFile f(dir.path() + u'/' + rel);
        // A failed check returns from touch() only; the constructor goes on and the test is marked
        // as failed.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
};

// The member order matters. Members are destroyed in reverse, so host, with the player as its
// child, goes while env's doubles still exist, and env goes before the folder it was given. The
// player pointer owns nothing.
struct Rig {
    VideoAssets assets;
    std::unique_ptr<TestEnv> env;
    QWidget host;
    VideoGroup* player = nullptr;
    int closes = 0;

    // With twin set, the same tests run on a PVideoGroup through the base pointer. The host is
    // upright, 414 by 896, so a turn to landscape shows as swapped sides.
    explicit Rig(bool twin = false) {
        env = std::make_unique<TestEnv>(assets.dir.path());
        host.resize(414, 896);
        player = twin ? new PVideoGroup(&host) : new VideoGroup(&host);
        player->setGeometry(host.rect());
        player->addEventListener(VideoGroup::CLOSE_EVENT, [this](Event&) { ++closes; });
        host.show();
    }
    // Asks the double each time instead of keeping a pointer, so after another video is opened the
    // tests see the newest stream.
    FakeVideoStream* stream() const { return env->fakes.videos->last(); }
    FakeScheduler& clock() const { return *env->fakes.scheduler; }
    FakeOrientation& orientation() const { return *env->fakes.orientation; }
    ControlVideoGroup* bar() const { return player->controlVideo(); }
    void play(const QString& url) {
        // Closing hides the player, so it is shown again before each video; otherwise the
        // isVisible() checks on its parts would fail for that reason alone.
        player->show();
        player->PlayVideo(url);
    }
    /// The stream starts with its metadata and its play-started notice.
    void start(qint64 durationMs = 185600, int w = 640, int h = 360) {
        // The metadata comes before the start notice, since the length and the resume seek depend
        // on it. The default 185600 ms is 185.6 s, shown as 03:05.
        stream()->metaData(durationMs, w, h);
        stream()->status(QStringLiteral("NetStream.Play.Start"));
        stream()->status(QStringLiteral("NetStream.Buffer.Full"));
    }
    /// The stream moves to ms and the next tick reads it.
    void at(qint64 ms) {
        // The position is set before the clock moves, because the tick is what reads it. Calling
        // at() twice with the same value therefore looks like a stalled stream.
        stream()->positionMs = ms;
        clock().advance(VideoCore::kTickMs);
    }
    /// Where the slider's thumb stands for a value.
    static int sliderX(HSlider* s, double seconds, double total) {
        // Has to match the slider's own geometry, or the drags land on another second. The thumb's
        // radius is 32% of the height, at least 4 pixels, and its centre travels the width less
        // one radius at each end. With a slider of 200 by 20, r is 6.4 and 65 s of 185.6 s gives
        // 6.4 + 0.3502 * 187.2, rounded to 72.
        const double r = qMax(4.0, s->height() * 0.32);
        return qRound(r + seconds / total * (s->width() - 2 * r));
    }
    static void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Positions are kept in seconds under the video's own name, while the stream counts in
    // milliseconds.
    double stored(const QString& key) const { return Config::per().getProperty(key).toNumber(); }
};

} // namespace

// The tests that need a player build their own Rig, so no stored position or clock time passes
// from one test or data row to the next.
class TestVideo : public QObject {
    Q_OBJECT
private slots:
    void timeTexts_data();
    void timeTexts();
    void endRule_data();
    void endRule();
    void barTexts();
    void barTapSwitchesThenTells();
    void names_data();
    void names();
    void resumeAfterMetadataAndZeroAfterEnd();
    void endOfVideoPausesAndPlaysAgain();
    void streamEndEndsAShortTrack();
    void dragSeeksAndResumes();
    void stallShowsBusy();
    void metadataWithoutSize_data();
    void metadataWithoutSize();
    void landscapeHidesControls();
    void backLeavesLandscapeFirst();
    void pauseInLandscapeKeepsControls();
    void closingFromLandscapeRestoresPortrait();
    void twinSavesOnlyWithTheNextSave_data();
    void twinSavesOnlyWithTheNextSave();
    void grammarControl();
    void keepAwake();
};

void TestVideo::timeTexts_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "00:00";
    // The fraction is cut off, not rounded: 9.99 stays at nine seconds.
    QTest::newRow("nine") << 9.99 << "00:09";
    QTest::newRow("ten") << 10.0 << "00:10";
    // Three whole minutes are 180 s, and the remaining 5.6 s are cut to 05.
    QTest::newRow("185.6") << 185.6 << "03:05";
    // Minutes never roll over into hours, so they may pass 59 and, in the next row, take three
    // digits.
    QTest::newRow("an hour") << 3600.0 << "60:00";
    QTest::newRow("100 minutes") << 6000.0 << "100:00";
    QTest::newRow("negative") << -3.0 << "00:00";
    // NaN is false in every ordered comparison, so a check for values below zero alone would let
    // it through.
    QTest::newRow("not a number") << qQNaN() << "00:00";
}

void TestVideo::timeTexts() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(VideoRules::timeText(seconds), text);
}

void TestVideo::endRule_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("ends");
    QTest::newRow("184 of 185.6") << 185.6 << 184 << false;
    // The end counts in whole seconds: 185.6 is cut to 185, and progress 185 reaches it although
    // 0.6 s remain. At 184 it is not reached yet.
    QTest::newRow("185 of 185.6") << 185.6 << 185 << true;
    QTest::newRow("186 of 185.6") << 185.6 << 186 << true;
    QTest::newRow("start") << 185.6 << 0 << false;
    QTest::newRow("unknown total") << 0.0 << 0 << false;
    // Cut to whole seconds the length is 0, which progress 0 would already equal, so such a video
    // must not end at its very start.
    QTest::newRow("shorter than a second") << 0.6 << 0 << false;
    QTest::newRow("59 of 59.5") << 59.5 << 59 << true;
    QTest::newRow("58 of 59.5") << 59.5 << 58 << false;
}

void TestVideo::endRule() {
    QFETCH(double, total);
    QFETCH(int, progress);
    QFETCH(bool, ends);
    TestEnv env;
    ControlVideoGroup bar;
    int finished = 0;
    bar.addEventListener(ControlVideoGroup::VIDEO_FINISH, [&](Event&) { ++finished; });
    // The length goes in before the progress, because setProgress() compares against it and sends
    // the finish event itself.
    bar.setTimeMessage(VideoRules::timeText(total), total);
    bar.setProgress(progress);
    QCOMPARE(finished, ends ? 1 : 0);
}

void TestVideo::barTexts() {
    TestEnv env;
    ControlVideoGroup bar;
    bar.resize(414, 37);
    QCOMPARE(bar.allTime(), QStringLiteral("00:00"));
    bar.setTimeMessage(QStringLiteral("03:05"), 185.6);
    QCOMPARE(bar.videoTime()->text(), QStringLiteral("00:00 / 03:05"));
    QCOMPARE(bar.slide()->maximumSeconds(), 185.6);
    bar.setProgress(0);
    QCOMPARE(bar.videoTime()->text(), QStringLiteral("00:00 / 03:05"));
    bar.setProgress(500); // held at the slider's maximum
    // Unheld, 500 s would read 08:20; held at 185.6 the text stays at the video's own 03:05.
    QCOMPARE(bar.state().value(), 185.6);
    QCOMPARE(bar.localTime(), QStringLiteral("03:05"));

    // Dragging the thumb: "position /total", until the next tick.
    bar.show();
    int starts = 0, ends = 0;
    bar.addEventListener(ControlVideoGroup::SLIDE_CHANGE_STAR_EVENT, [&](Event&) { ++starts; });
    bar.addEventListener(ControlVideoGroup::SLIDE_CHANGE_END_EVENT, [&](Event&) { ++ends; });
    HSlider* s = bar.slide();
    const int x = Rig::sliderX(s, 65, 185.6);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(x, s->height() / 2));
    QCOMPARE(starts, 1);
    // Moving one pixel off and back makes the thumb report real moves while pressed, ending on the
    // pixel for 65 s.
    QTest::mouseMove(s, QPoint(x + 1, s->height() / 2));
    QTest::mouseMove(s, QPoint(x, s->height() / 2));
    // The missing space after the slash tells the drag's text from the tick's, so this also shows
    // which of the two wrote it.
    QCOMPARE(bar.videoTime()->text(), QStringLiteral("01:05 /03:05"));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(x, s->height() / 2));
    QCOMPARE(ends, 1);
    QCOMPARE(int(bar.state().value()), 65);
    bar.setProgress(66);
    QCOMPARE(bar.videoTime()->text(), QStringLiteral("01:06 / 03:05"));
}

void TestVideo::barTapSwitchesThenTells() {
    TestEnv env;
    ControlVideoGroup bar;
    bar.resize(414, 37);
    bar.show();
    // Fixes the starting state, so the first tap must give stop and the second play.
    bar.setState(VideoBarState::PLAY);
    QStringList seen;
    int turns = 0;
    bar.addEventListener(ControlVideoGroup::CONTROL_VIDEO_EVENT, [&](Event&) {
        // The state is read inside the listener. Were the event sent before the switch, the list
        // would come out as play, stop.
        seen << (bar.isStop() ? QStringLiteral("stop") : QStringLiteral("play"));
    });
    bar.addEventListener(ControlVideoGroup::TURN_VIDEO_EVENT, [&](Event&) { ++turns; });
    Rig::tap(bar.playGroup());
    // The two pictures change places: exactly one is visible, and it belongs to the state the bar
    // is in now.
    QVERIFY(bar.stopBtn()->isVisible());
    QVERIFY(!bar.playBtn()->isVisible());
    Rig::tap(bar.playGroup());
    QCOMPARE(seen, (QStringList{"stop", "play"}));
    Rig::tap(bar.turnBtn());
    QCOMPARE(turns, 1);
    // The button and the area around it each count as one turn; a tap that was reported twice
    // would spoil the totals of 1 and 2.
    Rig::tap(bar.turnArea());
    QCOMPARE(turns, 2);
    bar.setState(QStringLiteral("other")); // changes nothing
    QVERIFY(!bar.isStop());
}

void TestVideo::names_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("plays"); // "local:<package path>", "cloud" or "" (nothing)
    QTest::newRow("20 characters") << kTwenty << "local:Video/" + kTwenty;
    QTest::newRow("21 characters") << kTwentyOne << "cloud";
    // Sub-folders are allowed as long as the path stays inside Video.
    QTest::newRow("in a sub-folder") << "sub/inner.mp4"
                                     << "local:Video/sub/inner.mp4";
    QTest::newRow("no such file") << "missing.mp4"
                                  << "";
    QTest::newRow("climbs out") << "../outside.mp4"
                                << "";
    // Starts like an ordinary sub-folder; only when the path is resolved does it step above Video,
    // to the existing outside.mp4.
    QTest::newRow("climbs out later") << "a/../../outside.mp4"
                                      << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    // At 18 characters it is short enough to count as a package name, so it is looked for there
    // and refused instead of being opened as an address.
    QTest::newRow("another host") << "http://evil.test/x"
                                  << "";
    QTest::newRow("drive letter") << "C:/x.mp4"
                                  << "";
    QTest::newRow("backslash") << "..\\outside.mp4"
                               << "";
    // Resolves to the video folder, which exists but is no file to play.
    QTest::newRow("the folder itself") << "."
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestVideo::names() {
    QFETCH(QString, url);
    QFETCH(QString, plays);
    Rig rig;
    // Every row starts with a stored position, so the test can tell a kept value from a written
    // one and see that a cloud path ignores it.
    Config::per().setProperty(url, 42.7);
    rig.play(url);
    if (plays.isEmpty()) {
        // Counts the streams made, so a refused name must not even open one.
        QCOMPARE(rig.env->fakes.videos->made(), 0);
        QVERIFY(rig.player->unavailableNotice()->isVisible());
        QVERIFY(!rig.player->busyLoading()->isVisible());
        rig.player->backEvent(); // the learner leaves: nothing is written for a video never opened
        QCOMPARE(rig.closes, 1);
        QCOMPARE(rig.stored(url), 42.7);
        return;
    }
    QVERIFY(rig.stream());
    QVERIFY(rig.player->busyLoading()->isVisible());
    if (plays == QLatin1String("cloud")) {
        QCOMPARE(rig.stream()->address, MediaAddress::videoBase() + url);
        QCOMPARE(rig.stream()->bufferTime, 5.0);
        // 42.7 is stored under this name as well, yet it is not taken up.
        QCOMPARE(rig.player->core().prePlayTime(), 0.0);
        rig.start();
        QVERIFY(rig.stream()->seeks.isEmpty()); // a cloud path always starts at 0
    } else {
        // Drops the six characters of "local:", so "local:Video/sub/inner.mp4" leaves
        // "Video/sub/inner.mp4".
        const QString path = plays.mid(6);
        // The stream is given a file URL, not a bare path.
        QCOMPARE(rig.stream()->address, QUrl::fromLocalFile(rig.assets.dir.path() + u'/' + path).toString());
        QCOMPARE(rig.player->core().prePlayTime(), 42.7);
    }
}

void TestVideo::resumeAfterMetadataAndZeroAfterEnd() {
    Rig rig;
    Config::per().setProperty(QStringLiteral("alphabet.mp4"), 42.7);
    Config::per().setProperty(QStringLiteral("g101-1.mp4"), 12.5);
    rig.play(QStringLiteral("alphabet.mp4"));
    QVERIFY(rig.stream()->seeks.isEmpty()); // not before the metadata
    rig.start();
    // 42.7 s from the store become 42700 ms for the stream, in a single seek.
    QCOMPARE(rig.stream()->seeks, QList<qint64>{42700});
    QCOMPARE(rig.bar()->allTime(), QStringLiteral("03:05"));
    QCOMPARE(rig.bar()->videoTime()->text(), QStringLiteral("00:00 / 03:05"));
    rig.at(42700);
    QCOMPARE(rig.bar()->videoTime()->text(), QStringLiteral("00:42 / 03:05"));

    // Played to its end and closed: 0 under its name, saved.
    rig.at(185000);
    // 185000 ms is 185 s, the whole seconds of 185.6, so the end rule applies.
    QVERIFY(rig.player->isFinish());
    rig.player->backEvent();
    QCOMPARE(rig.closes, 1);
    QVERIFY(rig.player->isHidden());
    QCOMPARE(rig.stored(QStringLiteral("alphabet.mp4")), 0.0);
    QCOMPARE(rig.bar()->videoTime()->text(), QStringLiteral("00:00 / 03:05"));
    // Reads the store back as it was saved, which shows that the close saved the value and did not
    // only change it in memory.
    rig.env->reopenStore();
    QCOMPARE(rig.stored(QStringLiteral("alphabet.mp4")), 0.0);

    // The next short name in the same player resumes from its own position; closed halfway,
    // its position is stored.
    rig.play(QStringLiteral("g101-1.mp4"));
    // Opening another video clears the flag; if it stayed set, closing this one halfway would
    // store 0 instead of 30.25.
    QVERIFY(!rig.player->isFinish());
    rig.start(60500);
    QCOMPARE(rig.stream()->seeks, QList<qint64>{12500});
    rig.at(30250);
    rig.player->backEvent();
    QCOMPARE(rig.closes, 2);
    rig.env->reopenStore();
    QCOMPARE(rig.stored(QStringLiteral("g101-1.mp4")), 30.25);
    QCOMPARE(rig.stored(QStringLiteral("alphabet.mp4")), 0.0);

    // Opened again, it starts at 0.
    rig.play(QStringLiteral("alphabet.mp4"));
    rig.start();
    // A stored 0 causes no seek at all, not a seek to 0.
    QVERIFY(rig.stream()->seeks.isEmpty());
}

void TestVideo::endOfVideoPausesAndPlaysAgain() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    QVERIFY(!rig.player->videoStopState()->isVisible());
    QVERIFY(rig.player->core().isTicking());
    rig.at(184900);
    // 184.9 s is cut to 184, one short of 185, so the video plays on.
    QVERIFY(!rig.player->core().isEnd());
    QVERIFY(rig.stream()->playing);
    rig.at(185000); // 03:05 of 03:05
    QVERIFY(rig.player->core().isEnd());
    QVERIFY(rig.player->isFinish());
    QVERIFY(!rig.stream()->playing);
    // Exactly one pause goes to the stream at the end.
    QCOMPARE(rig.stream()->pauses, 1);
    // The test sends the pause notice itself. The bar's state, the pause picture and the stopped
    // ticks are checked after it, since the stream confirms a pause separately from the request.
    rig.stream()->status(QStringLiteral("NetStream.Pause.Notify"));
    QVERIFY(rig.bar()->isStop());
    QVERIFY(rig.player->videoStopState()->isVisible());
    QVERIFY(!rig.player->core().isTicking());

    // A tap on the pause picture plays it again from 0.
    Rig::tap(rig.player->videoStopState());
    QCOMPARE(rig.stream()->seeks.last(), 0);
    QVERIFY(rig.stream()->playing);
    QCOMPARE(rig.bar()->localTime(), QStringLiteral("00:00"));
    rig.stream()->status(QStringLiteral("NetStream.Play.Start"));
    // The start notice of the new run clears isEnd(), so the ticks can find the end a second time.
    QVERIFY(!rig.player->core().isEnd());
    // Stopped halfway the second time, the video still counts as watched.
    rig.at(90000);
    rig.player->backEvent();
    QCOMPARE(rig.stored(kTwenty), 0.0);
}

void TestVideo::streamEndEndsAShortTrack() {
    // The file says 20.05 s, but its pictures stop at 19.93 s: the position never shows 00:20.
    Rig rig;
    rig.play(kTwenty);
    // The end rule waits for second 20, but 19.93 s is cut to 19, so no tick can end this video;
    // only the stream's own stop notice does.
    rig.start(20050);
    rig.at(19930);
    rig.at(19930); // stalled at the last frame: busy
    QVERIFY(rig.player->busyLoading()->isVisible());
    QVERIFY(!rig.player->core().isEnd());
    rig.stream()->status(QStringLiteral("NetStream.Play.Stop"));
    QVERIFY(rig.player->core().isEnd());
    QVERIFY(rig.player->isFinish());
    // The bar is moved on to the full length, although the stream never reported it.
    QCOMPARE(rig.bar()->localTime(), QStringLiteral("00:20"));
    // The pause notice also takes away the busy sign that the stall left behind; otherwise it
    // would lie over the finished video.
    rig.stream()->status(QStringLiteral("NetStream.Pause.Notify"));
    QVERIFY(!rig.player->busyLoading()->isVisible());
    QVERIFY(rig.player->videoStopState()->isVisible());
    rig.player->backEvent();
    QCOMPARE(rig.stored(kTwenty), 0.0);
}

void TestVideo::dragSeeksAndResumes() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    // Paused, then the slider is dragged to 65 s: seek there and play on.
    Rig::tap(rig.bar()->playGroup());
    QVERIFY(!rig.stream()->playing);
    rig.stream()->status(QStringLiteral("NetStream.Pause.Notify"));
    HSlider* s = rig.bar()->slide();
    const QPoint to(Rig::sliderX(s, 65, 185.6), s->height() / 2);
    QTest::mousePress(s, Qt::LeftButton, {}, to);
    // No tick may run while the thumb is held, or it would pull the thumb back to the stream's
    // position.
    QVERIFY(!rig.player->core().isTicking());
    QTest::mouseRelease(s, Qt::LeftButton, {}, to);
    // Compared as whole seconds, because a thumb position is a whole pixel: even over the player's
    // full 414 pixels, 185.6 s come to about 0.45 s each.
    QCOMPARE(qRound(rig.stream()->seeks.last() / 1000.0), 65);
    // Letting go starts playback even though the video was paused before the drag.
    QVERIFY(rig.stream()->playing);
    // A seek the stream cannot reach is answered with the nearest time, which it seeks to.
    rig.stream()->seekInvalid(60000);
    QCOMPARE(rig.stream()->seeks.last(), 60000);
}

void TestVideo::stallShowsBusy() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    QVERIFY(!rig.player->busyLoading()->isVisible());
    rig.at(1000);
    QVERIFY(!rig.player->busyLoading()->isVisible());
    rig.at(1000); // the position did not move between two ticks
    QVERIFY(rig.player->busyLoading()->isVisible());
    // Any movement since the last tick is enough to clear the busy sign, here 600 ms.
    rig.at(1600);
    QVERIFY(!rig.player->busyLoading()->isVisible());
}

void TestVideo::metadataWithoutSize_data() {
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A side that is not known arrives as 0, and an aspect ratio worked out from it would divide
    // by zero.
    QTest::newRow("zero height") << qint64(12000) << 640 << 0;
    QTest::newRow("zero width") << qint64(12000) << 0 << 360;
    QTest::newRow("zero duration") << qint64(0) << 640 << 360;
    QTest::newRow("nothing known") << qint64(0) << 0 << 0;
}

void TestVideo::metadataWithoutSize() {
    QFETCH(qint64, durationMs);
    QFETCH(int, width);
    QFETCH(int, height);
    Rig rig;
    rig.play(kTwenty);
    rig.start(durationMs, width, height);
    const QRect area = rig.player->videoUi()->geometry();
    QVERIFY(area.width() > 0 && area.height() > 0);
    QVERIFY(rig.player->rect().contains(area));
    // With either side unknown there is nothing to fit, so the picture takes the whole player.
    if (width == 0 || height == 0) QCOMPARE(area.size(), rig.player->size());
    if (durationMs == 0) {
        QCOMPARE(rig.bar()->allTime(), QStringLiteral("00:00"));
        // Five seconds are past a length of 0, so comparing the two alone would end the video
        // here.
        rig.at(5000); // no length: no end
        QVERIFY(!rig.player->core().isEnd());
    }
    // repaint() draws at once instead of waiting for the event loop, so a thumb position divided
    // by a length of 0 would show up inside this test.
    rig.bar()->slide()->repaint(); // draws with no length
}

void TestVideo::landscapeHidesControls() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    Rig::tap(rig.bar()->turnBtn());
    QVERIFY(rig.orientation().landscape);
    QVERIFY(rig.player->hasTurn());
    QCOMPARE(rig.player->size(), QSize(896, 414));
    // 0.08 * 896 is 71.68, rounded to 72, so the bar lies at y 342 along the lower edge.
    QCOMPARE(rig.bar()->geometry(), QRect(0, 414 - qRound(0.08 * 896), 896, qRound(0.08 * 896)));
    QCOMPARE(rig.player->backBtn()->y(), 0);
    // The clock is the double's, so nothing waits. Stepping 2999 ms and then 1 ms pins the limit
    // to exactly 3000.
    rig.clock().advance(2999);
    QVERIFY(rig.bar()->isVisible());
    rig.clock().advance(1);
    QVERIFY(!rig.bar()->isVisible());
    QVERIFY(!rig.player->backBtn()->isVisible());

    // While it plays, a tap shows them for another 3000 ms, a second tap hides them at once.
    Rig::tap(rig.player->videoUi());
    QVERIFY(rig.bar()->isVisible());
    QVERIFY(rig.player->backBtn()->isVisible());
    rig.clock().advance(2000);
    Rig::tap(rig.player->videoUi());
    QVERIFY(!rig.bar()->isVisible());
    Rig::tap(rig.player->videoUi());
    // The first tap's countdown had 1000 ms left when the second tap hid the controls. If it still
    // ran, it would hide the bar during these 2999 ms.
    rig.clock().advance(2999);
    QVERIFY(rig.bar()->isVisible());

    // Touching the bar holds the countdown; letting go starts it afresh.
    QTest::mousePress(rig.bar(), Qt::LeftButton, {}, QPoint(rig.bar()->width() / 2, 2));
    // Longer than a whole countdown, so the bar stays only because the finger is on it.
    rig.clock().advance(5000);
    QVERIFY(rig.bar()->isVisible());
    QTest::mouseRelease(rig.bar(), Qt::LeftButton, {}, QPoint(rig.bar()->width() / 2, 2));
    rig.clock().advance(2999);
    QVERIFY(rig.bar()->isVisible());
    rig.clock().advance(1);
    QVERIFY(!rig.bar()->isVisible());
}

void TestVideo::backLeavesLandscapeFirst() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    Rig::tap(rig.bar()->turnBtn());
    rig.at(20000);
    rig.player->backEvent();
    QVERIFY(!rig.orientation().landscape);
    QVERIFY(!rig.player->hasTurn());
    QCOMPARE(rig.player->size(), QSize(414, 896));
    QVERIFY(rig.bar()->isVisible());
    QVERIFY(rig.player->backBtn()->isVisible());
    // Portrait: the bar right under the centred video, the back button above it.
    const QRect video = rig.player->videoUi()->geometry();
    // The 640 by 360 picture fitted to 414 pixels is 233 high, so the bar starts at 448 + 116.5,
    // rounded to 565.
    QCOMPARE(rig.bar()->y(), qRound(896 / 2.0 + video.height() / 2.0));
    QCOMPARE(rig.bar()->height(), qRound(0.09 * 414));
    // 0.475 * 414 is 196.65, and 448 less that rounds to 251.
    QCOMPARE(rig.player->backBtn()->y(), qRound(896 / 2.0 - 0.475 * 414));
    QCOMPARE(rig.closes, 0);
    QVERIFY(rig.stream()->playing);
    // The turn back has to cancel the countdown, or the controls would vanish in portrait a few
    // seconds later.
    QVERIFY(!rig.player->core().isCountingDown());
    rig.player->backEvent();
    QCOMPARE(rig.closes, 1);
    QCOMPARE(rig.stored(kTwenty), 20.0);
    // One turn into landscape and one back; closing from portrait adds none.
    QCOMPARE(rig.orientation().turns, 2);
}

void TestVideo::pauseInLandscapeKeepsControls() {
    Rig rig;
    rig.play(kTwenty);
    rig.start();
    Rig::tap(rig.bar()->playGroup());
    rig.stream()->status(QStringLiteral("NetStream.Pause.Notify"));
    // Turned while paused: the controls hide after 3000 ms, and a tap on the video plays it.
    Rig::tap(rig.bar()->turnBtn());
    rig.clock().advance(3000);
    QVERIFY(!rig.bar()->isVisible());
    // While paused, a tap on the picture plays it; while playing, the same tap only shows or hides
    // the controls.
    Rig::tap(rig.player->videoUi());
    QVERIFY(rig.stream()->playing);
    rig.stream()->status(QStringLiteral("NetStream.Play.Start"));
    // Pausing in landscape shows the controls and keeps them.
    Rig::tap(rig.player->videoUi()); // shows the bar
    Rig::tap(rig.bar()->playGroup());
    rig.stream()->status(QStringLiteral("NetStream.Pause.Notify"));
    // More than three countdowns long: the pause must have cancelled the one that the tap on the
    // picture started.
    rig.clock().advance(10000);
    QVERIFY(rig.bar()->isVisible());
    QVERIFY(rig.player->backBtn()->isVisible());
}

void TestVideo::closingFromLandscapeRestoresPortrait() {
    // A device that tells the resize later: a close right after the turn back still leaves
    // the player and the screen in portrait.
    Rig rig;
    // The double now holds back the resize until the test calls resized(), so calls can be placed
    // between a turn and its resize.
    rig.orientation().resizeAtOnce = false;
    rig.play(kTwenty);
    rig.start();
    Rig::tap(rig.bar()->turnBtn());
    rig.orientation().resized();
    QCOMPARE(rig.player->size(), QSize(896, 414));
    rig.player->backEvent(); // turn back; its resize is still to come
    rig.player->backEvent(); // close
    QCOMPARE(rig.closes, 1);
    QCOMPARE(rig.player->parentWidget(), &rig.host);
    QCOMPARE(rig.player->size(), QSize(414, 896));
    // The close drops the resize handler, so a late notice has nothing left to call.
    QVERIFY(!rig.orientation().onResized);
    rig.orientation().resized(); // late: changes nothing
    QCOMPARE(rig.player->size(), QSize(414, 896));

    // navigatorClean() straight from landscape.
    rig.play(kTwenty);
    rig.start();
    Rig::tap(rig.bar()->turnBtn());
    rig.orientation().resized();
    // One call both turns back and closes, unlike backEvent(), which needs two from landscape.
    rig.player->navigatorClean();
    QVERIFY(!rig.orientation().landscape);
    QCOMPARE(rig.player->size(), QSize(414, 896));
    QCOMPARE(rig.closes, 2);
}

void TestVideo::twinSavesOnlyWithTheNextSave_data() {
    QTest::addColumn<bool>("twin");
    QTest::newRow("VideoGroup saves") << false;
    QTest::newRow("PVideoGroup leaves it to the next save") << true;
}

void TestVideo::twinSavesOnlyWithTheNextSave() {
    QFETCH(bool, twin);
    Rig rig(twin);
    rig.play(kTwenty);
    rig.start();
    rig.at(42700);
    rig.player->backEvent();
    QCOMPARE(rig.stored(kTwenty), 42.7); // in the live store either way
    rig.env->reopenStore();
    // Reopening loses what was not saved: the VideoGroup row still has the name, the PVideoGroup
    // row does not.
    QCOMPARE(Config::per().hasProperty(kTwenty), !twin);
    if (!twin) return;
    // The first position went with the reopened store, so the twin plays again to leave a new one
    // for the save below.
    rig.play(kTwenty);
    rig.start();
    rig.at(50000);
    rig.player->backEvent();
    Config::per().save(); // any writer's save
    rig.env->reopenStore();
    QCOMPARE(rig.stored(kTwenty), 50.0);
}

void TestVideo::grammarControl() {
    Rig rig;
    Config::per().setProperty(kTwenty, 8.0);
    rig.player->show();
    rig.player->grammerControl(QStringLiteral("stop")); // no stream: nothing
    rig.player->grammerControl(QStringLiteral("play"), kTwenty);
    QVERIFY(rig.stream());
    rig.start();
    QCOMPARE(rig.stream()->seeks, QList<qint64>{8000});
    rig.player->grammerControl(QStringLiteral("stop"));
    QVERIFY(!rig.stream()->playing);
    // With a stream open, play only resumes it; the name is ignored and the count of streams stays
    // at 1.
    rig.player->grammerControl(QStringLiteral("play"), QStringLiteral("other.mp4"));
    QVERIFY(rig.stream()->playing);
    QCOMPARE(rig.env->fakes.videos->made(), 1);
    rig.player->backEvent();
    // The same call opened a stream before the first video, so it is the close that turns it into
    // nothing.
    rig.player->grammerControl(QStringLiteral("play"), kTwenty); // after a close: nothing
    QCOMPARE(rig.env->fakes.videos->made(), 1);
}

void TestVideo::keepAwake() {
    Rig rig;
    QVERIFY(!rig.env->fakes.keepAwake->awake);
    rig.play(kTwentyOne);
    // Already awake once the video is asked for, before any metadata or start notice.
    QVERIFY(rig.env->fakes.keepAwake->awake);
    rig.player->backEvent();
    QVERIFY(!rig.env->fakes.keepAwake->awake);
    QCOMPARE(rig.closes, 1);
    // A tick left running after the close would go on reading a stream that is no longer in use.
    QVERIFY(!rig.player->core().isTicking());
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestVideo)
#include "tst_video.moc"
