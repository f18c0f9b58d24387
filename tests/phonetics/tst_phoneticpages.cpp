// The phonetics course's exercise pages as its page factory makes them, with the phonetics
// engine, driven with real mouse clicks: the letter pool (word order, numbers counted from 1,
// "-" breaking the row), letter tiles that switch at every tap and play nothing, letter
// selections of the shipped [i] lesson judged right and wrong, the instructions that items'
// titles name, the expected order of a culture ordering item and its rows closing up, the
// pairing pages' titles, the sound pairing of the shipped vowel list (labels hidden until
// paired, every mismatch counted), the keyboard rows and hint key over book 1's verbs, the chat
// bubble's marked text, and the hand-writing page (strokes, the writing frame, the clear and
// peek buttons).
#include "exam/AlphabetButton.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/AnswerRowGroup.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/CopyArrayButton.h"
#include "exam/Dialogue.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/FillVerbsButton.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/LetterKeyboard.h"
#include "exam/MatchButton.h"
#include "exam/PageFactory.h"
#include "exam/PageRig.h"
#include "exam/PairPage.h"
#include "exam/RecordDialogue.h"
#include "exam/RecordGroup.h"
#include "exam/SoundVGroup.h"
#include "phonetics/HandWriteUi.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticLists.h"
#include "phonetics/PhoneticPageFactory.h"
#include "phonetics/PhoneticPlayMp3.h"
#include "phonetics/SoundLessonFile.h"
#include "phonetics/WriteExamGroup.h"
#include "platform/fake/FakeMicrophone.h"
#include "shell/Effect.h"
#include "shell/FadeEffect.h"
#include "shell/PictureBox.h"
#include "shell/RecordMic.h"

#include <QLabel>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
// The one page size in these tests: the environment's window and the factory both get it, so row
// breaks and positions in the pools come out the same from test to test.
constexpr int kW = 414, kH = 700;

using PExam = PhoneticExam::ExamAs;
using PEnv = PageEnvOf<PExam>;

PageFactory& phoneticFactory() {
    return PhoneticExam::pageFactory();
}
// The engine's confirm takes the text of the button rather than a code. Tests therefore pass
// pText("b") to have an answer judged and pText("e") to go on after a mismatch.
QString pText(const char* key) {
    return PExam::examText(key);
}
/// A packaged sound lesson or chapter list, as its loader reads it.
std::optional<SoundLessonFile::Parsed> packagedKana(const QString& id, SoundLessonFile::Form form) {
    QFile f(TestEnv::assetsDir() + QStringLiteral("/XML/kana/") + id + QStringLiteral(".xml"));
    // A file that can't be opened gives nullopt, so callers check the result with QVERIFY before
    // they read the lesson from it.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return SoundLessonFile::parse(f.readAll(), form, id, QStringLiteral("cn") + id, true,
                                  QStringLiteral("http://127.0.0.1:9/newClass/"));
}

/// A letter-selection item of a word written with its marks ("b#on&jour").
ExerciseItem letterItem(const QString& marked, const QString& meaning = QStringLiteral("你好")) {
    // Builds "b#on&jour" into seven letters, b o n j o u r. No right answer is set, so these items
    // serve the layout and tap tests; the judging test takes its items from the packaged lesson
    // instead.
    ExerciseItem item = ExerciseItem::create(QStringLiteral("selectPhonetic"));
    QString plain = marked;
    // Only the two marks go. A hyphen stays in the letter list, because the pool breaks its rows
    // at hyphens and counts them in the numbering; a mark left in would become a tile of its own.
    plain.remove(u'#').remove(u'&');
    auto letters = Array::create();
    for (const QChar c : plain)
        letters->append(Value(QString(c)));
    item.set(QStringLiteral("listAc"), Value(letters));
    item.set(QStringLiteral("title"), QStringLiteral("请在单词中选出发[ɔ̃]的部分"));
    item.set(QStringLiteral("text"), plain + u'\n' + meaning);
    item.set(QStringLiteral("mp3"), QStringLiteral("Asset/word.mp3"));
    return item;
}

/// A hand-writing item of the culture run: its line asks for a sound by its description.
ExerciseItem writeItem(const QString& sound, const QString& description, LessonLine& line) {
    // The line comes back through the reference parameter, so the caller can compare it with what
    // the page holds and, in the peek test, change it and hand it to the page again. Its practice
    // text is set before its value goes into the item.
    ExerciseItem item = ExerciseItem::create(QStringLiteral("writeExam"));
    line = fixtures::line(sound, description);
    line.setPractiseTxt(sound);
    item.set(QStringLiteral("rightAc"), line.value());
    return item;
}

// Turns the pool into one string per row, each tile as its text, a slash and its number. An empty
// row gives an empty string, so "a--b" reads as "a/1", "" and "b/4", and a lost row shows up in
// the comparison.
QStringList labelsByRow(const ArrayGroup& pool) {
    QStringList rows;
    for (const QList<ArrayButton*>& row : pool.rows()) {
        QStringList r;
        for (ArrayButton* t : row)
            r << t->buttonText() + u'/' + QString::number(t->pNum());
        rows << r.join(u' ');
    }
    return rows;
}
} // namespace

