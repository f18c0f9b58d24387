// The phonetics controller's sound lesson actions on the road screen: a packaged lesson opens
// with no request and without the overlay, lights its level and moves the last-studied mark;
// a lesson downloads from a loopback server with the overlay, and after a failed file the
// cross closes it and the next tap resumes at the first missing file; a level whose number
// names no lesson leaves the road usable; the tip sounds of sound and contrast levels; the
// learner's recording kept with the level across a restart and offered by the balloon, kept
// too by a visit that only plays the model; the microphone notice; the test's rating prompt.
#include "RoadRig.h"
#include "core/Store.h"
#include "core/records/RoadLevel.h"
#include "phonetics/HomeButton.h"
#include "phonetics/HomeShowTip.h"
#include "phonetics/KanaView.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PControlData.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/PhonetciControl.h"
#include "platform/fake/FakeMicrophone.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomAdvertise.h"
#include "shell/CustomPlayMp3.h"
#include "shell/EstimateRules.h"
#include "shell/MoveEffect.h"
#include "shell/PictureBox.h"
#include "shell/ProgressGroup.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonCache.h"
#include "textbook/PlayGroup.h"

#include <QtTest>

using namespace rig;

class TestPControlSound : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<TestHttpServer> server;

    void advance(int ms) { env->fakes.scheduler->advance(ms); }
    /// Opens a level's lesson from the package and waits for the panel.
    void openPackaged(const Road& r, HomeButton* b) {
        r.learn(b);
        advance(0);
        QVERIFY(ctl().learnKana());
    }
    void closeLesson() {
        ctl().learnKana()->androidBack();
        QTRY_VERIFY(!ctl().learnKana());
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        MoveEffect::setInstant(true);
        server = std::make_unique<TestHttpServer>();
        server->setRoot(qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/media");
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
    }
    void cleanup() {
        PControlData::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // The first lesson is packaged: it opens without a request and without the overlay; the
    // level lights, the mark moves to it and the road's position is kept; taps stay ignored
    // until the panel is up. Opening it again once learned and marked writes nothing.
    void packagedLessonOpensWithoutRequest() {
        Road r;
        HomeButton* i = r.level(0);
        QVERIFY(i);
        QCOMPARE(i->btnData.btnState(), RoadLevel::NO_LEARN);
        r.view->clickLevel(i); // its balloon, whose action opens the lesson
        QCOMPARE(r.view->preHomeBtn(), i);
        r.learn(i);
        QVERIFY(ctl().hasClick); // the lesson opens at the scheduler's next turn
        advance(0);
        QVERIFY(ctl().learnKana());
        QCOMPARE(ctl().learnKana()->phoneticData.sub(), QStringLiteral("[i]"));
        QCOMPARE(ctl().learnKana()->parentWidget(), r.view->playGroup);
        QVERIFY(r.view->progress->isHidden());
        QCOMPARE(i->btnData.btnState(), RoadLevel::HAD_LEARN);
        QCOMPARE(ctl().lastBtn.data(), i);
        QVERIFY(i->btnData.isLast());
        QVERIFY(Config::per().hasProperty(QStringLiteral("djvPosition")));
        QVERIFY(server->requests().isEmpty());
        QTRY_VERIFY(!ctl().hasClick);
        QVERIFY(r.view->playGroup->isOpen());
        closeLesson();
        QVERIFY(r.view->playGroup->isEmpty());
        // Lighting the level closed its balloon: the next tap on the level opens it again.
        QVERIFY(r.view->showTip->isHidden());
        r.view->clickLevel(i);
        QVERIFY(r.view->showTip->isVisible());
        r.view->hideTipNow();

        // Learned and marked already: the second opening stores nothing.
        Config::per().setProperty(QStringLiteral("djvPosition"), -1);
        openPackaged(r, i);
        QCOMPARE(Config::per().getProperty(QStringLiteral("djvPosition")).toNumber(), -1.0);
        closeLesson();
    }

    // A lesson with media downloads under the overlay; a failed file leaves the overlay
    // saying so; its cross slides the area down; the next tap resumes at the first missing
    // file, counting what is stored already, and opens the lesson.
    void downloadFailsAndResumes() {
        Road r;
        HomeButton* a = r.level(3);
        QVERIFY(a);
        const QString id = PDownLoad::lessonIdAt(PDownLoad::KANNA_LEARN, 3, "dj");
        QCOMPARE(id, QStringLiteral("375"));
        TestHttpServer::Response refused;
        refused.status = 404;
        server->route("/newClass/375/slideShow/sound/chat.mp3", refused);
        r.view->clickLevel(a);
        r.learn(a);
        QVERIFY(r.view->progress->isVisible());
        // The level's balloon stays open under the overlay and the play area, not over them.
        QVERIFY(r.view->showTip->isVisible());
        const QObjectList stack = r.view->children();
        QVERIFY(stack.indexOf(r.view->showTip) < stack.indexOf(r.view->playGroup));
        QVERIFY(stack.indexOf(r.view->showTip) < stack.indexOf(r.view->progress));
        QVERIFY(!ctl().hasClick); // the road takes the overlay's cross and Back
        QTRY_VERIFY(r.view->progress->isFailed());
        const int done = Config::per().getProperty("cn375" + LessonCache::haveDownLoadNum).toInt();
        QVERIFY(done >= 1);
        QVERIFY(!ctl().learnKana());
        QCOMPARE(a->btnData.btnState(), RoadLevel::NO_LEARN);
        r.view->androidBack(); // Back while the overlay shows cancels
        QVERIFY(r.view->progress->isHidden());
        QTRY_VERIFY(!r.view->playGroup->isOpen());

        server->clearRoutes();
        const QStringList before = server->requestedPaths();
        server->clearRequests();
        r.learn(a);
        QTRY_VERIFY(ctl().learnKana());
        const QStringList after = server->requestedPaths();
        QVERIFY(after.contains("/newClass/375/slideShow/sound/chat.mp3"));
        for (const QString& path : after)
            if (path != "/newClass/375/slideShow/sound/chat.mp3")
                QVERIFY2(!before.contains(path) || !path.endsWith(".mp3"), qPrintable(path));
        QCOMPARE(a->btnData.btnState(), RoadLevel::HAD_LEARN);
        QTRY_VERIFY(r.view->progress->isHidden());
        QVERIFY(!ctl().hasClick);
        closeLesson();
    }

    // A level whose number is past the lesson list (a road of another version) loads nothing
    // and leaves the road usable: the next level opens.
    void levelWithoutLessonLeavesTheRoadUsable() {
        Road r;
        RoadLevel odd(copyData(Value(r.level(0)->btnData.object())));
        odd.object()->set(QStringLiteral("kanaNum"), 999);
        ctl().decideData(r.level(0), odd, PControlData::LEARN);
        advance(0);
        QVERIFY(!ctl().learnKana());
        QVERIFY(!ctl().hasClick);
        QVERIFY(r.view->progress->isHidden());
        openPackaged(r, r.level(1));
        closeLesson();
    }

    // The tip sound: a sound level plays its lesson's packaged sound, a contrast level its
    // sounds one after another.
    void tipSounds() {
        Road r;
        ctl().playLoopKana(r.level(1)->btnData);
        QVERIFY(sound->lastSound()->address().endsWith("Asset/kana/sound/373.mp3"));
        HomeButton* c = r.contrast();
        QVERIFY(c);
        ctl().playLoopKana(c->btnData);
        const QStringList ids = c->btnData.mp3().split('*');
        QVERIFY(ids.size() >= 2);
        for (const QString& id : ids) {
            FakeSoundOutput* now = sound->lastSound();
            QVERIFY(now);
            QVERIFY2(now->address().endsWith("Asset/kana/sound/" + id + ".mp3"), qPrintable(now->address()));
            now->completeLoad();
            now->finish();
        }
    }

    // The learner's recording stays with the level: a visit that only plays the model keeps
    // it, an empty recording does not replace it, and after a restart the balloon offers it
    // and plays it.
    void recordingKeptAcrossRestart() {
        {
            Road r;
            HomeButton* i = r.level(0);
            openPackaged(r, i);
            PhonetciControl* control = ctl().learnKana()->controlPhonetic;
            control->state.tapRecord(true);
            QVERIFY(env->fakes.microphone->feed(std::vector<float>(200, 0.25f)));
            control->state.tapPlay(); // ends the recording and plays the model
            QVERIFY(sound->lastSound()->address().endsWith("372-model.mp3"));
            sound->lastSound()->completeLoad();
            sound->lastSound()->finish();
            QVERIFY(i->btnData.hasRecord());
            const qsizetype kept = i->btnData.record()->size();
            QCOMPARE(kept, qsizetype(200 * 4));
            closeLesson();

            // A second visit that only plays the model.
            openPackaged(r, i);
            control = ctl().learnKana()->controlPhonetic;
            control->state.tapPlay();
            sound->lastSound()->completeLoad();
            sound->lastSound()->finish();
            QCOMPARE(control->state.nowState(), QStringLiteral("normal"));
            ctl().saveRecordData(nullptr);
            ctl().saveRecordData(ByteBuffer::create(QByteArray()));
            QVERIFY(i->btnData.hasRecord());
            QCOMPARE(i->btnData.record()->size(), kept);
            closeLesson();
        }
        env->restart();
        sound = FakeSound::install();
        Road again;
        HomeButton* i = again.level(0);
        QVERIFY(i->btnData.hasRecord());
        QCOMPARE(i->btnData.record()->size(), qsizetype(200 * 4));
        again.view->clickLevel(i);
        QTRY_VERIFY(again.view->showTip->playBtn->isVisibleTo(again.view->showTip));
        QTest::mouseClick(again.view->showTip->playBtn, Qt::LeftButton);
        QVERIFY(sound->lastSamples());
        QVERIFY(CustomPlayMp3::isPlaying());
    }

    // Without the microphone permission a record tap asks for it with the phonetics kind: the
    // road's notice shows until the answer.
    void microphoneNoticeWhileAsked() {
        Road r;
        env->fakes.microphone->granted = Microphone::Permission::Unknown;
        openPackaged(r, r.level(0));
        QVERIFY(QTest::qWaitForWindowExposed(r.nav.get()));
        tap(ctl().learnKana()->controlPhonetic->recordBtn);
        QCOMPARE(env->fakes.microphone->requests, 1);
        QVERIFY(r.view->recordPrivate->isVisible());
        env->fakes.microphone->grant();
        QVERIFY(r.view->recordPrivate->isHidden());
        closeLesson();
    }

    // The sound lesson's own rating prompt takes the test tap while it is due; Back then
    // dismisses the prompt and leaves the lesson open.
    void ratingPromptTakesTheTest() {
        Road r;
        CustomAdvertise::isOpenEstimate = true;
        openPackaged(r, r.level(0));
        LearnKana* lesson = ctl().learnKana();
        QVERIFY(EstimateRules::shouldShow(EstimateRules::Kind::Phonetics));
        lesson->testTapped();
        QVERIFY(lesson->estimateGroup->isVisible());
        lesson->androidBack();
        QVERIFY(lesson->estimateGroup->isHidden());
        QVERIFY(ctl().learnKana());
        closeLesson();
    }
};

QTEST_MAIN(TestPControlSound)
#include "tst_pcontrolsound.moc"
