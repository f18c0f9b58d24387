// The runner panel with the real textbook engine and small pages: progress, the confirm
// button through a run, verdicts, the streak and end cards, the break-through end, chat
// runs, closing and the leave panel, kept panels, runs that cannot start, and disposal at
// any moment.
#include "RunnerRig.h"
#include "core/records/LessonEntry.h"
#include "exam/CelebrateGroup.h"
#include "exam/CustomButton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/LeaveTipGroup.h"
#include "exam/ProgressGroup.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/MoveEffect.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
// Counts close events from the moment it is built, so earlier ones are missed. The listener keeps
// this object's address: do not copy or move it, and keep it alive while the runner can still send
// events.
struct Closes {
    int count = 0;
    explicit Closes(ExamGroup& r) {
        r.addEventListener(ExamGroup::CLOSE_EVENT, [this](Event&) { ++count; });
    }
};

/// Whether a label's text, laid out as the label lays it out, stands inside the label.
bool showsWhole(const QLabel* l) {
    const QRect box = l->contentsRect();
    // The measuring has to follow the label's own alignment and wrapping; without the wrap flag a
    // text of several lines would be measured as one long line and seem to be cut.
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return box.contains(QFontMetrics(l->font()).boundingRect(box, flags, l->text()));
}

QString label(ExamGroup& r) {
    return r.stateGroup()->sureBtn()->buttonText();
}
/// Whether the bar is filled to the share (to a pixel).
bool filledTo(ExamGroup& r, double share) {
    // In the "exam" state a full share takes 0.8 of the bar's width. On a bar 400 wide, one item
    // of three would fill 1/3 * 0.8 * 400, about 107 pixels; the one-pixel tolerance absorbs
    // rounding.
    return qAbs(r.progress()->filledWidth() - share * 0.8 * r.progress()->width()) <= 1;
}
} // namespace

class TestExamRunner : public QObject {
    Q_OBJECT
private slots:
    // Instant moves put pages and panels at their end position at once, so the tests can check the
    // result directly after a click. disposalReachesNothing turns this off for itself and restores
    // it.
    void initTestCase() {
        registerTestPages();
        MoveEffect::setInstant(true);
    }
    void init() { openerSettings(); }
    // The engine and the sound player are shared by the whole process, so counts, bindings and
    // player state would otherwise reach the next test.
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void runThroughProgressAndButton();
    void verdictLooks_data();
    void verdictLooks();
    void endCards_data();
    void endCards();
    void streakCards_data();
    void streakCards();
    void breakThroughEndsAtOnce();
    void chatRuns();
    void runsThatCannotStart_data();
    void runsThatCannotStart();
    void closingAndLeavePanel();
    void keptPanelGoesOnWithItsRun();
    void disposalReachesNothing_data();
    void disposalReachesNothing();
    void chromeShowsWhole_data();
    void chromeShowsWhole();
};

/// One test's app: fake devices, a fresh store, the settings an opener copies.
struct Env {
    // Declared first so that it is set up before the fake sound and the settings, and torn down
    // after them. Tests create Env before their Panel, so the panel is destroyed while this
    // environment still stands.
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    Env() { openerSettings(); }
};
/// A runner of the textbook engine, shown at the phone size.
struct Panel {
    ExamGroup runner;
    Panel() {
        runner.resize(414, 896);
        runner.show();
    }
};

