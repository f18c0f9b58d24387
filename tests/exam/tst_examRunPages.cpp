// The textbook runner in a window with the real exercise pages, over lists built from book 1's
// text lesson, word list and verbs page, answered through to the end card with real clicks on
// the pages' widgets and on the confirm button, right and wrong.
#include "PageRig.h"
#include "RunnerRig.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayExamGroup.h"
#include "exam/ArrayGroup.h"
#include "exam/CelebrateGroup.h"
#include "exam/ChoicePage.h"
#include "exam/ChooseItemRender.h"
#include "exam/CustomButton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/MatchButton.h"
#include "exam/PairPage.h"
#include "exam/ProgressGroup.h"
#include "exam/TextbookPages.h"
#include "shell/MoveEffect.h"

#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
QWidget* shownPage(ExamGroup& runner) {
    return dynamic_cast<QWidget*>(runner.pageAt(runner.core().centerGroup()));
}
QString label(ExamGroup& runner) {
    return runner.stateGroup()->sureBtn()->buttonText();
}

/// Answers a choice page: the right option, or the first wrong one.
void answerChoice(Exam::ChoicePage& page, bool right) {
    const ObjectPtr rightAc = page.examAc().rightAc();
    for (ChooseItemRender* r : page.rows())
        if ((r->data() == rightAc) == right) return click(r->exam());
}

/// Places the tiles of an ordering page in the expected order, or in the reverse order.
void answerOrdering(ArrayExamGroup& page, bool right) {
    const ArrayPtr expected = page.arrayAc();
    const QString direction = ExamAs::localPractise;
    QStringList labels;
    for (const Value& v : expected->items())
        labels << ArrayGroup::labelOf(v, direction);
    if (!right) std::reverse(labels.begin(), labels.end());
    for (const QString& l : labels) {
        ArrayButton* tile = nullptr;
        for (ArrayButton* t : page.arrayGroup()->tiles())
            if (!tile && !t->hasSelect() && t->buttonText() == l) tile = t;
        QVERIFY2(tile, qPrintable(l));
        click(tile);
    }
}

/// Pairs every tile of a pairing page; a wrong answer first makes one wrong pair and goes on
/// from it with "继续".
void answerPairs(ExamGroup& runner, Exam::PairPage& page, bool right) {
    QList<MatchButton*> left, rightColumn;
    for (MatchButton* b : page.tiles())
        (b->type() == QLatin1String("left") ? left : rightColumn).append(b);
    auto partner = [&](MatchButton* l, bool same) -> MatchButton* {
        for (MatchButton* r : rightColumn)
            if ((r->btnData().rightStr() == l->btnData().rightStr()) == same) return r;
        return nullptr;
    };
    if (!right) {
        click(left.first());
        click(partner(left.first(), false));
        QCOMPARE(runner.stateGroup()->currentState(), QStringLiteral("wrong"));
        QVERIFY(runner.noClickRect()->isVisible());
        clickConfirm(runner); // "继续": pairing goes on
        QVERIFY(!runner.noClickRect()->isVisible());
    }
    for (MatchButton* l : left) {
        click(l);
        click(partner(l, true));
    }
}

/// Answers the page on show and goes on (taking a streak card away); `type` is its page kind.
void answerShown(ExamGroup& runner, bool right, QString& type) {
    QWidget* page = shownPage(runner);
    QVERIFY(page);
    type = runner.core().nextType();
    if (auto* c = dynamic_cast<Exam::ChoicePage*>(page)) {
        answerChoice(*c, right);
        clickConfirm(runner); // "确定"
    } else if (auto* o = dynamic_cast<ArrayExamGroup*>(page)) {
        answerOrdering(*o, right);
        clickConfirm(runner);
    } else if (auto* p = dynamic_cast<Exam::PairPage*>(page)) {
        answerPairs(runner, *p, right);
    }
    const QString verdict = runner.stateGroup()->currentState();
    if (type == QLatin1String("match"))
        QCOMPARE(verdict, QStringLiteral("right")); // the last pair is right either way
    else
        QCOMPARE(verdict, right ? QStringLiteral("right") : QStringLiteral("wrong"));
    clickConfirm(runner); // "继续"
    if (label(runner) == examText("k")) clickConfirm(runner);
}

