// The phonetics runner with the phonetics engine and small test pages: no page sound and no
// streak card, end cards by run kind and rate with the controller told after the engine knows
// the run's end, the rules page of culture runs, the break-through tip and the leave prompt
// with their events, sound pairs, runs without items, and disposal.
#include "core/records/SoundLesson.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/CelebrateGroup.h"
#include "exam/CustomButton.h"
#include "exam/ExamStateGroup.h"
#include "exam/JudgeRig.h"
#include "exam/LeaveTipGroup.h"
#include "exam/ProgressGroup.h"
#include "exam/ResultStates.h"
#include "exam/SureButton.h"
#include "phonetics/GameDescribe.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticPageFactory.h"
#include "phonetics/PhoneticPlayMp3.h"
#include "phonetics/PhoneticRunner.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/MoveEffect.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QtTest>

using Engine = PhoneticExam::ExamAs;
using Runner = PhoneticExam::ExamGroup;
using namespace Exam;

namespace {
Engine& engine() {
    return Engine::getInstance();
}

/// A page of any kind: choice items are answered by option index (1 is right), chat items
/// by a recording; it notes its cleaning.
struct TestPage : QWidget, IChoicePage {
    ExerciseItem item;
    PageKind kind;
    bool cleaned = false;
    TestPage(QWidget* holder, const ExerciseItem& i, PageKind k) : QWidget(holder), item(i), kind(k) {}
    PageKind pageKind() const override { return kind; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override {
        engine().cleanAll(this);
        cleaned = true;
    }
    void setOptionsTakeTaps(bool) override {}
};
struct TestChat : TestPage, IChatPage {
    using TestPage::TestPage;
    PageKind pageKind() const override { return PageKind::Chat; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override { TestPage::backClean(); }
    QList<IChatBubble*> soundGroupBubbles() const override { return {}; }
    void addSound(const BytesPtr&) override {}
    void addPartenSound() override {}
    void addNextSound(const ExerciseItem&) override {}
};

QStringList& madeKinds() {
    static QStringList kinds;
    return kinds;
}

void registerTestPages() {
    PageFactory& f = PhoneticExam::pageFactory();
    for (const QString kind : {"choose", "match", "matchSound"}) {
        f.add(kind,
              [](QWidget* holder, QSize size, const ExerciseItem& item, const QString& type,
                 IExamEngine&) -> QWidget* {
                  madeKinds() << type;
                  const PageKind k = type == QLatin1String("choose")  ? PageKind::Choice
                                     : type == QLatin1String("match") ? PageKind::Pairing
                                                                      : PageKind::SoundPairing;
                  auto* p = new TestPage(holder, item, k);
                  p->resize(size);
                  return p;
              });
    }
    f.add(
        QStringLiteral("listenRecord"),
        [](QWidget* holder, QSize size, const ExerciseItem& item, const QString&, IExamEngine&) -> QWidget* {
            auto* p = new TestChat(holder, item, PageKind::Chat);
            p->resize(size);
            return p;
        });
}

/// n choice items (option 1 right).
ArrayPtr choices(int n) {
    auto list = Array::create();
    for (int i = 0; i < n; ++i)
        list->append(rig::choiceItem(QStringLiteral("解释%1").arg(i)).value());
    return list;
}

/// A letter selection of a word marked with "#" and "&" (positions of the marked letters).
ExerciseItem letterSelection(const QString& marked, const QString& positions) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("selectPhonetic"));
    const QString word = QString(marked).remove(u'#').remove(u'&');
    auto letters = Array::create();
    for (const QChar c : word)
        letters->append(QString(c));
    item.set(QStringLiteral("listAc"), Value(letters));
    item.set(QStringLiteral("eStr"), word);
    item.set(QStringLiteral("text"), word + QStringLiteral("\n中午"));
    item.set(QStringLiteral("title"), QStringLiteral("请在单词中选出发[i]的部分"));
    item.setRight(marked);
    item.setShowStr(marked);
    item.set(QStringLiteral("rightNum"), positions);
    return item;
}

struct Env {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    Env() {
        Engine::screenWidth = 414;
        Engine::screenHeight = 896;
        Engine::isPhonType = QStringLiteral("other");
        Engine::language = rig::packagedTexts();
    }
    QStringList loads() const { return rig::loadedFiles(*sound); }
};

/// A runner at the phone size that counts its closes and the controller's calls, noting
/// whether the engine knew the run's end at each call.
struct Panel {
    Runner runner;
    int closes = 0;
    QList<bool> ends;
    Panel() {
        runner.resize(414, 896);
        runner.show();
        runner.addEventListener(Runner::CLOSE_EVENT, [this](Event&) { ++closes; });
        PhoneticExam::runEndCall() = [this] { ends << engine().isFinishExam; };
    }
    ~Panel() { PhoneticExam::runEndCall() = nullptr; }
    /// Starts a run of the list, cached under the run type and "lv1" (or built from the
    /// source for the full-screen key "100").
    bool start(const QString& type, const ArrayPtr& list, const QString& key = QStringLiteral("lv1")) {
        Config::per().setProperty(type + key, Value(list));
        return runner.initExam(ExamRequest::create(type, key), Value(Array::create()));
    }
    TestPage* page() { return dynamic_cast<TestPage*>(runner.pageAt(runner.core().centerGroup())); }
    SureButton* button() const { return runner.stateGroup()->sureBtn(); }
    void confirm() { QTest::mouseClick(button(), Qt::LeftButton, {}, button()->rect().center()); }
    /// Answers the shown choice page and goes on.
    void answer(bool right) {
        TestPage* p = page();
        QVERIFY(p);
        engine().upAnswer(p->item.ac()->at(right ? 1 : 0));
        confirm();
        confirm();
    }
    CelebrateGroup* card() { return runner.cardIn(runner.core().centerGroup()); }
};
} // namespace

