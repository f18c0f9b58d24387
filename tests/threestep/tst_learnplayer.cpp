// The slide players over the fake scheduler, sound outputs and video streams: the learn step's
// line timing (first line, gaps, the lesson end), slide moves through the pager, swipes at
// both ends, pause, play and loop, subtitle taps and modes, the key points, the end panel's
// replay and close picture, next and previous through the controller (a cached, an uncached
// and a failed neighbour), a lesson without slides and a slide without lines; and the letter
// player's video button, which pauses for the video and plays the line again when it closes.
#include "core/records/LessonLine.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "textbook/DownLoadGroup.h"
#include "threestep/ChangeSubGroup.h"
#include "threestep/ContolButtonView.h"
#include "threestep/ControlData.h"
#include "threestep/CustomButton.h"
#include "threestep/CustomLikeItemRender.h"
#include "threestep/DownLoad.h"
#include "threestep/EndControlButtonGroup.h"
#include "threestep/LearnClassView.h"
#include "threestep/LetterContolButtonView.h"
#include "threestep/MoreClassMessage.h"
#include "threestep/PhoneticLearnClassView.h"
#include "threestep/ProgressGroup.h"
#include "threestep/SubGroup.h"
#include "threestep/VideoCustomUi.h"
#include "threestep/customMovePicture.h"
#include "threestep/subItemRender.h"

#include <QtTest>

using namespace ThreeStep;

namespace {

struct Lesson {
    ArrayPtr pv = Array::create();
    ArrayPtr ms = Array::create();
};

/// Slides given as their lines' names; a slide's picture is "/data/p<slide>.jpg", a line's
/// sound "/data/<name>.mp3"; videos by slide index.
Lesson lesson(const QList<QStringList>& slides, const QMap<int, QString>& videos = {}) {
    Lesson l;
    for (int s = 0; s < slides.size(); ++s) {
        SlidePicture pic = SlidePicture::create();
        pic.setPicture(QString("/data/p%1.jpg").arg(s));
        pic.setVideo(videos.value(s));
        l.pv->append(pic.value());
        ArrayPtr lines = Array::create();
        for (const QString& name : slides.at(s)) {
            LessonLine line = LessonLine::create();
            line.setMp3("/data/" + name + ".mp3");
            line.setCSub(name + "（中）");
            line.setESub(name + " (fr)");
            lines->append(line.value());
        }
        l.ms->append(Value(lines));
    }
    return l;
}

} // namespace

class TestLearnPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<MediaServer> media;
    std::unique_ptr<LearnClassView> view;

    FakeScheduler& clock() { return *env->fakes.scheduler; }
    LearnClassView& make() {
        view = std::make_unique<LearnClassView>();
        view->resize(414, 760);
        view->show();
        return *view;
    }
    /// The name of the line whose sound is loading or playing ("" when none).
    QString current() const {
        FakeSoundOutput* s = sound->lastSound();
        if (!s) return {};
        return QFileInfo(s->address()).completeBaseName();
    }
    /// The current line loads and plays to its end.
    void endLine() {
        FakeSoundOutput* s = sound->lastSound();
        QVERIFY(s);
        s->completeLoad(800);
        QVERIFY(s->isPlaying());
        s->finish();
    }
    int loads(const QString& name) const {
        return int(sound->journal.filter("load /data/" + name + ".mp3").size());
    }
    void move() {
        QVERIFY(view->movePictureGroup()->isMoving());
        view->movePictureGroup()->finishMove();
    }
    QString selectedRow() const {
        const int i = view->subGroup()->ac().selected();
        return i < 0 ? QString() : view->subGroup()->ac().rows().value(i);
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        sound = FakeSound::install();
        Effect::setInstant(false);
    }
    void cleanup() {
        view.reset();
        ControlData::resetForTests();
        DownLoad::resetForTests();
        media.reset();
        env.reset();
        sound.reset();
    }

    // The first line 1000 ms after start, 1000 ms gaps within a slide and across a move, the
    // subtitle row of the line on show, the progress bar at each slide and the end 3000 ms
    // after the last line: stopped, subtitles gone, the end layer over a disabled bar.
    void lineTiming() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0", "a1"}, {"b0"}});
        v.start(l.pv, l.ms);
        QCOMPARE(v.progressGroup()->progress(), 0.5);
        QCOMPARE(selectedRow(), QStringLiteral("\na0（中）\na0 (fr)"));
        clock().advance(999);
        QCOMPARE(current(), QString());
        clock().advance(1);
        QCOMPARE(current(), QStringLiteral("a0"));
        endLine();
        clock().advance(999);
        QCOMPARE(current(), QStringLiteral("a0"));
        clock().advance(1);
        QCOMPARE(current(), QStringLiteral("a1"));
        QCOMPARE(v.subGroup()->ac().selected(), 1);
        endLine();
        clock().advance(1000);
        QCOMPARE(v.core().progressNum(), 0u); // the slide changes at the end of the move
        QCOMPARE(v.core().playDialogueNum(), 0u);
        move();
        QCOMPARE(v.core().progressNum(), 1u);
        QCOMPARE(v.progressGroup()->progress(), 1.0);
        QCOMPARE(current(), QStringLiteral("b0"));
        QCOMPARE(v.subGroup()->ac().rows(), QStringList{"\nb0（中）\nb0 (fr)"});
        endLine();
        clock().advance(2999);
        QVERIFY(v.playOverGroup()->isHidden());
        clock().advance(1);
        QVERIFY(v.playOverGroup()->isVisible());
        QVERIFY(!v.controlBtn()->isEnabled());
        QVERIFY(v.controlBtn()->isStop());
        QVERIFY(v.subGroup()->ac().rows().isEmpty());
        QCOMPARE(clock().pendingCount(), 0);
    }

    // Swipes: back on the first slide does nothing; forward moves and plays line 0 of the new
    // slide at the end of the move; forward on the last slide ends the lesson at once, in
    // mid-line. A one-slide lesson starts with the bar full.
    void swipesAtBothEnds() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0", "a1"}, {"b0", "b1"}});
        v.start(l.pv, l.ms);
        clock().advance(1000);
        v.core().swipe(+1);
        QVERIFY(!v.movePictureGroup()->isMoving());
        QCOMPARE(current(), QStringLiteral("a0"));
        v.core().subItemClick(1);
        QCOMPARE(current(), QStringLiteral("a1"));
        v.core().swipe(-1);
        QVERIFY(sound->liveCount() == 0 || !sound->lastSound()->isPlaying());
        move();
        QCOMPARE(current(), QStringLiteral("b0"));
        sound->lastSound()->completeLoad(900);
        v.core().swipe(-1);
        QVERIFY(v.playOverGroup()->isVisible());
        QCOMPARE(sound->liveCount(), 0);
        QCOMPARE(clock().pendingCount(), 0);

        const Lesson one = lesson({{"x"}});
        v.core().cleanAll();
        v.start(one.pv, one.ms);
        QCOMPARE(v.progressGroup()->progress(), 1.0);
        QCOMPARE(v.progressGroup()->progressRect()->width(), v.progressGroup()->width());
        v.core().swipe(+1);
        QVERIFY(v.playOverGroup()->isHidden());
        v.core().swipe(-1);
        QVERIFY(v.playOverGroup()->isVisible());
    }

    // A real drag over the picture toward the left asks for the next slide; a short one or a
    // tap does nothing.
    void dragOverThePicture() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0"}, {"b0"}});
        v.start(l.pv, l.ms);
        customMovePicture* pager = v.movePictureGroup();
        QTest::mouseClick(pager, Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseRelease(pager, Qt::LeftButton, {}, QPoint(180, 100));
        QVERIFY(!pager->isMoving());
        QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(330, 100));
        QTest::mouseRelease(pager, Qt::LeftButton, {}, QPoint(60, 110));
        QVERIFY(pager->isMoving());
        pager->finishMove();
        QCOMPARE(v.core().progressNum(), 1u);
        QCOMPARE(pager->group2()->x(), 0);
        QVERIFY(pager->image1()->source().isEmpty());
        QVERIFY(pager->image2()->source().endsWith("p1.jpg"));
    }

    // Through the bar's real buttons: pause in a gap, then play, plays the line that ended;
    // pause mid-line, then play, loads the line again from its start; pause in the first second
    // plays the first line once.
    void pauseAndPlay() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0", "a1"}});
        v.start(l.pv, l.ms);
        CustomButton* play = v.controlBtn()->play();
        click(play); // pause within the first second
        QVERIFY(v.core().stopBoolean());
        QCOMPARE(play->btnState(), 1);
        clock().advance(5000);
        QCOMPARE(current(), QString());
        click(play);
        QCOMPARE(current(), QStringLiteral("a0"));
        QCOMPARE(loads("a0"), 1);
        endLine();
        clock().advance(500);
        click(play); // pause in the gap
        clock().advance(5000);
        click(play);
        QCOMPARE(current(), QStringLiteral("a0"));
        QCOMPARE(loads("a0"), 2);
        sound->lastSound()->completeLoad(900);
        sound->lastSound()->setPosition(400);
        click(play); // pause mid-line
        QCOMPARE(sound->liveCount(), 0);
        click(play);
        QCOMPARE(loads("a0"), 3);
        QCOMPARE(sound->lastSound()->position(), 0);
    }

    // Loop turned on in the lesson-end wait: the wait is cancelled, the last line plays again
    // at once and 1000 ms after each end; turned off, the lesson ends 3000 ms after the next
    // end. Loop and subtitle modes outlive a new start and cleanAll().
    void loopOnTheLastLine() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0"}});
        v.start(l.pv, l.ms);
        clock().advance(1000);
        endLine();
        clock().advance(1500);
        click(v.controlBtn()->loop());
        QVERIFY(v.core().isLoop());
        QCOMPARE(v.controlBtn()->loop()->btnState(), 1);
        QCOMPARE(loads("a0"), 2);
        endLine();
        clock().advance(3000);
        QVERIFY(v.playOverGroup()->isHidden());
        QCOMPARE(loads("a0"), 3);
        click(v.controlBtn()->loop()); // off: the line goes on
        QVERIFY(sound->lastSound());
        endLine();
        clock().advance(2999);
        QVERIFY(v.playOverGroup()->isHidden());
        clock().advance(1);
        QVERIFY(v.playOverGroup()->isVisible());

        v.controlSub()->tap(2);
        v.cleanAll();
        v.start(l.pv, l.ms);
        QVERIFY(!v.core().isLoop());
        click(v.controlBtn()->loop());
        v.cleanAll();
        v.start(l.pv, l.ms);
        QVERIFY(v.core().isLoop());
        QCOMPARE(v.controlBtn()->loop()->btnState(), 1);
        QCOMPARE(v.core().subNum(), 2u);
        QCOMPARE(v.subGroup()->ac().rows(), QStringList{"\na0 (fr)"});
    }

    // Subtitle taps: the playing line's row restarts it, the same tap while stopped does
    // nothing, another row while stopped only moves the highlight, and taps while the picture
    // slides do nothing. A mode change keeps the highlighted row and the sound.
    void subtitleTapsAndModes() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0", "a1", "a2"}, {"b0"}});
        v.start(l.pv, l.ms);
        clock().advance(1000);
        sound->lastSound()->completeLoad(900);
        click(v.subGroup()->rows().at(0));
        QCOMPARE(loads("a0"), 2);
        endLine();
        click(v.controlBtn()->play()); // pause
        click(v.subGroup()->rows().at(0));
        QCOMPARE(loads("a0"), 2);
        click(v.subGroup()->rows().at(2));
        QCOMPARE(v.core().playDialogueNum(), 2u);
        QCOMPARE(v.subGroup()->ac().selected(), 2);
        QCOMPARE(sound->liveCount(), 0);
        click(v.controlBtn()->play());
        QCOMPARE(current(), QStringLiteral("a2"));
        FakeSoundOutput* a2 = sound->lastSound();
        v.controlSub()->tap(0);
        QCOMPARE(v.subGroup()->ac().selected(), 2);
        QCOMPARE(v.subGroup()->ac().rows().at(2), QStringLiteral("a2（中）"));
        QVERIFY(!a2->isReleased());
        v.core().swipe(-1);
        v.core().subItemClick(0); // while the picture slides
        QCOMPARE(v.core().playDialogueNum(), 0u);
        QCOMPARE(loads("a0"), 2);
        QVERIFY(v.movePictureGroup()->isMoving());
    }

    // The chooser opens from the bar, hides 2000 ms after, and closes at once on a second tap.
    void chooserFromTheBar() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0"}});
        v.start(l.pv, l.ms);
        click(v.controlBtn()->subBtn());
        QVERIFY(v.controlSub()->isVisible());
        clock().advance(2000);
        QVERIFY(!v.controlSub()->isVisible());
        click(v.controlBtn()->subBtn());
        click(v.controlBtn()->subBtn());
        QVERIFY(!v.controlSub()->isVisible());
        click(v.controlBtn()->subBtn());
        click(v.controlSub()->button(0));
        QCOMPARE(v.core().subNum(), 0u);
    }

    // The key command opens the pop-up over its backdrop and the lesson goes on; the pop-up's
    // first sound stops the lesson; closing the pop-up takes the backdrop with it and does not
    // restart the lesson.
    void keyPoints() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0", "a1"}});
        v.start(l.pv, l.ms);
        v.downLoadGroup()->setVisible(true);
        clock().advance(1000);
        click(v.controlBtn()->key());
        QVERIFY(v.messageGroup()->isVisible());
        QVERIFY(v.messageBackGroup()->isVisible());
        QVERIFY(v.downLoadGroup()->isHidden());
        QVERIFY(!v.core().stopBoolean());
        QCOMPARE(current(), QStringLiteral("a0"));
        // The loader has no lesson: the pop-up lists nothing, so its play button starts nothing.
        click(v.messageGroup()->playBtn());
        QVERIFY(!v.core().stopBoolean());
        // With the lesson's lines, a tapped row plays and the lesson falls silent.
        v.messageGroup()->setSubMessageArray(QString(), l.ms->at(0).toArray());
        v.messageGroup()->setVisible(false);
        v.messageGroup()->setVisible(true);
        click(v.messageGroup()->rows().at(1));
        QVERIFY(v.core().stopBoolean());
        QVERIFY(v.controlBtn()->isStop());
        QCOMPARE(current(), QStringLiteral("a1"));
        QTest::mousePress(v.messageGroup()->closeImg(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(v.messageGroup()->isHidden());
        QVERIFY(v.messageBackGroup()->isHidden());
        QCOMPARE(sound->liveCount(), 0);
        QVERIFY(v.core().stopBoolean());
    }

    // The end panel: replay plays from the first slide and line in the same modes; the close
    // picture brings back the last slide's subtitles with its last line highlighted, the bar
    // enabled and showing stopped, and play then ends the lesson again 3000 ms after the line.
    void endPanel() {
        LearnClassView& v = make();
        const Lesson l = lesson({{"a0"}, {"b0", "b1"}});
        v.start(l.pv, l.ms);
        v.core().swipe(-1);
        move();
        v.core().subItemClick(1);
        v.core().swipe(-1); // the end, at once
        QVERIFY(v.playOverGroup()->isVisible());
        // The cross is what a finger finds there (not the layer under it).
        QCOMPARE(v.playOverGroup()->childAt(v.playOverClose()->geometry().center()), v.playOverClose());
        click(v.playOverClose());
        QVERIFY(v.playOverGroup()->isHidden());
        QVERIFY(v.controlBtn()->isEnabled());
        QVERIFY(v.controlBtn()->isStop());
        QCOMPARE(v.subGroup()->ac().rows().size(), 2);
        QCOMPARE(v.subGroup()->ac().selected(), 1);
        click(v.controlBtn()->play());
        QCOMPARE(current(), QStringLiteral("b1"));
        endLine();
        clock().advance(3000);
        QVERIFY(v.playOverGroup()->isVisible());

        click(v.endGroup()->replay());
        QVERIFY(v.playOverGroup()->isHidden());
        QVERIFY(!v.core().stopBoolean());
        move();
        QCOMPARE(v.core().progressNum(), 0u);
        QCOMPARE(current(), QStringLiteral("a0"));
        QCOMPARE(v.subGroup()->ac().selected(), 0);
    }

    // A lesson without slides is an empty player with its bar disabled; a slide without lines
    // is shown in silence and left after the gap; swipes and replays of an empty lesson do
    // nothing.
    void emptyLessonAndSilentSlide() {
        LearnClassView& v = make();
        const Lesson none = lesson({});
        v.start(none.pv, none.ms);
        QVERIFY(!v.controlBtn()->isEnabled());
        QCOMPARE(v.progressGroup()->progress(), 0.0);
        v.core().swipe(-1);
        v.core().endControl("replay");
        QVERIFY(v.playOverGroup()->isHidden());
        QCOMPARE(clock().pendingCount(), 0);

        const Lesson l = lesson({{}, {"b0"}});
        v.start(l.pv, l.ms);
        QVERIFY(v.controlBtn()->isEnabled());
        clock().advance(1000);
        QCOMPARE(current(), QString());
        clock().advance(1000);
        move();
        QCOMPARE(current(), QStringLiteral("b0"));
    }

    // Next and previous through the controller: a neighbour complete in the store opens at
    // once; one that must be fetched shows the loading pop-up, then opens from its first slide
    // in the same modes; one whose file is missing shows the error face, and closing it keeps
    // the old lesson's end layer.
    void neighbours() {
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        for (const char* p : {"bonjour", "cafe"})
            QVERIFY(media->serve(QString("/1002/slideShow/sound/%1.mp3").arg(p),
                                 TestMedia::body("x.mp3", 30000)));
        QVERIFY(media->serve("/1002/slideShow/image/cafe.jpg", TestMedia::body("x.jpg", 30000)));
        DownLoad& loader = DownLoad::getInstance();
        ControlData& control = ControlData::getInstance();
        LearnClassView& v = make();
        loader.startDownLoad(1, 2); // 1001, complete once read
        control.cleanAll();
        control.addParent({&v});
        loader.startDownLoad(0, 2); // 11
        QVERIFY(v.endGroup()->previous()->isHidden());
        QVERIFY(!v.endGroup()->next()->isHidden());
        v.core().swipe(-1);          // an empty lesson: nothing ends
        v.core().endControl("next"); // 1001: cached
        QVERIFY(v.downLoadGroup()->isHidden());
        QCOMPARE(loader.jsonStr(), QStringLiteral("1001"));
        QVERIFY(!v.endGroup()->previous()->isHidden());

        click(v.controlBtn()->loop());
        click(v.endGroup()->next()); // 735, then 1002: fetched
        v.core().endControl("next");
        QVERIFY(v.downLoadGroup()->isVisible());
        QVERIFY(!v.downLoadGroup()->showsError());
        QTRY_COMPARE(loader.jsonStr(), QStringLiteral("1002"));
        QTRY_VERIFY(v.downLoadGroup()->isHidden());
        QCOMPARE(v.core().allLength(), 1u);
        QVERIFY(v.core().isLoop());
        clock().advance(1000);
        QCOMPARE(current(), QStringLiteral("bonjour"));
        v.core().swipe(-1);
        QVERIFY(v.playOverGroup()->isVisible());

        click(v.endGroup()->next()); // 736: no such file
        QVERIFY(v.downLoadGroup()->isVisible());
        QVERIFY(v.downLoadGroup()->showsError());
        QCOMPARE(v.downLoadGroup()->type(), DownLoadGroup::DOWN);
        v.backClean();
        QVERIFY(v.downLoadGroup()->isHidden());
        QVERIFY(v.playOverGroup()->isVisible());
        QCOMPARE(v.core().allLength(), 1u); // still the lesson that ended
        click(v.endGroup()->previous());    // 735 again, cached
        QCOMPARE(loader.jsonStr(), QStringLiteral("735"));
        QVERIFY(v.playOverGroup()->isHidden());
    }

    // A letter lesson whose next neighbour cannot be read: the letter player's pop-up turns to
    // its error face (not a loading face for ever), and closing it keeps the end layer.
    void letterNeighbourFails() {
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        for (const char* p : {"ami", "papa", "table", "a", "chat"})
            QVERIFY(
                media->serve(QString("/372/slideShow/sound/%1.mp3").arg(p), TestMedia::body("x.mp3", 20000)));
        QVERIFY(media->serve("/372/slideShow/image/a.jpg", TestMedia::body("x.jpg", 20000)));
        view.reset();
        auto letter = std::make_unique<PhoneticLearnClassView>();
        letter->resize(414, 760);
        letter->show();
        ControlData::getInstance().addParent({letter.get()});
        DownLoad::getInstance().startDownLoad(0, 0); // 372
        QTRY_COMPARE(letter->core().allLength(), 2u);
        QVERIFY(letter->downLoadGroup()->isHidden());
        letter->core().swipe(-1);
        letter->movePictureGroup()->finishMove();
        letter->core().swipe(-1);
        QVERIFY(letter->playOverGroup()->isVisible());
        click(letter->endGroup()->next()); // 373: no lesson file here
        QVERIFY(letter->downLoadGroup()->isVisible());
        QTRY_VERIFY(letter->downLoadGroup()->showsError());
        QCOMPARE(letter->downLoadGroup()->type(), DownLoadGroup::DOWN);
        letter->backClean();
        QVERIFY(letter->downLoadGroup()->isHidden());
        QVERIFY(letter->playOverGroup()->isVisible());
        letter.reset();
    }

    // The letter player: its video button follows the slide on show; the video pauses the
    // lesson, and closing it plays the current line from its start with the bar not stopped,
    // also when the learner had paused before.
    void letterPlayerVideo() {
        view.reset();
        auto letter = std::make_unique<PhoneticLearnClassView>();
        letter->resize(414, 760);
        letter->show();
        const Lesson l = lesson({{"a0"}, {"b0"}, {"c0"}}, {{1, "letters/a/first-video.mp4"}});
        letter->start(l.pv, l.ms);
        CustomButton* video = letter->letterBar()->video();
        QVERIFY(!video->isEnabled());
        letter->core().swipe(-1);
        letter->movePictureGroup()->finishMove();
        QVERIFY(video->isEnabled());
        sound->lastSound()->completeLoad(900);
        click(letter->controlBtn()->play()); // paused first
        click(video);
        QVERIFY(letter->videoUi()->isVisible());
        QVERIFY(letter->videoGroup()->isVisible());
        QCOMPARE(letter->core().playDialogueNum(), 0u);
        QVERIFY(env->fakes.videos->last());
        QVERIFY(env->fakes.videos->last()->address.endsWith("letters/a/first-video.mp4"));
        QCOMPARE(sound->liveCount(), 0);
        QCOMPARE(clock().pendingCount(), 1); // the video's tick
        click(letter->videoUi()->closeImg());
        QVERIFY(letter->videoGroup()->isHidden());
        QVERIFY(!letter->core().stopBoolean());
        QVERIFY(!letter->controlBtn()->isStop());
        QCOMPARE(QFileInfo(sound->lastSound()->address()).completeBaseName(), QStringLiteral("b0"));
        letter->core().swipe(-1);
        letter->movePictureGroup()->finishMove();
        QVERIFY(!video->isEnabled());
        click(video); // disabled: nothing opens
        QVERIFY(letter->videoUi()->isHidden());
        letter.reset();
    }
};

QTEST_MAIN(TestLearnPlayer)
#include "tst_learnplayer.moc"