void TestExamRunner::runThroughProgressAndButton() {
    Env env;
    Panel r;
    int ends = 0;
    r.runner.core().onRunEnd = [&] { ++ends; };
    QVERIFY(startOn(r.runner, choiceList(3)));
    QCOMPARE(r.runner.progress()->currentState(), QStringLiteral("exam"));
    // The share includes the item on show, so a run of three starts at 1/3 and not at 0; it moves
    // to 2/3 once the second page is shown.
    QVERIFY(filledTo(r.runner, 1.0 / 3));
    QCOMPARE(label(r.runner), QStringLiteral("确定"));
    QCOMPARE(r.runner.stateGroup()->sureBtn()->buttonType(), QStringLiteral("disable"));

    // Grey: taps do nothing until the page is answered.
    TestChoicePage* first = shownChoice(r.runner);
    clickConfirm(r.runner);
    QCOMPARE(r.runner.stateGroup()->currentState(), QStringLiteral("disable"));
    QCOMPARE(shownChoice(r.runner), first);

    // Option 1 is the right one in these lists, as the right counter shows after the confirm
    // press. Choosing enables the button, but the verdict waits for that press.
    first->choose(1);
    QCOMPARE(r.runner.stateGroup()->sureBtn()->buttonType(), QStringLiteral("sure"));
    clickConfirm(r.runner);
    QCOMPARE(label(r.runner), QStringLiteral("继续"));
    QCOMPARE(r.runner.core().acNum(), 1); // the next page is built while the verdict shows
    QVERIFY(r.runner.pageAt(1));
    QCOMPARE(r.runner.progress()->rightLabel()->text(), QStringLiteral("1"));
    clickConfirm(r.runner);
    // The first press shows the verdict and the second one leaves the page, so cleaning happens
    // here and not at the verdict. The pointer is still read at this point: the page object must
    // outlive its cleaning.
    QVERIFY(first->cleaned);
    QVERIFY(filledTo(r.runner, 2.0 / 3));
    QCOMPARE(label(r.runner), QStringLiteral("确定"));
    QCOMPARE(r.runner.stateGroup()->sureBtn()->buttonType(), QStringLiteral("disable"));

    answer(r.runner, false);
    QVERIFY(filledTo(r.runner, 1.0));
    // The third answer ends the run, so the end card takes the centre place where a next page
    // would have come.
    answer(r.runner, true);
    // The end card: progress unchanged, 完成 enabled, the controller called back once.
    QVERIFY(r.runner.core().isLast());
    QVERIFY(r.runner.cardIn(r.runner.core().centerGroup()));
    QVERIFY(filledTo(r.runner, 1.0));
    QCOMPARE(label(r.runner), QStringLiteral("完成"));
    QCOMPARE(r.runner.stateGroup()->sureBtn()->buttonType(), QStringLiteral("sure"));
    QCOMPARE(ends, 1);
    // Attached at the end card, so the count covers just the press on 完成.
    Closes closes(r.runner);
    clickConfirm(r.runner);
    QCOMPARE(closes.count, 1);
    QCOMPARE(r.runner.stateGroup()->sureBtn()->showStr, QStringLiteral("完成"));
    QVERIFY(ExamAs::getInstance().examAcData.finishExam());
}

void TestExamRunner::verdictLooks_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<quint32>("bannerFill");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("explanation");
    QTest::addColumn<quint32>("fill1");
    QTest::addColumn<quint32>("fill2");
    QTest::addColumn<quint32>("labelColour");
    QTest::addColumn<QString>("label");
    // A fill of 0 and an empty heading are placeholders: verdictLooks compares the fill when a
    // banner is expected and the heading when the row gives one. The "right" row therefore checks
    // nothing about its heading.
    QTest::newRow("disable") << "disable" << false << 0u << QString() << false << 0xE4E4E4u << 0xE4E4E4u
                             << 0xAEAEAEu << "确定";
    QTest::newRow("select") << "select" << false << 0u << QString() << false << 0x6BCA30u << 0x61A527u
                            << 0xFFFFFFu << "确定";
    QTest::newRow("right") << "right" << true << 0xDAFDB9u << QString() << false << 0x6BCA30u << 0x61A527u
                           << 0xFFFFFFu << "继续";
    QTest::newRow("wrong") << "wrong" << true << 0xFBDDDDu << "正确答案：" << true << 0xFA5551u << 0xE23C30u
                           << 0xFFFFFFu << "继续";
}

