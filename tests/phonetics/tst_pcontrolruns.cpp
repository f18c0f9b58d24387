// The phonetics controller's exercise runs on the road screen, over the shipped road and
// lessons, answered with real clicks: the practice run of a sound lesson kept and resumed
// where it was, disposed once closed on "完成"; the listen-and-record run kept, and disposed
// when closed on its last item; the chapter exam of chapter 1 assembled from the shipped
// chapter list, stored, passed without a wrong pair (its level lit with its trophy, its
// chapter passed, the mark on it, all still there after a restart) or failed by one wrong pair
// (nothing lit); the exam of chapter 2 over the vowels and the nasal vowels; an exam that names
// no chapter list, and empty slide groups of a list.
#include "RoadRig.h"
#include "core/Store.h"
#include "core/records/RoadChapter.h"
#include "core/records/RoadLevel.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/CelebrateGroup.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/ListBuilder.h"
#include "exam/MatchButton.h"
#include "exam/PairPage.h"
#include "exam/RecordGroup.h"
#include "exam/SureButton.h"
#include "phonetics/HomeButton.h"
#include "phonetics/KanaView.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PControlData.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticRunner.h"
#include "platform/fake/FakeMicrophone.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/NavigatorView.h"
#include "shell/NewButton.h"
#include "shell/RecordMic.h"
#include "shell/TapLabel.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "textbook/PlayGroup.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using namespace rig;

PhoneticExam::ExamGroup* runnerIn(PlayGroup* area) {
    return area ? dynamic_cast<PhoneticExam::ExamGroup*>(area->firstChild()) : nullptr;
}
Exam::SureButton* sure(PhoneticExam::ExamGroup* runner) {
    return runner->stateGroup()->sureBtn();
}
QString examText(const char* key) {
    return PhoneticExam::ExamAs::language.text(QStringLiteral("exam"), QString::fromLatin1(key));
}
/// The page on show.
QWidget* shownPage(PhoneticExam::ExamGroup* runner) {
    return dynamic_cast<QWidget*>(runner->pageAt(runner->core().centerGroup()));
}

/// Selects the letters of the word's sound on a letter-selection page, or (wrong) the first
/// letter that is not one of them.
void answerLetters(PhoneticExam::ArrayExamGroup* page, bool right = true) {
    const QString marked = page->examAc().right(); // the word with its marks
    QList<unsigned> positions;
    unsigned pos = 0;
    bool inside = false;
    for (const QChar c : marked) {
        if (c == u'#')
            inside = true;
        else if (c == u'&')
            inside = false;
        else {
            ++pos;
            if (inside) positions << pos;
        }
    }
    for (Exam::ArrayButton* t : page->arrayGroup()->tiles())
        if (positions.contains(t->pNum()) == right) {
            tap(t);
            if (!right) return;
        }
}

/// Pairs every sound tile of a sound-pairing page with its symbol; with `wrongFirst`, the first
/// sound tile is first paired with a symbol that is not its own.
void pairAll(Exam::PairPage* page, bool wrongFirst, PhoneticExam::ExamGroup* runner) {
    QList<Exam::MatchButton*> sounds, symbols;
    for (Exam::MatchButton* t : page->tiles())
        (t->type() == QLatin1String("left") ? sounds : symbols) << t;
    for (Exam::MatchButton* s : sounds) {
        Exam::MatchButton* partner = nullptr;
        for (Exam::MatchButton* y : symbols)
            if ((y->btnData().rightStr() == s->btnData().rightStr()) != wrongFirst &&
                y->currentState() != QLatin1String("disable")) {
                partner = y;
                break;
            }
        QVERIFY(partner);
        tap(s);
        tap(partner);
        if (wrongFirst) {
            // The mismatch holds the page until "继续".
            QCOMPARE(sure(runner)->buttonText(), examText("e"));
            s->fadeEffect()->finish();
            partner->fadeEffect()->finish();
            tap(sure(runner));
            wrongFirst = false;
            for (Exam::MatchButton* y : symbols)
                if (y->btnData().rightStr() == s->btnData().rightStr()) partner = y;
            tap(s);
            tap(partner);
        }
        s->fadeEffect()->finish();
        partner->fadeEffect()->finish();
    }
}

} // namespace

