// The three-step recorder over the microphone double: one instance, what lands in the
// caller's buffer (only blocks between startRecord and stopRecord, as big-endian floats,
// after whatever the buffer held), the capture settings, the permission asked at each start
// while it is missing, the release by cleanAll, a device without a microphone, and the
// courses' recorder alive beside it.
#include "shell/RecordMic.h"
#include "support/MicFixture.h"
#include "threestep/CustomMic.h"

#include <QtTest>
#include <stdexcept>

// Scripts the recorder step by step and compares the outcome with expected text. Most tests take a
// list of words such as "start a" or "feed 1,2" from a data table, turn each into a call on the
// recorder or on the fixture's microphone, then read the buffers back as sample lists. The
// fixture's mic is the shared state: it delivers the blocks and logs starts, requests, silence
// levels and gains. It has to be configured before getInstance() builds a recorder, because
// building one already reads the permission and may apply settings.
class TestCustomMic : public QObject, MicFixture<> {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row begins
    // with a granted microphone whatever the row before it used.
    void init() {
        setUp();
        useMic(true, Microphone::Permission::Granted);
    }
    // Also runs after a failed check, so an aborted script does not leave its fixture to the next
    // row.
    void cleanup() { tearDown(); }

    void oneInstance() {
        try {
            // The constructor wants a key that only getInstance() is meant to supply; a null one
            // must throw. QFAIL leaves the test function, so nothing below runs if the
            // construction succeeds.
            CustomMic direct(nullptr);
            QFAIL("constructed without the key");
        } catch (const std::logic_error& e) {
            // what() returns raw bytes, so they are decoded as UTF-8 before the comparison with
            // the Chinese text.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("单例模式"));
        }
        // Has to come before the first getInstance(): it shows that the failed construction
        // registered no instance.
        QVERIFY(!CustomMic::exists());
        const std::shared_ptr<CustomMic> first = CustomMic::getInstance();
        QCOMPARE(CustomMic::getInstance(), first);
        // Apart from the courses' recorder.
        QVERIFY(static_cast<MicCapture*>(&RecordMic::getInstance()) != static_cast<MicCapture*>(first.get()));

        // cleanAll() drops the registered instance, but first still owns the old object. Its
        // address therefore cannot be reused, which makes the later second != first comparison
        // meaningful.
        first->cleanAll();
        QVERIFY(!CustomMic::exists());
        // The logs still hold what the first recorder set. Clearing them leaves just the values
        // applied while the second one is built.
        mic->silenceLevels.clear();
        mic->gains.clear();
        const std::shared_ptr<CustomMic> second = CustomMic::getInstance();
        QVERIFY(second != first);
        QVERIFY(second->hasMicrophone());
        QCOMPARE(join(mic->silenceLevels), QStringLiteral("100")); // built with the idle settings
        QCOMPARE(join(mic->gains), QStringLiteral("60"));
        QCOMPARE(second->rateCode(), 44);

        // The released one records nothing, even when a caller kept it.
        BytesPtr buffer = ByteBuffer::create();
        // The second recorder is alive but has no recording running, so a sample in this buffer
        // could only come from the released one.
        first->startRecord(buffer);
        mic->feed({1});
        QCOMPARE(buffer->size(), 0);
    }

