// The microphone recorder over the microphone double: what lands in the caller's buffer
// (only blocks between startRecord and stopRecord, as big-endian floats), the capture
// settings, the permission request with the courses' notices, the release by cleanAll and a
// device without a microphone.
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/RecordMic.h"
#include "support/MicFixture.h"

#include <QtTest>
#include <stdexcept>

namespace {
/// A microphone double that writes its starts and stops into the sound journal, so that the
/// order against the shared player shows.
class JournalMic : public FakeMicrophone {
public:
    // Not owned. It stays null until useMic sets it, and a double without a journal simply logs
    // nothing.
    QStringList* journal = nullptr;
    // The base result is passed through unchanged and also picks the entry, so a start that was
    // refused can be told from a real one in the journal.
    bool start() override {
        const bool ok = FakeMicrophone::start();
        if (journal) journal->append(ok ? QStringLiteral("mic start") : QStringLiteral("mic start failed"));
        return ok;
    }
    void stop() override {
        // Tested and logged before the base call, so stopping a microphone that is not running
        // leaves no entry.
        if (journal && running) journal->append(QStringLiteral("mic stop"));
        FakeMicrophone::stop();
    }
};
} // namespace

// Qt Test calls init and cleanup around each data row, not just each function, so every row begins
// with a fresh setup and an empty notice log.
class TestRecordMic : public QObject, MicFixture<JournalMic> {
    Q_OBJECT
    std::shared_ptr<FakeSound> sound;
    QStringList notices; // "exam on", "pExam off", ...

    // Hides the fixture's function of the same name so that the double it returns also gets the
    // journal. It takes the address of a member of *sound, so sound must be set before the first
    // call.
    void useMic(bool supported, Microphone::Permission permission) {
        MicFixture::useMic(supported, permission).journal = &sound->journal;
    }

private slots:
    void init() {
        setUp();
        // Must come before useMic, which dereferences sound.
        sound = FakeSound::install();
        useMic(true, Microphone::Permission::Granted);
        notices.clear();
        // Both course types get a notice that only logs, for example "exam on" and later "exam
        // off"; the tests compare this log as text.
        for (const QString& type : {RecordMic::EXAM, RecordMic::P_EXAM})
            RecordMic::setNotice(type, [this, type](bool on) {
                notices << type + (on ? QStringLiteral(" on") : QStringLiteral(" off"));
                // True lets the request go on to the device. The "no screen" step of
                // permissionRequest returns false instead, and then nothing is asked.
                return true;
            });
    }
    void cleanup() {
        // The notices are registered through a static call and capture this, so they are taken out
        // here instead of staying registered after the test.
        RecordMic::setNotice(RecordMic::EXAM, {});
        RecordMic::setNotice(RecordMic::P_EXAM, {});
        tearDown();
        // Released after tearDown, because the microphone double holds a pointer into this
        // object's journal.
        sound.reset();
    }

