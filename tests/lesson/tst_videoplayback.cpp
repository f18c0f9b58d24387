// A demo video of the app's package played through the real video layer (QMediaPlayer with
// its frames in a video sink) to its end, offscreen: metadata, the resume seek, frames on the
// player's surface, the end rule, and 0 stored at the close. Headless, the frames arrive and
// the surface paints them (a grab shows them); sound plays into a null sink.
#include "core/Config.h"
#include "core/Store.h"
#include "lesson/ControlVideoGroup.h"
#include "lesson/VideoGroup.h"
#include "platform/Platform.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/QtVideoStream.h"
#include "support/TestEnv.h"

#include <QtTest>

class TestVideoPlayback : public QObject {
    Q_OBJECT
private slots:
    void playsADemoVideoToItsEnd();
};

void TestVideoPlayback::playsADemoVideoToItsEnd() {
    TestEnv env;
    Platform::Services real;
    real.scheduler = std::make_shared<QtScheduler>();
    QtVideoStream* made = nullptr;
    real.videoStreamFactory = [&made] {
        auto s = std::make_unique<QtVideoStream>();
        made = s.get();
        return std::unique_ptr<VideoStream>(std::move(s));
    };
    Platform::install(real);

    QWidget host;
    host.resize(414, 896);
    auto* player = new VideoGroup(&host);
    player->setGeometry(host.rect());
    int closes = 0;
    player->addEventListener(VideoGroup::CLOSE_EVENT, [&](Event&) { ++closes; });
    host.show();

    // Resumed near its end, so the test plays the last few seconds.
    const QString name = QStringLiteral("g101-1.mp4");
    Config::per().setProperty(name, 7.5);
    player->PlayVideo(name);
    QVERIFY(made);
    QTRY_VERIFY_WITH_TIMEOUT(player->core().hasMeta(), 15000);
    const VideoCore::Meta meta = player->core().videoMessage();
    QVERIFY2(meta.duration > 10 && meta.duration < 11.5, qPrintable(QString::number(meta.duration)));
    QCOMPARE(meta.width, 640);
    QCOMPARE(meta.height, 360);
    QCOMPARE(player->controlVideo()->allTime(), QStringLiteral("00:10"));
    // Fitted: the player's width, 16:9.
    QCOMPARE(player->videoUi()->size(), QSize(414, qRound(414 * 360.0 / 640.0)));
    QTRY_VERIFY_WITH_TIMEOUT(made->position() >= 7000, 10000); // the resume seek

    QTRY_VERIFY_WITH_TIMEOUT(player->isFinish(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(player->controlVideo()->isStop(), 5000);
    QVERIFY(player->videoStopState()->isVisible());
    QCOMPARE(player->controlVideo()->localTime(), QStringLiteral("00:10"));

    // Frames reached the surface: the last one is the video's own picture (its blue
    // background), and a grab of the surface shows it.
    QVERIFY(made->frameCount() > 0);
    const QImage frame = made->lastFrame();
    QCOMPARE(frame.size(), QSize(640, 360));
    const QColor corner = frame.pixelColor(8, 8);
    QVERIFY2(corner.blue() > 150 && corner.red() < 80, qPrintable(corner.name()));
    QVERIFY(player->display());
    const QImage shown = player->display()->grab().toImage();
    const QColor seen = shown.pixelColor(8, 8);
    QVERIFY2(seen.blue() > 150 && seen.red() < 80, qPrintable(seen.name()));

    player->backEvent();
    QCOMPARE(closes, 1);
    QCOMPARE(Config::per().getProperty(name).toNumber(), 0.0);
}

QTEST_MAIN(TestVideoPlayback)
#include "tst_videoplayback.moc"
