// The record step's rules over the microphone double, the sound doubles and the virtual
// clock: what a press-and-release records and keeps, the tenths timer, the playback of a
// recording in sample requests, the model sound, the button faces, moves across slides with
// the previous and next buttons, and the recordings kept per lesson and line in the store.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "threestep/CustomMic.h"
#include "threestep/RecordStep.h"

#include <QtTest>

namespace {
using Face = RecordStep::Control::Picture;

// Two parallel arrays with one entry per slide: pictures[s] holds the slide's picture value and
// lines[s] the array of its line values. RecordStep::start takes them in this order, so an index
// must mean the same slide in both.
struct Lesson {
    ArrayPtr pictures;
    ArrayPtr lines;
};

/// A lesson with the given number of lines per slide; line l of slide s says "s.l".
Lesson lessonOf(const QList<int>& shape, const QString& id = QStringLiteral("372")) {
    Lesson lesson{Array::create(), Array::create()};
    for (int s = 0; s < shape.size(); ++s) {
        SlidePicture picture = SlidePicture::create();
        picture.setPicture(MediaAddress::storageAddress(QStringLiteral("/%1/p%2.png").arg(id).arg(s)));
        lesson.pictures->append(picture.value());
        // A count of 0 still yields an empty array for its slide. This keeps the indices of lines
        // and pictures aligned, which the shapes with empty slides, such as "0,2,0,1,0", depend
        // on.
        const ArrayPtr lines = Array::create();
        for (int l = 0; l < shape[s]; ++l) {
            LessonLine line = LessonLine::create();
            line.setMp3(MediaAddress::storageAddress(QStringLiteral("/%1/s%2l%3.mp3").arg(id).arg(s).arg(l)));
            line.setESub(QStringLiteral("Bonjour %1.%2").arg(s).arg(l));
            line.setCSub(QStringLiteral("你好%1.%2").arg(s).arg(l));
            lines->append(line.value());
        }
        lesson.lines->append(Value(lines));
    }
    return lesson;
}

// Turns "2,1" into {2, 1}: two lines on slide 0, one on slide 1. Text that is not a number becomes
// 0 through toInt, so a mistyped shape silently gives a slide without lines.
QList<int> shapeOf(const QString& text) {
    QList<int> out;
    for (const QString& n : text.split(u','))
        out << n.toInt();
    return out;
}

// Expected bytes come from MicCapture::appendBigEndian, not from a second encoder written here.
// Comparing with them alone would not prove the format; the hex literal in
// recordsOnlyWhileHeldAsBigEndianAndKeepsIt pins down the byte order.
QByteArray bigEndian(const std::vector<float>& samples) {
    ByteBuffer b;
    MicCapture::appendBigEndian(b, samples.data(), int(samples.size()));
    return b.data();
}
} // namespace

// Each test gets its own environment, sound doubles and step. Time passes for the step only
// through advance(), so ticks can be counted exactly. The tests send the step the strings that its
// Control and Progress buttons return, or the same strings written out, and then read the step,
// the doubles and the store.
class TestRecordStep : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Not fixed for the whole test: a restart of the environment needs a fresh install, as
    // recordingsAreKeptPerLessonAndAfterARestart does.
    std::shared_ptr<FakeSound> sound;
    // Held by pointer so that a test can destroy the step in the middle and make a new one over
    // the same stored data.
    std::unique_ptr<RecordStep> step;

    FakeMicrophone& mic() { return *env->fakes.microphone; }
    void advance(int ms) { env->fakes.scheduler->advance(ms); }
    // The one key serves both as the id in the media paths and as the key under which recordings
    // are kept. The default matches the "372" that most checks pass to kept().
    void open(const QString& shape = QStringLiteral("2,1"),
              const QString& lessonKey = QStringLiteral("372")) {
        const Lesson lesson = lessonOf(shapeOf(shape), lessonKey);
        step->start(lesson.pictures, lesson.lines, lessonKey);
    }
    /// Holds the record button for ms, the microphone delivering samples at the start.
    void record(int ms, const std::vector<float>& samples) {
        // press() and release() change the button's own face and return the message, which does
        // nothing to the step until it is passed on. The samples must come after the press, since
        // the microphone delivers nothing before it. The hold counts whole tenths: 400 ms gives
        // times() of 4, 90 ms gives 0.
        step->onRecordControl(step->control().press());
        mic().feed(samples);
        advance(ms);
        step->onRecordControl(step->control().release());
    }
    // Looks in the store and not in the step, so it shows what was really kept. The result is null
    // where the line has no recording.
    ObjectPtr kept(const QString& lesson, int slide, int line) {
        return Config::per().getProperty(RecordStep::recordObjKey(lesson, slide, line)).toObject();
    }
    /// "slide.line state": where the step is and which moves it offers.
    QString where() const {
        // For the second line of the first slide this reads "0.1 normal". A lesson without lines
        // has line number -1 and reads "0.-1 only".
        return QStringLiteral("%1.%2 %3")
            .arg(step->progressNum())
            .arg(step->playDialogueNum())
            .arg(step->control().visibleState());
    }

