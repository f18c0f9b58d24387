// The media services of the installed platform: made at their first use, from a back end
// made once, by a maker or from the media module; a module that cannot be loaded leaves an
// app without media that still answers every call.
#include "platform/Platform.h"
#include "platform/fake/FakeDevice.h"
#include "platform/fake/FakeMicrophone.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtMediaLoader.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The back end a test hands to install(): fake devices, counted.
int s_backends = 0;
// Borrowed pointer to the fake that CountedBackend made last. The caller of makeMicrophone() owns
// the object, so this may be used only while that owner keeps it, and it stays null until
// something makes a microphone. The camera pointer follows the same rule.
FakeMicrophone* s_microphone = nullptr;
FakeCamera* s_camera = nullptr;

// Only the microphone and the camera are fakes here; sounds and video are passed on to the
// unavailable back end. The class does not count itself: makeCounted() does, at each call.
class CountedBackend : public QtMediaBackend {
public:
    bool checkSoundDevice() override { return false; }
    std::unique_ptr<SoundOutput> makeSoundOutput() override { return m_none->makeSoundOutput(); }
    std::unique_ptr<SampleOutput> makeSampleOutput() override { return m_none->makeSampleOutput(); }
    std::unique_ptr<VideoStream> makeVideoStream() override { return m_none->makeVideoStream(); }
    std::unique_ptr<Microphone> makeMicrophone() override {
        auto made = std::make_unique<FakeMicrophone>();
        // Taken before the return, which moves ownership out and would leave nothing to ask.
        s_microphone = made.get();
        return made;
    }
    std::unique_ptr<Camera> makeCamera() override {
        auto made = std::make_unique<FakeCamera>();
        // The one name this fake offers, and the one cameraFramesReachTheService() selects.
        made->names = {QStringLiteral("front")};
        s_camera = made.get();
        return made;
    }

private:
    std::unique_ptr<QtMediaBackend> m_none = QtMediaSource::unavailable();
};

// Counts each call before it decides, so a call that returns null for a host without http is
// counted as well. That makes s_backends the number of times the maker ran, not the number of back
// ends that exist.
std::unique_ptr<QtMediaBackend> makeCounted(const QtMediaHost& host) {
    ++s_backends;
    return host.http ? std::make_unique<CountedBackend>() : nullptr;
}

// The path comes from the build as a macro. QStringLiteral needs it to expand to a string literal.
QString builtModule() {
    return QStringLiteral(PARLINO_MEDIA_MODULE_FILE);
}
} // namespace

class TestMediaLoader : public QObject {
    Q_OBJECT
private slots:
    void init() {
        s_backends = 0;
        s_microphone = nullptr;
        s_camera = nullptr;
        // A value left in the environment, or by a test that stopped at a failed check before its
        // own qunsetenv(), would otherwise decide which module the next test looks at.
        qunsetenv("PARLINO_MEDIA_MODULE");
    }
    // Qt Test runs this also when a failed check has left the test function early, so the services
    // installed by one test do not reach the next.
    void cleanup() { Platform::reset(); }

    void madeOnceAtFirstUse();
    void microphoneServesItsListeners();
    void cameraFramesReachTheService();
    void moduleMakesRealSounds();
    void modulesThatDoNotLoad();
    void withoutModuleEveryServiceAnswers();
};

// Follows s_backends through the stages: 0 after install() and the harmless questions, 1 from the
// first sound output on, 2 after a second install() that checks at once.
void TestMediaLoader::madeOnceAtFirstUse() {
    const std::shared_ptr<QtMediaSource> source =
        QtPlatform::install(QtPlatform::SoundCheck::FirstUse, &makeCounted);
    // Installing, and asking what needs no device, loads nothing.
    QVERIFY(Platform::hasMicrophone());
    QVERIFY(!Platform::camera().isAttached());
    QVERIFY(!Platform::camera().isSelected());
    // Detaching a camera that was never made has to be a plain no-op: the count below would be 1
    // if it made the back end just to detach.
    Platform::camera().detach();
    QCOMPARE(s_backends, 0);
    QVERIFY(!source->isMade());

    QVERIFY(Platform::createSoundOutput());
    QCOMPARE(s_backends, 1);
    QVERIFY(Platform::createVideoStream());
    QVERIFY(Platform::createSampleOutput());
    QVERIFY(Platform::microphone().isSupported());
    QVERIFY(Platform::camera().isSupported());
    // Four more services were asked for since the last count, and all came from the same back end.
    QCOMPARE(s_backends, 1);
    QVERIFY(source->isMade() && !source->isUnavailable());

    // With the sound check at once, the back end is made by install().
    QtPlatform::install(QtPlatform::SoundCheck::Now, &makeCounted);
    QCOMPARE(s_backends, 2);
}

