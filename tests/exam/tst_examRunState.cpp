// The textbook engine's run state: result record and counters across runs and disposals,
// runner bindings, and what the engine lets go when a page is cleaned.
#include "ExamFixtures.h"
#include "exam/ExamAs.h"

#include <QtTest>

using namespace Exam;
using namespace fixtures;

namespace {
// Remembers the last state written to it and starts at "disable"; explanations are dropped, so no
// test here can check them.
struct FakeResultBar : IExamResultBar {
    QString state = QStringLiteral("disable");
    QString currentState() const override { return state; }
    void setCurrentState(const QString& s) override { state = s; }
    void setExplain(const QString&) override {}
};

// Stores each counter pair the engine pushes, in order, so a test can read the newest pair or
// compare the list's size to see that no further push came. The calls that change pages or close
// do nothing.
struct FakeRunner : IExamRunner {
    FakeResultBar bar;
    QList<QPair<unsigned, unsigned>> counts;
    IExamResultBar* resultGroup() override { return &bar; }
    void setAnswerState(unsigned r, unsigned w) override { counts.append({r, w}); }
    void creatOtherExam() override {}
    void gotoNextExam() override {}
    void addNextSound() override {}
    void closeExam() override {}
    void removeCelebrate() override {}
    void setNoClickRectVisible(bool) override {}
};

// Holds the recording by shared pointer, so a test can keep a second handle and look at the bytes
// after the bubble has dropped them.
struct FakeBubble : IChatBubble {
    BytesPtr recording;
    BytesPtr recordBtype() const override { return recording; }
    void setRecordBtype(const BytesPtr& r) override { recording = r; }
};

struct FakePage : IChatPage {
    PageKind kind;
    QList<IChatBubble*> bubbles;
    explicit FakePage(PageKind k) : kind(k) {}
    PageKind pageKind() const override { return kind; }
    ExerciseItem examAc() const override { return {}; }
    // Passes itself to the engine, which can then tell this page from another one of the same kind
    // by its address.
    void backClean() override { ExamAs::getInstance().cleanAll(this); }
    QList<IChatBubble*> soundGroupBubbles() const override { return bubbles; }
    void addSound(const BytesPtr&) override {}
    void addPartenSound() override {}
    void addNextSound(const ExerciseItem&) override {}
};

// Binds the runner from the callback given to generateExamAc, after the list is built. A failing
// QVERIFY returns from this helper alone, so the calling test still runs on.
void startRun(ExamAs& engine, FakeRunner& runner) {
    QVERIFY(engine.generateExamAc(ExamRequest::create(QStringLiteral("word"), 3), Value(words(4)),
                                  [&] { engine.startExam(&runner); }));
}
} // namespace

class TestExamRunState : public QObject {
    Q_OBJECT
private slots:
    // Runs after a failed test too. The release hook must be emptied here because
    // cleaningAChatPage sets a lambda that refers to one of its local variables.
    void cleanup() {
        ExamAs::resetForTests();
        recorderRelease() = nullptr;
    }

    void countersAcrossRuns();
    void reopenAndRelease();
    void cleaningAChatPage();
    void cleaningForgetsOnlyThatPage();
};

void TestExamRunState::countersAcrossRuns() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    engine.overClean(); // before any run: nothing happens
    QVERIFY(engine.examAcData.isNull());

    FakeRunner first;
    startRun(engine, first);
    QVERIFY(!engine.examAcData.isNull());
    QCOMPARE(engine.examGroup, &first);
    QCOMPARE(engine.resultGroup, &first.bar);
    engine.setRightNum(2);
    engine.setWrongNum(1);
    QCOMPARE(first.counts.last(), (QPair<unsigned, unsigned>(2, 1)));

    // A second run while the first panel waits goes on with the counts and the record.
    const ExamResult record = engine.examAcData;
    // Started without overClean in between: the 2 right answers and the record carry over, while
    // the streak count reads 0.
    FakeRunner second;
    startRun(engine, second);
    QCOMPARE(engine.examAcData, record);
    QCOMPARE(engine.rightNum(), 2u);
    QCOMPARE(engine.continueRight, 0u);

    // Disposal starts them afresh; the next run keeps that.
    engine.overClean();
    QVERIFY(engine.examAcData != record);
    QCOMPARE(second.counts.last(), (QPair<unsigned, unsigned>(0, 0)));
    FakeRunner third;
    startRun(engine, third);
    QCOMPARE(engine.rightNum(), 0u);
    QCOMPARE(engine.wrongNum(), 0u);
    QVERIFY(!engine.examAcData.hasLevel());
}

void TestExamRunState::reopenAndRelease() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    FakeRunner practice, other;
    startRun(engine, practice);
    engine.setRightNum(3);
    startRun(engine, other);
    // Puts the first runner back in place of the second and sets the run type given here; the 3
    // right answers are still there afterwards.
    engine.reopenExam(&practice, QStringLiteral("fillVerbs"));
    QCOMPARE(engine.examGroup, &practice);
    QCOMPARE(ExamAs::localExamType(), QStringLiteral("fillVerbs"));
    QCOMPARE(engine.rightNum(), 3u);

    // A runner that goes away is not called again.
    engine.releaseRunner(&other); // not bound: nothing changes
    QCOMPARE(engine.examGroup, &practice);
    engine.releaseRunner(&practice);
    QVERIFY(!engine.examGroup && !engine.resultGroup);
    // The size is taken after the release, so a push caused by setWrongNum(4) would show as one
    // more pair.
    const int seen = practice.counts.size();
    engine.setWrongNum(4);
    QCOMPARE(practice.counts.size(), seen);
}

void TestExamRunState::cleaningAChatPage() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    int released = 0;
    recorderRelease() = [&] { ++released; };
    FakePage chat(PageKind::Chat);
    FakeBubble b1, b2, last;
    b1.recording = ByteBuffer::create("1111");
    b2.recording = ByteBuffer::create("2222");
    last.recording = ByteBuffer::create("3333");
    const BytesPtr kept = b1.recording;
    // The null entry must be passed over, the two earlier recordings dropped, and the last
    // bubble's recording kept.
    chat.bubbles = {&b1, nullptr, &b2, &last};
    engine.bindPage(&chat);

    chat.backClean();
    QVERIFY(!b1.recording && !b2.recording);
    QVERIFY(kept->data().isEmpty()); // the bytes themselves are let go
    QCOMPARE(last.recording->data(), QByteArray("3333"));
    QVERIFY(!engine.boundPage(PageKind::Chat));
    QCOMPARE(released, 1);
}

void TestExamRunState::cleaningForgetsOnlyThatPage() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    FakePage old(PageKind::Ordering), shown(PageKind::Ordering);
    engine.bindPage(&old);
    engine.arrayNum = 3;
    engine.allArrayNum = 4;
    engine.lastAnswer = QStringLiteral("mot");
    // Both pages are of the same kind, so this takes the place of the old page. Cleaning the old
    // one afterwards still resets the tile counts and last answer but must leave the new binding
    // alone.
    engine.bindPage(&shown);
    old.backClean();
    QCOMPARE(engine.boundPage(PageKind::Ordering), &shown);
    QCOMPARE(engine.arrayNum, 0u);
    QCOMPARE(engine.allArrayNum, 0u);
    QCOMPARE(engine.lastAnswer, QString());
    shown.backClean();
    QVERIFY(!engine.boundPage(PageKind::Ordering));
}

// A core application is enough because the fakes are not widgets; a test that creates a widget
// here would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestExamRunState)
#include "tst_examRunState.moc"
