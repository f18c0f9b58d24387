// The word list screen reached as a book-list row of type 2 opens it: a row per line, a tap
// plays that line on the word player (stopping the one before) and selects the row; the
// practise button pushes the word quiz with a word-practise quiz over the lesson's lines;
// Back silences the player, closes an open side menu first, then leaves.
#include "ScreenStack.h"
#include "core/Config.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/Effect.h"
#include "shell/NewButton.h"
#include "shell/PictureBox.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "threestep/ControlData.h"
#include "threestep/CreatExamData.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/DownLoad.h"
#include "threestep/ExamView.h"
#include "threestep/NewWordRender.h"
#include "threestep/NewWordView.h"
#include "threestep/ScreenParts.h"
#include "threestep/ThreeStepScreens.h"
#include "threestep/WordQuizItem.h"

#include <QtTest>

using namespace ThreeStep;

namespace {

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

struct Row : QObject, LessonRow {
    LessonEntry data = LessonEntry::create();
    LessonEntry entry() const override { return data; }
    void setHasSee() override { data.setHasSee(true); }
};

struct List : QObject, BookList {
    DownLoadPopUp* popUpProgress() const override { return nullptr; }
    WebAlerts* slideBar() const override { return nullptr; }
};

} // namespace

class TestWordListScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MediaServer> media;
    std::shared_ptr<FakeSound> sound;
    ScreenStack navigator;

    NewWordView* open() {
        Row row;
        row.data.set("type", 2);
        row.data.setNum(12); // lesson 1009
        List list;
        ControlData::getInstance().addParent({&row, &list});
        [&] { QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 2, 15000); }();
        return dynamic_cast<NewWordView*>(navigator->activeView());
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        Effect::setInstant(true);
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        for (const char* p : {"lundi", "mardi", "mercredi"})
            QVERIFY(media->serve(QString("/1009/slideShow/sound/%1.mp3").arg(p),
                                 TestMedia::body(QString::fromLatin1(p) + ".mp3", 2000)));
        sound = FakeSound::install();
        QVERIFY(navigator.open());
    }
    void cleanup() {
        navigator.close();
        sound.reset();
        media.reset();
        env.reset();
    }

    // The rows show the lesson's lines in order, none selected; a tap plays the row's line
    // and marks only that row; a second row stops the first sound at once; the same row again
    // starts its sound anew.
    void rowsPlayTheirLine() {
        NewWordView* v = open();
        QVERIFY(v);
        QCOMPARE(v->topNavigator->title(), QStringLiteral("Les jours"));
        const QList<NewWordRender*> rows = v->rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1]->data().eSub(), QStringLiteral("mardi"));
        for (NewWordRender* r : rows)
            QCOMPARE(r->currentState(), QStringLiteral("noSelect"));

        click(rows[1]);
        FakeSoundOutput* first = sound->lastSound();
        QVERIFY(first && first->address().endsWith("1009/slideShow/sound/mardi.mp3"));
        first->completeLoad(800);
        QVERIFY(first->isPlaying());
        QCOMPARE(v->selectedIndex(), 1);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i]->currentState(), i == 1 ? QStringLiteral("select") : QStringLiteral("noSelect"));
            QCOMPARE(rows[i]->marker()->isVisible(), i == 1);
        }
        click(rows[2]);
        QVERIFY(!first->isPlaying());
        FakeSoundOutput* second = sound->lastSound();
        QVERIFY(second->address().endsWith("mercredi.mp3"));
        second->completeLoad(800);
        click(rows[2]);
        QVERIFY(!second->isPlaying());
        FakeSoundOutput* third = sound->lastSound();
        QVERIFY(third != second && third->address().endsWith("mercredi.mp3"));
        QCOMPARE(sound->liveCount(), 1);
    }

    // The practise button pushes the word quiz with one word-practise item per line; back on
    // the word list the same lines show in the same order.
    void practisePushesTheQuiz() {
        NewWordView* v = open();
        click(v->practiseBtn->tapArea());
        auto* quiz = dynamic_cast<NewPlayer::ExamView*>(navigator->activeView());
        QVERIFY(quiz);
        const ArrayPtr items = quiz->ac();
        QVERIFY(items);
        QCOMPARE(items->size(), 3);
        QSet<unsigned> asked;
        for (const WordQuizItem& item : recordsOf<WordQuizItem>(items)) {
            QCOMPARE(item.type(), WordQuizItem::WORD_PRACTISE);
            asked.insert(item.examNum());
        }
        QCOMPARE(asked, (QSet<unsigned>{0, 1, 2})); // one item per line
        navigator->popView();
        QCOMPARE(navigator->activeView(), v);
        QCOMPARE(v->rows()[0]->data().eSub(), QStringLiteral("lundi"));
    }

    // Back with the side menu open closes only the menu and silences the word player; the
    // next Back leaves the screen.
    void backChain() {
        NewWordView* v = open();
        click(v->rows()[0]);
        sound->lastSound()->completeLoad(800);
        v->slideBar->clickMove();
        QVERIFY(v->slideBar->hasMove());
        click(v->topNavigator->backArea());
        QVERIFY(!v->slideBar->hasMove());
        QVERIFY(!sound->lastSound()->isPlaying());
        QCOMPARE(navigator->activeView(), v);
        click(v->topNavigator->backArea());
        QCOMPARE(navigator->depth(), 1);
    }
};

QTEST_MAIN(TestWordListScreen)
#include "tst_wordlistscreen.moc"
