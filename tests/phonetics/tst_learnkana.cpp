// The sound lesson screen under real clicks: its areas by what the lesson has, the sound rows
// with one or two model sounds, the example words with their marked letters, a word tap while
// recording, the two buttons (the test gated by the rating prompt), the close cross and Back.
#include "core/records/LessonLine.h"
#include "lesson/SpeakerIcon.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/PhonetciControl.h"
#include "phonetics/PhoneticVideoGroup.h"
#include "phonetics/SoundLessonFile.h"
#include "phonetics/WordRender.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/PictureBox.h"
#include "support/TestEnv.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QtTest>

namespace {

/// A click at the centre of a widget, delivered to its window as the pointer would be (so a
/// part that lets the pointer through is not reached).
void tap(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

SoundLesson shipped(const QString& id, bool packaged) {
    const auto p = SoundLessonFile::parse(*Platform::package().read("XML/kana/" + id + ".xml"),
                                          SoundLessonFile::Form::SoundLesson, id, "cn" + id, packaged,
                                          "http://media.test/newClass/");
    return p->phoneticData;
}

struct Rig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    BytesPtr mic;
    QStringList calls;
    bool promptDue = false;
    std::unique_ptr<LearnKana> view;

    explicit Rig(const SoundLesson& lesson, QSize screen = {414, 896}, bool shownFirst = false) {
        LearnKana::Hooks h;
        h.keep = [this](const BytesPtr& b) { calls.append(QStringLiteral("keep %1").arg(b->size())); };
        h.recorder = {[this](const BytesPtr& b) { mic = b; }, [this]() { mic.reset(); }};
        h.permitted = [] { return true; };
        h.releaseRecorder = [this]() { calls.append("release"); };
        h.openPractise = [this](const SoundLesson& l) { calls.append("practise " + l.sub()); };
        h.openTest = [this](const ArrayPtr& words) {
            calls.append(QStringLiteral("test %1").arg(words->size()));
        };
        h.promptTakesTest = [this]() { return promptDue; };
        view = std::make_unique<LearnKana>(h);
        view->phoneticData = lesson;
        view->resize(screen);
        if (shownFirst) view->show();
        view->creationComplete();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    ~Rig() {
        view.reset();
        CustomPlayMp3::resetForTests();
    }
    QString lastAddress() const {
        FakeSoundOutput* o = sound->lastSound();
        return o ? o->address() : QString();
    }
};

} // namespace

class TestLearnKana : public QObject {
    Q_OBJECT

private slots:
    // The areas follow the lesson: an explanation and a video (a sound lesson), an explanation
    // without video (a contrast lesson), neither (a lesson without explanation, whose second
    // row then shows its symbol large).
    void areas_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("describe");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("words");
        QTest::newRow("[i]") << "372" << true << true << 8;
        QTest::newRow("[f] [v]") << "402" << true << false << 4;
        QTest::newRow("no explanation") << "" << false << false << 1;
    }
    void areas() {
        QFETCH(QString, id);
        QFETCH(bool, describe);
        QFETCH(bool, video);
        QFETCH(int, words);
        TestEnv probe;
        SoundLesson lesson;
        if (id.isEmpty()) {
            lesson = SoundLessonFile::parse(
                         "<xml><slides><dialogLines enMp3Url='/a.mp3' enSub='[s]'/>"
                         "<dialogLines enMp3Url='/b.mp3' enSub='[z]'/></slides>"
                         "<slides><dialogLines enMp3Url='/c.mp3' enSub='ro#s&amp;e'/></slides></xml>",
                         SoundLessonFile::Form::SoundLesson, "404", "cn404", false, "")
                         ->phoneticData;
        } else {
            lesson = shipped(id, id == "372");
        }
        Rig r(lesson);
        QCOMPARE(bool(r.view->describeGroup), describe);
        QCOMPARE(bool(r.view->videoGroup), video);
        QCOMPARE(r.view->words.size(), words);
        if (describe) QCOMPARE(r.view->describeLabel->text(), lesson.descibe());
        if (!describe) QCOMPARE(r.view->dSub->font().pixelSize(), qRound(0.071 * 414));
        // Nothing overlaps: the areas follow one another down the column.
        int bottom = 0;
        for (QWidget* w : r.view->uiList->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == r.view->dRow) continue; // beside the model row
            if (w->isHidden()) continue;
            QVERIFY2(w->y() >= bottom - 1, qPrintable(w->metaObject()->className()));
            bottom = w->y() + w->height();
        }
        QVERIFY(r.view->uiList->height() >= bottom);
    }

    // The marked letters show red and bold in the word's rich text; the meaning beside it.
    // The rows show also when the panel was on show before it was set up (as the controller
    // puts it into the play area first).
    void wordsShowTheirMarks() {
        TestEnv probe;
        Rig r(shipped("372", true), {414, 896}, true);
        for (WordRender* row : r.view->words)
            QVERIFY(row->isVisibleTo(r.view.get()));
        QLabel* key = r.view->words.at(0)->word->keyLabel;
        QCOMPARE(key->textFormat(), Qt::RichText);
        QCOMPARE(key->text(), QStringLiteral("l<font color='#ff0000'><b>i</b></font>t"));
        QCOMPARE(r.view->words.at(0)->word->examType->text(), QStringLiteral("床"));
    }

    // Without a second sound both rows play the model sound; with one the second row plays it
    // and the rows change colour.
    void soundRows() {
        TestEnv probe;
        {
            Rig r(shipped("372", true));
            tap(r.view->dRow);
            QVERIFY(r.lastAddress().endsWith("372/slideShow/sound/372-model.mp3"));
            QCOMPARE(r.view->controlPhonetic->state.nowState(), QStringLiteral("playing"));
            tap(r.view->pRow);
            QVERIFY(r.lastAddress().endsWith("372-model.mp3"));
            QVERIFY(r.view->dSub->styleSheet().isEmpty());
        }
        const SoundLesson two =
            SoundLessonFile::parse("<xml><slides><dialogLines enMp3Url='/a.mp3' enSub='[s]'/>"
                                   "<dialogLines enMp3Url='/b.mp3' enSub='[z]'/></slides></xml>",
                                   SoundLessonFile::Form::SoundLesson, "404", "cn404", true, "")
                ->phoneticData;
        Rig r(two);
        tap(r.view->dRow);
        QCOMPARE(r.view->host().localMp3(), QStringLiteral("Asset/kana/404/b.mp3"));
        QVERIFY(r.view->dSub->styleSheet().contains("#5fbc9f", Qt::CaseInsensitive));
        tap(r.view->controlPhonetic->playBtn); // stops
        tap(r.view->controlPhonetic->playBtn); // the chosen sound stays chosen
        QCOMPARE(r.view->host().localMp3(), QStringLiteral("Asset/kana/404/b.mp3"));
    }

    // A word tap while recording plays the word and ends the recording within the tap; the
    // control then rests with the recording kept; the word's row shows its speaker.
    void wordTapWhileRecording() {
        TestEnv probe;
        Rig r(shipped("372", true));
        tap(r.view->controlPhonetic->recordBtn);
        QVERIFY(r.mic);
        r.mic->append(QByteArray(400, 'x'));
        r.view->uiScroller->ensureWidgetVisible(r.view->words.at(2));
        tap(r.view->words.at(2)->word);
        QVERIFY(!r.mic);
        QVERIFY(r.lastAddress().endsWith("372/slideShow/sound/il.mp3"));
        QCOMPARE(r.view->controlPhonetic->state.ownPicture(), QStringLiteral("hasRecord"));
        QCOMPARE(r.view->controlPhonetic->state.nowState(), QStringLiteral("normal"));
        QVERIFY(r.view->words.at(2)->word->soundBtn->isVisibleTo(r.view.get()));
        QVERIFY(!r.view->words.at(0)->word->soundBtn->isVisibleTo(r.view.get()));
    }

    // The buttons bring the control to rest first; the test yields to a due rating prompt.
    void buttons() {
        TestEnv probe;
        Rig r(shipped("372", true));
        tap(r.view->controlPhonetic->playBtn);
        tap(r.view->practiseBtn->tapArea());
        QCOMPARE(r.view->controlPhonetic->state.nowState(), QStringLiteral("normal"));
        r.promptDue = true;
        tap(r.view->testBtn->tapArea());
        r.promptDue = false;
        tap(r.view->testBtn->tapArea());
        QCOMPARE(r.calls, (QStringList{"practise [i]", "test 8"}));
    }

    // Back closes the panel exactly as the close cross does; backClean() releases the recorder
    // and the video.
    void closing() {
        TestEnv probe;
        Rig r(shipped("372", true));
        int closes = 0;
        r.view->addEventListener(LearnKana::CLOSE_EVENT, [&](Event&) { ++closes; });
        tap(r.view->closeArea);
        r.view->androidBack();
        QCOMPARE(closes, 2);
        tap(r.view->videoUi);
        QVERIFY(r.view->videoUi->rules.hasStream());
        r.view->backClean();
        QVERIFY(!r.view->videoUi->rules.hasStream());
        QCOMPARE(r.calls, QStringList{"release"});
    }
};

QTEST_MAIN(TestLearnKana)
#include "tst_learnkana.moc"
