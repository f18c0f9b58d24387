// The listen-and-record page with the textbook engine and the microphone double, driven with
// real mouse presses: the chat run's headings and heights over book 1's text lesson, a held
// record button producing a learner bubble that plays the recording back (and, in
// "recordListen", the model line after it), every way a held press can end, the silent-
// reading switch, a device without a microphone, and the clean-up of the page.
#include "PageRig.h"
#include "exam/ChatRules.h"
#include "exam/CustomPlayMp3.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/RecordDialogue.h"
#include "exam/RecordGroup.h"
#include "exam/SoundVGroup.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"
#include "shell/RecordMic.h"
#include "shell/TapLabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
// The expected sizes below are fractions of these: a heading is 0.08 * 700 = 56 high, the raised
// one 0.13 * 700 = 91, and the gap counted after each element is 0.01 * 700 = 7.
constexpr int kW = 414, kH = 700;

/// Book 1's text lesson lines as chat items, the types given in turn (the last repeated).
QList<ExerciseItem> chatItems(const QStringList& types) {
    // The loop ends with the shorter of the two lists, so the result can have fewer items than
    // types were given. headingsAndHeights() checks the size for that reason.
    ListBuilder b;
    auto out = Array::create();
    b.generateListenRecordAc(ListBuilder::copyData(Value(bookOneText().msArray)).toArray(), out);
    QList<ExerciseItem> items;
    for (int i = 0; i < types.size() && i < out->size(); ++i) {
        ExerciseItem it(out->at(i));
        it.setType(types.at(i));
        items << it;
    }
    return items;
}
// Gives one entry per chat element from top to bottom: a bubble's state or a heading's text. Other
// widgets are passed over.
QStringList describe(const DialogueSoundGroup& page) {
    QStringList out;
    for (QWidget* e : page.soundGroup()->elements()) {
        if (auto* b = dynamic_cast<RecordDialogue*>(e))
            out << b->currentState();
        else if (auto* l = qobject_cast<QLabel*>(e))
            out << l->text();
    }
    return out;
}
// Keeps the order of the chat, so first() is the opening model bubble and last() the newest one.
QList<RecordDialogue*> bubbles(const DialogueSoundGroup& page) {
    QList<RecordDialogue*> out;
    for (QWidget* e : page.soundGroup()->elements())
        if (auto* b = dynamic_cast<RecordDialogue*>(e)) out << b;
    return out;
}
/// The loads are exactly one, of the item's line (its packaged sound, or its address).
bool justTheLine(const QStringList& loads, const ExerciseItem& item) {
    // Only the end of the loaded name is compared, which leaves room for a folder or address in
    // front of it.
    const LessonLine line(item.object());
    return loads.size() == 1 && loads.first().endsWith(line.isLoad() ? line.mp3() : line.mp3Server());
}
// Presses without releasing, so a test can look at the page while the recording is running;
// letGo() ends it.
void hold(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
}
// A negative x stands for the middle of the widget, so a point to the left of the button cannot be
// passed here. The test for releasing outside uses a point to the right and above.
void letGo(QWidget* w, QPoint at = QPoint(-1, -1)) {
    QTest::mouseRelease(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
}
} // namespace

class TestExamChatPage : public QObject {
    Q_OBJECT
    std::unique_ptr<PageEnv> e;
    // The page is built on the engine and window of the environment, so it has to be destroyed
    // before it. Declaring it after the environment gives the same order when the test object
    // itself goes away.
    std::unique_ptr<DialogueSoundGroup> page;