    // The starts column counts how often the device was started, not how often startRecord() was
    // called; micRuns is the device's state after the last step.
    void capture_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("micRuns");
        // feed: a block from the device (it arrives only while the microphone runs).
        QTest::newRow("only the blocks between start and stop")
            << QStringList{"feed 9", "start a", "feed 1,2", "feed 3", "stop", "feed 4"} << "1,2,3"
            << "" << 1 << false;
        // Two startRecord() calls but one device start: the microphone is already running when b
        // takes over from a.
        QTest::newRow("a second start without a stop: later blocks go to the new buffer")
            << QStringList{"start a", "feed 1", "start b", "feed 2", "stop"} << "1"
            << "2" << 1 << false;
        QTest::newRow("never clears the buffer: it appends after what it held")
            << QStringList{"fill a 7", "start a", "feed 8", "stop"} << "7,8"
            << "" << 1 << false;
        QTest::newRow("released before the first block: empty")
            << QStringList{"start a", "stop", "feed 1"} << ""
            << "" << 1 << false;
        // The expected 0 starts also shows that building the recorder does not start the device.
        QTest::newRow("a stop without a recording changes nothing else")
            << QStringList{"stop", "feed 1"} << ""
            << "" << 0 << false;
        // Here the stop lets the device go, so the second recording starts it again and the count
        // reaches 2.
        QTest::newRow("two recordings subscribe one after the other")
            << QStringList{"start a", "feed 1", "stop", "start b", "feed 2", "stop"} << "1"
            << "2" << 2 << false;
        QTest::newRow("cleanAll ends the recording and lets the microphone go")
            << QStringList{"start a", "feed -1", "clean", "feed 2"} << "-1"
            << "" << 1 << false;
        // The one row that ends in mid-recording, so the one that expects the device running and
        // canRecord true.
        QTest::newRow("while recording the microphone runs") << QStringList{"start a", "feed 0.5"} << "0.5"
                                                             << "" << 1 << true;
    }
    void capture() {
        QFETCH(QStringList, steps);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, starts);
        QFETCH(bool, micRuns);
        QMap<QString, BytesPtr> buffers{{"a", ByteBuffer::create()}, {"b", ByteBuffer::create()}};
        const std::shared_ptr<CustomMic> rec = CustomMic::getInstance();
        for (const QString& step : steps) {
            // Word 0 picks the action; word 1 is the buffer name, or the samples for "feed". "fill
            // a 7" has the samples in word 2.
            const QStringList w = step.split(u' ');
            if (w[0] == QLatin1String("start"))
                rec->startRecord(buffers[w[1]]);
            else if (w[0] == QLatin1String("stop"))
                rec->stopRecord();
            else if (w[0] == QLatin1String("clean"))
                rec->cleanAll();
            else if (w[0] == QLatin1String("feed"))
                mic->feed(floatsOf(w[1]));
            else if (w[0] == QLatin1String("fill")) {
                const std::vector<float> v = floatsOf(w[2]);
                // Takes a count of samples, not bytes, and writes them in the recorder's own
                // format, so samplesOf() can read the filled and the recorded part as one list.
                MicCapture::appendBigEndian(*buffers[w[1]], v.data(), int(v.size()));
            } else
                QFAIL(qPrintable(step));
        }
        QCOMPARE(samplesOf(buffers["a"]), a);
        QCOMPARE(samplesOf(buffers["b"]), b);
        QCOMPARE(mic->starts, starts);
        QCOMPARE(mic->running, micRuns);
        QCOMPARE(rec->canRecord, micRuns);
    }

    void bigEndianBytes() {
        BytesPtr buffer = ByteBuffer::create();
        CustomMic::getInstance()->startRecord(buffer);
        mic->feed({1.0f, -0.5f, 0.0f});
        CustomMic::getInstance()->stopRecord();
        // Four bytes a sample, most significant first: 1.0 is 3f800000, -0.5 is bf000000 and 0 is
        // 00000000. In the opposite order 1.0 would read 0000803f.
        QCOMPARE(buffer->data().toHex(), QByteArray("3f800000bf00000000000000"));
    }

    // silence and gains list each value set on the device, in order, so both a missing and a
    // repeated setting change the text. The permission travels as an int and is cast back in the
    // test.
    void settingsAndPermission_data() {
        QTest::addColumn<int>("permission");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("silence");
        QTest::addColumn<QString>("gains");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("recorded");
        const int granted = int(Microphone::Permission::Granted);
        const int unknown = int(Microphone::Permission::Unknown);
        const int denied = int(Microphone::Permission::Denied);
        QTest::newRow("granted: idle when built, 0 while recording")
            << granted << QStringList{"start", "feed 1", "stop"} << "100,0,100"
            << "60" << 0 << "1";
        // Without permission, building the recorder sets nothing, so the list opens with the 0 of
        // the start and no gain appears.
        QTest::newRow("missing: asked at the start, nothing before the grant")
            << unknown << QStringList{"start", "feed 1", "stop"} << "0,100"
            << "" << 1 << "";
        QTest::newRow("each start while missing asks again")
            << unknown << QStringList{"start", "stop", "start", "stop", "start", "stop"}
            << "0,100,0,100,0,100"
            << "" << 3 << "";
        // The levels in order: 0 at the first start, 100 at the grant, 100 at the stop, then 0 and
        // 100 for the second recording. Block 1 is lost although it follows the grant; 2 is kept.
        QTest::newRow("granted during the press: idle settings, the press records nothing")
            << unknown << QStringList{"start", "grant", "feed 1", "stop", "start", "feed 2", "stop"}
            << "0,100,100,0,100"
            << "60" << 1 << "2";
        QTest::newRow("refused: every recording stays empty, each start asks again")
            << denied << QStringList{"start", "deny", "feed 1", "stop", "start", "feed 2", "stop"}
            << "0,100,0,100"
            << "" << 2 << "";
        // The third start finds the permission granted and asks nothing, hence 2 requests for 3
        // starts.
        QTest::newRow("granted at the second request")
            << unknown
            << QStringList{"start", "deny", "stop", "start", "grant", "stop", "start", "feed 3", "stop"}
            << "0,100,0,100,100,0,100"
            << "60" << 2 << "3";
    }
    void settingsAndPermission() {
        QFETCH(int, permission);
        QFETCH(QStringList, steps);
        QFETCH(QString, silence);
        QFETCH(QString, gains);
        QFETCH(int, asked);
        QFETCH(QString, recorded);
        // Replaces the granted microphone from init(). It must precede getInstance(), since a
        // recorder built with permission logs its idle settings at once.
        useMic(true, Microphone::Permission(permission));
        const std::shared_ptr<CustomMic> rec = CustomMic::getInstance();
        BytesPtr buffer = ByteBuffer::create();
        for (const QString& step : steps) {
            if (step == QLatin1String("start")) rec->startRecord(buffer);
            if (step == QLatin1String("stop")) rec->stopRecord();
            if (step == QLatin1String("grant")) mic->grant();
            if (step == QLatin1String("deny")) mic->deny();
            // "feed " is five characters long, so mid(5) leaves just the samples.
            if (step.startsWith(QLatin1String("feed "))) mic->feed(floatsOf(step.mid(5)));
        }
        QCOMPARE(join(mic->silenceLevels), silence);
        QCOMPARE(join(mic->gains), gains);
        QCOMPARE(mic->requests, asked);
        // The recorder keeps its own count of requests, which must agree with the device's.
        QCOMPARE(rec->requests(), asked);
        QCOMPARE(samplesOf(buffer), recorded);
    }

    // The courses' recorder (course) and this one (step) alive at once over the one device:
    // each gets every block while it listens, one letting go neither stops nor silences the
    // other, and one released and destroyed is never called again. "runs"/"quiet" check the
    // device at that point.
    void twoRecordersAtOnce_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("step");
        QTest::newRow("the step records while the course listens; the course stops listening")
            << QStringList{"course listen", "step start", "feed 1",    "course quiet",
                           "runs",          "feed 2",     "step stop", "quiet"}
            << ""
            << "1,2";
        // Block 3 arrives when only the course listens. The device still runs for it, but the
        // course has no buffer, so the sample is stored nowhere.
        QTest::newRow("the course starts listening during a step recording")
            << QStringList{"step start", "feed 1", "course listen", "feed 2", "step stop",
                           "runs",       "feed 3", "course quiet",  "quiet"}
            << ""
            << "1,2";
        // The step records between blocks 1 and 3 and so gets 2 alone, while the course's buffer
        // gets all three.
        QTest::newRow("both record: each buffer gets every block while it records")
            << QStringList{"course start", "feed 1", "step start",  "feed 2",
                           "step stop",    "feed 3", "course stop", "quiet"}
            << "1,2,3"
            << "2";
        QTest::newRow("the course released and destroyed while the step records")
            << QStringList{"course listen", "step start", "feed 1", "course gone",
                           "feed 2",        "step stop",  "quiet"}
            << ""
            << "1,2";
        // The step's buffer keeps the 1 it received before its recorder went; block 2 reaches the
        // course alone.
        QTest::newRow("the step released and destroyed while the course records")
            << QStringList{"step start", "course start", "feed 1",      "step gone",
                           "runs",       "feed 2",       "course stop", "quiet"}
            << "1,2"
            << "1";
        // The second "step start" builds a fresh recorder, which writes to the same step buffer.
        // It goes on receiving after the course has gone, so 5 follows 4.
        QTest::newRow("a new step recorder built while the old one is let go")
            << QStringList{"course listen", "step start",  "step gone", "step start",
                           "feed 4",        "course gone", "feed 5",    "step stop"}
            << ""
            << "4,5";
    }
    void twoRecordersAtOnce() {
        QFETCH(QStringList, steps);
        QFETCH(QString, course);
        QFETCH(QString, step);
        // The buffers belong to the test, not to the recorders, so their contents can be checked
        // after a recorder is destroyed.
        const BytesPtr courseBuffer = ByteBuffer::create(), stepBuffer = ByteBuffer::create();
        std::shared_ptr<RecordMic> courseRec = RecordMic::getShared();
        std::shared_ptr<CustomMic> stepRec;
        for (const QString& s : steps) {
            const QStringList w = s.split(u' ');
            if (s == QLatin1String("runs") || s == QLatin1String("quiet")) {
                QVERIFY2(mic->running == (s == QLatin1String("runs")), qPrintable(s));
            } else if (w[0] == QLatin1String("feed")) {
                mic->feed(floatsOf(w[1]));
            } else if (w[0] == QLatin1String("course")) {
                if (!courseRec) courseRec = RecordMic::getShared();
                // Listening runs the device without giving it a buffer, which is why rows that
                // only listen expect an empty course column.
                if (w[1] == QLatin1String("listen")) courseRec->initRecord();
                if (w[1] == QLatin1String("quiet")) courseRec->controlMic(QStringLiteral("stop"));
                if (w[1] == QLatin1String("start")) courseRec->startRecord(courseBuffer);
                if (w[1] == QLatin1String("stop")) courseRec->stopRecord();
                if (w[1] == QLatin1String("gone")) {
                    courseRec->cleanAll();
                    courseRec.reset(); // the last owner: destroyed here
                }
            } else if (w[0] == QLatin1String("step")) {
                // Built at the first step command, and again after "step gone" has emptied the
                // pointer.
                if (!stepRec) stepRec = CustomMic::getInstance();
                if (w[1] == QLatin1String("start")) stepRec->startRecord(stepBuffer);
                if (w[1] == QLatin1String("stop")) stepRec->stopRecord();
                if (w[1] == QLatin1String("gone")) {
                    // cleanAll() unregisters the instance before the pointer is dropped; otherwise
                    // the next getInstance() could hand back the old recorder instead of building
                    // a new one.
                    stepRec->cleanAll();
                    stepRec.reset();
                }
            } else {
                QFAIL(qPrintable(s));
            }
        }
        QCOMPARE(samplesOf(courseBuffer), course);
        QCOMPARE(samplesOf(stepBuffer), step);
        // A recorder that is still held may still be listening. Both must be let go before the
        // count below can show that no listener stays behind on the device.
        if (courseRec) courseRec->cleanAll();
        if (stepRec) stepRec->cleanAll();
        QCOMPARE(mic->listenerCount(), 0);
    }

    void withoutMicrophoneRecordingsStayEmpty_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("no microphone on the device") << 0;
        QTest::newRow("capture cannot start (no sound server)") << 1;
        QTest::newRow("no microphone service installed") << 2;
    }
    // Each kind is arranged before getInstance(), so the recorder is built on the faulty device.
    void withoutMicrophoneRecordingsStayEmpty() {
        QFETCH(int, kind);
        if (kind == 0) useMic(false, Microphone::Permission::Denied);
        if (kind == 1) mic->failStart = true;
        if (kind == 2) {
            Platform::reset();
            // mic is null from here on in this row, hence the check before feeding below.
            mic.reset();
        }
        const std::shared_ptr<CustomMic> rec = CustomMic::getInstance();
        // A device whose capture fails to start still counts as having a microphone; the failure
        // shows only at startRecord().
        QCOMPARE(rec->hasMicrophone(), kind == 1);
        BytesPtr buffer = ByteBuffer::create();
        rec->startRecord(buffer);
        // A start that fails must leave no handler attached, or the blocks fed next could reach
        // the buffer.
        QVERIFY(!rec->handlerAttached());
        if (mic) mic->feed({1, 2});
        rec->stopRecord();
        rec->cleanAll();
        QCOMPARE(buffer->size(), 0);
        QCOMPARE(rec->requests(), 0); // nothing to ask
    }
};

// Runs on a core application without a GUI, which is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(TestCustomMic)
#include "tst_custommic.moc"