void TestExamRunner::verdictLooks() {
    QFETCH(QString, state);
    QFETCH(bool, banner);
    QFETCH(quint32, bannerFill);
    QFETCH(QString, heading);
    QFETCH(bool, explanation);
    QFETCH(quint32, fill1);
    QFETCH(quint32, fill2);
    QFETCH(quint32, labelColour);
    QFETCH(QString, label);
    // The bar is tested by itself, without a runner, and takes its settings from the engine.
    ExamStateGroup bar(ExamAs::getInstance().settings());
    bar.resize(414, 180);
    // The explanation is set for each row, including those that must hide it, so its visibility
    // below depends on the state and not on whether there is a text.
    bar.setExplain(QStringLiteral("Je suis."));
    bar.setCurrentState(state);
    QCOMPARE(bar.bannerShown(), banner);
    if (banner) QCOMPARE(bar.bannerFill(), bannerFill);
    if (!heading.isEmpty()) QCOMPARE(bar.heading()->text(), heading);
    // The bar is not shown in this test, so isVisible() would be false in every row; isVisibleTo
    // asks whether the label would appear if the bar did.
    QCOMPARE(bar.explain()->isVisibleTo(&bar), explanation);
    const ButtonLook& look = bar.sureBtn()->look();
    QCOMPARE(look.fill1, fill1);
    QCOMPARE(look.fill2, fill2);
    QCOMPARE(look.label, labelColour);
    QCOMPARE(bar.sureBtn()->buttonText(), label);
    QCOMPARE(bar.sureBtn()->takesTouches(), state != QLatin1String("disable"));

    // showStr written while the state stays shows at the next change of state only.
    bar.sureBtn()->showStr = QStringLiteral("下一题");
    QCOMPARE(bar.sureBtn()->buttonText(), label);
    // A press that leaves the button sends nothing.
    QStringList sent;
    bar.sureBtn()->onPress = [&](const QString& l) { sent << l; };
    SureButton* b = bar.sureBtn();
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    // The event is built by hand so that it reports the left button as held during the move, with
    // no button changing. Leaving the button must bring its pressed offset back to 0 before the
    // release outside.
    QMouseEvent move(QEvent::MouseMove, QPointF(-5, -5), b->mapToGlobal(QPointF(-5, -5)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(b, &move);
    QCOMPARE(b->pressOffset(), 0);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(sent.isEmpty());
    // A plain click as a counter-check: the handler does fire when the button is enabled. It
    // receives the text on show, such as "继续", and not the waiting "下一题"; the disabled button
    // sends nothing.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(sent, state == QLatin1String("disable") ? QStringList() : QStringList{label});
}

// The rows stand close to the steps between cards. Practice changes from the finishing card to the
// failing one between 5 and 4 right of 10; a test shows a different picture at 9, 7, 6, 5 and 4.
void TestExamRunner::endCards_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("right"); // of 10
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("practice 10/10") << "word" << 10 << "完成本次练习！"
                                    << "Asset/ExamState/testFinish.jpg";
    QTest::newRow("practice 5/10") << "word" << 5 << "完成本次练习！"
                                   << "Asset/ExamState/testFinish.jpg";
    QTest::newRow("practice 4/10") << "word" << 4 << "知识掌握得不牢固，还得继续加油！"
                                   << "Asset/ExamState/fail.png";
    QTest::newRow("test 9/10") << "exam" << 9 << "完美！你太棒了！"
                               << "Asset/ExamState/exam1.png";
    QTest::newRow("test 7/10") << "exam" << 7 << "了不起！接近完美！"
                               << "Asset/ExamState/exam2.png";
    QTest::newRow("test 6/10") << "exam" << 6 << "非常不错！继续努力！"
                               << "Asset/ExamState/exam3.png";
    QTest::newRow("test 5/10") << "exam" << 5 << "加油，还有很大进步空间！"
                               << "Asset/ExamState/exam4.png";
    QTest::newRow("test 4/10") << "exam" << 4 << "闯关失败，只有不断练习才能通往成功！加油！"
                               << "Asset/ExamState/fail.png";
}

void TestExamRunner::endCards() {
    QFETCH(QString, run);
    QFETCH(int, right);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    Env env;
    Panel r;
    const LessonEntry entry = LessonEntry::create();
    entry.set(QStringLiteral("type"), run);
    entry.set(QStringLiteral("bookNum"), 7);
    // initExam gets an empty source below, so the list has to be found in the configuration under
    // the run's name plus the book number, "word7" or "exam7". The name and the entry's two fields
    // must match.
    Config::per().setProperty(run + QStringLiteral("7"), Value(choiceList(10)));
    QVERIFY(r.runner.initExam(ExamRequest(entry.object()), Value()));
    // Right answers last, so that no streak card comes between.
    for (int i = 0; i < 10; ++i)
        answer(r.runner, i >= 10 - right);
    // The last confirm press has already moved the run on, so the centre place now holds the end
    // card. With 4 right, items 0 to 5 were answered wrongly and items 6 to 9 rightly.
    CelebrateGroup* card = r.runner.cardIn(r.runner.core().centerGroup());
    QVERIFY(card);
    QCOMPARE(card->text(), text);
    QCOMPARE(card->picture(), picture);
    // A test writes its level into its entry and the result record; practice writes none.
    const bool test = run == QLatin1String("exam");
    // The request was made from this entry's own object, so a level written during the run can be
    // read back here.
    QCOMPARE(entry.object()->has(QStringLiteral("level")), test);
    QCOMPARE(ExamAs::getInstance().examAcData.hasLevel(), test);
}

// The card comes with the fifth right answer in a row of a practice run. A test shows none, and
// when the fifth answer is also the last, the end card stands there instead.
void TestExamRunner::streakCards_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("card");
    QTest::newRow("practice, 5 of 7") << "word" << 7 << 5 << true;
    QTest::newRow("practice, 4 of 7") << "word" << 7 << 4 << false;
    QTest::newRow("test, 5 of 7") << "exam" << 7 << 5 << false;
    QTest::newRow("practice, fifth is the last") << "word" << 5 << 5 << false;
}