    FakeMicrophone& mic() { return *e->env.fakes.microphone; }
    // Sets the run type before the page is built, because the choice of heading depends on it.
    // Just the first item is shown; further ones are added by the test through addNextSound().
    void open(const QList<ExerciseItem>& items, const QString& runType = QStringLiteral("book")) {
        ExamAs::startExamType = runType;
        page = std::make_unique<DialogueSoundGroup>(e->engine(), &e->window);
        page->resize(kW, kH);
        page->initArrayExam(items.first());
        page->show();
        e->present(page.get(), items.first().type());
    }

private slots:
    void init() {
        // With instant effects a slide-in is over at once, so the tests can check sizes and loaded
        // sounds straight after open() without waiting.
        Effect::setInstant(true);
        e = std::make_unique<PageEnv>(QSize(kW, kH));
    }
    void cleanup() {
        // The page goes first, while its window and engine still exist; the shared engine and
        // player instances are reset after that.
        page.reset();
        e.reset();
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void headingsAndHeights_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("runType");
        QTest::addColumn<QStringList>("chat");
        // n asks to listen first and o to record first. The p defined below also asks to record
        // first, but as a step up in difficulty, and is the heading with the greater height.
        const QString n = QStringLiteral("请先听原音，再长按录音！"),
                      o = QStringLiteral("请长按录音，再听原音！");
        const QString p = QStringLiteral("来点难度：先尝试录音，再听原音！");
        QTest::newRow("listenRecord only: one heading at the top")
            << QStringList{"listenRecord", "listenRecord", "listenRecord"} << "book"
            << QStringList{n, "leftSound", "leftSound", "leftSound"};
        QTest::newRow("a recordUi run of recordListen: one heading o, text bubbles")
            << QStringList{"recordListen", "recordListen"} << "recordUi"
            << QStringList{o, "labelShow", "labelShow"};
        QTest::newRow("from listenRecord to recordListen in another run: n, then p")
            << QStringList{"listenRecord", "recordListen", "recordListen"} << "book"
            << QStringList{n, "leftSound", p, "labelShow", "labelShow"};
        // Compare this with the row before: the same change from listenRecord to recordListen
        // brings p in a "book" run and o in a "recordUi" run.
        QTest::newRow("back and forth: a heading at every change")
            << QStringList{"recordListen", "listenRecord", "recordListen"} << "recordUi"
            << QStringList{o, "labelShow", n, "leftSound", o, "labelShow"};
    }
    // Adds the items one by one and keeps its own running height next to the page's, so a
    // deviation shows at the item that causes it.
    void headingsAndHeights() {
        QFETCH(QStringList, types);
        QFETCH(QString, runType);
        QFETCH(QStringList, chat);
        const QList<ExerciseItem> items = chatItems(types);
        QCOMPARE(items.size(), types.size());
        open(items, runType);
        double expected = 0;
        // An element adds its height and the gap of 7, so a heading adds 56 + 7 = 63 to the sum.
        auto grows = [&](double h) { expected += h + 0.01 * kH; };
        QString before;
        for (int i = 0; i < items.size(); ++i) {
            if (i) page->addNextSound(items.at(i));
            // The sum counts 0.08 of the height for the raised heading as well, although that
            // label is drawn 0.13 high. As no type has come before the first item, it always
            // brings a heading.
            if (items.at(i).type() != before) grows(0.08 * kH);
            before = items.at(i).type();
            // pHeight() belongs to the bubble added last, so it has to be read after the item is
            // added and before the next one.
            grows(page->pHeight());
            QVERIFY(page->pHeight() > 0 && page->pWidth() > 0);
            QCOMPARE(page->allPHeight(), expected);
            QCOMPARE(page->preType(), items.at(i).type());
        }
        QCOMPARE(describe(*page), chat);
        // Headings: 0.08 H high, the raised one (p) 0.13 H; bubbles take their inner group's height.
        for (QWidget* el : page->soundGroup()->elements()) {
            if (auto* l = qobject_cast<QLabel*>(el)) {
                QCOMPARE(l->textFormat(), Qt::PlainText);
                // The raised heading is recognised by its first character, with which neither of
                // the other two texts begins.
                QCOMPARE(l->height(), qRound((l->text().startsWith(u'来') ? 0.13 : 0.08) * kH));
            } else if (auto* b = dynamic_cast<RecordDialogue*>(el)) {
                QCOMPARE(b->height(), b->soundGroup()->height());
                QCOMPARE(b->width(), kW);
            }
        }
        // The chat scrolls as far down as the running height allows.
        QScrollBar* bar = page->soundScroller()->verticalScrollBar();
        // The scroll bar may end before the running height, in which case it has to rest at its
        // maximum.
        QCOMPARE(bar->value(), qMin(bar->maximum(), qRound(expected)));
        // The teacher's bubble plays its line at the end of its slide-in; text bubbles play nothing.
        const QStringList loads = e->takeLoads();
        int spoken = 0;
        for (const ExerciseItem& it : items)
            if (it.type() == ChatRules::LISTEN_RECORD) ++spoken;
        // For the row with one listenRecord and two recordListen items this means exactly one
        // loaded sound.
        QCOMPARE(loads.size(), spoken);
    }