// A test gets its page from make, puts it in view with present, and clicks its widgets. Results
// are read from the page, from the engine's count of wrong answers, and from the environment's
// runner, whose bar state and call list show what the engine asked for. Sounds are checked through
// takeLoads, which hands over the files loaded since it was last called.
class TestPhoneticPages : public QObject {
    Q_OBJECT
    std::unique_ptr<PEnv> e;
    // The page made last, kept even when it isn't of the type the test asked for, so that cleanup
    // can still delete it. A second make in one test, as in the keyboard test, replaces the
    // pointer without deleting the earlier page.
    QWidget* made = nullptr;

    template <class P> P* make(const ExerciseItem& item, const QString& type) {
        // Emptied first, so that a type found in the settings afterwards was put there by making
        // this page and isn't left from an earlier one. The letter pool test relies on this.
        e->engine().settings().localExamType.clear();
        made = phoneticFactory().make(&e->window, QSize(kW, kH), item, type, e->engine());
        if (made) made->show();
        // Gives null both when the factory makes nothing and when the page is of another class, so
        // the QVERIFY on the result covers the two cases at once.
        return dynamic_cast<P*>(made);
    }

private slots:
    // Qt Test runs this before each test and each data row. Instant effects let a state be read
    // right after a click, and the fixed seed makes the shuffled parts of a page come out alike in
    // each run.
    void init() {
        Effect::setInstant(true);
        fixtures::seedRandom(5);
        e = std::make_unique<PEnv>(QSize(kW, kH));
    }
    // Runs after each data row, also when a check has failed and the test function returned early,
    // which is why the static state is reset here and not at the end of the tests. The page goes
    // before the environment, since it was made with that environment's window and engine.
    void cleanup() {
        delete made;
        made = nullptr;
        e.reset();
        PExam::resetForTests();
        PhoneticExam::CustomPlayMp3::resetForTests();
        Random::setSource(nullptr);
    }

    void letterPoolKeepsTheWordAndItsPlaces_data();
    void letterPoolKeepsTheWordAndItsPlaces();
    void letterTilesSwitchAtEveryTap();
    void lettersOfTheShippedLessonJudged_data();
    void lettersOfTheShippedLessonJudged();
    void orderingRowsCloseUp();
    void soundPairingOfTheVowelList();
    void keyboardRowsAndHintKey();
    void orderingPageInstructionsAndOrder_data();
    void orderingPageInstructionsAndOrder();
    void pairingTitles_data();
    void pairingTitles();
    void chatBubbleShowsTheMarkedLettersRed();
    void recordingEndsOnAnyRelease_data();
    void recordingEndsOnAnyRelease();
    void handWritingStrokesAndFrame();
    void handWritingPeekAndAnswer();
};

void TestPhoneticPages::letterPoolKeepsTheWordAndItsPlaces_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("bonjour: one row in word order")
        << "b#on&jour" << QStringList{"b/1 o/2 n/3 j/4 o/5 u/6 r/7"};
    QTest::newRow("a hyphen starts a row and keeps its number") << "ab-c" << QStringList{"a/1 b/2", "c/4"};
    // The hyphens use up numbers 4 and 9: "pou" takes 1 to 3, "peau" 5 to 8 and "pomme" 10 to 14.
    // A tile's number is thus its place in the unmarked word, not its index among the tiles.
    QTest::newRow("a word group of the shipped lessons")
        << "p#ou&-p#eau&-p#o&mme"
        << QStringList{"p/1 o/2 u/3", "p/5 e/6 a/7 u/8", "p/10 o/11 m/12 m/13 e/14"};
    // The hyphens are numbers 2 and 3, so b is 4. The row between them holds no tile but still
    // counts, and rowNum must give 3.
    QTest::newRow("two hyphens leave an empty row") << "a--b" << QStringList{"a/1", "", "b/4"};
}

void TestPhoneticPages::letterPoolKeepsTheWordAndItsPlaces() {
    QFETCH(QString, word);
    QFETCH(QStringList, rows);
    const ExerciseItem item = letterItem(word);
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, QStringLiteral("selectPhonetic"));
    QVERIFY(page);
    // make emptied this setting, so the value was written while the page was being built.
    QCOMPARE(e->engine().settings().localExamType, QStringLiteral("selectPhonetic"));
    QVERIFY(page->arrayGroup()->isLetters());
    QCOMPARE(labelsByRow(*page->arrayGroup()), rows);
    QCOMPARE(page->arrayGroup()->rowNum(), int(rows.size()));
    // No answer rows in view; the pool stands below the prompt, which shows the word and its
    // meaning, under the item's own instruction.
    QVERIFY(!page->answerGroup()->isVisible());
    QVERIFY(page->arrayGroup()->y() > page->dialogue()->geometry().bottom());
    QCOMPARE(page->dialogue()->sub(), item.text());
    QCOMPARE(page->examType()->text(), item.title());
}

