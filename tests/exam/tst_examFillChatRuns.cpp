// Runs of book 1 in the real runner panel with the real fill-in and chat pages, answered with
// real clicks through to their end: the verb run of the verbs page's fill-in items (a form
// typed right, one wrong), and the listen-and-record run of the text lesson, every item
// answered by holding the record button over the microphone double.
#include "PageRig.h"
#include "RunnerRig.h"
#include "exam/AlphabetButton.h"
#include "exam/CelebrateGroup.h"
#include "exam/CustomPlayMp3.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/FillVerbsButton.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/LetterKeyboard.h"
#include "exam/RecordDialogue.h"
#include "exam/RecordGroup.h"
#include "exam/SoundVGroup.h"
#include "exam/TextbookPages.h"
#include "shell/Effect.h"

#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
QString label(ExamGroup& r) {
    return r.stateGroup()->sureBtn()->buttonText();
}
// What each run needs, in an order that matters: members are built from the top down and destroyed
// from the bottom up, so the test environment and the fake sound exist before the runner and
// outlive it.
struct Run {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    ExamGroup runner;
    Run() {
        openerSettings();
        runner.resize(414, 896);
        runner.show();
    }
};
} // namespace

class TestExamFillChatRuns : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class. The runner needs the real pages installed before it can show
    // an item, and instant effects let the tests read a state straight after a click.
    void initTestCase() {
        TextbookPages::install();
        Effect::setInstant(true);
    }
    // Engine settings, counters and the player are shared statics, so without this reset one run's
    // results would leak into the next.
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void verbRunOfBookOne() {
        Run r;
        ListBuilder b;
        auto all = Array::create();
        b.generateMatchAc(all, bookOneVerbs().msArray);
        auto list = Array::create();
        for (const ExerciseItem& it : itemsOfType(all, QStringLiteral("fillVerbs")))
            list->append(it.value());
        // The run answers its second verb wrongly, so it needs at least two.
        QVERIFY(list->size() >= 2);
        QVERIFY(startOn(r.runner, list, QStringLiteral("verbs")));
        for (int n = 0; n < list->size(); ++n) {
            // The page is looked up again on each turn, because confirming a judged verb moves the
            // runner on to another page.
            auto* page = dynamic_cast<FillVerbsExamGroup*>(r.runner.pageAt(r.runner.core().centerGroup()));
            QVERIFY2(page, qPrintable(QString::number(n)));
            QCOMPARE(page->fields().first()->state(), QStringLiteral("select"));
            const bool wrong = n == 1; // the second verb: its first form left empty
            for (int i = 0; i < page->fields().size(); ++i) {
                // For the second verb's first field this is an empty string, so no letter is
                // clicked, yet the enter key below still moves on to the next field.
                const QString form = wrong && i == 0 ? QString() : page->fields().at(i)->buttonLabel();
                for (QChar c : form)
                    click(page->typeGroup()->key(QString(c)));
                click(page->typeGroup()->key(QStringLiteral("←┘")));
            }
            if (wrong) { // five of six fields: confirm stays off until the sixth holds text
                QCOMPARE(r.runner.stateGroup()->currentState(), QStringLiteral("disable"));
                click(page->fields().first());
                // One apostrophe is enough to enable confirm, which asks only that every field
                // holds text. It is not the expected form, so the verb is then judged wrong.
                click(page->typeGroup()->key(QStringLiteral("'")));
            }
            // Confirm is clicked twice for each verb: this click judges it and keeps the page in
            // place for the checks, and the one at the end of the loop goes on.
            clickConfirm(r.runner);
            QCOMPARE(r.runner.stateGroup()->currentState(),
                     wrong ? QStringLiteral("wrong") : QStringLiteral("right"));
            QCOMPARE(page->fields().first()->state(),
                     wrong ? QStringLiteral("wrongSelect") : QStringLiteral("rightSelect"));
            QVERIFY(page->typeGroup()->isHidden());
            clickConfirm(r.runner); // go on
        }
        // After the last verb the centre holds the closing card instead of an exercise page.
        CelebrateGroup* card = r.runner.cardIn(r.runner.core().centerGroup());
        QVERIFY(card);
        // Counted by verb, not by field: a single bad form makes the whole second verb wrong, so
        // all verbs but one are right.
        QCOMPARE(ExamAs::getInstance().rightNum(), unsigned(list->size() - 1));
        QCOMPARE(ExamAs::getInstance().wrongNum(), 1u);
    }

    void chatRunOfBookOne() {
        Run r;
        ListBuilder b;
        auto list = Array::create();
        b.generateListenRecordAc(ListBuilder::copyData(Value(bookOneText().msArray)).toArray(), list);
        // Three items keep the run short and fix the numbers checked at the end.
        while (list->size() > 3)
            list->removeAt(list->size() - 1);
        QVERIFY(startOn(r.runner, list, QStringLiteral("recordUi")));
        // Fetched once, before the loop: unlike the verb run, all items are answered on this one
        // page, which gathers the bubbles as the run goes on.
        auto* page = dynamic_cast<DialogueSoundGroup*>(r.runner.pageAt(r.runner.core().centerGroup()));
        QVERIFY(page);
        int closes = 0;
        r.runner.addEventListener(ExamGroup::CLOSE_EVENT, [&](Event&) { ++closes; });
        for (int n = 0; n < list->size(); ++n) {
            QCOMPARE(r.runner.stateGroup()->currentState(), QStringLiteral("disable"));
            RecordGroup* button = page->recordBtn();
            QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
            // The samples must arrive between press and release, since recording lasts only while
            // the button is held.
            r.env.fakes.microphone->feed({0.1f, 0.2f, 0.3f});
            QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
            QCOMPARE(r.runner.stateGroup()->currentState(), QStringLiteral("select"));
            // With three items the label reads "next" for n = 0 and 1 and "finish" for n = 2.
            QCOMPARE(label(r.runner),
                     n + 1 == list->size() ? QStringLiteral("完成") : QStringLiteral("下一题"));
            clickConfirm(r.runner);
        }
        // The last confirm must close the runner exactly once, and no earlier one may.
        QCOMPARE(closes, 1);
        // Three teacher's bubbles and three of the learner, under one heading.
        QStringList states;
        // The heading is among the elements too; the cast drops it, so only the bubbles are
        // listed, in display order.
        for (QWidget* e : page->soundGroup()->elements())
            if (auto* bubble = dynamic_cast<RecordDialogue*>(e)) states << bubble->currentState();
        QCOMPARE(states, (QStringList{"leftSound", "rightSound", "leftSound", "rightSound", "leftSound",
                                      "rightSound"}));
        // Two bubbles for each of the three items, plus the heading: 3 x 2 + 1 = 7.
        QCOMPARE(page->soundGroup()->elements().size(), 7);
    }
};

QTEST_MAIN(TestExamFillChatRuns)
#include "tst_examFillChatRuns.moc"