void TestExamRunner::streakCards() {
    QFETCH(QString, run);
    QFETCH(int, items);
    QFETCH(int, rights);
    QFETCH(bool, card);
    Env env;
    Panel r;
    // The card's picture varies between c1 and c6, so the seed makes the run repeatable while the
    // pattern below accepts each of the six.
    fixtures::seedRandom(3);
    QVERIFY(startOn(r.runner, choiceList(items), run));
    for (int i = 0; i < rights; ++i)
        answer(r.runner, true, true, false);
    const int shown = r.runner.core().centerGroup();
    CelebrateGroup* c = r.runner.cardIn(shown);
    // Streak and end cards are the same class. Without the isLast check, the row of five items
    // would take its end card for a streak card.
    const bool streakCard = c && !r.runner.core().isLast();
    QCOMPARE(streakCard, card);
    if (!card) return;
    QCOMPARE(c->text(), QStringLiteral("太棒了，连对5道题"));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Asset/Celebrate/c[1-6]\\.png$")).match(c->picture()).hasMatch(),
        qPrintable(c->picture()));
    QCOMPARE(label(r.runner), QStringLiteral("再接再厉"));
    const int loadsBefore = int(env.sound->journal.size());
    clickConfirm(r.runner); // away with the card: the page behind it plays its sound
    QVERIFY(!r.runner.cardIn(shown));
    QCOMPARE(label(r.runner), QStringLiteral("确定"));
    QCOMPARE(r.runner.stateGroup()->currentState(), QStringLiteral("disable"));
    QCOMPARE(int(env.sound->journal.size()), loadsBefore); // choose pages play nothing
    QVERIFY(shownChoice(r.runner));
}

void TestExamRunner::breakThroughEndsAtOnce() {
    Env env;
    Panel r;
    QVERIFY(startOn(r.runner, choiceList(8), QStringLiteral("exam")));
    // With this flag a test ends as soon as it counts as failed. The first wrong answer of 8
    // leaves the run going; the second, at the third item, ends it.
    ExamAs::getInstance().isBreakExam = true;
    answer(r.runner, false);
    QVERIFY(!r.runner.core().isLast());
    answer(r.runner, true);
    answer(r.runner, false); // 2 of 8: failed, with five items left
    QVERIFY(r.runner.core().isLast());
    CelebrateGroup* card = r.runner.cardIn(r.runner.core().centerGroup());
    QVERIFY(card);
    QCOMPARE(card->picture(), QStringLiteral("Asset/ExamState/fail.png"));
    QCOMPARE(card->text(), QStringLiteral("闯关失败，只有不断练习才能通往成功！加油！"));
    QCOMPARE(label(r.runner), QStringLiteral("完成"));
    // The engine's list of wrong items is empty at this end, although two answers were wrong.
    QCOMPARE(ExamAs::getInstance().wrongAc.size(), 0);
}