void TestPhoneticPages::letterTilesSwitchAtEveryTap() {
    const ExerciseItem item = letterItem(QStringLiteral("b#on&jour"));
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, QStringLiteral("selectPhonetic"));
    QVERIFY(page);
    e->present(page, QStringLiteral("selectPhonetic"));
    // Drops what was loaded while the page came into view, so the later check sees only what the
    // taps caused.
    e->takeLoads();
    const QList<ArrayButton*> tiles = page->arrayGroup()->tiles();
    QCOMPARE(tiles.size(), 7);
    // Index 1 is the tile with number 2, the first o of "bonjour"; the list counts from 0 and the
    // tile numbers from 1.
    ArrayButton* o = tiles.at(1);
    click(o);
    QCOMPARE(o->state(), QStringLiteral("select"));
    QVERIFY(!o->testAttribute(Qt::WA_TransparentForMouseEvents)); // still takes taps
    click(o);
    QCOMPARE(o->state(), QStringLiteral("noSelect"));
    // Selecting n and then o must leave both selected. The tiles switch independently, as a sound
    // can be spelled with several letters; if one tap released the other tile, such an answer
    // could not be given.
    click(tiles.at(2));
    click(o);
    QCOMPARE(tiles.at(2)->state(), QStringLiteral("select"));
    QCOMPARE(o->state(), QStringLiteral("select"));
    QVERIFY2(e->takeLoads().isEmpty(), "a letter plays nothing");
    // The prompt plays the word as the item gives it.
    click(page->dialogue());
    QCOMPARE(e->takeLoads().size(), 1);
}

void TestPhoneticPages::orderingPageInstructionsAndOrder_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("instruction");
    QTest::newRow("a culture item titled pp: the text table's pp") << "array"
                                                                   << "pp"
                                                                   << "的部分";
    QTest::newRow("titled rr") << "array"
                               << "rr"
                               << "请听录音，按听到的顺序排列发音：";
    // An unknown key gives an empty instruction; the key itself must not appear on the page.
    QTest::newRow("a title the table lacks: no instruction") << "array"
                                                             << "zz"
                                                             << "";
    QTest::newRow("no title: no instruction") << "array"
                                              << ""
                                              << "";
    QTest::newRow("a word group asks for the French words") << "wordArray"
                                                            << "pp"
                                                            << "的部分";
}

void TestPhoneticPages::orderingPageInstructionsAndOrder() {
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, instruction);
    ExerciseItem item = ExerciseItem::create(type);
    auto tiles = Array::create(), order = Array::create();
    // Four tiles stand against an order of two texts and an empty one, so "/tr/" and "/g/" belong
    // to no place in the answer but must still appear in the pool.
    for (const char* t : {"/k/", "/s/", "/tr/", "/g/"})
        tiles->append(Value(QString::fromLatin1(t)));
    for (const char* t : {"/s/", "/k/", ""})
        order->append(Value(QString::fromLatin1(t)));
    item.set(QStringLiteral("listAc"), Value(tiles));
    item.set(QStringLiteral("rightAc"), Value(order));
    item.set(QStringLiteral("title"), title);
    item.set(QStringLiteral("text"), QStringLiteral("听录音，按顺序排列"));
    item.set(QStringLiteral("cStr"), QStringLiteral("意思"));
    // Set to the opposite of what a word group needs. The later check for "cnToWord" then proves
    // that the page changed the setting.
    e->engine().settings().localPractise = QStringLiteral("wordToCn");
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, type);
    QVERIFY(page);
    QCOMPARE(page->examType()->text(), instruction);
    QVERIFY(!page->arrayGroup()->isLetters());
    QVERIFY(page->answerGroup()->isVisible());
    QCOMPARE(page->arrayGroup()->tiles().size(), 4);
    // The expected order leaves out the empty text that ends it; the item keeps its list.
    QCOMPARE(page->rightAc()->size(), 2);
    QCOMPARE(page->rightAc()->at(0).toText(), QStringLiteral("/s/"));
    QCOMPARE(item.list(QStringLiteral("rightAc"))->size(), 3);
    QCOMPARE(page->arrayAc(), item.listAc());
    e->takeLoads();
    click(page->dialogue());
    // A word group shows the meaning from "cStr" instead of the item's text and hides the sound
    // sign, so a tap on its prompt must load nothing. The other type keeps the text as its prompt
    // and is silent here because the item has no mp3.
    if (type == QLatin1String("wordArray")) {
        QCOMPARE(e->engine().settings().localPractise, QStringLiteral("cnToWord"));
        QCOMPARE(page->dialogue()->sub(), QStringLiteral("意思"));
        QVERIFY(page->dialogue()->sound()->isHidden());
        QVERIFY(e->takeLoads().isEmpty());
    } else {
        QCOMPARE(page->dialogue()->sub(), item.text());
        QVERIFY2(e->takeLoads().isEmpty(), "an item without mp3 plays nothing");
    }
}

