// Play, record and compare: the control's pictures and state with the host that plays the
// chosen sound or the recording through the shared player and records through a microphone
// double. Each row starts from one of the reachable states, taps once and checks the state
// the control ends in and what plays; then the ends of sounds, the rests, and what the host
// hands to its keeper (only recordings with samples, as copies).
#include "phonetics/PhonetciControlState.h"
#include "phonetics/PlayRecordCompare.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {

const QString model = QStringLiteral("Asset/kana/372/slideShow/sound/372-model.mp3");

struct Rig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    PhonetciControlState control;
    BytesPtr mic; // the buffer the microphone fills while it runs
    int permissionAsked = 0;
    QStringList notices;
    QList<BytesPtr> kept;
    PlayRecordCompare host{control,
                           {[this](const BytesPtr& b) {
                                CustomPlayMp3::getStance().stopMp3Sound(); // as the recorder does
                                mic = b;
                            },
                            [this]() { mic.reset(); }},
                           [this](const BytesPtr& b) { kept.append(b); }};

    Rig() {
        control.notice = [this](const QString& s) {
            notices.append(s);
            host.onNotice(s);
        };
        control.requestPermission = [this]() { ++permissionAsked; };
        host.nothingRecorded = [this]() { notices.append(QStringLiteral("nothing recorded")); };
        host.setLocalMp3(model);
    }
    ~Rig() { CustomPlayMp3::resetForTests(); }

    /// The microphone hears `bytes` more.
    void hear(int bytes) {
        if (mic) mic->append(QByteArray(bytes, '\x3f'));
    }
    /// What plays now: "model", "recording" or "nothing".
    QString plays() const {
        if (FakeSampleOutput* s = sound->lastSamples();
            s && s->isStarted() && !s->isEnded() && !s->isStopped() && !s->isReleased())
            return QStringLiteral("recording");
        if (FakeSoundOutput* o = sound->lastSound(); o && o->address().endsWith("372-model.mp3")) {
            if (!o->isLoaded()) o->completeLoad();
            if (o->isPlaying()) return QStringLiteral("model");
        }
        return QStringLiteral("nothing");
    }
    /// The sound that plays reaches its end.
    void endSound() {
        if (FakeSampleOutput* s = sound->lastSamples();
            s && s->isStarted() && !s->isEnded() && !s->isReleased())
            s->pullAll();
        else if (FakeSoundOutput* o = sound->lastSound())
            o->finish();
    }
    QString pictures() const {
        return control.playPicture() + "/" + control.recordPicture() + "/" + control.ownPicture() + " " +
               control.nowState();
    }
    void tap(const QString& button) {
        if (button == "play") control.tapPlay();
        if (button == "record") control.tapRecord(true);
        if (button == "own") control.tapOwn();
    }
    /// Brings the control into a named state.
    void reach(const QString& state) {
        if (state.contains("kept")) {
            tap("record");
            hear(400);
            tap("record"); // ends the recording, which plays back
            endSound();
        }
        if (state.startsWith("sound plays")) tap("play");
        if (state.startsWith("recording")) tap("record");
        if (state.startsWith("own playback")) tap("own");
        plays(); // a model sound loads
        notices.clear();
    }
};

} // namespace