// One device serves several listeners: the first subscription starts it, each block fed goes to
// all current listeners, and the last one to leave stops it.
void TestMediaLoader::microphoneServesItsListeners() {
    QtPlatform::install(QtPlatform::SoundCheck::FirstUse, &makeCounted);
    Microphone& mic = Platform::microphone();
    QList<int> first, second;
    // The subscription lasts as long as the returned handle; a.reset() below is how this listener
    // leaves.
    auto a = mic.subscribe([&first](const float*, int n) { first << n; });
    QVERIFY(a && s_microphone);
    QVERIFY(s_microphone->running);
    auto b = mic.subscribe([&second](const float*, int n) { second << n; });
    QVERIFY(b);
    QCOMPARE(mic.listenerCount(), 2);
    QVERIFY(s_microphone->feed({0.1f, 0.2f, 0.3f}));
    a.reset();
    QVERIFY(s_microphone->running); // one listener leaving stops nobody
    QVERIFY(s_microphone->feed({0.4f}));
    // The first listener left after the block of three samples, so the later block of one reached
    // only the second: {3} against {3, 1}.
    QCOMPARE(first, QList<int>{3});
    QCOMPARE(second, (QList<int>{3, 1}));
    b.reset();
    QVERIFY(!s_microphone->running);
    QVERIFY(!s_microphone->feed({0.5f}));

    // A device that cannot start gives no subscription, and one that can again is taken.
    s_microphone->failStart = true;
    QVERIFY(!mic.subscribe([](const float*, int) {}));
    s_microphone->failStart = false;
    // The handle is a temporary, so this subscription ends with the statement and leaves no
    // listener behind.
    QVERIFY(mic.subscribe([](const float*, int) {}));

    // Settings and the permission's answer go through.
    mic.setGain(70);
    mic.setSilenceLevel(5);
    QCOMPARE(s_microphone->gain, 70.0);
    QCOMPARE(s_microphone->silenceLevel, 5.0);
    QList<Microphone::Permission> answers;
    // Set before the request, because the answer comes through this callback. The fake holds the
    // request as pending until deny() answers it.
    mic.onPermission = [&answers](Microphone::Permission p) { answers << p; };
    mic.requestPermission();
    QCOMPARE(s_microphone->pendingAnswers, 1);
    s_microphone->deny();
    QCOMPARE(answers, QList<Microphone::Permission>{Microphone::Permission::Denied});
    QCOMPARE(mic.permission(), Microphone::Permission::Denied);
}

// Drives the service from above and the fake from below: settings made on the service must show up
// in the fake's records, and events raised on the fake must come out of the service's callbacks.
void TestMediaLoader::cameraFramesReachTheService() {
    QtPlatform::install(QtPlatform::SoundCheck::FirstUse, &makeCounted);
    Camera& camera = Platform::camera();
    int frames = 0, activity = 0;
    camera.onFrame = [&frames](const QImage&) { ++frames; };
    camera.onActivity = [&activity] { ++activity; };
    QVERIFY(camera.select(QStringLiteral("front")));
    QVERIFY(camera.isSelected());
    camera.setMode(640, 480, 15);
    camera.setQuality(0, 80);
    QCOMPARE(s_camera->modes, (QList<QList<int>>{{640, 480, 15}}));
    QCOMPARE(s_camera->qualities, (QList<QList<int>>{{0, 80}}));
    bool granted = false;
    camera.requestPermission([&granted](bool g) { granted = g; });
    s_camera->answerPermission(true);
    QVERIFY(granted);
    camera.attach();
    QVERIFY(camera.isAttached());
    s_camera->activity();
    // Plays the device delivering a picture. Were the service not connected to the fake, the
    // condition would skip the call and the frame count below would stay 0.
    if (s_camera->onFrame) s_camera->onFrame(QImage(4, 4, QImage::Format_RGB32));
    QCOMPARE(activity, 1);
    QCOMPARE(frames, 1);
    camera.detach();
    QVERIFY(!camera.isAttached());
    QCOMPARE(s_camera->detaches, 1);
}