void TestExamRunner::chatRuns() {
    {
        Env env;
        Panel r;
        int ends = 0;
        r.runner.core().onRunEnd = [&] { ++ends; };
        // The three items are lines of one conversation: each confirm press adds a line to the
        // same page, so the line count goes 1, 2, 3 while the page at place 0 stays.
        QVERIFY(startOn(r.runner, chatList(3), QStringLiteral("recordUi")));
        QCOMPARE(r.runner.progress()->currentState(), QStringLiteral("normal"));
        QCOMPARE(label(r.runner), QStringLiteral("下一题"));
        ExamAs& engine = ExamAs::getInstance();
        // Answers the current line through the engine without any recording; this comes before
        // each confirm press, which then moves the chat on.
        engine.upAnswer(Value(QStringLiteral("noRecord")));
        clickConfirm(r.runner);
        auto* chat = dynamic_cast<TestChatPage*>(r.runner.pageAt(0));
        QVERIFY(chat);
        QCOMPARE(chat->lines.size(), 2);
        engine.upAnswer(Value(QStringLiteral("noRecord")));
        clickConfirm(r.runner);
        QCOMPARE(chat->lines.size(), 3);
        QCOMPARE(label(r.runner), QStringLiteral("完成")); // grey already, on the last line
        // In the "normal" state a full bar takes its whole width, unlike the 0.8 of the "exam"
        // state, so filledTo does not fit here.
        QCOMPARE(r.runner.progress()->filledWidth(), r.runner.progress()->width());
        engine.upAnswer(Value(QStringLiteral("noRecord")));
        Closes closes(r.runner);
        clickConfirm(r.runner);
        // After the last of several lines the press closes the run directly: no end card is put
        // up, the run-end callback stays silent, and acNum stays at the last index, 2.
        QCOMPARE(closes.count, 1);
        QVERIFY(!r.runner.cardIn(0) && !r.runner.cardIn(1));
        QCOMPARE(ends, 0);
        QCOMPARE(r.runner.core().acNum(), 2);
        // No restart before the end of the list.
        r.runner.controlRecordUi(QStringLiteral("record"));
        QCOMPARE(chat->lines.size(), 3);
    }
    {
        Env env;
        Panel r;
        // A single line ends differently from three: the press brings an end card, which also puts
        // the run past its end, as the restart below needs.
        QVERIFY(startOn(r.runner, chatList(1), QStringLiteral("recordUi")));
        ExamAs::getInstance().upAnswer(Value(QStringLiteral("noRecord")));
        clickConfirm(r.runner);
        CelebrateGroup* card = r.runner.cardIn(r.runner.core().centerGroup());
        QVERIFY(card);
        QCOMPARE(card->text(), QStringLiteral("学习一门语言需要多练多说，继续加油！"));
        QCOMPARE(card->picture(), QStringLiteral("Asset/ExamState/testFinish.jpg"));
        // Reopened past its end, the run starts again on its own list.
        Panel other;
        // This start takes the engine over with another list. After reopenExam the restart must
        // build a chat page again, which shows that the first runner went back to its own items.
        QVERIFY(startOn(other.runner, choiceList(2)));
        ExamAs::getInstance().reopenExam(&r.runner, QStringLiteral("listenRecord"));
        r.runner.controlRecordUi(QStringLiteral("record"));
        QCOMPARE(r.runner.core().acNum(), 0);
        QVERIFY(!r.runner.core().isLast());
        QCOMPARE(label(r.runner), QStringLiteral("下一题"));
        QVERIFY(dynamic_cast<TestChatPage*>(r.runner.pageAt(0)));
        QCOMPARE(ExamAs::getInstance().examGroup, static_cast<IExamRunner*>(&r.runner));
    }
}

void TestExamRunner::runsThatCannotStart_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("no items") << "empty";
    QTest::newRow("unknown item type") << "unknown";
    QTest::newRow("break-through source without its parts") << "break";
}

