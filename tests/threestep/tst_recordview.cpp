// The record step panel under a real mouse: holding the record button records and a release
// or a drag off the button ends it, the arrows move between lines and hide at the ends, the
// play buttons, the message panel with the back action, and the roles a lesson screen holds
// the panel by.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"
#include "threestep/CustomMic.h"
#include "threestep/RecordControlGroup.h"
#include "threestep/RecordProgressGroup.h"
#include "threestep/RecordView.h"

#include <QLabel>
#include <QtTest>

using namespace ThreeStep;

class TestRecordView : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<RecordView> view;

    void advance(int ms) { env->fakes.scheduler->advance(ms); }
    RecordControlGroup* control() { return view->controlGroup(); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        view = std::make_unique<RecordView>();
        // Clicks are aimed at rectangles inside the view, so it gets its size and is shown before
        // a test asks for them.
        view->resize(414, 700);
        view->show();
        // Two slides: two lines, then one.
        const ArrayPtr pictures = Array::create();
        const ArrayPtr lines = Array::create();
        for (int s = 0; s < 2; ++s) {
            SlidePicture pv = SlidePicture::create();
            pv.setPicture(MediaAddress::storageAddress(QStringLiteral("/9/p%1.png").arg(s)));
            pictures->append(pv.value());
            const ArrayPtr list = Array::create();
            // The bound 2 - s gives slide 0 the sounds 0-0 and 0-1 and slide 1 only 1-0. The
            // subtitles carry just the line number, so a 1 in them can only mean the second line
            // of slide 0.
            for (int l = 0; l < 2 - s; ++l) {
                LessonLine line = LessonLine::create();
                line.setMp3(MediaAddress::storageAddress(QStringLiteral("/9/%1-%2.mp3").arg(s).arg(l)));
                line.setESub(QStringLiteral("Ça va ? %1").arg(l));
                line.setCSub(QStringLiteral("你好吗？%1").arg(l));
                list->append(line.value());
            }
            // Line lists are matched to slides by index, so this append must stay in step with the
            // one to pictures.
            lines->append(Value(list));
        }
        view->start(pictures, lines, QStringLiteral("9"));
    }
    void cleanup() {
        // The view goes first, while the environment and sound fake it was started with still
        // exist.
        view.reset();
        env.reset();
        sound.reset();
    }

    void holdReleaseAndDragOff_data() {
        QTest::addColumn<bool>("dragOff");
        QTest::newRow("released on the button") << false;
        QTest::newRow("dragged off the button") << true;
    }
    void holdReleaseAndDragOff() {
        QFETCH(bool, dragOff);
        const QPoint centre = control()->recordRect().center();
        QTest::mousePress(control(), Qt::LeftButton, {}, centre);
        QCOMPARE(view->step().control().picture(), RecordStep::Control::Picture::Recording);
        QVERIFY(env->fakes.microphone->running);
        env->fakes.microphone->feed({0.5f, -0.5f});
        advance(300);
        if (dragOff) {
            // One full width from the centre is half a width past the edge: on a button 80 wide, x
            // goes from 40 to 120.
            QTest::mouseMove(control(), centre + QPoint(control()->recordRect().width(), 0));
            // Checked before the release below, so only the drag can have ended the recording.
            QVERIFY(!env->fakes.microphone->running); // ended as a release would
        }
        // After a drag this is a second ending; the checks below show that it neither restarts the
        // recording nor spoils the kept record.
        QTest::mouseRelease(control(), Qt::LeftButton, {},
                            dragOff ? centre + QPoint(control()->recordRect().width(), 0) : centre);
        QVERIFY(!env->fakes.microphone->running);
        QCOMPARE(view->step().control().picture(), RecordStep::Control::Picture::ReRecord);
        const ObjectPtr kept =
            Config::per().getProperty(RecordStep::recordObjKey(QStringLiteral("9"), 0, 0)).toObject();
        QVERIFY(kept);
        // The 300 ms advanced during the hold are stored as 3, not as milliseconds.
        QCOMPARE(kept->number("times"), 3.0);
        QVERIFY(sound->lastSamples() && sound->lastSamples()->isStarted()); // played back at once
    }

    void arrowsMoveAndHideAtTheEnds() {
        RecordControlGroup* c = control();
        QVERIFY(c->findChildren<QWidget*>().size() >= 3);
        QVERIFY(!view->step().control().preVisible());
        QTest::mouseClick(c, Qt::LeftButton, {}, c->preRect().center()); // hidden: nothing
        QCOMPARE(view->step().playDialogueNum(), 0);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->nextRect().center());
        QCOMPARE(view->step().playDialogueNum(), 1);
        QVERIFY(view->subLabel()->text().contains(QStringLiteral("Ça va ? 1")));
        QVERIFY(view->subLabel()->text().contains(QStringLiteral("你好吗？1")));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->nextRect().center());
        QCOMPARE(view->step().progressNum(), 1u);
        QCOMPARE(view->step().control().visibleState(), QStringLiteral("last"));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->nextRect().center()); // hidden now
        QCOMPARE(view->step().progressNum(), 1u);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->preRect().center());
        QCOMPARE(view->step().progressNum(), 0u);
        // Going back over a slide boundary lands on the last line of the earlier slide, not on its
        // first.
        QCOMPARE(view->step().playDialogueNum(), 1);
        // A press that slides from an arrow onto another place is no tap.
        QTest::mousePress(c, Qt::LeftButton, {}, c->preRect().center());
        QTest::mouseRelease(c, Qt::LeftButton, {}, c->recordRect().center());
        // Had the slide counted as a tap on the back arrow, this would be 0.
        QCOMPARE(view->step().playDialogueNum(), 1);
    }

    void playButtonsSendTheirRequests() {
        RecordProgressGroup* p = view->progressGroup();
        // Ends the loading of the first line's sound, with a length of 2000 ms, so the next click
        // meets a playing model.
        sound->lastSound()->completeLoad(2000);
        QTest::mouseClick(p, Qt::LeftButton, {}, p->musicRect().center()); // the model plays: stop
        QCOMPARE(view->step().progress().playState(), QStringLiteral("musicStop"));
        // Stopping must let go of the sound, not just silence it.
        QCOMPARE(sound->liveCount(), 0);
        QTest::mouseClick(p, Qt::LeftButton, {}, p->recordRect().center()); // hidden: nothing
        QCOMPARE(view->step().progress().playState(), QStringLiteral("musicStop"));
        QTest::mouseClick(p, Qt::LeftButton, {}, p->musicRect().center());
        QCOMPARE(view->step().progress().playState(), QStringLiteral("musicPlay"));
        QVERIFY(sound->lastSound()->address().endsWith(QLatin1String("0-0.mp3")));
    }

    void messagePanelAndBack() {
        QVERIFY(!view->playOverGroup()->isVisible());
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->messageRect().center());
        QVERIFY(view->playOverGroup()->isVisible());
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->messageRect().center());
        QVERIFY(!view->playOverGroup()->isVisible());
        // Opens the panel again, so that the first back action has something to close.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->messageRect().center());

        // Held by its roles: back closes the panel first, then ends the step.
        IBackClean* back = view.get();
        ICleanAll* clean = view.get();
        back->backClean();
        QVERIFY(!view->playOverGroup()->isVisible());
        QVERIFY(view->step().hasStart());
        back->backClean();
        QVERIFY(!view->step().hasStart());
        QVERIFY(!CustomMic::exists());
        clean->cleanAll(); // once more: nothing
        QVERIFY(view->step().picture().isEmpty());
    }
};

// The test shows widgets, so it needs the full application object this macro creates, not the
// guiless one.
QTEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