    void heldButtonGivesABubbleThatPlaysTheRecording_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("listenRecord") << "listenRecord";
        QTest::newRow("recordListen: the model line after the recording") << "recordListen";
    }
    // Follows one recording from the press through to the replay. The two types part at the end of
    // the playback, where recordListen goes on to the model line and listenRecord stays silent.
    void heldButtonGivesABubbleThatPlaysTheRecording() {
        QFETCH(QString, type);
        const QList<ExerciseItem> items = chatItems({type});
        open(items);
        // Drops the sound loaded by the opening bubble, so that the later checks see just what the
        // recording and the taps cause.
        e->takeLoads();
        RecordGroup* button = page->recordBtn();
        SoundPlayerCore& player = e->engine().player();

        hold(button);
        QCOMPARE(button->currentState(), QStringLiteral("record"));
        // While this state is set the player holds back other sounds, which the tap on the bubble
        // further down relies on.
        QVERIFY(player.recordState());
        QVERIFY(mic().running);
        const std::vector<float> spoken{0.25f, -0.5f, 0.75f};
        mic().feed(spoken);
        // A tap on a bubble while recording plays nothing.
        click(bubbles(*page).first()->labelGroup());
        QVERIFY(e->takeLoads().isEmpty());
        letGo(button);
        QCOMPARE(button->currentState(), QStringLiteral("normal"));
        QVERIFY(!player.recordState());
        QVERIFY(!mic().running);

        const QList<RecordDialogue*> all = bubbles(*page);
        QCOMPARE(all.size(), 2);
        RecordDialogue* learner = all.last();
        QCOMPARE(learner->currentState(), QStringLiteral("rightSound"));
        // A sample is a float of four bytes, so the three samples fed in make 12 bytes.
        QCOMPARE(learner->recordBtype()->size(), qsizetype(4 * spoken.size()));
        QCOMPARE(learner->soundGroup()->width(), qRound(page->pWidth()));
        QCOMPARE(learner->labelGroup()->height(), qRound(page->pHeight()));
        // The learner's bubble is placed by its right edge, at 95 percent of the width:
        // qRound(0.95 * 414) = 393, less the width of the bubble.
        QCOMPARE(learner->soundGroup()->x(), qRound(0.95 * kW) - learner->soundGroup()->width());
        QCOMPARE(e->runner.bar.state, QStringLiteral("select"));

        // It plays the recording: every sample on both channels.
        FakeSampleOutput* out = e->sound->lastSamples();
        QVERIFY(out && out->isStarted());
        // Takes the samples to the end of the recording, and it is this end that lets the model
        // line follow in the recordListen case.
        out->pullAll();
        QCOMPARE(out->received, (QVector<float>{0.25f, 0.25f, -0.5f, -0.5f, 0.75f, 0.75f}));

        RecordDialogue* model = all.first();
        if (type == ChatRules::RECORD_LISTEN) {
            // At its end the text bubble becomes the teacher's, and the model line plays.
            QCOMPARE(model->currentState(), QStringLiteral("leftSound"));
            QVERIFY(justTheLine(e->takeLoads(), items.first()));
        } else {
            QCOMPARE(model->currentState(), QStringLiteral("leftSound"));
            QVERIFY(e->takeLoads().isEmpty()); // the model line is not repeated
        }
        // A tap on the learner's bubble plays the recording again.
        click(learner->labelGroup());
        // A replay opens a new output, so a different pointer is enough to show that it started.
        QVERIFY(e->sound->lastSamples() != out);
    }

    void aHeldPressEndsHoweverItEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("learnerBubbles");
        // A release outside still counts as a finished recording and gives a bubble. Hiding or
        // cleaning the page breaks the press off, and the recording is dropped.
        QTest::newRow("released away from the button") << "outside" << 1;
        QTest::newRow("the button hidden") << "hide" << 0;
        QTest::newRow("the page cleaned") << "clean" << 0;
    }
    // Whatever ends the press, the player must leave its recording state and the microphone must
    // stop, or the page would stay mute from then on.
    void aHeldPressEndsHoweverItEnds() {
        QFETCH(QString, how);
        QFETCH(int, learnerBubbles);
        open(chatItems({"listenRecord"}));
        RecordGroup* button = page->recordBtn();
        hold(button);
        mic().feed({0.5f, 0.5f});
        if (how == QLatin1String("outside")) letGo(button, QPoint(button->width() + 50, -80));
        if (how == QLatin1String("hide")) page->hide();
        if (how == QLatin1String("clean")) page->backClean();
        QVERIFY(!e->engine().player().recordState());
        QVERIFY(!mic().running);
        // The recorder may be gone altogether by now, so exists() is asked before the instance is
        // touched.
        QVERIFY(!RecordMic::exists() || !RecordMic::getInstance().canRecord);
        // After backClean() the chat and the button are not looked at any more; the first number
        // in the sum below is the model bubble.
        if (how != QLatin1String("clean")) {
            QCOMPARE(bubbles(*page).size(), 1 + learnerBubbles);
            QCOMPARE(button->currentState(), QStringLiteral("normal"));
        }
        // Sound plays again afterwards.
        e->engine().player().playMp3(QStringLiteral("http://m/after.mp3"));
        // Looks for the address among the loads instead of expecting it alone, because the opening
        // bubble's sound has not been taken out in this test.
        QVERIFY(e->takeLoads().contains(QStringLiteral("http://m/after.mp3")));
    }

    // Switches silent reading on, makes one turn in it and switches back. In this mode a plain
    // click on the button is a whole turn, and the model line plays at once as there is no
    // recording to wait for.
    void silentReading() {
        open(chatItems({"recordListen"}));
        // Holding a shared pointer keeps the recorder alive for the check below, whatever the page
        // does with its own reference.
        std::shared_ptr<RecordMic> recorder = RecordMic::getShared();
        TapLabel* tip = page->tipLabel();
        QCOMPARE(tip->text(), QStringLiteral("现在不方便录音，点击开启默读模式"));
        click(tip);
        QCOMPARE(tip->text(), QStringLiteral("点击恢复录音模式"));
        QCOMPARE(page->recordBtn()->currentState(), QStringLiteral("noRecord"));
        QVERIFY(recorder->isNoRecord());
        e->takeLoads();

        click(page->recordBtn());
        const QList<RecordDialogue*> all = bubbles(*page);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.last()->currentState(), QStringLiteral("noRecord"));
        QCOMPARE(all.last()->strokeColour(), 0xFF0000u);
        QCOMPARE(all.last()->soundIcon()->source(), QStringLiteral("Asset/Exam/noRecordSound.png"));
        // chatItems() builds the same line again from the lesson, so a second call can serve as
        // the expected value.
        QVERIFY(justTheLine(e->takeLoads(), chatItems({"recordListen"}).first()));
        QCOMPARE(all.first()->currentState(), QStringLiteral("labelShow")); // stays text-only
        QCOMPARE(e->runner.bar.state, QStringLiteral("select"));

        click(tip);
        QCOMPARE(page->recordBtn()->currentState(), QStringLiteral("normal"));
        // Back in recording mode the recorder has to have its handler again, or the next held
        // press would deliver nothing.
        QVERIFY(RecordMic::getInstance().handlerAttached());
    }

    void withoutMicrophoneThePageSaysSo_data() {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("note");
        QTest::newRow("no microphone") << false << RecordPress::NO_MICROPHONE;
        QTest::newRow("permission refused") << true << RecordPress::REFUSED;
    }
    // The press and the samples are the same as in a successful recording, yet no learner bubble
    // may appear and the note has to give the reason that fits the case.
    void withoutMicrophoneThePageSaysSo() {
        QFETCH(bool, supported);
        QFETCH(QString, note);
        // Both settings have to be in place before the page is opened. The refusal is set in both
        // rows, so the first one also shows that a missing microphone is reported ahead of a
        // refused permission.
        mic().supported = supported;
        mic().granted = Microphone::Permission::Denied;
        open(chatItems({"listenRecord"}));
        // The note stays hidden until the learner tries to record; opening the page is not enough
        // to show it.
        QVERIFY(page->micNote()->isHidden());
        hold(page->recordBtn());
        mic().feed({0.5f});
        letGo(page->recordBtn());
        QCOMPARE(bubbles(*page).size(), 1);
        QVERIFY(page->micNote()->isVisible());
        QCOMPARE(page->micNote()->text(), note);
        QVERIFY(!e->engine().player().recordState());
    }

    void cleaningKeepsOnlyTheLastRecording() {
        open(chatItems({"listenRecord"}));
        for (int i = 0; i < 2; ++i) {
            hold(page->recordBtn());
            mic().feed({0.5f});
            letGo(page->recordBtn());
        }
        const QList<RecordDialogue*> all = bubbles(*page);
        QCOMPARE(all.size(), 3);
        // The buffers are held here by shared pointers, so their contents can still be examined
        // after the page has let go of its bubbles.
        const BytesPtr first = all.at(1)->recordBtype(), last = all.at(2)->recordBtype();
        page->backClean();
        // The older recording is emptied in place, while the newest keeps its single sample of
        // four bytes.
        QCOMPARE(first->size(), 0);
        QCOMPARE(last->size(), 4);
        QVERIFY(!RecordMic::exists());
    }

    void markedTextOfThePhoneticsLooks() {
        ExerciseItem item = chatItems({"listenRecord"}).first();
        // The text between # and & turns bold and red, and the markers vanish. The rest is
        // escaped, so the <b> in the lesson text shows up as characters and does not act as a tag.
        LessonLine(item.object()).setESub(QStringLiteral("l#i&re <b>"));
        ExamAs::startExamType = QStringLiteral("book");
        // A page of its own with the other looks, built without open(), which is why the run type
        // is set by hand above. As a local it is destroyed before cleanup() takes the window down.
        DialogueSoundGroup phonetics(e->engine(), ChatLooks::phonetics(), &e->window);
        phonetics.resize(kW, kH);
        phonetics.initArrayExam(item);
        RecordDialogue* b = bubbles(phonetics).first();
        QCOMPARE(b->eSubText(), QStringLiteral("l<b><font color=\"#ff0000\">i</font></b>re &lt;b&gt;"));
        QCOMPARE(b->avatar()->source(), QStringLiteral("Asset/Exam/mTeacher.jpg"));
    }
};

// As widgets are linked in, this macro creates a full QApplication, which the pages and the
// simulated mouse presses need.
QTEST_MAIN(TestExamChatPage)
#include "tst_examChatPage.moc"