void TestExamRunner::runsThatCannotStart() {
    QFETCH(QString, kind);
    Env env;
    Panel r;
    int ends = 0;
    r.runner.core().onRunEnd = [&] { ++ends; };
    Closes closes(r.runner);
    // The source has an "exam" part and nothing else, so initExam must refuse it. The return value
    // is checked for this kind alone; the other two are judged by what the runner does.
    if (kind == QLatin1String("break")) {
        auto partial = Object::create();
        partial->set(QStringLiteral("exam"), Value::xml(QStringLiteral("<xml/>")));
        QVERIFY(!r.runner.initExam(ExamRequest::create(QStringLiteral("breakExam"), QStringLiteral("100")),
                                   Value(partial)));
    } else {
        auto list = Array::create();
        if (kind == QLatin1String("unknown"))
            list->append(ExerciseItem::create(QStringLiteral("drawing")).value());
        Config::per().setProperty(QStringLiteral("word7"), Value(list));
        r.runner.initExam(ExamRequest::create(QStringLiteral("word"), 7), Value(Array::create()));
    }
    // A failed start sends one close event, so an owner hears of it the same way as of a finished
    // run, but the run-end callback is not called.
    QCOMPARE(closes.count, 1);
    QCOMPARE(r.runner.stateGroup()->sureBtn()->showStr, QStringLiteral("完成"));
    QCOMPARE(ends, 0);
    QVERIFY(!r.runner.pageAt(0) && !r.runner.pageAt(1));
    QVERIFY(!ExamAs::getInstance().examAcData.hasLevel());
    // No answer was given, so the rate is 0 and no level is set: a run that failed to start leaves
    // no result behind.
    QCOMPARE(ExamAs::getInstance().getExamRate(), 0u);
}

void TestExamRunner::closingAndLeavePanel() {
    {
        Env env;
        Panel r;
        QVERIFY(startOn(r.runner, choiceList(3)));
        Closes closes(r.runner);
        QTest::mouseClick(r.runner.closeArea(), Qt::LeftButton);
        QCOMPARE(closes.count, 1); // practice: at once
        r.runner.androidBack();
        // Each request sends its own close event and the runner stays usable, so an owner has to
        // cope with more than one.
        QCOMPARE(closes.count, 2);
    }
    Env env;
    Panel r;
    QVERIFY(startOn(r.runner, choiceList(3), QStringLiteral("exam")));
    Closes closes(r.runner);
    const int h = r.runner.height();
    QTest::mouseClick(r.runner.closeArea(), Qt::LeftButton);
    QCOMPARE(closes.count, 0);
    // A raised panel stands at 0.54 of the runner's height, which is 484 on a height of 896; a
    // lowered one stands at y = 896, just under the lower edge. The no-click cover goes up and
    // down with it.
    QCOMPARE(r.runner.leaveGroup()->y(), qRound(0.54 * h));
    QVERIFY(r.runner.noClickRect()->isVisibleTo(&r.runner));
    QTest::mouseClick(r.runner.leaveGroup()->button(), Qt::LeftButton); // stay
    QCOMPARE(r.runner.leaveGroup()->y(), h);
    QVERIFY(!r.runner.noClickRect()->isVisibleTo(&r.runner));
    r.runner.androidBack();
    QCOMPARE(r.runner.leaveGroup()->y(), qRound(0.54 * h));
    r.runner.androidBack();
    QCOMPARE(r.runner.leaveGroup()->y(), h);
    // On a test, backClose switches the leave panel just as androidBack does: the first call
    // raises it, the second lowers it, and neither sends a close event.
    r.runner.backClose();
    QCOMPARE(r.runner.leaveGroup()->y(), qRound(0.54 * h));
    r.runner.backClose(); // a raised panel comes down
    QCOMPARE(r.runner.leaveGroup()->y(), h);
    QCOMPARE(closes.count, 0);
    r.runner.androidBack();
    QTest::mouseClick(r.runner.leaveGroup()->tapText(), Qt::LeftButton); // leave
    QCOMPARE(closes.count, 1);

    // The break-through tip: Back closes while it is shown; its start uncovers the run.
    Panel b;
    // The tip is added before the start, so it already lies over the run when the items come in.
    b.runner.addBreakThroughGroup();
    QVERIFY(startOn(b.runner, choiceList(3), QStringLiteral("exam")));
    Closes bCloses(b.runner);
    QVERIFY(b.runner.breakTip());
    // While the tip is up, Back closes at once although the run is a test. The event does not
    // remove the runner, so the tip's button can still be pressed afterwards.
    b.runner.backClose();
    QCOMPARE(bCloses.count, 1);
    QTest::mouseClick(b.runner.breakTip()->button(), Qt::LeftButton);
    QVERIFY(!b.runner.core().breakTipShown());
    QVERIFY(shownChoice(b.runner));
    b.runner.backClose();
    QCOMPARE(bCloses.count, 1); // a test now: the leave panel
}