void TestPhoneticPages::pairingTitles_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("verb");
    QTest::addColumn<QString>("instruction");
    QTest::newRow("sound pairing tt") << "matchSound"
                                      << "tt" << false << "选择配对";
    QTest::newRow("sound pairing, a title the table lacks") << "matchSound"
                                                            << "zz" << false << "";
    QTest::newRow("pairing tt") << "match"
                                << "tt" << false << "选择配对";
    QTest::newRow("culture pairing ss") << "match"
                                        << "ss" << false << "请把拼写和对应的发音配对";
    QTest::newRow("a title the table lacks: no text") << "match"
                                                      << "zz" << false << "";
    // A missing title and an unknown one differ here: without a title the page shows its layout's
    // text, while "zz" leaves the instruction empty.
    QTest::newRow("break-through pairing without title: the layout's") << "match"
                                                                       << "" << false << "<layout>";
    // The item also has the title "tt", so this row shows that a verb wins over the title and that
    // its infinitive is put into the instruction.
    QTest::newRow("a verb item: the verb instruction")
        << "match"
        << "tt" << true << "请配对动词原形aller\" 的直陈式现在时的动词变位";
}

void TestPhoneticPages::pairingTitles() {
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(bool, verb);
    QFETCH(QString, instruction);
    ExerciseItem item = pairItem(3, QStringLiteral("wordMatch"));
    // The field is left out altogether for an empty title, since the row without a title tests an
    // item that lacks it.
    if (!title.isEmpty()) item.set(QStringLiteral("title"), title);
    if (verb) item.set(QStringLiteral("verb"), fixtures::line(QStringLiteral("aller")).value());
    auto* page = make<Exam::PairPage>(item, type);
    QVERIFY(page);
    // The data function runs before init has built the environment, so its row carries only a
    // marker, and the text is looked up here.
    if (instruction == QLatin1String("<layout>")) instruction = pText("ii");
    QCOMPARE(page->examType()->text(), instruction);
    // Three pairs give six tiles. The same item is used for both types, so whether a tile is a
    // sound tile depends on the page type alone.
    QCOMPARE(page->tiles().size(), 6);
    QCOMPARE(page->tiles().first()->isSound(), type == QLatin1String("matchSound"));
}

void TestPhoneticPages::chatBubbleShowsTheMarkedLettersRed() {
    // The word holds a marked letter and a piece that looks like a tag. The marks must turn into
    // red markup while "<e>" stays readable text; unescaped, a rich text label would take it for a
    // tag and not show it.
    LessonLine word = fixtures::line(QStringLiteral("l#i&r<e>"), QStringLiteral("读"));
    ExerciseItem item(word.object());
    item.setType(QStringLiteral("listenRecord"));
    auto* page = make<DialogueSoundGroup>(item, QStringLiteral("listenRecord"));
    QVERIFY(page);
    QList<RecordDialogue*> all;
    for (QWidget* el : page->soundGroup()->elements())
        if (auto* b = dynamic_cast<RecordDialogue*>(el)) all << b;
    QCOMPARE(all.size(), 1);
    RecordDialogue* teacher = all.first();
    QCOMPARE(teacher->avatar()->source(), QStringLiteral("Asset/Exam/mTeacher.jpg"));
    const QString html = teacher->eSubText();
    QVERIFY2(html.contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive) ||
                 html.contains(QStringLiteral("FF0000"), Qt::CaseInsensitive),
             qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("&lt;e&gt;")), "the word's own text is escaped");
    // The mark must be gone from the markup. Looking for "#" followed by "i" keeps the colour
    // value, which has a "#" of its own, from failing the check.
    QVERIFY(!html.contains(u'#' + QStringLiteral("i")));
    // The teacher's bubble has its tail on the left: its texts start after the tail, inside
    // the body.
    const int tail = qRound(0.7 * teacher->fontSize());
    const QList<QLabel*> texts = teacher->labelGroup()->findChildren<QLabel*>();
    QVERIFY(!texts.isEmpty());
    for (QLabel* l : texts)
        QVERIFY2(l->x() > tail, qPrintable(l->text()));
}

void TestPhoneticPages::recordingEndsOnAnyRelease_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("samples");
    QTest::addColumn<int>("learnerBubbles");
    // Only a release with samples leaves a learner's bubble. A release without samples adds none,
    // and a recording cut off by lost focus is dropped although it has samples. The count in the
    // last row isn't compared, because that case returns once the recorder has been checked.
    QTest::newRow("released away from the button") << "outside" << true << 1;
    QTest::newRow("released with nothing recorded") << "outside" << false << 0;
    QTest::newRow("the window deactivated") << "focus" << true << 0;
    QTest::newRow("the page cleaned") << "clean" << true << 0;
}