    void directConstructionFails() {
        try {
            RecordMic direct(nullptr);
            // Reached only if the constructor did not throw; the expected path jumps straight to
            // the catch.
            QFAIL("constructed without the key");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("单例模式"));
        }
        // The failed construction must not have registered an instance. This has to be checked
        // before the next line, which creates one.
        QVERIFY(!RecordMic::exists());
        QCOMPARE(&RecordMic::getInstance(), &RecordMic::getInstance());
    }

    // Each row is a small script that capture() plays step by step. The recorded column lists the
    // samples expected in the buffer that is current at the end.
    void capture_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("recorded");
        // The state of the double after the last step, so a row also shows whether the recorder
        // let the microphone go.
        QTest::addColumn<bool>("micRuns");
        // feed: a block from the device (it arrives only while the microphone runs).
        QTest::newRow("only the blocks between start and stop")
            << QStringList{"feed 9", "start", "feed 1,2", "feed 3", "stop", "feed 4"} << "1,2,3" << false;
        // 7 and 8 arrive while the microphone already runs but no buffer has been given, so only
        // 0.5 is kept.
        QTest::newRow("listening before start: blocks are discarded")
            << QStringList{"init", "feed 7,8", "start", "feed 0.5", "stop"} << "0.5" << false;
        QTest::newRow("init keeps the microphone on until start and stop")
            << QStringList{"init", "feed 1"} << "" << true;
        // 2 is lost because the microphone is off, yet the recording itself goes on: after
        // "control go", 3 lands in the same buffer behind 1.
        QTest::newRow("controlMic stop during a recording: nothing more arrives")
            << QStringList{"start", "feed 1", "control stop", "feed 2", "control go", "feed 3", "stop"}
            << "1,3" << false;
        // What was recorded before cleanAll stays in the caller's buffer; only later blocks are
        // lost.
        QTest::newRow("cleanAll ends the recording and lets the microphone go")
            << QStringList{"start", "feed -1", "clean", "feed 2"} << "-1" << false;
        QTest::newRow("a press and an immediate release: empty")
            << QStringList{"start", "stop"} << "" << false;
        // The "new buffer" step swaps the local pointer, so the final comparison sees the second
        // buffer. A recorder still holding the first one would leave it empty, and one that
        // carried old samples over would give "1,2".
        QTest::newRow("a second recording appends to its own buffer only")
            << QStringList{"start", "feed 1", "stop", "new buffer", "start", "feed 2", "stop"} << "2"
            << false;
    }
    void capture() {
        QFETCH(QStringList, steps);
        QFETCH(QString, recorded);
        QFETCH(bool, micRuns);
        // The recorder is given whatever this points to when a "start" step runs, so a row that
        // records twice must change it in between.
        BytesPtr buffer = ByteBuffer::create();
        // Arguments are cut off behind the step's word: "control go" gives "go" and "feed 1,2"
        // gives "1,2". An unknown step fails the row, so a misspelt script cannot pass as one that
        // does nothing.
        for (const QString& step : steps) {
            if (step == QLatin1String("init"))
                RecordMic::getInstance().initRecord();
            else if (step == QLatin1String("start"))
                RecordMic::getInstance().startRecord(buffer);
            else if (step == QLatin1String("stop"))
                RecordMic::getInstance().stopRecord();
            else if (step == QLatin1String("clean"))
                RecordMic::getInstance().cleanAll();
            else if (step == QLatin1String("new buffer"))
                buffer = ByteBuffer::create();
            else if (step.startsWith(QLatin1String("control ")))
                RecordMic::getInstance().controlMic(step.mid(8));
            else if (step.startsWith(QLatin1String("feed ")))
                mic->feed(floatsOf(step.mid(5)));
            else
                QFAIL(qPrintable(step));
        }
        QCOMPARE(samplesOf(buffer), recorded);
        // Each sample takes four bytes, so "1,2,3" needs exactly 12 and an empty recording 0.
        QCOMPARE(buffer->size(), 4 * qsizetype(floatsOf(recorded).size()));
        QCOMPARE(mic->running, micRuns);
    }

    void bigEndianBytes() {
        BytesPtr buffer = ByteBuffer::create();
        RecordMic::getInstance().startRecord(buffer);
        mic->feed({1.0f, -0.5f, 0.0f});
        RecordMic::getInstance().stopRecord();
        // As IEEE 754 singles, 1.0 is 3f800000, -0.5 is bf000000 and 0.0 is 00000000, each with
        // its most significant byte first. Copying the memory of a little-endian machine would
        // begin with 0000803f instead.
        QCOMPARE(buffer->data().toHex(), QByteArray("3f800000bf00000000000000"));
    }

    void sharedPlayerStopsFirst() {
        CustomPlayMp3::getStance().playMp3(QStringLiteral("http://m/a.mp3"));
        sound->lastSound()->completeLoad();
        // Drops the entries from loading and playing, so that only what startRecord causes is
        // compared.
        sound->journal.clear();
        RecordMic::getInstance().startRecord(ByteBuffer::create());
        // The list comparison fixes the order too: the player's stop has to be logged before the
        // microphone's start.
        QCOMPARE(sound->journal, (QStringList{"stop http://m/a.mp3", "mic start"}));
        QVERIFY(RecordMic::getInstance().canRecord);
    }

    void settings_data() {
        QTest::addColumn<int>("permission");
        QTest::addColumn<QStringList>("steps");
        // The silence and gains columns hold every value ever set, in order and joined by commas,
        // not just the last one.
        QTest::addColumn<QString>("silence");
        QTest::addColumn<QString>("gains");
        const int granted = int(Microphone::Permission::Granted);
        const int unknown = int(Microphone::Permission::Unknown);
        QTest::newRow("granted: idle settings when built") << granted << QStringList{} << "100"
                                                           << "60";
        // 100 comes from the construction, 0 from startRecord and 100 from stopRecord. The gain is
        // set only once, with the idle settings.
        QTest::newRow("recording: silence level 0, then 100 again")
            << granted << QStringList{"start", "stop"} << "100,0,100"
            << "60";
        // The same history as a plain start and stop, which shows that the "control stop" step
        // adds no value of its own.
        QTest::newRow("controlMic stop leaves the level; stopRecord still sets 100")
            << granted << QStringList{"start", "control stop", "stop"} << "100,0,100"
            << "60";
        QTest::newRow("not granted yet: nothing until the grant") << unknown << QStringList{} << ""
                                                                  << "";
        QTest::newRow("the grant applies them, not the construction")
            << unknown << QStringList{"ask", "grant"} << "100"
            << "60";
        QTest::newRow("a refusal leaves them untouched") << unknown << QStringList{"ask", "deny"} << ""
                                                         << "";
    }
    void settings() {
        QFETCH(int, permission);
        QFETCH(QStringList, steps);
        QFETCH(QString, silence);
        QFETCH(QString, gains);
        // Replaces the granted microphone from init. It must happen before getInstance, because
        // the constructor already applies the settings when permission is there.
        useMic(true, Microphone::Permission(permission));
        RecordMic& rec = RecordMic::getInstance();
        for (const QString& step : steps) {
            if (step == QLatin1String("start")) rec.startRecord(ByteBuffer::create());
            if (step == QLatin1String("stop")) rec.stopRecord();
            if (step == QLatin1String("control stop")) rec.controlMic(QStringLiteral("stop"));
            if (step == QLatin1String("ask")) rec.getMicRequese(RecordMic::EXAM);
            if (step == QLatin1String("grant")) mic->grant();
            if (step == QLatin1String("deny")) mic->deny();
        }
        QCOMPARE(join(mic->silenceLevels), silence);
        QCOMPARE(join(mic->gains), gains);
        // The rate code is set together with the gain: 0 until the idle settings are applied, 44
        // afterwards.
        QCOMPARE(rec.rateCode(), gains.isEmpty() ? 0 : 44);
    }

    void permissionRequest_data() {
        QTest::addColumn<QStringList>("steps");
        // The test writes "answer" itself just before the grant or refusal, so its place in the
        // log shows that a notice stays up until the answer and goes after it.
        QTest::addColumn<QString>("log");
        // How many requests reached the device, whatever was answered.
        QTest::addColumn<int>("asked");
        QTest::newRow("exam: its notice while the system asks")
            << QStringList{"ask exam", "grant"} << "exam on; answer; exam off" << 1;
        QTest::newRow("pExam: the phonetics notice, also on a refusal")
            << QStringList{"ask pExam", "deny"} << "pExam on; answer; pExam off" << 1;
        QTest::newRow("another type: no notice") << QStringList{"ask ", "grant"} << "answer" << 1;
        // Both requests reach the device, but the single answer switches off only the later
        // notice; no "exam off" ever follows.
        QTest::newRow("a second request while the first waits: its course's notice goes")
            << QStringList{"ask exam", "ask pExam", "grant"} << "exam on; pExam on; answer; pExam off" << 2;
        // The notice is called once and reports that it could not be shown. The request ends
        // there, so there is no "exam off" either.
        QTest::newRow("a course without its screen: nothing is asked")
            << QStringList{"no screen exam", "ask exam"} << "exam on" << 0;
        QTest::newRow("the recorder released before the answer: the notice still goes")
            << QStringList{"ask exam", "clean", "grant"} << "exam on; answer; exam off" << 1;
    }
    void permissionRequest() {
        QFETCH(QStringList, steps);
        QFETCH(QString, log);
        QFETCH(int, asked);
        useMic(true, Microphone::Permission::Unknown);
        for (const QString& step : steps) {
            // The type is the text behind "ask ", so the step "ask " with nothing after it
            // requests with an empty type.
            if (step.startsWith(QLatin1String("ask "))) RecordMic::getInstance().getMicRequese(step.mid(4));
            if (step == QLatin1String("clean")) RecordMic::getInstance().cleanAll();
            if (step == QLatin1String("grant") || step == QLatin1String("deny")) {
                notices << QStringLiteral("answer");
                step == QLatin1String("grant") ? mic->grant() : mic->deny();
            }
            // Replaces the notice that init set for this type. The type is copied into the lambda,
            // since step is gone by the time the notice is called.
            if (step.startsWith(QLatin1String("no screen ")))
                RecordMic::setNotice(step.mid(10), [this, type = step.mid(10)](bool on) {
                    notices << type + (on ? QStringLiteral(" on") : QStringLiteral(" off"));
                    return false;
                });
        }
        QCOMPARE(notices.join(QStringLiteral("; ")), log);
        QCOMPARE(mic->requests, asked);
    }

    void grantWhileRecordingGoesIdle() {
        useMic(true, Microphone::Permission::Unknown);
        RecordMic& rec = RecordMic::getInstance();
        rec.getMicRequese(RecordMic::EXAM);
        BytesPtr buffer = ByteBuffer::create();
        rec.startRecord(buffer);
        // startRecord sets canRecord even while the request is still unanswered.
        QVERIFY(rec.canRecord);
        mic->grant(); // whatever the state: canRecord goes, the idle settings come
        QVERIFY(!rec.canRecord);
        QCOMPARE(mic->silenceLevel, 100.0);
        // The block comes after the grant has ended the recording, so it must not reach the buffer
        // handed over above.
        mic->feed({1});
        QCOMPARE(buffer->size(), 0);
    }

    void cleanAllWithFlagDisablesTheOldRecorder() {
        // The shared pointer keeps the old recorder alive after cleanAll has dropped it as the
        // instance.
        std::shared_ptr<RecordMic> old = RecordMic::getShared();
        old->initRecord();
        QVERIFY(mic->running);
        old->cleanAll(true);
        QVERIFY(!mic->running);
        QVERIFY(!RecordMic::exists());
        QVERIFY(old->isNoRecord());
        old->controlMic(QStringLiteral("go"));
        QVERIFY(!mic->running);

        RecordMic& fresh = RecordMic::getInstance();
        // Comparing addresses is reliable only because old is still held; otherwise the new
        // recorder could be given the same memory.
        QVERIFY(&fresh != old.get());
        // The flag belongs to the one recorder and does not carry over to the next.
        QVERIFY(!fresh.isNoRecord());
        fresh.controlMic(QStringLiteral("go"));
        QVERIFY(mic->running);
        fresh.controlMic(QStringLiteral("stop"));
        QVERIFY(!mic->running);

        // Released without the flag, a kept recorder has no microphone left to open.
        std::shared_ptr<RecordMic> second = RecordMic::getShared();
        second->cleanAll();
        second->controlMic(QStringLiteral("go"));
        QVERIFY(!mic->running);
        // The flag is still unset here, so it is the released microphone that makes "go" do
        // nothing, not the flag.
        QVERIFY(!second->isNoRecord());
    }

    // Two different causes with the same outcome: no microphone at all, and one that is present
    // and granted but fails to start.
    void withoutMicrophoneNothingIsRecorded_data() {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("failStart");
        QTest::newRow("no microphone on the device") << false << false;
        QTest::newRow("capture cannot start (no sound server)") << true << true;
    }
    void withoutMicrophoneNothingIsRecorded() {
        QFETCH(bool, supported);
        QFETCH(bool, failStart);
        useMic(supported, supported ? Microphone::Permission::Granted : Microphone::Permission::Denied);
        // Set on the double after useMic and before the recorder is built, so that every start in
        // this test fails.
        mic->failStart = failStart;
        RecordMic& rec = RecordMic::getInstance();
        QCOMPARE(rec.hasMicrophone(), supported);
        QCOMPARE(rec.permissionGranted(), supported);
        rec.getMicRequese(RecordMic::EXAM);
        if (!supported) QCOMPARE(notices, (QStringList{"exam on", "exam off"})); // nothing to ask
        BytesPtr buffer = ByteBuffer::create();
        rec.startRecord(buffer);
        // The failed start must leave no handler behind, so the block fed next has nowhere to go.
        QVERIFY(!rec.handlerAttached());
        mic->feed({1, 2});
        rec.stopRecord();
        QVERIFY(!rec.canRecord);
        QCOMPARE(buffer->size(), 0);
    }

    void noMicrophoneServiceInstalled() {
        // Removes the microphone that init installed. The sound double goes in again because
        // startRecord also deals with the shared player.
        Platform::reset();
        FakeSound::install();
        RecordMic& rec = RecordMic::getInstance();
        QVERIFY(!rec.hasMicrophone());
        BytesPtr buffer = ByteBuffer::create();
        // Every call below has to get through without a microphone service; the buffer then shows
        // that nothing was written.
        rec.startRecord(buffer);
        rec.stopRecord();
        rec.controlMic(QStringLiteral("go"));
        rec.getMicRequese(QString());
        QCOMPARE(buffer->size(), 0);
    }
};

// Runs on a QCoreApplication, so no test in this file may create a widget.
QTEST_GUILESS_MAIN(TestRecordMic)
#include "tst_recordmic.moc"