void TestExamRunner::keptPanelGoesOnWithItsRun() {
    Env env;
    Panel practice;
    QVERIFY(startOn(practice.runner, choiceList(4)));
    answer(practice.runner, true);
    answer(practice.runner, false);
    TestChoicePage* page = shownChoice(practice.runner);
    practice.runner.core().closeExam(); // closed mid-run; the owner keeps it
    // The run type is static and the test below replaces it, so the owner must save it to hand it
    // back to reopenExam.
    const QString kept = ExamAs::localExamType();

    {
        // A unit test in between, run to its end and disposed.
        Panel test;
        QVERIFY(startOn(test.runner, choiceList(2), QStringLiteral("exam")));
        answer(test.runner, true);
        answer(test.runner, true);
        test.runner.backClean();
    }

    ExamAs& engine = ExamAs::getInstance();
    // Has to come before the next answer: until then the practice runner's own counts and list are
    // not the engine's current ones.
    engine.reopenExam(&practice.runner, kept);
    // The same page object is still in the centre, so the kept panel goes on with it instead of
    // building a new one.
    QCOMPARE(shownChoice(practice.runner), page);
    QCOMPARE(practice.runner.progress()->rightLabel()->text(), QStringLiteral("1"));
    QCOMPARE(practice.runner.progress()->wrongLabel()->text(), QStringLiteral("1"));
    QVERIFY(filledTo(practice.runner, 3.0 / 4));
    answer(practice.runner, true);
    answer(practice.runner, true);
    // Rated on its own four items: 3 right of 4.
    QVERIFY(practice.runner.core().isLast());
    // The total is back to the 4 items of the practice run and not the 2 of the test in between.
    // The answers were right, wrong, right, right.
    QCOMPARE(engine.allExamNum, 4u);
    QCOMPARE(engine.rightNum(), 3u);
    QCOMPARE(engine.getExamRate(), 2u);
    QCOMPARE(practice.runner.cardIn(practice.runner.core().centerGroup())->text(),
             QStringLiteral("完成本次练习！"));
}

void TestExamRunner::disposalReachesNothing_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("during a slide") << "slide";
    QTest::newRow("during a page sound") << "sound";
    QTest::newRow("during a streak card") << "card";
    QTest::newRow("while the streak card slides away") << "cardAway";
}

void TestExamRunner::disposalReachesNothing() {
    QFETCH(QString, when);
    // Instant moves would leave no moment to dispose of the runner during a slide. The scope guard
    // restores them even when a failing check returns early.
    MoveEffect::setInstant(false);
    auto restore = qScopeGuard([] { MoveEffect::setInstant(true); });
    Env env;
    // Held by pointer so that the test can destroy the panel itself at the end, while the
    // environment still exists.
    auto r = std::make_unique<Panel>();
    auto list = Array::create();
    for (int i = 0; i < 7; ++i) { // sentence-free: word-meaning pages play their word
        ExerciseItem item = choiceItem();
        item.setType(QStringLiteral("wordPractise"));
        item.set(QStringLiteral("rightAc"), fixtures::line(QStringLiteral("mot%1").arg(i)).value());
        // Puts the new word in as option 1, the one that counts as right, so the options and
        // rightAc agree.
        item.list(QStringLiteral("ac"))->set(1, item.get(QStringLiteral("rightAc")));
        list->append(item.value());
    }
    ExamAs::localPractise = QStringLiteral("wordToCn");
    QVERIFY(startOn(r->runner, list));
    // Ends the slides that are running without waiting for their time; an idle one is left alone.
    auto finishSlides = [&] {
        for (MoveEffect* m : {r->runner.move1(), r->runner.move2()})
            if (m->isPlaying()) m->finish();
    };
    // A streak card needs five right answers, so the two card rows answer five items and the
    // others one. After each answer the slides are finished, except after the single answer of the
    // "slide" row, which must still be moving.
    const int streak = when.startsWith(QLatin1String("card")) ? 5 : 1;
    for (int i = 0; i < streak; ++i) {
        answer(r->runner, true);
        if (i + 1 < streak || when != QLatin1String("slide")) finishSlides();
    }
    // This and the next check make sure that the moment named by the row has really been reached;
    // otherwise the disposal below would test some other state.
    if (when == QLatin1String("sound")) QVERIFY(env.sound->journal.last().startsWith(QLatin1String("load")));
    if (when == QLatin1String("cardAway")) clickConfirm(r->runner);
    QVERIFY(when == QLatin1String("sound") || when == QLatin1String("card") ||
            r->runner.move1()->isPlaying());

    r->runner.backClean();
    // Pages are not gone as soon as backClean returns, so the event loop has to run until the live
    // count is 0, for at most two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(livePages(), 0, 2000);
    env.sound->journal.clear();
    QTest::qWait(600); // past every slide and move
    QVERIFY(!env.sound->journal.contains(QStringLiteral("load"), Qt::CaseInsensitive));
    QVERIFY(!ExamAs::getInstance().examGroup);
    // The runner is destroyed after it was cleaned, and the event loop runs a little longer so
    // that calls still queued for it get their turn while the test is active.
    r.reset();
    QTest::qWait(50);
}