class TestPControlRuns : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;

    void advance(int ms = 0) { env->fakes.scheduler->advance(ms); }
    void openLesson(const Road& r, int kanaNum) {
        HomeButton* b = r.level(kanaNum);
        QVERIFY(b);
        ctl().decideData(b, b->btnData, PControlData::LEARN);
        advance();
        QTRY_VERIFY(ctl().learnKana());
        QTRY_VERIFY(!ctl().hasClick);
    }
    /// Goes on after a verdict: "继续", then the slide to the next page.
    void goOn(PhoneticExam::ExamGroup* runner) {
        QCOMPARE(sure(runner)->buttonText(), examText("e"));
        tap(sure(runner));
        runner->move2()->finish();
        runner->move1()->finish();
    }
    /// Opens the chapter exam of a level and waits for its runner.
    PhoneticExam::ExamGroup* openExam(const Road& r, int examNum) {
        HomeButton* b = r.exam(examNum);
        if (!b) return nullptr;
        ctl().decideData(b, b->btnData, PControlData::LEARN);
        for (int i = 0; i < 20 && !runnerIn(r.view->playGroup); ++i)
            advance(100);
        return runnerIn(r.view->playGroup);
    }
    /// Answers a whole chapter exam, with one wrong pair on its first page when asked.
    void takeExam(PhoneticExam::ExamGroup* runner, bool oneWrongPair) {
        for (int guard = 0; guard < 10 && !runner->core().isLast(); ++guard) {
            auto* page = dynamic_cast<Exam::PairPage*>(shownPage(runner));
            QVERIFY(page);
            pairAll(page, oneWrongPair, runner);
            oneWrongPair = false;
            goOn(runner);
        }
        QVERIFY(runner->core().isLast());
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        TestEnv::useLanguage();
        MoveEffect::setInstant(true);
    }
    void cleanup() {
        PControlData::resetForTests();
        env.reset();
    }

    void practiceRunKeptResumedAndDisposed();
    void listenRecordRunKeptAndDisposedOnItsLastItem();
    void chapterExamPassedLightsItsLevel();
    void chapterExamWithAWrongPairLightsNothing();
    void chapterExamOfTheNasalVowels();
    void examThatNamesNoListOpensNothing();
    void emptySlideGroupsGiveNoSound();
};

void TestPControlRuns::practiceRunKeptResumedAndDisposed() {
    Road r;
    openLesson(r, 0);
    LearnKana* lesson = ctl().learnKana();
    tap(lesson->practiseBtn);
    PhoneticExam::ExamGroup* runner = runnerIn(r.view->practiseGroup);
    QVERIFY(runner);
    QVERIFY(r.view->practiseGroup->isOpen());
    QTRY_VERIFY(!ctl().hasClickPractise);
    const int words = runner->core().itemCount();
    QCOMPARE(words, lesson->phoneticData.ac()->size());

    // The first word answered right, then the run closed before its end: it stays.
    auto* page = dynamic_cast<PhoneticExam::ArrayExamGroup*>(shownPage(runner));
    QVERIFY(page);
    answerLetters(page);
    tap(sure(runner));
    QCOMPARE(runner->stateGroup()->currentState(), QStringLiteral("right"));
    goOn(runner);
    QWidget* second = shownPage(runner);
    const int at = runner->core().acNum();
    tap(runner->closeArea());
    QVERIFY(!r.view->practiseGroup->isOpen());
    QCOMPARE(ctl().practiseExamGroup.data(), runner);

    // Tapped again, the same run goes on at its second word.
    tap(lesson->practiseBtn);
    QCOMPARE(runnerIn(r.view->practiseGroup), runner);
    QVERIFY(r.view->practiseGroup->isOpen());
    QCOMPARE(shownPage(runner), second);
    QCOMPARE(runner->core().acNum(), at);
    QCOMPARE(PhoneticExam::ExamAs::getInstance().rightNum(), 1u);

    // The rest answered (the second one wrong) up to the end card; closed there, it goes.
    for (int i = 1; i < words; ++i) {
        page = dynamic_cast<PhoneticExam::ArrayExamGroup*>(shownPage(runner));
        QVERIFY(page);
        answerLetters(page, i != 1);
        tap(sure(runner));
        QCOMPARE(runner->stateGroup()->currentState(),
                 i != 1 ? QStringLiteral("right") : QStringLiteral("wrong"));
        goOn(runner);
    }
    QVERIFY(runner->core().isLast());
    QCOMPARE(sure(runner)->showStr, examText("gg"));
    QPointer<PhoneticExam::ExamGroup> gone = runner;
    tap(sure(runner));
    QVERIFY(!ctl().practiseExamGroup);
    QTRY_VERIFY(!gone);
    QVERIFY(r.view->practiseGroup->isEmpty());
    // A practice run lights nothing more than its lesson did.
    QCOMPARE(r.level(0)->btnData.btnState(), RoadLevel::HAD_LEARN);

    // The next tap starts a new run.
    tap(lesson->practiseBtn);
    QVERIFY(runnerIn(r.view->practiseGroup));
    QCOMPARE(runnerIn(r.view->practiseGroup)->core().acNum(), 0);
}