class TestPhoneticRunner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        registerTestPages();
        MoveEffect::setInstant(true);
    }
    void cleanup() {
        Engine::resetForTests();
        PhoneticExam::CustomPlayMp3::resetForTests();
        madeKinds().clear();
    }

    void noPageSoundNoStreakCard();
    void endCards_data();
    void endCards();
    void failedBreakThrough();
    void rulesPage_data();
    void rulesPage();
    void breakThroughTip();
    void leavePrompt();
    void soundPairsOpenTheirPage();
    void runWithoutItems();
    void disposalCleansPageAndCard();
    void wrongAnswersExplainInTheirForm();
};

void TestPhoneticRunner::noPageSoundNoStreakCard() {
    Env env;
    Panel p;
    QVERIFY(p.start(QStringLiteral("phoneticSelectExam"), choices(10)));
    for (int i = 0; i < 10; ++i) {
        QVERIFY(p.button()->buttonText() != Engine::examText("k"));
        p.answer(true);
    }
    // Only the verdicts sounded: no page played its sound when it came into view.
    QCOMPARE(env.loads(), QStringList(10, QStringLiteral("right.mp3")));
    QVERIFY(p.card());
    QCOMPARE(p.card()->text(), Engine::examText("y"));
}

void TestPhoneticRunner::endCards_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("textKey");
    QTest::addColumn<QString>("picture");
    QTest::newRow("chapter exam, none wrong") << "phoneticExam" << 10 << 0 << "aa"
                                              << "Asset/ExamState/exam1.png";
    QTest::newRow("chapter exam, 1 of 10") << "phoneticExam" << 10 << 1 << "bb"
                                           << "Asset/ExamState/exam2.png";
    QTest::newRow("chapter exam, 2 of 10") << "phoneticExam" << 10 << 2 << "cc"
                                           << "Asset/ExamState/exam3.png";
    QTest::newRow("chapter exam, 3 of 10") << "phoneticExam" << 10 << 3 << "z"
                                           << "Asset/ExamState/fail.png";
    QTest::newRow("culture, 1 wrong") << "cultureExam" << 5 << 1 << "z"
                                      << "Asset/ExamState/fail.png";
    QTest::newRow("practice, 1 of 4") << "phoneticSelectExam" << 4 << 1 << "x"
                                      << "Asset/ExamState/fail.png";
    QTest::newRow("practice, 1 of 5") << "phoneticSelectExam" << 5 << 1 << "y"
                                      << "Asset/ExamState/testFinish.jpg";
}

void TestPhoneticRunner::endCards() {
    QFETCH(QString, run);
    QFETCH(int, items);
    QFETCH(int, wrong);
    QFETCH(QString, textKey);
    QFETCH(QString, picture);
    Env env;
    Panel p;
    QVERIFY(p.start(run, choices(items)));
    for (int i = 0; i < items; ++i)
        p.answer(i >= wrong);
    QVERIFY(p.card());
    QCOMPARE(p.card()->text(), Engine::examText(textKey.toLatin1().constData()));
    QCOMPARE(p.card()->picture(), picture);
    QCOMPARE(p.button()->showStr, Engine::examText("gg"));
    QCOMPARE(p.runner.stateGroup()->currentState(), QStringLiteral("select"));
    // Told once the card is in, when the engine already knows the run reached its end.
    QCOMPARE(p.ends, QList<bool>{true});
    p.confirm(); // 完成
    QCOMPARE(p.closes, 1);
}