// Widgets need the full application object that QTEST_MAIN creates. The two chromeShowsWhole
// functions below it still belong to the run, since the class declares them as slots.
QTEST_MAIN(TestExamRunner)
#include "tst_examRunner.moc"

void TestExamRunner::chromeShowsWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<unsigned>("right");
    QTest::addColumn<unsigned>("wrong");
    QTest::newRow("phone, one digit") << QSize(414, 896) << 0u << 1u;
    QTest::newRow("phone, two digits") << QSize(414, 896) << 12u << 10u;
    QTest::newRow("phone, three digits") << QSize(414, 896) << 100u << 88u;
    QTest::newRow("small phone, two digits") << QSize(320, 568) << 25u << 30u;
    QTest::newRow("pad, two digits") << QSize(683, 911) << 44u << 99u;
}

// The runner's chrome at any size: the counters and the pictures of the leave panel and the
// break-through tip stand inside their parts, nothing cut at an edge.
void TestExamRunner::chromeShowsWhole() {
    QFETCH(QSize, size);
    QFETCH(unsigned, right);
    QFETCH(unsigned, wrong);
    Env env;
    // The engine's screen size is set together with the widget's, before the runner is built, so
    // both describe the same screen. Panel is not used here because it fixes the size at 414 by
    // 896.
    ExamAs::screenWidth = size.width();
    ExamAs::screenHeight = size.height();
    ExamGroup r;
    r.resize(size);
    r.show();
    // Needed before the start and for the loop below, which reads breakTip() as well as the leave
    // panel.
    r.addBreakThroughGroup();
    QVERIFY(startOn(r, choiceList(3), QStringLiteral("exam")));
    ProgressGroup* bar = r.progress();
    QCOMPARE(bar->currentState(), QStringLiteral("exam"));
    // Written straight to the bar, so the numbers need not fit the run: 100 and 88 are shown on a
    // list of three items.
    bar->setAnswerState(right, wrong);
    for (QLabel* counter : {bar->rightLabel(), bar->wrongLabel()}) {
        QVERIFY2(bar->rect().contains(counter->geometry()), qPrintable(counter->text()));
        QVERIFY2(showsWhole(counter), qPrintable(counter->text()));
    }
    // Each counter may fit the bar and still cover the other; this keeps the right count wholly to
    // the left of the wrong count.
    QVERIFY(bar->rightLabel()->geometry().right() < bar->wrongLabel()->geometry().left());
    QVERIFY(r.rect().contains(bar->geometry()));
    // The casts to the shared base give both entries one type, which the braced list needs.
    for (ChoicePanel* panel :
         {static_cast<ChoicePanel*>(r.leaveGroup()), static_cast<ChoicePanel*>(r.breakTip())}) {
        QVERIFY(QRectF(panel->rect()).contains(panel->discRect()));
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            QVERIFY2(showsWhole(l), qPrintable(l->text()));
            // toAlignedRect rounds the disc's rectangle outwards to whole pixels, so a label that
            // touches a partly covered pixel counts as overlapping.
            QVERIFY2(!l->geometry().intersects(panel->discRect().toAlignedRect()), qPrintable(l->text()));
        }
    }
}
