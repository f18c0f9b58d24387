// The hold-to-record button's rules over the microphone double and the textbook engine: a
// press with the permission granted records (the engine's player in its record state) until
// the press ends, however it ends; a recording that holds samples becomes the answer, an
// empty one is dropped; silent reading answers "noRecord" at a tap; without a microphone or
// with its permission refused nothing is recorded and the rules say why.
#include "JudgeRig.h"
#include "exam/CustomPlayMp3.h"
#include "exam/RecordPress.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/RecordMic.h"

#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
/// The chat page as the engine reaches it: what it was asked to add.
struct ChatPage : Page<IChatPage> {
    QStringList added;
    ChatPage() : Page(PageKind::Chat, ExerciseItem::create(QStringLiteral("listenRecord"))) {}
    QList<IChatBubble*> soundGroupBubbles() const override { return {}; }
    // Notes the length in samples, at 4 bytes each, so "sound 3" stands for a recording of three
    // samples.
    void addSound(const BytesPtr& r) override { added << QStringLiteral("sound %1").arg(r->size() / 4); }
    void addPartenSound() override { added << QStringLiteral("silent"); }
    void addNextSound(const ExerciseItem&) override {}
};
} // namespace

class TestExamRecordPress : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    Runner runner;
    ChatPage page;

private slots:
    // The order matters: the environment and the sound fakes come first, since the engine is
    // started on top of them, and the page is shown only after the exam has begun.
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        openerSettings();
        ExamAs::getInstance().startExam(&runner);
        ExamAs::getInstance().showPage(&page, QStringLiteral("listenRecord"));
        // Showing the page may add entries and change the bar. Both are put back, so the final
        // checks see only what the steps did.
        page.added.clear();
        runner.bar.state = QStringLiteral("disable");
    }
    // The engine and the player go first, while the environment they were started on still exists.
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        env.reset();
        sound.reset();
    }

    void script_data() {
        QTest::addColumn<QString>("mic"); // "granted", "unknown", "denied", "none", "fails"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("asked");
        const QString noMic = RecordPress::NO_MICROPHONE, refused = RecordPress::REFUSED;
        // "recording?" looks at the state in the middle of the press; the other steps only act.
        QTest::newRow("press, speak, release: the recording is the answer")
            << "granted" << QStringList{"press", "feed 3", "recording?", "release"} << QStringList{"sound 3"}
            << "normal"
            << "" << 0;
        // The five samples fed between the presses belong to no recording, and the second press
        // starts again from nothing: the answers hold 2 and 1.
        QTest::newRow("a release elsewhere ends it too")
            << "granted" << QStringList{"press", "feed 2", "release", "feed 5", "press", "feed 1", "release"}
            << QStringList{"sound 2", "sound 1"} << "normal"
            << "" << 0;
        // Two samples were already recorded, but a cancelled press drops them where a release
        // would have answered.
        QTest::newRow("a press cut off (hidden, cleaned) ends it without an answer")
            << "granted" << QStringList{"press", "feed 2", "cancel", "feed 2"} << QStringList{} << "normal"
            << "" << 0;
        QTest::newRow("a press too short: nothing")
            << "granted" << QStringList{"press", "release"} << QStringList{} << "normal"
            << "" << 0;
        QTest::newRow("no permission yet: asked, nothing recorded")
            << "unknown" << QStringList{"press", "feed 2", "release"} << QStringList{} << "normal"
            << "" << 1;
        // A refusal doesn't stop the next press from asking again, so one request is counted here
        // too.
        QTest::newRow("refused: asked again, and the learner is told")
            << "denied" << QStringList{"press", "release"} << QStringList{} << "normal" << refused << 1;
        // Permission is granted in this case, yet nothing is asked, since there is no device it
        // could apply to.
        QTest::newRow("no microphone: nothing to ask, the learner is told")
            << "none" << QStringList{"press", "feed 2", "release"} << QStringList{} << "normal" << noMic << 0;
        QTest::newRow("capture cannot start: empty, the learner is told")
            << "fails" << QStringList{"press", "release"} << QStringList{} << "normal" << noMic << 0;
        // The press and its samples leave no trace; only the tap gives the answer, and the button
        // stays in "noRecord".
        QTest::newRow("silent reading: a tap answers, a press records nothing")
            << "granted" << QStringList{"switch", "press", "feed 2", "release", "tap"}
            << QStringList{"silent"} << "noRecord"
            << "" << 0;
        QTest::newRow("silent reading without permission: asked, and the tap answers")
            << "unknown" << QStringList{"switch", "press", "release", "tap"} << QStringList{"silent"}
            << "noRecord"
            << "" << 1;
        // The switch is ignored and not put off: after the release the state is still "normal",
        // and the sample fed after it is part of the answer.
        QTest::newRow("the switch does nothing while the button is held")
            << "granted" << QStringList{"press", "switch", "feed 1", "release"} << QStringList{"sound 1"}
            << "normal"
            << "" << 0;
        QTest::newRow("back from silent reading: recording again")
            << "granted" << QStringList{"switch", "switch", "press", "feed 4", "release"}
            << QStringList{"sound 4"} << "normal"
            << "" << 0;
    }
    void script() {
        QFETCH(QString, mic);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, added);
        QFETCH(QString, state);
        QFETCH(QString, note);
        QFETCH(int, asked);
        FakeMicrophone& m = *env->fakes.microphone;
        // The microphone is set up before the button is made. "none" and "fails" both count as
        // granted below, so each differs from the plain case by its own flag alone.
        m.supported = mic != QLatin1String("none");
        m.failStart = mic == QLatin1String("fails");
        m.granted = mic == QLatin1String("unknown")  ? Microphone::Permission::Unknown
                    : mic == QLatin1String("denied") ? Microphone::Permission::Denied
                                                     : Microphone::Permission::Granted;
        SoundPlayerCore& player = ExamAs::getInstance().player();
        auto rec = std::make_unique<RecordPress>(ExamAs::getInstance(), QStringLiteral("exam"));
        for (const QString& step : steps) {
            if (step == QLatin1String("press")) rec->press();
            if (step == QLatin1String("release")) rec->release();
            if (step == QLatin1String("cancel")) rec->release(false);
            if (step == QLatin1String("tap")) rec->tap();
            if (step == QLatin1String("switch")) rec->toggleSilent();
            // The number in the step is a count of samples; their value doesn't matter to the
            // rules tested here.
            if (step.startsWith(QLatin1String("feed ")))
                m.feed(std::vector<float>(size_t(step.mid(5).toInt()), 0.5f));
            if (step == QLatin1String("recording?")) {
                QCOMPARE(rec->state(), RecordPress::RECORD);
                QVERIFY(player.recordState());
                QVERIFY(m.running);
            }
            // The player leaves its record state with every end of a press.
            if (step == QLatin1String("release") || step == QLatin1String("cancel"))
                QVERIFY(!player.recordState());
        }
        QCOMPARE(page.added, added);
        QCOMPARE(rec->state(), state);
        QCOMPARE(rec->note(), note);
        // Counts how often the permission was asked for over all the steps.
        QCOMPARE(m.requests, asked);
        // The microphone may go on running after a release, but only in the normal state; silent
        // reading must have let go of it.
        QVERIFY(!m.running || state == RecordPress::NORMAL); // released or only listening
        // The bar can be used only when there is an answer, so a dropped recording has to leave it
        // disabled.
        QCOMPARE(runner.bar.state, added.isEmpty() ? QStringLiteral("disable") : QStringLiteral("select"));
    }

    void disposedWhileHeldLeavesSoundOn() {
        // Held by a pointer so that it can be destroyed in the middle of the press, without a
        // release.
        auto rec = std::make_unique<RecordPress>(ExamAs::getInstance(), QStringLiteral("exam"));
        rec->press();
        QVERIFY(ExamAs::getInstance().player().recordState());
        rec.reset(); // the page goes while the button is held
        QVERIFY(!ExamAs::getInstance().player().recordState());
        QVERIFY(!env->fakes.microphone->running);
        ExamAs::getInstance().player().playMp3(QStringLiteral("http://m/a.mp3"));
        // In the record state a play call starts nothing, so a sound here proves that the state
        // was really left.
        QVERIFY(sound->lastSound()); // later sounds play
    }

    void silentSwitchReleasesTheMicrophone() {
        RecordPress rec(ExamAs::getInstance(), QStringLiteral("exam"));
        // This reference keeps the shared object alive after the switch has let go of it, so that
        // its state can still be asked.
        std::shared_ptr<RecordMic> before = RecordMic::getShared();
        // The returned value names the way back: going silent gives TO_RECORD, and returning to
        // recording gives TO_SILENT.
        QCOMPARE(rec.toggleSilent(), RecordPress::TO_RECORD);
        QVERIFY(before->isNoRecord()); // cleanAll(true)
        QVERIFY(!RecordMic::exists());
        QCOMPARE(rec.toggleSilent(), RecordPress::TO_SILENT);
        // Asked before getInstance, so that the switch itself must have brought the microphone
        // back.
        QVERIFY(RecordMic::exists());
        QVERIFY(RecordMic::getInstance().handlerAttached()); // initRecord: listening again
    }
};

QTEST_GUILESS_MAIN(TestExamRecordPress)
#include "tst_examRecordPress.moc"