void TestPhoneticPages::recordingEndsOnAnyRelease() {
    QFETCH(QString, how);
    QFETCH(bool, samples);
    QFETCH(int, learnerBubbles);
    LessonLine word = fixtures::line(QStringLiteral("l#i&t"), QStringLiteral("床"));
    ExerciseItem item(word.object());
    item.setType(QStringLiteral("listenRecord"));
    auto* page = make<DialogueSoundGroup>(item, QStringLiteral("listenRecord"));
    QVERIFY(page);
    e->present(page, QStringLiteral("listenRecord"));
    // Starts from a grey confirm button, so "select" at the end can only come from the recording
    // that was kept.
    e->runner.bar.state = QStringLiteral("disable");
    RecordGroup* button = page->recordBtn();
    FakeMicrophone& mic = *e->env.fakes.microphone;
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(button->currentState(), QStringLiteral("record"));
    QVERIFY(e->engine().player().recordState());
    if (samples) mic.feed({0.5f, -0.25f});
    // The release is sent to the button with a point to the right of it and above it, as Qt
    // delivers a release to the widget that took the press. The recording must end although the
    // pointer is no longer over the button.
    if (how == QLatin1String("outside"))
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 60, -90));
    // Calls endRecording directly in place of deactivating the window. The button returns to
    // "normal" and the two samples are thrown away.
    if (how == QLatin1String("focus")) button->endRecording();
    if (how == QLatin1String("clean")) page->backClean();
    // Whatever ended it: the recorder stops and the engine's player plays again.
    QVERIFY(!mic.running);
    QVERIFY(!e->engine().player().recordState());
    // The cleaned page is asked nothing more; what matters there is that the microphone has
    // stopped and the player has left its recording state, or later sounds would stay silent.
    if (how == QLatin1String("clean")) return;
    QCOMPARE(button->currentState(), QStringLiteral("normal"));
    int learner = 0;
    // The learner's bubbles are told from the teacher's by their state "rightSound"; elements of
    // other classes fail the cast and are passed over.
    for (QWidget* el : page->soundGroup()->elements())
        if (auto* b = dynamic_cast<RecordDialogue*>(el);
            b && b->currentState() == QLatin1String("rightSound"))
            ++learner;
    QCOMPARE(learner, learnerBubbles);
    QCOMPARE(e->runner.bar.state, learnerBubbles ? QStringLiteral("select") : QStringLiteral("disable"));
}

void TestPhoneticPages::handWritingStrokesAndFrame() {
    LessonLine line;
    const ExerciseItem item = writeItem(QStringLiteral("/k/"), QStringLiteral("舌根抵住软腭的清辅音"), line);
    auto* page = make<PhoneticExam::WriteExamGroup>(item, QStringLiteral("writeExam"));
    QVERIFY(page);
    // The page keeps the line, not the item.
    QCOMPARE(page->examAc().object(), line.object());
    QCOMPARE(page->dialogue()->sub(), line.cSub());
    QCOMPARE(e->engine().settings().localPractise, QStringLiteral("wordToCn"));
    e->present(page, QStringLiteral("writeExam"));
    QVERIFY(page->tipGroup()->isHidden());
    PhoneticExam::HandWriteUi* area = page->handWriteArea();
    QCOMPARE(area->pensize, 0.02 * Config::screenWidth());

    // A stroke that leaves the frame is no tap: the confirm button stays grey.
    e->runner.bar.state = QStringLiteral("disable");
    const QPoint a(20, 20), b(60, 40);
    QTest::mousePress(area, Qt::LeftButton, {}, a);
    QTest::mouseMove(area, b);
    const QPoint outside(area->width() + 60, area->height() + 200);
    QTest::mouseMove(area, outside); // off the area: nothing drawn
    // Back inside, the stroke goes on instead of starting anew: the polygon joins (60, 40)
    // straight to (80, 50), and the point outside is missing from it. Hence one stroke of three
    // points.
    QTest::mouseMove(area, QPoint(80, 50));
    QTest::mouseRelease(area, Qt::LeftButton, {}, outside);
    QCOMPARE(area->strokes().size(), 1);
    QCOMPARE(area->strokes().first(), (QPolygonF{a, b, QPointF(80, 50)}));
    QVERIFY(!area->isPenDown());
    QCOMPARE(e->runner.bar.state, QStringLiteral("disable"));

    // A stroke inside the area is the first tap of the frame: confirm turns on, once.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(area, QPoint(90, 90));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(90, 90));
    QCOMPARE(area->strokes().size(), 2);
    QCOMPARE(e->runner.bar.state, QStringLiteral("select"));
    // The bar is put back to grey by hand. If a second tap on the frame reported an answer again,
    // the state would turn to "select" and the next check would fail.
    e->runner.bar.state = QStringLiteral("disable");
    click(page->writeFrame());
    QCOMPARE(e->runner.bar.state, QStringLiteral("disable"));

    // The clear button takes every stroke away; the bubble plays the line.
    click(page->clearBtn());
    QVERIFY(area->strokes().isEmpty());
    e->takeLoads();
    click(page->dialogue());
    QCOMPARE(e->takeLoads().size(), 1);
    // Presenting the page again starts with an empty drawing.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(area->strokes().size(), 1);
    e->present(page, QStringLiteral("writeExam"));
    QVERIFY(area->strokes().isEmpty());
}