// Loads the built module directly, without install(), so a failure here concerns the module and
// not the lazy making of services.
void TestMediaLoader::moduleMakesRealSounds() {
    QString error;
    QtMediaHost host;
    host.http = &Platform::http;
    const std::unique_ptr<QtMediaBackend> backend = QtMediaSource::loadModule({builtModule()}, host, &error);
    QVERIFY2(backend, qPrintable(error));
    std::unique_ptr<SoundOutput> sound = backend->makeSoundOutput();
    bool loaded = false;
    QString failed;
    sound->onLoaded = [&loaded] { loaded = true; };
    sound->onError = [&failed](const QString& message) { failed = message; };
    sound->load(TestEnv::testDataDir() + QStringLiteral("/bonjour.mp3"));
    // Waits for either outcome, so a failed load ends the wait and reports its message instead of
    // running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(loaded || !failed.isEmpty(), 15000);
    QVERIFY2(loaded, qPrintable(failed));
    // A loose check that length() counts milliseconds: the sound table in tst_qtsound.cpp gives
    // 724 for this file.
    QVERIFY(sound->length() > 300 && sound->length() < 2000);
    QVERIFY(backend->makeMicrophone());
    QVERIFY(backend->makeCamera());
    QVERIFY(backend->makeVideoStream());
}

// Two kinds of failure in one list: a path with no file, and a file that exists but is not a
// library.
void TestMediaLoader::modulesThatDoNotLoad() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("libparlino_media.so"));
    const QString notLibrary = TestEnv::testDataDir() + QStringLiteral("/notsound.mp3");
    QString error;
    QtMediaHost host;
    host.http = &Platform::http;
    QVERIFY(!QtMediaSource::loadModule({missing, notLibrary}, host, &error));
    // The message has to name both candidates, so a failure on the second must not overwrite what
    // was said about the first.
    QVERIFY2(error.contains(missing) && error.contains(QStringLiteral("notsound.mp3")), qPrintable(error));

    // A module named by the environment is the only one looked at.
    qputenv("PARLINO_MEDIA_MODULE", missing.toUtf8());
    // The path is listed although no file is there; finding that out is left to loadModule().
    QCOMPARE(QtMediaSource::moduleCandidates(), QStringList{missing});
    qunsetenv("PARLINO_MEDIA_MODULE");
    QVERIFY(QtMediaSource::moduleCandidates().contains(builtModule()));
}

// The module is named by a path where nothing exists, so the first service asked for meets the
// failed load. Each service must then still be made and report its failure in its usual way.
void TestMediaLoader::withoutModuleEveryServiceAnswers() {
    QTemporaryDir dir;
    qputenv("PARLINO_MEDIA_MODULE", dir.filePath(QStringLiteral("none.so")).toUtf8());
    const std::shared_ptr<QtMediaSource> source = QtPlatform::install(QtPlatform::SoundCheck::FirstUse);
    // Must stand before the first service is asked for, since the warning comes with that load. Qt
    // Test also fails the test if the expected message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("media module")));

    std::unique_ptr<SoundOutput> sound = Platform::createSoundOutput();
    QVERIFY(source->isUnavailable());
    QString failed;
    sound->onError = [&failed](const QString& message) { failed = message; };
    sound->load(TestEnv::testDataDir() + QStringLiteral("/bonjour.mp3"));
    QVERIFY(failed.isEmpty()); // from the event loop, as a real failure comes
    QTRY_VERIFY(!failed.isEmpty());

    std::unique_ptr<SampleOutput> samples = Platform::createSampleOutput();
    bool ended = false;
    samples->onEnded = [&ended] { ended = true; };
    samples->start(1);
    QTRY_VERIFY(ended);

    std::unique_ptr<VideoStream> video = Platform::createVideoStream();
    QStringList statuses;
    video->onStatus = [&statuses](const QString& code) { statuses << code; };
    video->play(QStringLiteral("file:///nowhere.mp4"));
    QTRY_COMPARE(statuses, QStringList{QStringLiteral("NetStream.Play.StreamNotFound")});
    QWidget host;
    QVERIFY(video->createSurface(&host));

    QVERIFY(!Platform::microphone().isSupported());
    QVERIFY(!Platform::microphone().subscribe([](const float*, int) {}));
    QVERIFY(!Platform::camera().isSupported());
    QVERIFY(!Platform::camera().select(QString()));
    // Both start opposite to the expected result, so only a callback that really ran with false
    // can satisfy the two checks.
    bool answered = false, granted = true;
    Platform::camera().requestPermission([&](bool g) {
        answered = true;
        granted = g;
    });
    QTRY_VERIFY(answered);
    QVERIFY(!granted);
    qunsetenv("PARLINO_MEDIA_MODULE");
}

QTEST_MAIN(TestMediaLoader)
#include "tst_medialoader.moc"
