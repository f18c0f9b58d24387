// The older phonetic slide player under real clicks and swipes, with the fake scheduler, the
// sound doubles and the video double: paused at the start, the play cycle with its 1200 ms
// wait and its end, play on the last slide, repeat, swipes while running and paused, the key
// tip by system language, the first slide's video to its end and the stall watchdog.
#include "platform/fake/FakeSoundOutput.h"
#include "platform/fake/FakeVideoStream.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "threestep/ImageMoveGroup.h"
#include "threestep/ImageStateButton.h"
#include "threestep/PhoneticPlayView.h"

#include <QLabel>
#include <QtTest>

using namespace ThreeStep;

namespace {

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

Value slide(const QString& name, const QString& key = {}, const QString& video = {}) {
    ObjectPtr o = Object::create();
    o->set("image", "Asset/kana/" + name + ".png");
    o->set("mp3", "Asset/kana/" + name + ".mp3");
    o->set("key", key);
    o->set("video", video);
    return Value(o);
}

} // namespace

class TestPhoneticPlay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<ViewNavigator> navigator;
    PhoneticPlayView* view = nullptr;

    void open(const ArrayPtr& slides) {
        view = new PhoneticPlayView;
        navigator->pushView(view, Value(slides));
    }
    void openThree() {
        open(Array::of(
            {slide("a", QStringLiteral("张大嘴巴，发 [a]。"), "Video/a.mp4"), slide("e"), slide("i")}));
    }
    PhoneticPlayCore& core() { return view->core(); }
    void advance(qint64 ms) { env->fakes.scheduler->advance(ms); }
    /// The slide sound now loading: loaded, then played to its end.
    void playOut(const QString& name) {
        FakeSoundOutput* s = sound->lastSound();
        QVERIFY(s);
        QVERIFY2(s->address().endsWith("Asset/kana/" + name + ".mp3"), qPrintable(s->address()));
        s->completeLoad(500);
        QVERIFY(s->isPlaying());
        s->finish();
    }
    void swipe(int offset) {
        QWidget* pager = view->imageGroup;
        const QPoint c = pager->rect().center();
        QTest::mousePress(pager, Qt::LeftButton, {}, c);
        QTest::mouseRelease(pager, Qt::LeftButton, {}, c + QPoint(offset * 120, 0));
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        Effect::setInstant(true);
        sound = FakeSound::install();
        navigator = std::make_unique<ViewNavigator>();
        navigator->resize(414, 896);
        navigator->pushView(new NavigatorView);
        navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(navigator.get()));
    }
    void cleanup() {
        navigator.reset();
        view = nullptr;
        sound.reset();
        env.reset();
    }

    // Paused on slide 1; play runs the show: each sound, 1200 ms, the next slide; after the
    // last slide's sound and its wait the show ends there. Play on the last slide starts over
    // from the first.
    void playCycle() {
        openThree();
        QVERIFY(core().isStop);
        QCOMPARE(view->playButton->imageState(), 0u);
        QCOMPARE(view->imageGroup->centreImage(), QStringLiteral("Asset/kana/a.png"));
        QVERIFY(sound->sounds.isEmpty());
        click(view->playButton);
        QCOMPARE(view->playButton->imageState(), 1u);
        playOut("a");
        advance(1199);
        QCOMPARE(core().centerNum, 0u);
        advance(1);
        QCOMPARE(core().centerNum, 1u);
        QCOMPARE(view->imageGroup->centreImage(), QStringLiteral("Asset/kana/e.png"));
        playOut("e");
        advance(1200);
        playOut("i");
        advance(1200);
        QCOMPARE(core().centerNum, 2u);
        QVERIFY(core().isStop);
        QCOMPARE(view->playButton->imageState(), 0u);

        click(view->playButton); // on the last slide: back to the first
        QCOMPARE(core().centerNum, 0u);
        playOut("a");
    }

    // One slide: play slides the same picture in again and plays it; 1200 ms after its sound
    // the show stops.
    void oneSlide() {
        open(Array::of({slide("o")}));
        click(view->imageGroup); // a tap on the pager plays too
        QCOMPARE(core().centerNum, 0u);
        QCOMPARE(view->imageGroup->centreImage(), QStringLiteral("Asset/kana/o.png"));
        playOut("o");
        advance(1200);
        QVERIFY(core().isStop);
        QCOMPARE(view->playButton->imageState(), 0u);
        QCOMPARE(int(sound->sounds.size()), 1);
    }

    // Repeat plays the same slide's sound again with no wait and never advances; once off,
    // the next end advances after 1200 ms.
    void repeat() {
        openThree();
        click(view->rePlayButton); // also starts the show
        QCOMPARE(view->rePlayButton->imageState(), 1u);
        QCOMPARE(view->playButton->imageState(), 1u);
        playOut("a");
        playOut("a");
        advance(5000);
        QCOMPARE(core().centerNum, 0u);
        playOut("a");
        click(view->rePlayButton); // off: the sound starts again from its start
        playOut("a");
        advance(1200);
        QCOMPARE(core().centerNum, 1u);
    }

    // Swipes while paused move nothing; while the show runs a swipe to the right on the
    // first slide moves nothing but hides the tip button; a swipe during the wait moves at
    // once and the pending advance goes; a swipe to the left on the last slide ends the show.
    void swipes() {
        openThree();
        swipe(-1);
        QCOMPARE(core().centerNum, 0u);
        click(view->playButton);
        QVERIFY(view->imageGroup->tipButton->isVisible());
        swipe(+1);
        QCOMPARE(core().centerNum, 0u);
        QVERIFY(!view->imageGroup->tipButton->isVisible());
        // The tap that ends a swipe is no tap: the show still runs.
        QCOMPARE(view->playButton->imageState(), 1u);
        playOut("a");
        advance(600);
        swipe(-1);
        QCOMPARE(core().centerNum, 1u);
        QVERIFY(!core().waiting());
        QVERIFY(view->imageGroup->tipButton->isVisible());
        FakeSoundOutput* e = sound->lastSound();
        QVERIFY(e->address().endsWith("e.mp3"));
        advance(600);
        QCOMPARE(core().centerNum, 1u);
        swipe(-1);
        QCOMPARE(core().centerNum, 2u);
        QVERIFY(e->isReleased() || !e->isPlaying());
        swipe(-1);
        QCOMPARE(core().centerNum, 2u);
        QVERIFY(core().isStop);
        QCOMPARE(view->playButton->imageState(), 0u);
    }

    // The key tip: on a Chinese system its panel shows the first slide's text and the show
    // pauses; a tap on the pager then does nothing; closing it plays again. Elsewhere no panel
    // shows, yet the tip still pauses and resumes.
    void keyTipBySystemLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("panel");
        QTest::newRow("zh-CN") << "zh-CN" << true;
        QTest::newRow("zh-TW") << "zh-TW" << true;
        QTest::newRow("en-US") << "en-US" << false;
        QTest::newRow("zh-HK") << "zh-HK" << false;
    }
    void keyTipBySystemLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, panel);
        env->fakes.device->language = language;
        openThree();
        click(view->playButton);
        FakeSoundOutput* a = sound->lastSound();
        a->completeLoad(500);
        click(view->imageGroup->tipButton);
        QCOMPARE(core().imageStateUint, 1u);
        QCOMPARE(view->imageGroup->tipGroup->isVisible(), panel);
        if (panel) QCOMPARE(view->imageGroup->tipLable->text(), QStringLiteral("张大嘴巴，发 [a]。"));
        QCOMPARE(view->playButton->imageState(), 0u);
        QVERIFY(!a->isPlaying());
        click(view->imageGroup); // a tap on the pager: nothing while the panel shows
        QCOMPARE(core().imageStateUint, 1u);
        QCOMPARE(view->playButton->imageState(), panel ? 0u : 1u);
        if (panel) {
            click(view->imageGroup->tipGroup); // the open panel closes the tip
        } else {
            // Without a panel the pager's tap played the show again; the tip closes by its
            // button, which plays on.
            click(view->imageGroup->tipButton);
        }
        QCOMPARE(core().imageStateUint, 0u);
        QVERIFY(!view->imageGroup->tipGroup->isVisible());
        QCOMPARE(view->playButton->imageState(), 1u);
        playOut("a");
    }

    // The first slide's video: the pager goes and the play and video buttons are disabled;
    // when the video has played out, the pictures come back and the slide that was in the
    // centre plays again.
    void videoPlaysOut() {
        openThree();
        click(view->playButton);
        playOut("a");
        advance(1200); // on slide 2 now
        QVERIFY(view->vedioButton->isEnabled());
        click(view->vedioButton);
        QVERIFY(!view->imageGroup->isVisible());
        QVERIFY(!view->playButton->isEnabled() && !view->vedioButton->isEnabled());
        FakeVideoStream* stream = env->fakes.videos->last();
        QVERIFY(stream);
        QVERIFY2(stream->address.endsWith("Video/a.mp4"), qPrintable(stream->address));
        QCOMPARE(stream->bufferTime, 1.0);
        stream->status("NetStream.Play.Start");
        stream->metaData(5000, 640, 360);
        QCOMPARE(core().videoWidth, 640);
        click(view->playButton); // disabled while the video is up
        QVERIFY(core().videoUp());
        stream->status("NetStream.Buffer.Flush");
        stream->status("NetStream.Buffer.Empty");
        QVERIFY(!core().videoUp());
        QVERIFY(view->imageGroup->isVisible());
        QCOMPARE(view->playButton->imageState(), 1u);
        QCOMPARE(core().centerNum, 1u);
        playOut("e");
    }

    // A stalled stream starts the 4000 ms watchdog; a tick that sees progress keeps it; a
    // tick without progress gives the video up and the show comes back playing.
    void stallWatchdog() {
        openThree();
        click(view->vedioButton);
        FakeVideoStream* stream = env->fakes.videos->last();
        QVERIFY(stream);
        stream->status("NetStream.Play.Start");
        stream->status("NetStream.Buffer.Empty");
        QVERIFY(core().retryRunning());
        stream->positionMs = 1500;
        advance(4000);
        QVERIFY(core().videoUp());
        QCOMPARE(core().retryPrevTime, 1500.0);
        advance(4000);
        QVERIFY(!core().videoUp());
        QVERIFY(!core().retryRunning());
        QVERIFY(view->imageGroup->isVisible());
        QCOMPARE(core().centerNum, 0u);
        playOut("a");
    }

    // A stream that cannot be found brings the pictures back with the play button showing
    // running and no sound; the next play tap pauses, the one after plays.
    void failedVideo() {
        openThree();
        click(view->vedioButton);
        const int made = int(sound->sounds.size());
        env->fakes.videos->last()->status("NetStream.Play.StreamNotFound");
        QVERIFY(!core().videoUp());
        QCOMPARE(view->playButton->imageState(), 1u);
        QCOMPARE(int(sound->sounds.size()), made);
        click(view->playButton);
        QCOMPARE(view->playButton->imageState(), 0u);
        click(view->playButton);
        playOut("a");
    }

    // The back area stops everything and leaves.
    void backLeaves() {
        openThree();
        click(view->playButton);
        FakeSoundOutput* a = sound->lastSound();
        a->completeLoad(500);
        click(view->topNavigator->backArea());
        QCOMPARE(navigator->depth(), 1);
        QVERIFY(!a->isPlaying());
        advance(5000);
        QCOMPARE(int(sound->sounds.size()), 1);
    }
};

QTEST_MAIN(TestPhoneticPlay)
#include "tst_phoneticplay.moc"