void TestPhoneticRunner::failedBreakThrough() {
    Env env;
    Panel p;
    p.runner.addBreakThroughGroup();
    QVERIFY(p.start(QStringLiteral("breakKana"), choices(20)));
    QTest::mouseClick(p.runner.breakTip()->button(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        p.answer(false);
    // The third wrong answer ends the run on the fail card, unfinished.
    QVERIFY(p.card());
    QCOMPARE(p.card()->text(), Engine::examText("z"));
    QCOMPARE(p.ends, QList<bool>{false});
    QVERIFY(!engine().isFinishExam);
}

void TestPhoneticRunner::rulesPage_data() {
    QTest::addColumn<bool>("dismissed");
    QTest::newRow("rules page") << false;
    QTest::newRow("noGameTips stored") << true;
}

void TestPhoneticRunner::rulesPage() {
    QFETCH(bool, dismissed);
    Env env;
    if (dismissed) Config::per().setProperty(GameDescribe::NO_GAME_TIPS, true);
    Panel p;
    QVERIFY(p.start(QStringLiteral("cultureExam"), choices(3)));
    QVERIFY(p.page()); // built beneath the rules page
    QCOMPARE(p.runner.gameTips()->isVisible(), !dismissed);
    if (dismissed) {
        p.runner.androidBack(); // a graded run: the leave prompt, no close
        QCOMPARE(p.closes, 0);
        return;
    }
    // Above every part of the panel.
    QCOMPARE(p.runner.children().last(), static_cast<QObject*>(p.runner.gameTips()));
    p.runner.gameTips()->dispatchEvent(GameDescribe::START_GAME);
    QVERIFY(!p.runner.gameTips()->isVisible());
    QVERIFY(p.page());
    // Shown again (a new run), Back closes the runner.
    QVERIFY(p.start(QStringLiteral("cultureExam"), choices(3), QStringLiteral("lv2")));
    QVERIFY(p.runner.gameTips()->isVisible());
    p.runner.androidBack();
    QCOMPARE(p.closes, 1);
}

void TestPhoneticRunner::breakThroughTip() {
    Env env;
    Panel p;
    // Part of the panel from the start, hidden.
    QVERIFY(p.runner.breakTip());
    QVERIFY(!p.runner.breakTip()->isVisible());
    p.runner.addBreakThroughGroup();
    QVERIFY(p.start(QStringLiteral("breakKana"), choices(5)));
    QVERIFY(p.runner.breakTip()->isVisible());
    QVERIFY(p.page());
    // Back raises the leave prompt below the tip; a second Back lowers it.
    p.runner.androidBack();
    QVERIFY(p.runner.core().blockerShown());
    const QObjectList kids = p.runner.children();
    QVERIFY(kids.indexOf(p.runner.breakTip()) > kids.indexOf(p.runner.leaveGroup()));
    p.runner.androidBack();
    QVERIFY(!p.runner.core().blockerShown());
    QCOMPARE(p.closes, 0);
    // The start button removes the tip for good.
    QTest::mouseClick(p.runner.breakTip()->button(), Qt::LeftButton);
    QVERIFY(!p.runner.breakTip() || !p.runner.breakTip()->isVisible());
    p.runner.addBreakThroughGroup();
    QVERIFY(!p.runner.breakTip() || !p.runner.breakTip()->isVisible());

    // Its leave text closes the runner.
    Panel q;
    q.runner.addBreakThroughGroup();
    QVERIFY(q.start(QStringLiteral("breakKana"), choices(5)));
    QTest::mouseClick(q.runner.breakTip()->tapText(), Qt::LeftButton);
    QCOMPARE(q.closes, 1);
}

void TestPhoneticRunner::leavePrompt() {
    Env env;
    Panel p;
    QVERIFY(p.start(QStringLiteral("phoneticExam"), choices(3)));
    p.runner.closeExam(); // the close cross of a graded run asks first
    QVERIFY(p.runner.core().blockerShown());
    QCOMPARE(p.runner.leaveGroup()->y(), qRound(0.54 * p.runner.height()));
    CustomButton* stay = p.runner.leaveGroup()->button();
    QTest::mouseClick(stay, Qt::LeftButton);
    QVERIFY(!p.runner.core().blockerShown());
    QCOMPARE(p.runner.leaveGroup()->y(), p.runner.height());
    QVERIFY(stay->hasSelect()); // the stay button keeps its selected look
    QCOMPARE(p.closes, 0);
    p.runner.androidBack();
    QTest::mouseClick(p.runner.leaveGroup()->tapText(), Qt::LeftButton);
    QCOMPARE(p.closes, 1);
}

void TestPhoneticRunner::soundPairsOpenTheirPage() {
    Env env;
    Panel p;
    auto list = Array::create();
    for (bool marked : {true, false}) {
        ExerciseItem item = ExerciseItem::create(QStringLiteral("wordMatch"));
        if (marked) item.set(QStringLiteral("pTtype"), QStringLiteral("matchSound"));
        item.set(QStringLiteral("leftArray"), Value(Array::create()));
        item.set(QStringLiteral("rightArray"), Value(Array::create()));
        item.set(QStringLiteral("allNum"), 1);
        list->append(item.value());
    }
    QVERIFY(p.start(QStringLiteral("phoneticExam"), list));
    QCOMPARE(Engine::localExamType(), QStringLiteral("matchSound"));
    QCOMPARE(p.page()->pageKind(), PageKind::SoundPairing);
    engine().estimateExam(Engine::examText("b")); // the next page is built ahead
    QCOMPARE(madeKinds(), (QStringList{"matchSound", "match"}));
}

void TestPhoneticRunner::runWithoutItems() {
    Env env;
    Panel p;
    // A source without lines is refused: closed at once.
    QVERIFY(
        !p.runner.initExam(ExamRequest::create(QStringLiteral("recordPhoneticUi"), QStringLiteral("book3")),
                           Value(QStringLiteral("no lines"))));
    QCOMPARE(p.closes, 1);
    Panel q;
    QVERIFY(
        q.runner.initExam(ExamRequest::create(QStringLiteral("recordPhoneticUi"), QStringLiteral("book4")),
                          Value(Array::create())));
    // Nothing to show: closed at once, no card, no rating, the controller not told.
    QCOMPARE(q.closes, 1);
    QVERIFY(!q.card());
    QVERIFY(q.ends.isEmpty());
    QCOMPARE(q.button()->showStr, Engine::examText("gg"));
}

void TestPhoneticRunner::disposalCleansPageAndCard() {
    // A failed break-through: the fail card lies over the page built ahead in its holder.
    Env env;
    Panel p;
    p.runner.addBreakThroughGroup();
    QVERIFY(p.start(QStringLiteral("breakKana"), choices(6)));
    QTest::mouseClick(p.runner.breakTip()->button(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        p.answer(false);
    QPointer<CelebrateGroup> card(p.card());
    TestPage* underneath = p.page();
    QVERIFY(card && underneath);
    p.runner.backClean();
    QVERIFY(underneath->cleaned);
    QVERIFY(card && card->picture().isEmpty()); // cleaned; deleted at the next turn of the loop
    QVERIFY(!engine().examGroup);
}

QTEST_MAIN(TestPhoneticRunner)
#include "tst_phoneticRunner.moc"

// After a wrong answer the bar shows the explanation in the form of the item shown, also when
// the page after it, built ahead, is of another kind: a letter selection's word with its marked
// letters in bold blue (no marks left), a choice item's text as it stands.
void TestPhoneticRunner::wrongAnswersExplainInTheirForm() {
    Env env;
    Panel p;
    auto list = Array::create();
    list->append(rig::choiceItem(QStringLiteral("mi#di&")).value());
    list->append(letterSelection(QStringLiteral("m#i&d#i&"), QStringLiteral("24")).value());
    list->append(letterSelection(QStringLiteral("l#i&t"), QStringLiteral("2")).value());
    list->append(rig::choiceItem(QStringLiteral("l#i&t")).value());
    QVERIFY(p.start(QStringLiteral("phoneticSelectExam"), list));
    ExamStateGroup* bar = p.runner.stateGroup();
    for (int i = 0; i < list->size(); ++i) {
        const ExerciseItem item(list->at(i));
        if (item.type() == QLatin1String("selectPhonetic")) {
            auto* page =
                dynamic_cast<PhoneticExam::ArrayExamGroup*>(p.runner.pageAt(p.runner.core().centerGroup()));
            QVERIFY2(page, qPrintable(QString::number(i)));
            ArrayButton* first = page->arrayGroup()->tiles().value(0); // never a marked letter here
            QVERIFY(first);
            QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
            p.confirm();
            QCOMPARE(bar->currentState(), QStringLiteral("wrong"));
            QCOMPARE(bar->explain()->text(), QString());
            QCOMPARE(bar->pExplain()->text(), markedRuns(item.right()));
            const QString word = QString(item.right()).remove(u'#').remove(u'&');
            QCOMPARE(QTextDocumentFragment::fromHtml(bar->pExplain()->text()).toPlainText(), word);
            QVERIFY(bar->pExplain()->isVisibleTo(bar));
            p.confirm();
        } else {
            QVERIFY2(p.page(), qPrintable(QString::number(i)));
            engine().upAnswer(p.page()->item.ac()->at(0));
            p.confirm();
            QCOMPARE(bar->currentState(), QStringLiteral("wrong"));
            QCOMPARE(bar->explain()->text(), item.right());
            QCOMPARE(bar->pExplain()->text(), QString());
            p.confirm();
        }
    }
}