void TestPhoneticPages::handWritingPeekAndAnswer() {
    LessonLine line;
    const ExerciseItem item =
        writeItem(QStringLiteral("/s/"), QStringLiteral("舌尖接近上齿龈的清辅音"), line);
    auto* page = make<PhoneticExam::WriteExamGroup>(item, QStringLiteral("writeExam"));
    QVERIFY(page);
    e->present(page, QStringLiteral("writeExam"));
    // The tip shows the sound that writeItem set as the line's practice text. The line has no
    // "img" yet, so no picture is loaded.
    QCOMPARE(page->tipStr()->text(), QStringLiteral("/s/"));
    QVERIFY(!page->tipImg()->hasPicture());
    QWidget* peek = page->peekBtn();
    QTest::mousePress(peek, Qt::LeftButton, {}, peek->rect().center());
    QVERIFY(page->tipGroup()->isVisible());
    QTest::mouseRelease(peek, Qt::LeftButton, {}, peek->rect().center());
    QVERIFY(page->tipGroup()->isHidden());
    // Shown by the engine on confirm, the answer stays until the peek button is let go once.
    page->setTipShown(true);
    QVERIFY(page->tipGroup()->isVisible());
    QTest::mousePress(peek, Qt::LeftButton, {}, peek->rect().center());
    QTest::mouseRelease(peek, Qt::LeftButton, {}, peek->rect().center());
    QVERIFY(page->tipGroup()->isHidden());

    // A line with a picture shows the picture and no text.
    line.set(QStringLiteral("img"), QStringLiteral("Asset/Exam/mTeacher.jpg"));
    // Fills the page again from the changed line. The "/s/" of the first filling must be emptied,
    // or it would stand beside the picture.
    page->initChooseExam(line);
    QVERIFY(page->tipStr()->text().isEmpty());
}

void TestPhoneticPages::lettersOfTheShippedLessonJudged_data() {
    QTest::addColumn<QString>("word");
    // Numbers count from 1 within the unmarked word: in "midi" the two i are 2 and 4, and in
    // "stylo" the y is 3.
    QTest::addColumn<QList<int>>("taps"); // tile numbers, in the order tapped
    QTest::addColumn<QString>("verdict");
    QTest::newRow("lit: its i") << "l#i&t" << QList<int>{2} << "right";
    QTest::newRow("lit: the l") << "l#i&t" << QList<int>{1} << "wrong";
    QTest::newRow("midi: both i, the last first") << "m#i&d#i&" << QList<int>{4, 2} << "right";
    QTest::newRow("midi: one i only") << "m#i&d#i&" << QList<int>{2} << "wrong";
    // The second tap on 1 releases it, so 2 and 4 remain and the answer is right. What counts is
    // the selection at the moment of confirming, not the taps made on the way; the row with 4
    // before 2 shows the same for their order.
    QTest::newRow("midi: a letter too many, taken back") << "m#i&d#i&" << QList<int>{2, 1, 4, 1} << "right";
    QTest::newRow("stylo: its y") << "st#y&lo" << QList<int>{3} << "right";
}