private slots:
    // The step comes last because it works over the environment and the sound doubles, which must
    // be in place first.
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        step = std::make_unique<RecordStep>();
    }
    void cleanup() {
        // The step goes first, while the scheduler, microphone and sound doubles it may still hold
        // or call exist.
        step.reset();
        env.reset();
        sound.reset();
    }

    void startShowsTheFirstLineAndPlaysItsModel() {
        open(QStringLiteral("2,1"));
        QVERIFY(step->hasStart());
        QCOMPARE(step->allLength(), 2u);
        QCOMPARE(step->subText(), QStringLiteral("Bonjour 0.0\n你好0.0"));
        QCOMPARE(step->picture(), QStringLiteral("OrlinBrellyFrench/372/p0.png"));
        QVERIFY(step->mic());
        QVERIFY(!step->progress().recordVisible());
        FakeSoundOutput* model = sound->lastSound();
        QVERIFY(model);
        QVERIFY(model->address().endsWith(QLatin1String("372/s0l0.mp3")));

        // The bar follows the sound every frame; at its end it is full and both show play.
        model->completeLoad(2000);
        // The sound is 2000 ms long, so position 500 makes the bar 500 / 2000 = 0.25. The position
        // alone does not move the bar; the clock has to advance past a frame before it is read.
        QVERIFY(model->isPlaying());
        QVERIFY(step->progress().musicShowsStop());
        model->setPosition(500);
        advance(20);
        QCOMPARE(step->progress().playNum, 0.25);
        model->finish();
        QCOMPARE(step->progress().playNum, 1.0);
        QVERIFY(!step->progress().musicShowsStop());
        QVERIFY(!step->progress().recordShowsStop());

        // fristCome: the model of the first line does not play.
        open(QStringLiteral("2,1"));
        // After this call there is no model sound at all, neither playing nor waiting to load,
        // unlike after a plain start.
        step->fristCome();
        QVERIFY(!sound->lastSound());
        QCOMPARE(sound->liveCount(), 0);
    }

    void recordsOnlyWhileHeldAsBigEndianAndKeepsIt() {
        open();
        // The value 9 must not turn up in the expected bytes below, nor the 7 fed after the
        // release.
        mic().feed({9}); // before the press: the microphone is quiet
        step->onRecordControl(step->control().press());
        QVERIFY(mic().running);
        // The level is 0 while the button is held and 100 after the release, so both ends of the
        // hold have to set it.
        QCOMPARE(mic().silenceLevel, 0.0);
        QVERIFY(!sound->lastSound()); // the model sound stopped first
        QVERIFY(step->progress().recordVisible());
        mic().feed({1.0f, -0.5f});
        // Ticks fall at 100 and 200 ms, so 250 ms count as 2. The half-finished tenth is not lost:
        // the next 100 ms reach 350 and pass the tick at 300, giving 3.
        advance(250);
        QCOMPARE(step->times(), 2u);
        mic().feed({0.25f});
        advance(100);
        QCOMPARE(step->times(), 3u);
        step->onRecordControl(step->control().release());
        QVERIFY(!mic().running);
        QCOMPARE(mic().silenceLevel, 100.0);
        mic().feed({7});
        advance(500);
        QCOMPARE(step->times(), 3u); // the tenths timer stopped at the release

        const QByteArray expected = bigEndian({1.0f, -0.5f, 0.25f});
        // The literal checks the encoder itself: 1.0 is 3f800000, -0.5 is bf000000 and 0.25 is
        // 3e800000, each with its highest byte first.
        QCOMPARE(expected.toHex(), QByteArray("3f800000bf0000003e800000"));
        const ObjectPtr record = kept("372", 0, 0);
        QVERIFY(record);
        QCOMPARE(record->get("recordByte").toBytes()->data(), expected);
        QCOMPARE(record->number("times"), 3.0);
        // A copy, kept in the lesson's list too, and saved.
        QVERIFY(record->get("recordByte").toBytes() != step->recordByte());
        const ArrayPtr list = Config::per().getProperty(RecordStep::recordArrayKey("372")).toArray();
        QVERIFY(list);
        // The list is indexed by slide and then by line, and its entry is the record's bytes
        // without the times.
        QCOMPARE(list->at(0).toArray()->at(0), record->get("recordByte"));
        env->reopenStore();
        QCOMPARE(kept("372", 0, 0)->get("recordByte").toBytes()->data(), expected);
    }

    void playbackInRequestsOfAtMost8192FramesOnBothChannels() {
        open();
        // 10000 samples need a second request, as one takes at most 8192 frames. The pattern
        // repeats after 200 samples and 8192 is no multiple of 200, so a second request that began
        // again at sample 0 would give -1.0 where 0.92 is due.
        std::vector<float> samples(10000);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(i % 200) / 100.0f - 1.0f;
        record(400, samples);
        QCOMPARE(step->times(), 4u);
        QVERIFY(step->progress().recordShowsStop());
        FakeSampleOutput* out = sound->lastSamples();
        QVERIFY(out);
        QVERIFY(out->isStarted());
        QCOMPARE(out->pullAll(), 2);
        QCOMPARE(out->answers, (QList<int>{8192, 1808}));
        QVERIFY(out->isEnded());
        // The recording has one channel and the output two, interleaved: sample i must appear at
        // both 2i and 2i + 1.
        QCOMPARE(out->received.size(), qsizetype(2 * samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            QCOMPARE(out->received[2 * i], samples[i]);
            QCOMPARE(out->received[2 * i + 1], samples[i]);
        }

        // The bar fills in `times` ticks of 100 ms, whatever the samples.
        QVERIFY(step->progress().recordShowsStop()); // the sound's end does not end the bar
        // A hold of 400 ms gave times() of 4, so each tick adds a quarter. 10000 samples are a
        // much shorter sound than that, which shows that the bar follows the counted tenths.
        QList<double> bar;
        for (int t = 0; t < 4; ++t) {
            advance(100);
            bar << step->progress().recordNum;
        }
        QCOMPARE(bar, (QList<double>{0.25, 0.5, 0.75, 1.0}));
        QVERIFY(!step->progress().recordShowsStop()); // recordPlayOver at the last tick
        advance(500);
        // The playback counter stays at 4 after another 500 ms, so its timer stopped with the last
        // tick.
        QCOMPARE(step->progressTimes(), 4u);

        // The recording button plays it again from its first sample.
        step->onRecordPlayControl(step->progress().pressRecord());
        FakeSampleOutput* again = sound->lastSamples();
        // Each playback makes a new output, so the position of the finished one cannot carry over.
        QVERIFY(again != out);
        again->pull(3);
        QCOMPARE(again->received.mid(0, 6),
                 (QVector<float>{samples[0], samples[0], samples[1], samples[1], samples[2], samples[2]}));
    }

    // Each row leaves one of the two conditions unmet: 90 ms bring samples but no tick, 500 ms
    // bring five ticks but no samples. Either lack is enough for the release to keep nothing.
    void nothingRecordedKeepsTheKeptRecording_data() {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("samples");
        QTest::newRow("shorter than one tick") << 90 << true;
        QTest::newRow("no samples (no microphone, refused)") << 500 << false;
    }
    void nothingRecordedKeepsTheKeptRecording() {
        QFETCH(int, holdMs);
        QFETCH(bool, samples);
        open();
        record(200, {0.5f, 0.5f});
        const ObjectPtr before = kept("372", 0, 0);
        QVERIFY(before);
        const BytesPtr keptBytes = before->get("recordByte").toBytes();
        // The first recording has already played, so the check is that this count does not grow,
        // not that it is zero.
        const int outputs = int(sound->sampleOutputs.size());

        record(holdMs, samples ? std::vector<float>{1, 1, 1} : std::vector<float>{});
        QCOMPARE(kept("372", 0, 0), before);
        QCOMPARE(kept("372", 0, 0)->get("recordByte").toBytes()->data(), bigEndian({0.5f, 0.5f}));
        QCOMPARE(kept("372", 0, 0)->number("times"), 2.0);
        QCOMPARE(int(sound->sampleOutputs.size()), outputs); // nothing played
        // The kept recording is still the line's: shown, and its button plays it.
        QVERIFY(step->progress().recordVisible());
        // The step goes back to the kept bytes and their 2 tenths, so neither the fed samples nor
        // the 5 ticks of the failed attempt remain.
        QCOMPARE(step->recordByte(), keptBytes);
        QCOMPARE(step->times(), 2u);

        // On a line with no kept recording, the button goes away again.
        step->onRecordControl(step->control().tapNext());
        record(holdMs, samples ? std::vector<float>{1} : std::vector<float>{});
        QVERIFY(!kept("372", 0, 1));
        QVERIFY(!step->progress().recordVisible());
        // The message is sent directly because the button is hidden. With no bytes for this line
        // it must not open an output.
        step->onRecordPlayControl(QStringLiteral("recordPlay"));
        QCOMPARE(int(sound->sampleOutputs.size()), outputs);
    }

    void aPressStopsWhatPlaysAndTheModelButtonStopsARecording() {
        open();
        sound->lastSound()->completeLoad(3000);
        FakeSoundOutput* model = sound->lastSound();
        step->onRecordControl(step->control().press());
        // The model is released at the press itself, before samples arrive, so that it does not
        // sound into the recording.
        QVERIFY(model->isReleased());
        mic().feed({0.1f});
        advance(300);
        step->onRecordControl(step->control().release());
        FakeSampleOutput* playback = sound->lastSamples();
        QVERIFY(playback && playback->isStarted());

        // The model button during the playback: the recording stops, the model plays anew.
        QCOMPARE(step->progress().pressMusic(), QStringLiteral("musicPlay"));
        step->onRecordPlayControl(QStringLiteral("musicPlay"));
        QVERIFY(playback->isReleased());
        FakeSoundOutput* again = sound->lastSound();
        QVERIFY(again && again != model);
        QVERIFY(again->address().endsWith(QLatin1String("s0l0.mp3")));
        again->completeLoad(3000);
        QCOMPARE(again->position(), qint64(0));
        advance(500);
        // 500 ms would be five ticks of the playback bar, so a count of 0 shows that its timer was
        // stopped and reset along with the output.
        QCOMPARE(step->progressTimes(), 0u); // the playback bar stopped with it

        // A press during the playback of a recording stops it too.
        step->onRecordPlayControl(step->progress().pressRecord());
        FakeSampleOutput* second = sound->lastSamples();
        QVERIFY(second != playback && second->isStarted());
        step->onRecordControl(step->control().press());
        QVERIFY(second->isReleased());
        step->onRecordControl(step->control().release());
    }

    // The "sent" column joins the returned messages with commas, and an ignored gesture returns an
    // empty one. Two ignored gestures therefore read as ",", and press, release, leave, release as
    // "recordDown,recordUp,,".
    void buttonFaces_data() {
        QTest::addColumn<QStringList>("gestures");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("controlState");
        const int ready = int(Face::Ready), recording = int(Face::Recording), again = int(Face::ReRecord);
        QTest::newRow("press") << QStringList{"press"} << "recordDown" << recording << "recordDown";
        QTest::newRow("press, release")
            << QStringList{"press", "release"} << "recordDown,recordUp" << again << "recordUp";
        QTest::newRow("drag off ends it as a release")
            << QStringList{"press", "leave"} << "recordDown,recordUp" << again << "recordUp";
        QTest::newRow("a release without a press is ignored")
            << QStringList{"release", "leave"} << "," << ready << "";
        QTest::newRow("a leave after the release is ignored")
            << QStringList{"press", "release", "leave", "release"} << "recordDown,recordUp,," << again
            << "recordUp";
        QTest::newRow("next shows ready, keeps the state")
            << QStringList{"press", "release", "next"} << "recordDown,recordUp,nextRecord" << ready
            << "recordUp";
        QTest::newRow("previous") << QStringList{"pre"} << "preRecord" << ready << "";
    }
    void buttonFaces() {
        QFETCH(QStringList, gestures);
        QFETCH(QString, sent);
        QFETCH(int, picture);
        QFETCH(QString, controlState);
        // The control is tested without a step, so its faces and state come from the gestures
        // alone.
        RecordStep::Control c;
        QStringList out;
        for (const QString& g : gestures)
            out << (g == "press"     ? c.press()
                    : g == "release" ? c.release()
                    : g == "leave"   ? c.leave()
                    : g == "next"    ? c.tapNext()
                                     : c.tapPre());
        QCOMPARE(out.join(u','), sent);
        QCOMPARE(int(c.picture()), picture);
        QCOMPARE(c.controlState(), controlState);
    }

    void playButtonFaces() {
        // Each face as "model/recording" button pictures.
        RecordStep::Progress p;
        // Reads both buttons at once, since pressing one may also change the other: starting the
        // recording turns the model button from stop to play.
        auto face = [&p] {
            return QStringLiteral("%1/%2").arg(p.musicShowsStop() ? "stop" : "play",
                                               p.recordShowsStop() ? "stop" : "play");
        };
        QCOMPARE(face(), QStringLiteral("stop/play")); // as the model sound starts
        QCOMPARE(p.pressMusic(), QStringLiteral("musicStop"));
        QCOMPARE(face(), QStringLiteral("play/play"));
        QCOMPARE(p.pressMusic(), QStringLiteral("musicPlay"));
        QCOMPARE(face(), QStringLiteral("stop/play"));
        QCOMPARE(p.pressRecord(), QStringLiteral("recordPlay"));
        QCOMPARE(face(), QStringLiteral("play/stop"));
        QCOMPARE(p.pressRecord(), QStringLiteral("recordStop"));
        QCOMPARE(face(), QStringLiteral("play/play"));
        QCOMPARE(p.playState(), QStringLiteral("recordStop"));
        const QList<QPair<QString, QString>> states{{"recordStart", "play/play"},
                                                    {"recordOver", "play/stop"},
                                                    {"recordPlayOver", "play/play"},
                                                    {"musicPlayOver", "play/play"}};
        for (const auto& [state, expected] : states) {
            // The press puts the model button back to stop before each state. An expected "play"
            // on its side is then the work of changeBtnState and not left over from the state
            // before.
            p.pressMusic();
            p.changeBtnState(state);
            QCOMPARE(face(), expected);
        }
        p.setRecordVisiable(true);
        p.recordNum = 0.5;
        p.cleanAll();
        QCOMPARE(face(), QStringLiteral("stop/play"));
        QVERIFY(!p.recordVisible());
        QCOMPARE(p.recordNum, 0.0);
    }

    // The first move is an empty string, which opens the lesson, so positions[0] is where the step
    // starts and positions[i] is where it stands after move i. A move past either end repeats the
    // position. From 1.1 in "0,2,0,1,0" the next move goes straight to 3.0, and previous returns
    // to 1.1, the last line of its slide.
    void movesAndControlStates_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("one line: neither button, no move")
            << "1" << QStringList{"", "next", "pre"} << QStringList{"0.0 only", "0.0 only", "0.0 only"};
        QTest::newRow("two slides: next across, previous back")
            << "2,1" << QStringList{"", "next", "next", "next", "pre", "pre", "pre"}
            << QStringList{"0.0 frist",  "0.1 normal", "1.0 last", "1.0 last",
                           "0.1 normal", "0.0 frist",  "0.0 frist"};
        QTest::newRow("slides without lines are passed over")
            << "0,2,0,1,0" << QStringList{"", "next", "next", "next", "pre", "pre"}
            << QStringList{"1.0 frist", "1.1 normal", "3.0 last", "3.0 last", "1.1 normal", "1.0 frist"};
        QTest::newRow("one line per slide")
            << "1,1,1" << QStringList{"", "next", "next", "pre"}
            << QStringList{"0.0 frist", "1.0 normal", "2.0 last", "1.0 normal"};
        // With no line to stand on, the line number stays at -1 and moves must leave it there.
        QTest::newRow("no line at all")
            << "0,0" << QStringList{"", "next", "pre"} << QStringList{"0.-1 only", "0.-1 only", "0.-1 only"};
    }
    void movesAndControlStates() {
        QFETCH(QString, shape);
        QFETCH(QStringList, moves);
        QFETCH(QStringList, positions);
        QStringList got;
        for (const QString& m : moves) {
            if (m.isEmpty()) open(shape);
            if (m == QLatin1String("next")) step->onRecordControl(QStringLiteral("nextRecord"));
            if (m == QLatin1String("pre")) step->onRecordControl(QStringLiteral("preRecord"));
            got << where();
        }
        QCOMPARE(got, positions);
        const RecordStep::Control& c = step->control();
        // Only the last row of positions counts here: "normal" shows both buttons, "last" only
        // previous, "frist" only next, and "only" neither.
        QCOMPARE(c.preVisible(), positions.last().endsWith("last") || positions.last().endsWith("normal"));
        QCOMPARE(c.nextVisible(), positions.last().endsWith("frist") || positions.last().endsWith("normal"));
    }

    void aMoveShowsTheSlideAndPlaysTheLine() {
        open(QStringLiteral("2,1"));
        step->onRecordControl(QStringLiteral("nextRecord"));
        step->onRecordControl(QStringLiteral("nextRecord"));
        QCOMPARE(step->picture(), QStringLiteral("OrlinBrellyFrench/372/p1.png"));
        QCOMPARE(step->subText(), QStringLiteral("Bonjour 1.0\n你好1.0"));
        QCOMPARE(step->clickWhat(), QStringLiteral("Next"));
        QVERIFY(sound->lastSound()->address().endsWith(QLatin1String("s1l0.mp3")));
        // Two moves have started two more model sounds; one live sound means that each move
        // released the one before it.
        QCOMPARE(sound->liveCount(), 1);
        step->onRecordControl(QStringLiteral("preRecord"));
        QCOMPARE(step->picture(), QStringLiteral("OrlinBrellyFrench/372/p0.png"));
        // Going back enters slide 0 at its last line, 1, and not at its first.
        QCOMPARE(step->playDialogueNum(), 1);
        QCOMPARE(step->clickWhat(), QStringLiteral("Pre"));
        // The message panel closes at a move.
        step->toggleOver();
        QVERIFY(step->overVisible());
        step->onRecordControl(QStringLiteral("nextRecord"));
        QVERIFY(!step->overVisible());
    }

    void aKeptRecordingComesBackWhenItsLineIsShown() {
        open(QStringLiteral("2,1"));
        record(300, {0.5f, -0.5f});
        step->onRecordControl(step->control().tapNext());
        QVERIFY(!step->progress().recordVisible());
        // The buffer is emptied for a line without a recording; otherwise the previous line's
        // samples would be playable here.
        QCOMPARE(step->recordByte()->size(), 0);
        step->onRecordControl(step->control().tapPre());
        QVERIFY(step->progress().recordVisible());
        // A recording that comes back shows a full bar although it has not been played since the
        // line was shown.
        QCOMPARE(step->progress().recordNum, 1.0);
        QCOMPARE(step->times(), 3u);
        step->onRecordPlayControl(step->progress().pressRecord());
        FakeSampleOutput* out = sound->lastSamples();
        out->pullAll();
        QCOMPARE(out->received, (QVector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
    }

    void recordingsAreKeptPerLessonAndAfterARestart() {
        open(QStringLiteral("2,1"), QStringLiteral("372"));
        record(200, {0.75f});
        step->cleanAll();
        // Another lesson at the same place has no recording.
        open(QStringLiteral("2,1"), QStringLiteral("373"));
        QVERIFY(!step->progress().recordVisible());
        QCOMPARE(step->recordByte()->size(), 0);
        record(300, {0.25f});
        step->cleanAll();
        // The step must be gone before the environment restarts. The doubles are then installed
        // before the new step is made, the same order as in init().
        step.reset();

        env->restart();
        sound = FakeSound::install();
        step = std::make_unique<RecordStep>();
        // The lessons differ in both bytes and tenths, 2 against 3, so a mix-up of keys would show
        // in either check.
        for (const auto& [lesson, bytes, times] :
             {std::tuple{"372", bigEndian({0.75f}), 2u}, std::tuple{"373", bigEndian({0.25f}), 3u}}) {
            open(QStringLiteral("2,1"), lesson);
            QVERIFY(step->progress().recordVisible());
            QCOMPARE(step->recordByte()->data(), bytes);
            QCOMPARE(step->times(), times);
            step->cleanAll();
        }
    }

    void cleanAllReleasesTheRecorder() {
        step->cleanAll(); // before any start: nothing
        QVERIFY(!CustomMic::exists());
        open();
        // Keeping this pointer holds the old recorder in memory until the end of the test, so the
        // new one cannot get the same address and the last comparison is meaningful. exists() must
        // turn false even while this reference lives.
        const std::shared_ptr<CustomMic> rec = step->mic();
        QVERIFY(CustomMic::exists());
        step->onRecordControl(step->control().press());
        advance(200);
        step->onRecordControl(step->control().tapNext()); // a move while held ends the recording
        QVERIFY(!mic().running);
        step->onRecordControl(step->control().press());
        QVERIFY(mic().running);
        // Called with the button still held, so the clean-up itself has to stop the microphone and
        // the tenths timer; no release follows.
        step->cleanAll();
        QVERIFY(!step->hasStart());
        QVERIFY(!step->mic());
        QVERIFY(!CustomMic::exists());
        QVERIFY(!mic().running);
        QCOMPARE(step->picture(), QString());
        QCOMPARE(step->control().visibleState(), QStringLiteral("frist"));
        QCOMPARE(sound->liveCount(), 0);
        // No timer of any kind may outlive the clean-up, as its callback would reach a step that
        // has let go of its recorder and lesson.
        QCOMPARE(env->fakes.scheduler->pendingCount(), 0);
        // Events after the clean-up change nothing; a new start takes a new recorder.
        step->onRecordControl(QStringLiteral("recordDown"));
        QVERIFY(!mic().running);
        open();
        QVERIFY(step->mic() && step->mic() != rec);
    }

    void withoutMicrophoneNothingIsKept() {
        auto none = std::make_shared<FakeMicrophone>();
        none->supported = false;
        Platform::Services s;
        s.microphone = none;
        // Installed after the step was made but before open(), which is when the step takes its
        // recorder. The clock is still that of the environment, since advance() goes on driving
        // the tenths.
        Platform::install(s);
        open();
        step->onRecordControl(step->control().press());
        advance(500);
        // The tenths count even when no sample can arrive, so times() alone does not tell whether
        // something was recorded. The release must also look at the bytes, and here it finds none
        // to keep or play.
        QCOMPARE(step->times(), 5u);
        step->onRecordControl(step->control().release());
        QVERIFY(!kept("372", 0, 0));
        QVERIFY(sound->sampleOutputs.isEmpty());
        QVERIFY(!step->progress().recordVisible());
    }
};

// The tests read button faces and pictures as plain values and open no window, so an application
// object without a GUI is enough.
QTEST_GUILESS_MAIN(TestRecordStep)
#include "tst_recordstep.moc"