/// Leaves out items that no registered page shows, and the fill-in items, which this test has no
/// driver for (tst_examFillChatRuns answers those through the runner).
ArrayPtr shownItems(const ArrayPtr& list) {
    auto out = Array::create();
    for (const Value& v : list->items()) {
        const QString type = ExerciseItem(v).type();
        if (type.startsWith(QLatin1String("fill"))) continue;
        if (PageFactory::textbook().serves(RunnerCore::pageTypeOf(type))) out->append(v);
    }
    return out;
}
} // namespace

class TestExamRunPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TextbookPages::install();
        MoveEffect::setInstant(true);
    }
    void init() { fixtures::seedRandom(5); }
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        Random::setSource(nullptr);
    }
    void runsOfBookOneToTheEndCard_data();
    void runsOfBookOneToTheEndCard();
};

void TestExamRunPages::runsOfBookOneToTheEndCard_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("text lesson") << "book" << QStringList{"array"};
    QTest::newRow("word list") << "word" << QStringList{"wordPractise", "wordArray", "match"};
    QTest::newRow("verbs page") << "verbs" << QStringList{"match"};
}

void TestExamRunPages::runsOfBookOneToTheEndCard() {
    QFETCH(QString, run);
    QFETCH(QStringList, types);
    TestEnv env;
    auto sound = FakeSound::install();
    openerSettings();
    ArrayPtr source;
    if (run == QLatin1String("book")) source = bookOneText().allSubArray;
    if (run == QLatin1String("word")) source = bookOneWords().allSubArray;
    if (run == QLatin1String("verbs")) source = bookOneVerbs().msArray;
    // The run's list as the engine builds it, without the items of pages not built here.
    QVERIFY(ExamAs::getInstance().generateExamAc(ExamRequest::create(run, QStringLiteral("1")), Value(source),
                                                 [] {}));
    const ArrayPtr list = shownItems(ExamAs::getInstance().examData);
    QVERIFY(list->size() >= 2);
    ExamAs::resetForTests();
    openerSettings();

    ExamGroup runner;
    runner.resize(414, 896);
    runner.show();
    int closes = 0;
    runner.addEventListener(ExamGroup::CLOSE_EVENT, [&](Event&) { ++closes; });
    QVERIFY(startOn(runner, list, run, QStringLiteral("1")));
    QStringList seen;
    int wrong = 0, unpaired = 0; // wrong answers; of them, those not on a pairing page
    for (int i = 0; i < list->size(); ++i) {
        const bool right = i % 3 != 1;
        QVERIFY2(shownPage(runner), qPrintable(QStringLiteral("item %1").arg(i)));
        QString type;
        answerShown(runner, right, type);
        if (QTest::currentTestFailed()) return;
        if (!right) ++wrong;
        if (!right && type != QLatin1String("match")) ++unpaired;
        if (!seen.contains(type)) seen << type;
    }
    for (const QString& t : types)
        QVERIFY2(seen.contains(t), qPrintable(seen.join(u' ')));
    // The end card, with the counts of the run.
    QVERIFY(runner.core().isLast());
    QVERIFY(runner.cardIn(runner.core().centerGroup()));
    QCOMPARE(ExamAs::getInstance().wrongNum(), unsigned(wrong));
    // A pairing item counts right once its last pair is found, after a wrong pair too.
    QCOMPARE(ExamAs::getInstance().rightNum(), unsigned(list->size() - unpaired));
    QCOMPARE(label(runner), examText("gg"));
    clickConfirm(runner);
    QCOMPARE(closes, 1);
}

QTEST_MAIN(TestExamRunPages)
#include "tst_examRunPages.moc"