void TestPhoneticPages::lettersOfTheShippedLessonJudged() {
    QFETCH(QString, word);
    QFETCH(QList<int>, taps);
    QFETCH(QString, verdict);
    const auto lesson = packagedKana(QStringLiteral("372"), SoundLessonFile::Form::SoundLesson);
    QVERIFY(lesson);
    auto items = Array::create();
    // The items come from the packaged lesson through the list builder, so this test covers the
    // path from lesson file to verdict, including the marks and the right answer that letterItem
    // doesn't supply.
    PhoneticExam::PhoneticLists::generatePhoneticSelectExamAc(lesson->phoneticData, items, PExam::language);
    ExerciseItem item;
    // Items are found by their marked word, which is also their right answer. If a word occurred
    // twice, the last one would be used; a word that isn't in the lesson leaves the item null and
    // stops the test.
    for (const Value& v : items->items())
        if (ExerciseItem(v).right() == word) item = ExerciseItem(v);
    QVERIFY2(!item.isNull(), qPrintable(word));
    QCOMPARE(item.title(), QStringLiteral("请在单词中选出发[i]的部分"));
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, QStringLiteral("selectPhonetic"));
    QVERIFY(page);
    e->present(page, QStringLiteral("selectPhonetic"));
    const QList<ArrayButton*> tiles = page->arrayGroup()->tiles();
    for (int n : taps)
        click(tiles.at(n - 1));
    // Each row ends with at least one letter selected, so the confirm button must be on before the
    // answer is judged, also for a wrong choice.
    QCOMPARE(e->runner.bar.state, QStringLiteral("select"));
    e->engine().confirm(pText("b"));
    QCOMPARE(e->runner.bar.state, verdict);
    QCOMPARE(e->engine().wrongNum(), verdict == QLatin1String("wrong") ? 1u : 0u);
    // Judged, the letters take no more taps.
    QVERIFY(tiles.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestPhoneticPages::orderingRowsCloseUp() {
    // A culture ordering item whose tiles fill three rows.
    ExerciseItem item = ExerciseItem::create(QStringLiteral("array"));
    auto tiles = Array::create(), order = Array::create();
    const QStringList sounds{"/k/ comme café", "/s/ comme salut", "/tr/ comme train", "/g/ comme gare",
                             "/p/ comme pain", "/b/ comme bain",  "/t/ comme thé",    "/d/ comme dé"};
    for (const QString& t : sounds)
        tiles->append(Value(t)), order->append(Value(t));
    // The order ends with an empty text, as in the instruction test. All eight tiles can fill the
    // answer only because the page leaves that entry out.
    order->append(Value(QString()));
    item.set(QStringLiteral("listAc"), Value(tiles));
    item.set(QStringLiteral("rightAc"), Value(order));
    item.set(QStringLiteral("title"), QStringLiteral("qq"));
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, QStringLiteral("array"));
    QVERIFY(page);
    e->present(page, QStringLiteral("array"));
    QCOMPARE(page->examType()->text(), pText("qq"));
    const int poolRows = page->arrayGroup()->rowNum();
    QVERIFY(poolRows >= 2);
    // Reads the placed copies as texts, row by row. It asks the page afresh at each call, so it
    // can be used both before and after copies are taken out.
    auto placedRows = [&] {
        QList<QStringList> rows;
        for (const QList<PlacedTile>& row : page->answerRows()) {
            QStringList r;
            for (const PlacedTile& t : row)
                r << t.buttonText;
            rows << r;
        }
        return rows;
    };
    // Placed in the expected order: every copy placed, none lost, rows added as needed.
    for (const QString& t : sounds)
        for (ArrayButton* b : page->arrayGroup()->tiles())
            if (b->buttonText() == t) click(b);
    QList<QStringList> rows = placedRows();
    QStringList all;
    for (const QStringList& r : rows)
        all += r;
    QCOMPARE(all, sounds);
    QVERIFY(page->answerGroup()->rowGroups().size() >= rows.size());
    // The copies of row 1 taken out: the rows below close up, in the placed order.
    const QStringList middle = rows.value(1);
    QVERIFY(!middle.isEmpty());
    // The rows are fetched again for each text, because taking out one copy moves the others; a
    // list read once before the loop could name copies that have since changed places.
    for (const QString& t : middle)
        for (const QList<CopyArrayButton*>& row : page->answerGroup()->rows())
            for (CopyArrayButton* c : row)
                if (c->buttonText() == t) click(c);
    rows = placedRows();
    QStringList rest;
    bool emptySeen = false;
    for (const QStringList& r : rows) {
        if (r.isEmpty()) emptySeen = true;
        // Once an empty row has been seen, a used row below it is a gap. Empty rows at the bottom
        // are allowed.
        QVERIFY2(r.isEmpty() || !emptySeen, "an empty row above a used one");
        rest += r;
    }
    QStringList expected = sounds;
    for (const QString& t : middle)
        expected.removeOne(t);
    QCOMPARE(rest, expected);
    // Put back, they go to the end; then right in the expected order is right.
    for (const QString& t : middle)
        for (ArrayButton* b : page->arrayGroup()->tiles())
            if (b->buttonText() == t) click(b);
    // All eight tiles are placed again, but those of the second row now stand behind the ones that
    // used to follow them. The sequence no longer matches the expected order, so the verdict is
    // "wrong".
    e->engine().confirm(pText("b"));
    QCOMPARE(e->runner.bar.state, QStringLiteral("wrong"));
}