void TestPControlRuns::listenRecordRunKeptAndDisposedOnItsLastItem() {
    Road r;
    openLesson(r, 0);
    LearnKana* lesson = ctl().learnKana();
    ctl().openTest(lesson->phoneticData.ac());
    PhoneticExam::ExamGroup* runner = runnerIn(r.view->testPlayGroup);
    QVERIFY(runner);
    QVERIFY(r.view->testPlayGroup->isOpen());
    auto* chat = dynamic_cast<Exam::DialogueSoundGroup*>(shownPage(runner));
    QVERIFY(chat);
    // A recording of the first word, then on to the second; then closed.
    Exam::RecordGroup* button = chat->recordBtn();
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    env->fakes.microphone->feed({0.25f, -0.5f});
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(sure(runner)->buttonText(), examText("f"));
    tap(sure(runner));
    tap(runner->closeArea());
    QVERIFY(!r.view->testPlayGroup->isOpen());
    QVERIFY(ctl().testGroup);
    QCOMPARE(ctl().testGroup.data(), runner);
    QVERIFY(!env->fakes.microphone->running);

    // Reopened: the same chat, one item further.
    ctl().openTest(lesson->phoneticData.ac());
    QCOMPARE(runnerIn(r.view->testPlayGroup), runner);
    QCOMPARE(dynamic_cast<Exam::DialogueSoundGroup*>(shownPage(runner)), chat);
    const int items = runner->core().itemCount();
    tap(chat->tipLabel()); // silent reading: a tap on the button answers
    for (int i = 1; i + 1 < items; ++i) {
        tap(chat->recordBtn());
        QCOMPARE(sure(runner)->buttonText(), examText("f"));
        tap(sure(runner));
    }
    // On its last item the button reads "完成": closing it there disposes of it at once.
    QCOMPARE(sure(runner)->showStr, examText("gg"));
    QPointer<PhoneticExam::ExamGroup> gone = runner;
    tap(runner->closeArea());
    QVERIFY(!ctl().testGroup);
    QTRY_VERIFY(!gone);
}

void TestPControlRuns::chapterExamPassedLightsItsLevel() {
    {
        Road r;
        HomeButton* level = r.exam(0);
        QVERIFY(level);
        QCOMPARE(level->btnData.btnState(), RoadLevel::NO_LEARN);
        PhoneticExam::ExamGroup* runner = openExam(r, 0);
        QVERIFY(runner);
        // Assembled from the vowel list and stored.
        const ArrayPtr stored = Config::per().getProperty(QStringLiteral("cnphoneticExam0")).toArray();
        QVERIFY(stored);
        QCOMPARE(stored->size(), 11);
        QCOMPARE(LessonLine(stored->at(10).toObject()).eSub(), QStringLiteral("[œ]"));
        // Two pairing pages: 6 pairs, and 5 topped up to 6.
        QCOMPARE(runner->core().itemCount(), 2);
        takeExam(runner, false);
        QCOMPARE(level->btnData.btnState(), RoadLevel::HAD_LEARN);
        QVERIFY(level->showsTrophy());
        QVERIFY(r.chapterOf(level->btnData).examFinish());
        QCOMPARE(ctl().lastBtn.data(), level);
    }
    PControlData::resetForTests();
    env->restart();
    sound = FakeSound::install();
    Road again;
    HomeButton* level = again.exam(0);
    QVERIFY(level);
    QCOMPARE(level->btnData.btnState(), RoadLevel::HAD_LEARN);
    QVERIFY(level->showsTrophy());
    QVERIFY(again.chapterOf(level->btnData).examFinish());
}

