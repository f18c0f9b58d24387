// The word quiz runners with real clicks in a window: the full-screen quiz over the shipped
// word lesson run to its end with right and wrong answers and started again, a wrong choice
// answer that grows the run, the back picture during the wait after a right tap, an empty
// quiz, items without a page passed over; the word-ordering run over the shipped dialogue lesson to its end
// and again, the lines it takes, and a tab left and shown again.
#include "QuizRig.h"
#include "core/Random.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/ChooseItemRender.h"
#include "exam/CopyArrayButton.h"
#include "exam/ProgressGroup.h"
#include "shell/Effect.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "threestep/ArrayExamGroup.h"
#include "threestep/ChooseExamGroup.h"
#include "threestep/ChooseWordGroup.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/ExamView.h"
#include "threestep/SureButton.h"
#include "threestep/WordExamView.h"
#include "threestep/WordOrderItem.h"

#include <QLabel>
#include <QtTest>

using namespace NewPlayer;

namespace {

void tap(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The width the bar fills at a share of the run.
int filledAt(const Exam::ProgressGroup* bar, double share) {
    return qRound(share * 0.8 * bar->width());
}

Exam::ChooseItemRender* rowWhere(WordChoicePage* page, bool right) {
    for (Exam::ChooseItemRender* r : page->rows())
        if (ChoiceRow(r->data()).isRight() == right) return r;
    return nullptr;
}

/// Places the tiles of an ordering page in the order of `words`.
void placeWords(ArrayExamGroup* page, const QStringList& words) {
    for (const QString& w : words)
        for (Exam::ArrayButton* t : page->arrayGroup()->tiles())
            if (t->buttonText() == w && !t->hasSelect()) {
                tap(t);
                break;
            }
}

} // namespace

class TestWordQuizRun : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        Effect::setInstant(true);
        Random::setSource([n = 0]() mutable { return std::fmod(0.377 * ++n, 1.0); });
    }
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Random::setSource({});
        env.reset();
        sound.reset();
    }

    // The word list's practice: every word of the lesson, the odd ones first answered wrong.
    void wordLessonToItsEndAndAgain() {
        const ArrayPtr lines = quiz::packagedLines(QStringLiteral("1001"), 2);
        QVERIFY(lines->size() >= 10);
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        const ArrayPtr list = CreatExamData::getInstance().creatWordExam(lines, WordQuizItem::WORD_PRACTISE);
        auto* view = new ExamView;
        nav.pushView(view, Value(list));
        const int n = list->size();
        QCOMPARE(view->itemCount(), n);
        unsigned wrong = 0;
        for (int i = 0; i < n; ++i) {
            auto* page = dynamic_cast<ChooseWordGroup*>(view->centerPage());
            QVERIFY(page);
            QCOMPARE(page->quizItem(), list->at(i).toObject());
            QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), double(i + 1) / n));
            // At most one page waits beside the one shown.
            QVERIFY(!view->holders().pageWidget(view->holders().otherGroup()));
            if (i % 2 == 1) {
                tap(rowWhere(page, false));
                ++wrong;
            }
            tap(rowWhere(page, true));
            env->fakes.scheduler->advance(ControlExam::kStepMs);
            QCOMPARE(view->progress()->wrongLabel()->text(), QString::number(wrong));
            QCOMPARE(view->progress()->rightLabel()->text(), QString::number(i + 1 - wrong));
        }
        // The last page stays, its strip in view with "再来一次".
        auto* last = dynamic_cast<ChooseWordGroup*>(view->centerPage());
        QCOMPARE(last->quizItem(), list->at(n - 1).toObject());
        ExamStateGroup* strip = last->resultGroup();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->currentState(), QStringLiteral("select"));
        QCOMPARE(strip->sureBtn()->buttonText(), QStringLiteral("再来一次"));
        tap(strip->sureBtn());
        QCOMPARE(view->progress()->rightLabel()->text(), QStringLiteral("0"));
        QCOMPARE(view->progress()->wrongLabel()->text(), QStringLiteral("0"));
        QCOMPARE(view->acNum(), 0);
        QVERIFY(view->ac() != list);
        QCOMPARE(view->ac()->size(), n);
        QCOMPARE(list->size(), 0); // the old list is emptied
        auto* first = dynamic_cast<ChooseWordGroup*>(view->centerPage());
        QVERIFY(first);
        QCOMPARE(first->quizItem(), view->ac()->at(0).toObject());
        QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), 1.0 / n));
        // The back picture leaves the quiz.
        tap(view->backArea());
        QCOMPARE(nav.depth(), 1);
    }

    // A wrong choice answer on the last item: the run grows by a repeat of its line.
    void wrongLastChoiceGrowsTheRun() {
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(quiz::linesOf(4), WordQuizItem::WORD_CHOOSE);
        auto* view = new ExamView;
        nav.pushView(view, Value(list));
        for (int i = 0; i < 4; ++i) {
            auto* page = dynamic_cast<ChooseExamGroup*>(view->centerPage());
            QVERIFY(page);
            tap(rowWhere(page, i != 3));
            SureButton* sure = page->resultGroup()->sureBtn();
            QCOMPARE(sure->buttonText(), QStringLiteral("确认"));
            tap(sure);
            QCOMPARE(page->resultGroup()->currentState(),
                     i != 3 ? QStringLiteral("right") : QStringLiteral("wrong"));
            QCOMPARE(sure->buttonText(), QStringLiteral("继续"));
            tap(sure);
        }
        QCOMPARE(view->itemCount(), 5);
        auto* repeat = dynamic_cast<ChooseExamGroup*>(view->centerPage());
        QCOMPARE(WordQuizItem(repeat->quizItem()).examNum(), WordQuizItem(list->at(3)).examNum());
        QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), 1.0));
        tap(rowWhere(repeat, true));
        tap(repeat->resultGroup()->sureBtn());
        QCOMPARE(repeat->resultGroup()->sureBtn()->buttonText(), QStringLiteral("重新开始"));
        tap(repeat->resultGroup()->sureBtn()); // "继续" would do nothing here; this starts again
        QCOMPARE(view->itemCount(), 4);
        QCOMPARE(view->progress()->rightLabel()->text(), QStringLiteral("0"));
    }

    void backDuringTheWaitDoesNotMoveOn() {
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(quiz::linesOf(3), WordQuizItem::WORD_PRACTISE);
        QPointer<ExamView> view = new ExamView;
        nav.pushView(view, Value(list));
        tap(rowWhere(dynamic_cast<ChooseWordGroup*>(view->centerPage()), true));
        QVERIFY(ControlExam::getInstance().stepPending());
        tap(view->backArea());
        QVERIFY(!ControlExam::getInstance().stepPending());
        QCOMPARE(nav.depth(), 1);
        env->fakes.scheduler->advance(1000); // nothing left to move on
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void emptyQuiz_data() {
        QTest::addColumn<Value>("data");
        QTest::newRow("no items") << Value(Array::create());
        QTest::newRow("no list") << Value(QStringLiteral("1001"));
    }
    void emptyQuiz() {
        QFETCH(Value, data);
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        auto* view = new ExamView;
        nav.pushView(view, data);
        QVERIFY(!view->centerPage());
        QCOMPARE(view->progress()->filledWidth(), 0);
        view->gotoNextExam();
        ControlExam::getInstance().estimateExam(ControlExam::SURE);
        ControlExam::getInstance().estimateExam(ControlExam::GO_ON);
        QVERIFY(!view->centerPage());
        tap(view->backArea());
        QCOMPARE(nav.depth(), 1);
    }

    // Items of a type the runner has no page for, before, between and after the others: each
    // shown page is one with a page, the bar counts those only, and the last of them ends the run.
    void itemsWithoutAPageArePassedOver() {
        const ArrayPtr lines = quiz::packagedLines(QStringLiteral("1001"), 2);
        const ArrayPtr built = CreatExamData::getInstance().creatWordExam(lines, WordQuizItem::WORD_PRACTISE);
        QVERIFY(built->size() >= 2);
        const auto odd = [](const QString& type) {
            ObjectPtr o = Object::create();
            o->set(QStringLiteral("type"), type);
            return Value(o);
        };
        const ArrayPtr list = Array::create();
        list->append(odd(QStringLiteral("listen")));
        list->append(built->at(0));
        list->append(odd(QString()));
        list->append(odd(QStringLiteral("listen")));
        list->append(built->at(1));
        list->append(odd(QStringLiteral("listen")));
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        auto* view = new ExamView;
        nav.pushView(view, Value(list));
        for (int i : {1, 4}) {
            auto* page = dynamic_cast<ChooseWordGroup*>(view->centerPage());
            QVERIFY(page);
            QCOMPARE(view->acNum(), i);
            QCOMPARE(page->quizItem(), list->at(i).toObject());
            QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), i == 1 ? 0.5 : 1.0));
            tap(rowWhere(page, true));
            env->fakes.scheduler->advance(ControlExam::kStepMs);
        }
        auto* last = dynamic_cast<ChooseWordGroup*>(view->centerPage());
        QVERIFY(last);
        QCOMPARE(last->quizItem(), list->at(4).toObject());
        QVERIFY(last->resultGroup()->isVisible());
        QCOMPARE(last->resultGroup()->sureBtn()->buttonText(), QStringLiteral("再来一次"));
        QCOMPARE(view->progress()->rightLabel()->text(), QStringLiteral("2"));
    }

    // The lines of 3 to 19 words become items, in lesson order.
    void orderingRunTakesItsLines() {
        ArrayPtr lines = Array::create();
        const QStringList texts = {
            QStringLiteral("Oui merci"), QStringLiteral("Je suis content"),
            QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze douze treize "
                           "quatorze quinze seize dix-sept dix-huit dix-neuf"),
            QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze douze treize "
                           "quatorze quinze seize dix-sept dix-huit dix-neuf vingt"),
            QStringLiteral("Au  revoir")};
        for (const QString& t : texts) {
            LessonLine l = LessonLine::create();
            l.setESub(t);
            lines->append(l.value());
        }
        WordExamView view;
        view.resize(414, 800);
        view.start(lines);
        QCOMPARE(view.itemCount(), 3u);
        QStringList asked;
        for (const LessonLine& l : recordsOf<LessonLine>(view.ac()))
            asked << l.eSub();
        QCOMPARE(asked, (QStringList{texts.at(1), texts.at(2), texts.at(4)}));
        // A doubled blank gives an empty word with its own tile.
        QCOMPARE(WordOrderItem(view.ac()->at(2).toObject()).listAc(), (QStringList{"Au", "", "revoir"}));
        // The lesson's records stay as loaded.
        QVERIFY(!LessonLine(lines->at(1)).object()->has(QStringLiteral("listAc")));
        QVERIFY(!LessonLine(lines->at(1)).object()->has(QStringLiteral("type")));
    }

    // The list tab over the shipped dialogue lesson: right, wrong and partly placed answers.
    void dialogueLessonToItsEndAndAgain() {
        const ArrayPtr lines = quiz::packagedLines(QStringLiteral("267"), 1);
        QWidget window;
        window.resize(414, 896);
        auto* view = new WordExamView(&window);
        view->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->start(lines);
        const unsigned n = view->itemCount();
        QVERIFY(n >= 5);
        unsigned right = 0;
        for (unsigned i = 0; i < n; ++i) {
            ArrayExamGroup* page = view->centerPage();
            QVERIFY(page);
            QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), double(i + 1) / n));
            QStringList words = page->arrayAc();
            // In order, in reverse, or all but the last word.
            const bool judgedRight = i % 3 == 0;
            if (i % 3 == 1) std::reverse(words.begin(), words.end());
            if (i % 3 == 2) words.removeLast();
            placeWords(page, words);
            SureButton* sure = page->resultGroup()->sureBtn();
            tap(sure);
            right += judgedRight ? 1 : 0;
            QCOMPARE(page->resultGroup()->currentState(),
                     judgedRight ? QStringLiteral("right") : QStringLiteral("wrong"));
            QCOMPARE(view->progress()->rightLabel()->text(), QString::number(right));
            QCOMPARE(view->progress()->wrongLabel()->text(), QString::number(i + 1 - right));
            QCOMPARE(sure->buttonText(), i + 1 == n ? QStringLiteral("重新开始") : QStringLiteral("继续"));
            tap(sure);
        }
        // Again from the first item: counts 0, tiles unplaced, "继续" then brings the second.
        ArrayExamGroup* first = view->centerPage();
        QCOMPARE(first->examAc().eSub(), LessonLine(view->ac()->at(0)).eSub());
        QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), 1.0 / n));
        QCOMPARE(view->progress()->rightLabel()->text(), QStringLiteral("0"));
        for (Exam::ArrayButton* t : first->arrayGroup()->tiles())
            QVERIFY(!t->hasSelect());
        placeWords(first, first->arrayAc());
        tap(first->resultGroup()->sureBtn());
        tap(first->resultGroup()->sureBtn());
        QCOMPARE(view->centerPage()->examAc().eSub(), LessonLine(view->ac()->at(1)).eSub());
        QCOMPARE(view->progress()->filledWidth(), filledAt(view->progress(), 2.0 / n));
        // The lesson's lines stay as loaded.
        for (const LessonLine& l : recordsOf<LessonLine>(lines))
            QVERIFY(!l.object()->has(QStringLiteral("listAc")));
    }

    void tabLeftAndShownAgain() {
        const ArrayPtr lines = quiz::packagedLines(QStringLiteral("267"), 1);
        QWidget window;
        window.resize(414, 896);
        auto* view = new WordExamView(&window);
        view->setGeometry(window.rect());
        window.show();
        view->start(lines);
        ArrayExamGroup* page = view->centerPage();
        const QStringList words = page->arrayAc();
        placeWords(page, words.mid(0, 2));
        view->backEvent();
        view->hide();
        view->show();
        view->start(lines);
        QCOMPARE(view->centerPage(), page);
        QCOMPARE(ControlExam::getInstance().arrayNum(), 2u);
        placeWords(page, words.mid(2));
        tap(page->resultGroup()->sureBtn());
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("right"));
    }

    void emptyOrderingRun() {
        WordExamView view;
        view.resize(414, 800);
        view.start(quiz::linesOf(3)); // one word each
        QCOMPARE(view.itemCount(), 0u);
        QVERIFY(!view.centerPage());
        QCOMPARE(view.progress()->filledWidth(), 0);
        view.gotoNextExam();
        view.reCreatExam();
        QVERIFY(!view.centerPage());
    }
};

QTEST_MAIN(TestWordQuizRun)
#include "tst_wordquizrun.moc"
