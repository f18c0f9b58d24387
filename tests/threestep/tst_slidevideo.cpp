// The slide video player with its camera mirror, over the fake scheduler, video streams and
// camera: short local names and cloud paths (20 and 21 characters), the busy indicator and
// the replay button from the 1000 ms tick, replay from the start, the layout from the first
// metadata (kept while the height stays, none from a zero height), the camera on a host with
// none, with the permission granted before and asked for ("OpenCamera" at the first picture),
// the camera stopping with the video, and closing with "videoClose" (and "ncWrong" after a
// short name that cannot be opened).
#include "core/Config.h"
#include "core/Store.h"
#include "platform/fake/FakeVideoStream.h"
#include "support/TestEnv.h"
#include "threestep/CustomButton.h"
#include "threestep/VideoCustomUi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using namespace ThreeStep;

class TestSlideVideo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ExtendVideoCustomUi> video;
    QStringList events;

    FakeScheduler& clock() { return *env->fakes.scheduler; }
    FakeCamera& camera() { return *env->fakes.camera; }
    FakeVideoStream* stream() { return env->fakes.videos->last(); }
    ExtendVideoCustomUi& make(QSize size = {414, 760}) {
        video = std::make_unique<ExtendVideoCustomUi>();
        video->resize(size);
        for (const QString& type : {VideoCustomUi::VIDEO_CLOSE, VideoCustomUi::NC_WRONG})
            video->addEventListener(type, [this, type](Event&) { events.append(type); });
        video->setVisible(true);
        return *video;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    /// A camera-holding host: the front camera among two.
    void twoCameras() {
        camera().names = {"0", "1"};
        camera().frontNames = {"1"};
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        events.clear();
    }
    void cleanup() {
        video.reset();
        env.reset();
    }

    // 20 characters are a short name, played from the package's video folder; 21 a cloud
    // path, buffered 5 s, with the tick started.
    void sources_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cloud");
        QTest::newRow("20") << QString(16, 'a') + ".mp4" << false;
        QTest::newRow("21") << "v/" + QString(15, 'b') + ".mp4" << true;
    }
    void sources() {
        QFETCH(QString, path);
        QFETCH(bool, cloud);
        QTemporaryDir assets;
        QDir(assets.path()).mkpath("Video");
        QFile file(assets.path() + "/Video/" + path);
        if (!cloud) QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        env->restart(assets.path());
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo(path);
        QVERIFY(stream());
        QCOMPARE(stream()->address.endsWith(path), true);
        QCOMPARE(stream()->address.startsWith("file:"), !cloud);
        QCOMPARE(stream()->bufferTime, cloud ? 5.0 : -1.0);
        QVERIFY(v.core().isTicking());
        QVERIFY(events.isEmpty());
    }

    // A short name with no file: the player closes ("videoClose"), then "ncWrong".
    void shortNameThatCannotOpen() {
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo("no-such-video");
        QCOMPARE(events, (QStringList{"videoClose", "ncWrong"}));
        QVERIFY(v.isHidden());
        QVERIFY(!v.core().isTicking());
    }

    // The tick: busy while the time stands still, hidden when it moves; the replay button
    // within 0.2 s of the end; replay plays the same address again on a new stream.
    void busyAndReplay() {
        ExtendVideoCustomUi& v = make();
        const QString path = "lessons/slides/first-video.mp4";
        v.startPlayVideo(path);
        FakeVideoStream* s = stream();
        clock().advance(1000); // no metadata yet: nothing
        QVERIFY(v.busy()->isVisible());
        s->metaData(10000, 640, 360);
        s->positionMs = 0;
        clock().advance(1000);
        QVERIFY(v.busy()->isVisible()); // not moving yet
        s->positionMs = 1500;
        clock().advance(1000);
        QVERIFY(v.busy()->isHidden());
        s->positionMs = 9800;
        clock().advance(1000);
        QVERIFY(v.refeshBtn()->isVisible());
        QVERIFY(v.refeshBackShape()->isVisible());
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_PLAY_RATE), 0.98);
        const QString address = s->address;
        const int made = env->fakes.videos->made();
        click(v.refeshBtn()); // the old stream goes
        QVERIFY(v.refeshBtn()->isHidden());
        QCOMPARE(env->fakes.videos->made(), made + 1);
        QCOMPARE(stream()->address, address);
        QCOMPARE(env->fakes.videos->alive().size(), 1);
    }

    // The first metadata lay the player out (portrait, whatever its size); a later video of
    // another shape keeps that layout while the height stays; metadata with a zero height or
    // length neither size nor divide.
    void layout() {
        ExtendVideoCustomUi& v = make({760, 414}); // laid out as 414 x 760
        v.startPlayVideo("lessons/slides/first-video.mp4");
        QVERIFY(v.openCameraBtn()->isHidden());
        QCOMPARE(v.closeImg()->width(), qRound(0.1 * Config::screenWidth()));
        stream()->metaData(8000, 400, 300);
        const double h = 0.45 * 760, w = h * 4 / 3;
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_HEIGHT), h);
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_WIDTH), w);
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_Y), 0.525 * 760);
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_X), (414 - w) / 2);
        QCOMPARE(v.getVideoMessage("other"), 0.0);
        QCOMPARE(v.video()->geometry(), QRectF((414 - w) / 2, 0.525 * 760, w, h).toRect());
        QVERIFY(v.openCameraBtn()->isVisible());
        QCOMPARE(v.videoGroup()->geometry(), QRectF(0, 0, w, h).toRect());
        v.cleanVideo();
        v.setVisible(true);
        v.startPlayVideo("lessons/slides/other-video.mp4");
        stream()->metaData(8000, 300, 300);
        QCOMPARE(v.getVideoMessage(SlideVideoCore::VIDEO_WIDTH), w);

        auto flat = std::make_unique<ExtendVideoCustomUi>();
        flat->resize(414, 700);
        flat->setVisible(true);
        flat->startPlayVideo("lessons/slides/broken-video.mp4");
        stream()->metaData(0, 640, 0);
        QVERIFY(!flat->core().hasLayOut());
        QCOMPARE(flat->getVideoMessage(SlideVideoCore::VIDEO_PLAY_RATE), 0.0);
        stream()->positionMs = 0;
        clock().advance(1000);
        QVERIFY(flat->refeshBtn()->isHidden()); // an unknown length is never near its end
    }

    // No camera on the host: the camera button does nothing and nothing is asked.
    void noCamera() {
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo("lessons/slides/first-video.mp4");
        stream()->metaData(8000, 400, 300);
        click(v.openCameraBtn());
        QVERIFY(!v.core().holdsCamera());
        QCOMPARE(camera().requests, 0);
        QCOMPARE(camera().attaches, 0);
    }

    // Permission granted before the first tap: the front camera shows at once, in the size of
    // the layout at 20 frames a second, and "OpenCamera" is not written. Closing the video
    // stops the camera and clears the mirror; the camera stays held and a later tap shows it
    // again.
    void cameraGrantedBefore() {
        twoCameras();
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo("lessons/slides/first-video.mp4");
        stream()->metaData(8000, 400, 300);
        click(v.openCameraBtn());
        QCOMPARE(camera().selected, QStringLiteral("1"));
        QVERIFY(camera().isAttached());
        const int h = int(v.getVideoMessage(SlideVideoCore::VIDEO_HEIGHT));
        const int w = int(v.getVideoMessage(SlideVideoCore::VIDEO_WIDTH));
        QCOMPARE(h, 342);
        QCOMPARE(camera().modes.last(), (QList<int>{h, w, 20}));
        QCOMPARE(camera().qualities.last(), (QList<int>{0, 100}));
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::red);
        camera().onFrame(frame);
        QVERIFY(!v.cameraFrame().isNull());
        camera().activity();
        QVERIFY(!Config::per().hasProperty(SlideVideoCore::OPEN_CAMERA));
        v.cleanVideo();
        QVERIFY(!camera().isAttached());
        QVERIFY(v.cameraFrame().isNull());
        QVERIFY(v.core().holdsCamera());
        v.setVisible(true);
        click(v.openCameraBtn());
        QVERIFY(camera().isAttached());
        QCOMPARE(camera().requests, 0);
    }

    // A front camera is taken when none is named "1"; a permission asked for and granted
    // connects it, and its first picture stores "OpenCamera" = true; refused, the camera view
    // stays off and later taps ask nothing.
    void cameraAskedFor() {
        camera().names = {"back", "selfie"};
        camera().frontNames = {"selfie"};
        camera().state = Camera::Permission::NotAsked;
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo("lessons/slides/first-video.mp4");
        stream()->metaData(8000, 400, 300);
        click(v.openCameraBtn());
        QCOMPARE(camera().selected, QStringLiteral("selfie"));
        QCOMPARE(camera().requests, 1);
        QVERIFY(!camera().isAttached());
        camera().answerPermission(true);
        QVERIFY(camera().isAttached());
        camera().activity();
        env->reopenStore();
        QCOMPARE(Config::per().getProperty(SlideVideoCore::OPEN_CAMERA).toBool(), true);

        video.reset();
        env->restart();
        camera().names = {"1"};
        camera().state = Camera::Permission::NotAsked;
        ExtendVideoCustomUi& refused = make();
        refused.startPlayVideo("lessons/slides/first-video.mp4");
        stream()->metaData(8000, 400, 300);
        click(refused.openCameraBtn());
        camera().answerPermission(false);
        click(refused.openCameraBtn());
        QCOMPARE(camera().requests, 1);
        QCOMPARE(camera().attaches, 0);
    }

    // Closing before any metadata hides the player and announces "videoClose"; the stream is
    // closed and dropped, the tick stopped.
    void closeBeforeMetadata() {
        ExtendVideoCustomUi& v = make();
        v.startPlayVideo("lessons/slides/first-video.mp4");
        click(v.closeImg());
        QCOMPARE(events, QStringList{"videoClose"});
        QVERIFY(v.isHidden());
        QVERIFY(!v.core().isTicking());
        QCOMPARE(env->fakes.videos->alive().size(), 0);
        QCOMPARE(clock().pendingCount(), 0);
    }
};

QTEST_MAIN(TestSlideVideo)
#include "tst_slidevideo.moc"