void TestPControlRuns::chapterExamWithAWrongPairLightsNothing() {
    Road r;
    HomeButton* level = r.exam(0);
    PhoneticExam::ExamGroup* runner = openExam(r, 0);
    QVERIFY(runner);
    takeExam(runner, true);
    QCOMPARE(PhoneticExam::ExamAs::getInstance().wrongNum(), 1u);
    QCOMPARE(level->btnData.btnState(), RoadLevel::NO_LEARN);
    QVERIFY(!level->showsTrophy());
    QVERIFY(!r.chapterOf(level->btnData).examFinish());
    QVERIFY(!Config::per().hasProperty(QStringLiteral("djvPosition")) || ctl().lastBtn != level);
}

void TestPControlRuns::chapterExamOfTheNasalVowels() {
    Road r;
    PhoneticExam::ExamGroup* runner = openExam(r, 1);
    QVERIFY(runner);
    const ArrayPtr stored = Config::per().getProperty(QStringLiteral("cnphoneticExam1")).toArray();
    QVERIFY(stored);
    QStringList symbols;
    for (const Value& v : stored->items())
        symbols << LessonLine(v.toObject()).eSub();
    QCOMPARE(symbols.size(), 15);
    QVERIFY(symbols.contains(QStringLiteral("[i]")) && symbols.contains(QStringLiteral("[ɔ̃]")));
    QVERIFY(!symbols.contains(QStringLiteral("[j]")) && !symbols.contains(QStringLiteral("[w]")));
    // The vowel exam keeps its own list.
    QVERIFY(!Config::per().hasProperty(QStringLiteral("cnphoneticExam0")));
}

void TestPControlRuns::examThatNamesNoListOpensNothing() {
    Road r;
    HomeButton* b = r.exam(0);
    QVERIFY(b);
    RoadLevel odd(Exam::ListBuilder::copyData(b->btnData.value()).toObject());
    odd.set(QStringLiteral("examNum"), 9);
    ctl().decideData(b, odd, PControlData::LEARN);
    advance(500);
    QVERIFY(r.view->playGroup->isEmpty());
    QVERIFY(!ctl().hasClick);
    QVERIFY(!Config::per().hasProperty(QStringLiteral("cnphoneticExam9")));
}

void TestPControlRuns::emptySlideGroupsGiveNoSound() {
    // A package whose vowel list has an empty slide group between its sounds.
    QTemporaryDir assets;
    const QString from = TestEnv::assetsDir();
    for (const char* f : {"language.xml", "XML/pHome.xml", "XML/navigator.xml"}) {
        QDir().mkpath(QFileInfo(assets.filePath(QString::fromLatin1(f))).path());
        QFile::copy(from + u'/' + QString::fromLatin1(f), assets.filePath(QString::fromLatin1(f)));
    }
    QDir().mkpath(assets.filePath(QStringLiteral("XML/kana")));
    QFile list(assets.filePath(QStringLiteral("XML/kana/1001.xml")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("<xml><slides><dialogLines mp3Url=\"/372.mp3\" jpSub=\"[i]\"/></slides><slides/>"
               "<slides><dialogLines mp3Url=\"/373.mp3\" jpSub=\"[e]\"/></slides>"
               "<slides><dialogLines mp3Url=\"/374.mp3\" jpSub=\"[ɛ]\"/></slides></xml>");
    list.close();
    PControlData::resetForTests();
    env->restart(assets.path());
    sound = FakeSound::install();
    Road r;
    QVERIFY(openExam(r, 0));
    const ArrayPtr stored = Config::per().getProperty(QStringLiteral("cnphoneticExam0")).toArray();
    QVERIFY(stored);
    QCOMPARE(stored->size(), 3);
    for (const Value& v : stored->items())
        QVERIFY(v.isObject());
}

QTEST_MAIN(TestPControlRuns)
#include "tst_pcontrolruns.moc"