class TestPlayRecordCompare : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CustomPlayMp3::resetForTests(); }

    // (state, tap) -> (pictures and nowState, what plays, whether the microphone runs).
    void taps_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("plays");
        QTest::addColumn<bool>("recording");
        // clang-format off
        QTest::newRow("rest: play")               << "rest" << "play"   << "playing/record/noRecord playing" << "model" << false;
        QTest::newRow("rest: record")             << "rest" << "record" << "play/recording/noRecord recording" << "nothing" << true;
        QTest::newRow("rest: own does nothing")   << "rest" << "own"    << "play/record/noRecord normal" << "nothing" << false;
        QTest::newRow("rest kept: play")          << "rest kept" << "play"   << "playing/record/hasRecord playing" << "model" << false;
        QTest::newRow("rest kept: record")        << "rest kept" << "record" << "play/recording/hasRecord recording" << "nothing" << true;
        QTest::newRow("rest kept: own")           << "rest kept" << "own"    << "play/record/playRecording playRecording" << "recording" << false;
        QTest::newRow("sound plays: play stops")  << "sound plays" << "play"   << "play/record/noRecord stopMp3" << "nothing" << false;
        QTest::newRow("sound plays: record")      << "sound plays" << "record" << "play/recording/noRecord recording" << "nothing" << true;
        QTest::newRow("sound plays: own, none")   << "sound plays" << "own"    << "playing/record/noRecord playing" << "model" << false;
        QTest::newRow("sound plays kept: own")    << "sound plays kept" << "own" << "play/record/playRecording playRecording" << "recording" << false;
        QTest::newRow("recording: play")          << "recording" << "play"   << "playing/record/hasRecord playing" << "model" << false;
        QTest::newRow("recording: record plays it back") << "recording" << "record" << "play/record/playRecording playRecording" << "recording" << false;
        QTest::newRow("recording: own, none")     << "recording" << "own"    << "play/recording/noRecord recording" << "nothing" << true;
        QTest::newRow("recording kept: own")      << "recording kept" << "own" << "play/record/playRecording playRecording" << "recording" << false;
        QTest::newRow("own playback: play")       << "own playback kept" << "play"   << "playing/record/hasRecord playing" << "model" << false;
        QTest::newRow("own playback: record")     << "own playback kept" << "record" << "play/recording/hasRecord recording" << "nothing" << true;
        QTest::newRow("own playback: own stops")  << "own playback kept" << "own"    << "play/record/hasRecord normal" << "nothing" << false;
        // clang-format on
    }
    void taps() {
        QFETCH(QString, state);
        QFETCH(QString, button);
        QFETCH(QString, after);
        QFETCH(QString, plays);
        QFETCH(bool, recording);
        Rig r;
        r.reach(state);
        r.hear(200); // whatever the microphone hears now
        r.tap(button);
        QCOMPARE(r.pictures(), after);
        QCOMPARE(r.plays(), plays);
        QCOMPARE(bool(r.mic), recording);
        QCOMPARE(r.host.isRecord(), recording);
        // An own-recording tap with nothing recorded sends nothing.
        QCOMPARE(r.notices.isEmpty(), button == "own" && !state.contains("kept"));
    }

    // The end of a sound the host started brings the control to rest and hands over a copy of
    // a recording with samples; a record tap refills the visit's buffer but not the kept copy.
    void endsAndKeeping() {
        Rig r;
        r.tap("play");
        r.plays();
        r.endSound();
        QCOMPARE(r.pictures(), QStringLiteral("play/record/noRecord normal"));
        QVERIFY(r.kept.isEmpty()); // nothing recorded in this visit: the level keeps its own

        r.tap("record");
        r.hear(800);
        r.tap("record"); // the first recording ends: noRecord turns to playRecording at once
        QCOMPARE(r.pictures(), QStringLiteral("play/record/playRecording playRecording"));
        QCOMPARE(r.plays(), QStringLiteral("recording"));
        r.endSound();
        QCOMPARE(r.pictures(), QStringLiteral("play/record/hasRecord normal"));
        QCOMPARE(r.kept.size(), 1);
        QCOMPARE(r.kept.at(0)->size(), 800);
        QVERIFY(r.kept.at(0) != r.host.recordByte());

        // A new recording started and abandoned: the kept copy stays whole.
        r.tap("record");
        QCOMPARE(r.host.recordByte()->size(), 0);
        r.host.fullRest();
        QCOMPARE(r.pictures(), QStringLiteral("play/record/hasRecord normal"));
        QCOMPARE(r.kept.at(0)->size(), 800);
        // Its empty buffer plays nothing, says so, and is not handed over.
        r.notices.clear();
        r.tap("own");
        QCOMPARE(r.pictures(), QStringLiteral("play/record/hasRecord normal"));
        QCOMPARE(r.plays(), QStringLiteral("nothing"));
        QCOMPARE(r.notices, (QStringList{"playRecording", "nothing recorded"}));
        r.tap("play");
        r.plays();
        r.endSound();
        QCOMPARE(r.kept.size(), 1);
    }

    // A play tap while recording: the model starts, nothing more reaches the buffer.
    void playWhileRecordingEndsIt() {
        Rig r;
        r.tap("record");
        r.hear(300);
        BytesPtr buffer = r.host.recordByte();
        r.tap("play");
        r.hear(500);
        QCOMPARE(buffer->size(), 300);
        QCOMPARE(r.plays(), QStringLiteral("model"));
    }

    // A record tap while the model plays stops it at once; its end never reaches the control.
    void recordStopsTheSoundWithoutEndNotice() {
        Rig r;
        r.tap("play");
        r.plays();
        FakeSoundOutput* o = r.sound->lastSound();
        r.tap("record");
        QVERIFY(!o->isPlaying());
        QVERIFY(!r.host.isListening());
        QCOMPARE(r.pictures(), QStringLiteral("play/recording/noRecord recording"));
    }

    // Without the microphone permission a record tap asks for it and changes nothing.
    void recordWithoutPermission() {
        Rig r;
        r.control.tapRecord(false);
        QCOMPARE(r.permissionAsked, 1);
        QVERIFY(r.notices.isEmpty());
        QCOMPARE(r.pictures(), QStringLiteral("play/record/noRecord normal"));
    }

    // The sound rows choose with "setPlaying", which plays at once from any state and ends a
    // running recording; the rest after a word tap shows whether a recording exists.
    void setPlayingAndRests_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("after");
        QTest::newRow("rest") << "rest"
                              << "playing/record/noRecord playing";
        QTest::newRow("recording") << "recording"
                                   << "playing/record/noRecord playing";
        QTest::newRow("own playback") << "own playback kept"
                                      << "playing/record/hasRecord playing";
    }
    void setPlayingAndRests() {
        QFETCH(QString, state);
        QFETCH(QString, after);
        Rig r;
        r.reach(state);
        r.control.setBtnState("setPlaying");
        QCOMPARE(r.pictures(), after);
        QCOMPARE(r.plays(), QStringLiteral("model"));
        QVERIFY(!r.host.isRecord());
        r.host.restAfterWord();
        QCOMPARE(r.pictures(), r.host.recordByte() ? QStringLiteral("play/record/hasRecord normal")
                                                   : QStringLiteral("play/record/noRecord normal"));
        QVERIFY(!r.host.isListening());
    }
};

QTEST_GUILESS_MAIN(TestPlayRecordCompare)
#include "tst_playrecordcompare.moc"