void TestPhoneticPages::soundPairingOfTheVowelList() {
    const auto list = packagedKana(QStringLiteral("1001"), SoundLessonFile::Form::SoundList);
    QVERIFY(list);
    auto sounds = Array::create(), items = Array::create();
    PhoneticExam::PhoneticLists::addChapterSounds(list->lesson.msArray, sounds);
    QCOMPARE(sounds->size(), 11);
    QVERIFY(PhoneticExam::PhoneticLists::generatePhoneticExamAc(sounds, items));
    const ExerciseItem item(items->at(0));
    // The page type is taken from the item itself, as for a real run, and the cast below shows
    // that it leads to the sound pairing page.
    auto* page = make<Exam::PairPage>(item, RunnerCore::pageTypeOf(item));
    QVERIFY(dynamic_cast<MatchSoundGroup*>(page));
    e->present(page, QStringLiteral("matchSound"));
    QCOMPARE(page->examType()->text(), QStringLiteral("选择配对"));
    QList<MatchButton*> left, right;
    for (MatchButton* t : page->tiles())
        (t->type() == QLatin1String("left") ? left : right) << t;
    QCOMPARE(left.size(), 6);
    for (MatchButton* t : left) {
        QVERIFY(t->isSound());
        QCOMPARE(t->buttonLabel(), QString());
    }
    // Finds an unpaired right tile for s: the one with the same right text when same is true,
    // otherwise the first with another text. Paired tiles are in the state "disable" and are
    // skipped; null means that none is left.
    auto partner = [&](MatchButton* s, bool same) -> MatchButton* {
        for (MatchButton* y : right)
            if ((y->btnData().rightStr() == s->btnData().rightStr()) == same &&
                y->currentState() != QLatin1String("disable"))
                return y;
        return nullptr;
    };
    // Two mismatches: each counted, each holding the page until "继续".
    for (unsigned n = 1; n <= 2; ++n) {
        MatchButton* s = left.at(0);
        MatchButton* wrong = partner(s, false);
        e->takeLoads();
        click(s);
        QVERIFY2(e->takeLoads().size() == 1, "a sound tile plays its sound");
        click(wrong);
        QCOMPARE(e->engine().wrongNum(), n);
        QCOMPARE(e->runner.bar.state, QStringLiteral("wrong"));
        QCOMPARE(e->runner.calls.last(), QStringLiteral("block"));
        // Ends both fades by hand, so the tiles are back to "normal" before their state is read
        // and before the next round clicks them.
        s->fadeEffect()->finish();
        wrong->fadeEffect()->finish();
        QCOMPARE(s->currentState(), QStringLiteral("normal"));
        e->engine().confirm(pText("e"));
        QCOMPARE(e->runner.calls.last(), QStringLiteral("unblock"));
    }
    // Every pair found: the labels come back once paired.
    for (MatchButton* s : left) {
        MatchButton* y = partner(s, true);
        QVERIFY(y);
        click(s);
        click(y);
        s->fadeEffect()->finish();
        y->fadeEffect()->finish();
        QCOMPARE(s->buttonLabel(), s->labelStr());
        QCOMPARE(s->currentState(), QStringLiteral("disable"));
    }
    // Finding all pairs turns the bar to "right" in spite of the earlier mistakes, while the count
    // stays at 2: correct pairs neither add to it nor clear it.
    QCOMPARE(e->runner.bar.state, QStringLiteral("right"));
    QCOMPARE(e->engine().wrongNum(), 2u);
}

void TestPhoneticPages::keyboardRowsAndHintKey() {
    auto items = Array::create();
    ListBuilder().generateMatchAc(items, bookOneVerbs().msArray);
    // The verb list yields items of several kinds, so the fill-in ones are picked out, and the
    // check below guards the use of first().
    const QList<ExerciseItem> fills = itemsOfType(items, QStringLiteral("fillVerbs"));
    QVERIFY(!fills.isEmpty());
    auto keyTexts = [](const LetterKeyboard& k, int row) {
        QStringList out;
        for (AlphabetButton* b : k.row(row))
            out << b->btnStr();
        return out;
    };
    auto* page = make<FillVerbsExamGroup>(fills.first(), QStringLiteral("fillVerbs"));
    QVERIFY(page);
    e->present(page, QStringLiteral("fillVerbs"));
    const LetterKeyboard& keys = *page->typeGroup();
    QCOMPARE(keyTexts(keys, 0).size(), 9);
    QCOMPARE(keyTexts(keys, 1).last(), QStringLiteral("'"));
    QCOMPARE(keyTexts(keys, 2), (QStringList{"提示", " ", "←┘", "del"}));
    // The hint shows the selected field's form only while held, and types nothing.
    FillVerbsButton* first = page->fields().first();
    AlphabetButton* hint = keys.key(QStringLiteral("提示"));
    // Press and release are sent apart so that the state in between can be seen: the form shows
    // while the key is down. The field must still be empty afterwards, and the next click proves
    // that an ordinary key does type into it.
    QTest::mousePress(hint, Qt::LeftButton, {}, hint->rect().center());
    QVERIFY(first->tipShown());
    QTest::mouseRelease(hint, Qt::LeftButton, {}, hint->rect().center());
    QVERIFY(!first->tipShown());
    QCOMPARE(first->resultTxt(), QString());
    click(keys.row(0).first());
    QCOMPARE(first->resultTxt(), keys.row(0).first()->btnStr());
    // A test run has no hint key.
    PExam::isExam = true;
    auto* test = make<FillVerbsExamGroup>(fills.first(), QStringLiteral("fillVerbs"));
    QCOMPARE(keyTexts(*test->typeGroup(), 2), (QStringList{" ", "←┘", "del"}));
}

QTEST_MAIN(TestPhoneticPages)
#include "tst_phoneticpages.moc"
