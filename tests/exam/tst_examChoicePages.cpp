// The choice pages and the pairing pages with the textbook engine, answered with real clicks:
// the multiple-choice page over book 1's unit test, the word-meaning page over its word list
// (option texts, selection and its reports, slide-off presses, taps after judging, the
// meaning bubble and the sounds), the option button's states and the row gap; the pairing
// page's geometry, instruction, shuffle and the tiles' states, fades and taps; and the texts
// of lesson files shown as plain text.
#include "PageRig.h"
#include "exam/ArrayExamGroup.h"
#include "exam/ChoiceRules.h"
#include "exam/ChooseExamGroup.h"
#include "exam/ChooseItemRender.h"
#include "exam/ChooseWordGroup.h"
#include "exam/CustomButton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/Dialogue.h"
#include "exam/MatchButton.h"
#include "exam/PairPage.h"
#include "exam/WordTipGroup.h"
#include "shell/Effect.h"
#include "shell/FadeEffect.h"
#include "shell/PictureBox.h"

#include <QLabel>
#include <QtTest>

using namespace Exam;
using namespace rig;

Q_DECLARE_METATYPE(QList<int>)

namespace {
// Reads the texts from the buttons in row order, so a comparison covers both the wording and the
// order of the options.
QStringList rowTexts(const Exam::ChoicePage& page) {
    QStringList out;
    for (ChooseItemRender* r : page.rows())
        out << r->exam()->buttonText();
    return out;
}
// Gives the state of every row at once, so a test also notices a change in a row that it did not
// tap.
QStringList rowStates(const Exam::ChoicePage& page) {
    QStringList out;
    for (ChooseItemRender* r : page.rows())
        out << r->exam()->currentState();
    return out;
}
// Reads the answer from the shared ExamAs instance. After answerData is set to an empty Value the
// result is null, which tests use to show that nothing was reported.
ObjectPtr answer() {
    return ExamAs::getInstance().answerData.toObject();
}
/// The tile of a column whose record is the given one.
MatchButton* tileOf(const Exam::PairPage& page, const QString& column, const QString& key) {
    // Both tiles of a pair carry the same rightStr, so the column is needed to tell them apart.
    // The result is null when no tile matches, and callers use it unchecked, so keys must come
    // from the item on the page.
    for (MatchButton* b : page.tiles())
        if (b->type() == column && b->btnData().rightStr() == key) return b;
    return nullptr;
}
// Keeps the order of the array. Tests compare the list as it is to check order, or sorted to check
// that the contents are the same.
QStringList keysOf(const ArrayPtr& tiles) {
    QStringList out;
    for (const Value& v : tiles->items())
        out << MatchTile(v).rightStr();
    return out;
}
} // namespace

// Most tests follow one path: take an item of book 1, build a page on a PageEnv, initialise and
// show it, then send mouse events and read the button states, the reported answer or the sound
// loads. The page is handed to e.present where the runner's bar, judging or sounds are involved.
class TestExamChoicePages : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The fixed seed makes shuffles repeatable from one
    // run to the next.
    void init() {
        fixtures::seedRandom(7);
        // Fades end at once, so a state can be checked right after the click that starts the fade.
        // Setting it here also undoes the test that turns instant effects off.
        Effect::setInstant(true);
    }
    // Tests write static members of ExamAs such as isExam, the screen size and localPractise.
    // Without this reset those values would carry over into the next row or test.
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        Random::setSource(nullptr);
    }

    void choicePageShowsQuestionsInFileOrder_data();
    void choicePageShowsQuestionsInFileOrder();
    void selectingReportsTheLastRow();
    void slidingOffAPressSelectsNothing();
    void judgedPageTakesNoTaps();
    void wordPageOptionsAndSounds_data();
    void wordPageOptionsAndSounds();
    void optionTextByDirection_data();
    void optionTextByDirection();
    void buttonStates_data();
    void buttonStates();
    void rowGapAndButtonWidth_data();
    void rowGapAndButtonWidth();
    void lessonTextsArePlainText();
    void optionSoundsOpenOnlyLessonAddresses_data();
    void optionSoundsOpenOnlyLessonAddresses();

    void pairingGeometry();
    void pairingInstruction_data();
    void pairingInstruction();
    void pairingShufflesTheStoredItem();
    void pairingTilesThroughRightAndWrongPairs();
    void tapDuringTheRightFadeIsIgnored();
    void soundTilesShowTheirLabelOncePaired();
};

// The rows cover items with four, three and two options, so the number of rows on the page has to
// follow the item.
void TestExamChoicePages::choicePageShowsQuestionsInFileOrder_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("four options") << 0
                                  << QStringList{"A. Bonjour", "B. Bonsoir", "C. Bonne nuit", "D. Au revoir"};
    QTest::newRow("three options") << 1 << QStringList{"A. s'il vous plaît", "B. merci", "C. pardon"};
    QTest::newRow("two options") << 7 << QStringList{"A. un", "B. une"};
}

void TestExamChoicePages::choicePageShowsQuestionsInFileOrder() {
    QFETCH(int, question);
    QFETCH(QStringList, options);
    PageEnv e;
    const ExerciseItem item(bookOneQuestions()->at(question));
    ExamAs::localPractise = QStringLiteral("wordToCn"); // left by an earlier page
    ChooseExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    // The page must replace the direction an earlier page left. With wordToCn still set, options
    // would be written from the Chinese meaning instead of keeping their stored text.
    QCOMPARE(ExamAs::localPractise, QStringLiteral("exam"));
    QCOMPARE(page.examType()->text(), QStringLiteral("请选择正确的答案："));
    QCOMPARE(page.examTitle()->text(), item.title());
    QCOMPARE(rowTexts(page), options);
    QCOMPARE(rowStates(page), QStringList(options.size(), QStringLiteral("noSelect")));
}

// Follows the answer through three taps: row 1, row 2, then row 2 again. Each change of selection
// replaces the answer, and the bar leaves disable with the first one.
void TestExamChoicePages::selectingReportsTheLastRow() {
    PageEnv e;
    const ExerciseItem item(bookOneQuestions()->at(0));
    ChooseExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    e.present(&page, item.type());
    QCOMPARE(e.runner.bar.state, QStringLiteral("disable"));

    click(page.rows().at(1)->exam());
    QCOMPARE(answer(), item.ac()->at(1).toObject());
    QCOMPARE(e.runner.bar.state, QStringLiteral("select"));
    click(page.rows().at(2)->exam());
    QCOMPARE(answer(), item.ac()->at(2).toObject());
    // Row 1 is back to noSelect, so selecting a row also clears the previous one. The extra
    // parentheses keep the commas of the list from being read as macro arguments.
    QCOMPARE(rowStates(page), (QStringList{"noSelect", "noSelect", "selectUp", "noSelect"}));
    QCOMPARE(page.selectedRow(), page.rows().at(2));

    // The selected row again: nothing new is reported, the look stays.
    e.engine().answerData = Value();
    // The answer was emptied just before this tap, so a second report of the same row would show
    // up as a non-null answer.
    click(page.rows().at(2)->exam());
    QVERIFY(!answer());
    QCOMPARE(page.rows().at(2)->exam()->currentState(), QStringLiteral("selectUp"));
    // Fixed options have no sound: taps play nothing.
    QCOMPARE(e.takeLoads(), QStringList());
}

void TestExamChoicePages::slidingOffAPressSelectsNothing() {
    PageEnv e;
    const ExerciseItem item(bookOneQuestions()->at(0));
    ChooseExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    e.present(&page, item.type());
    // Row 0 is selected first, so the test can show that abandoned presses on other rows leave an
    // existing selection and its answer untouched.
    click(page.rows().at(0)->exam());

    CustomButton* b = page.rows().at(1)->exam();
    // Press and release are sent separately, because the pressed look exists only between them:
    // the face moves down by 3 and the state gains Down.
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(b->currentState(), QStringLiteral("noSelectDown"));
    QCOMPARE(b->faceOffset(), 3);
    QCOMPARE(b->currentControl(), QStringLiteral("down"));
    // Two button heights below the centre is well outside the button, so this release ends the
    // press without counting as a tap.
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center() + QPoint(0, 2 * b->height()));
    QCOMPARE(b->currentState(), QStringLiteral("noSelect"));
    QCOMPARE(b->faceOffset(), 0);

    pressAndSlideOff(page.rows().at(2)->exam());
    QCOMPARE(rowStates(page), (QStringList{"selectUp", "noSelect", "noSelect", "noSelect"}));
    QCOMPARE(answer(), item.ac()->at(0).toObject());
}

// Selects a row, confirms it, then taps another row. Neither the looks nor the list of loaded
// sounds may change after the confirmation.
void TestExamChoicePages::judgedPageTakesNoTaps() {
    PageEnv e;
    const ExerciseItem item(bookOneWordItems()->at(0));
    ChooseWordGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    e.present(&page, item.type());
    click(page.rows().at(0)->exam());
    e.engine().estimateExam(examText("b")); // confirm
    QVERIFY(!page.optionsTakeTaps());
    // Empties the recorded loads, so sounds from the selection or the judging are not mistaken for
    // a result of the next tap.
    e.takeLoads();
    // The looks after judging are taken as the reference, so this test does not depend on how
    // judging itself marks the rows.
    const QStringList before = rowStates(page);
    click(page.rows().at(1)->exam());
    QCOMPARE(rowStates(page), before);
    QCOMPARE(e.takeLoads(), QStringList());
}

// In practice the first title tap opens the bubble, the second closes it, and after a reopening
// the tap beside the title closes it again. In a test run the bubble stays hidden throughout.
void TestExamChoicePages::wordPageOptionsAndSounds_data() {
    QTest::addColumn<bool>("test");
    QTest::addColumn<QList<bool>>("bubble"); // after title, title, title area
    QTest::newRow("practice") << false << QList<bool>{true, false, false};
    QTest::newRow("test") << true << QList<bool>{false, false, false};
}

void TestExamChoicePages::wordPageOptionsAndSounds() {
    QFETCH(bool, test);
    QFETCH(QList<bool>, bubble);
    PageEnv e;
    ExamAs::isExam = test;
    const ArrayPtr items = bookOneWordItems();
    const ExerciseItem item = itemsOfType(items, QStringLiteral("wordPractise")).at(3);
    ChooseWordGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    e.present(&page, item.type());
    const LessonLine asked(item.rightAc());
    QCOMPARE(page.examTitle()->text(), asked.eSub());
    // The bubble already holds the meaning while it is hidden; a title tap in practice just makes
    // it visible.
    QCOMPARE(page.wordTip()->wordTip(), asked.cSub());
    QVERIFY(!page.wordTip()->isVisible());
    // The rows show the Chinese meanings and keep them in the item's records.
    for (int i = 0; i < 3; ++i) {
        const LessonLine option(item.ac()->at(i).toObject());
        QCOMPARE(page.rows().at(i)->exam()->buttonText(), option.cSub());
        // The shown text is also written into the option field of the item's record, so the record
        // and the button have to agree.
        QCOMPARE(option.text(QStringLiteral("option")), option.cSub());
    }

    // Clears the loads made while the page was built and presented, so that the count below covers
    // title taps alone.
    e.takeLoads();
    click(page.examTitle());
    QCOMPARE(page.wordTip()->isVisible(), bubble.at(0));
    click(page.examTitle());
    QCOMPARE(page.wordTip()->isVisible(), bubble.at(1));
    if (!test) click(page.examTitle()); // shown again, so the title area has something to close
    // The title's geometry is given in its parent's coordinates, so the click goes to the parent,
    // 5 pixels below the title's lower edge.
    const QRect area = page.examTitle()->geometry();
    QTest::mouseClick(page.examTitle()->parentWidget(), Qt::LeftButton, {},
                      QPoint(area.center().x(), area.bottom() + 5));
    QCOMPARE(page.wordTip()->isVisible(), bubble.at(2));
    // Every one of these taps loads the sound once, including the one beside the title and those
    // in a test run. Practice has one more because of the extra tap that reopens the bubble.
    QCOMPARE(e.takeLoads().size(), test ? 3 : 4);

    // Row taps play the option in practice runs only.
    click(page.rows().at(1)->exam());
    const QStringList loads = e.takeLoads();
    if (test) {
        QCOMPARE(loads, QStringList());
    } else {
        QCOMPARE(loads.size(), 1);
        // The loaded address may have something in front of the stored one, so just its end is
        // compared with the option's mp3.
        QVERIFY2(loads.first().endsWith(LessonLine(item.ac()->at(1).toObject()).mp3()),
                 qPrintable(loads.first()));
    }
}

// The end of the direction decides the text: Word takes eSub, Cn takes cSub, and Sound takes a
// letter from the row. For exam the stored option stays.
void TestExamChoicePages::optionTextByDirection_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::newRow("cnToWord") << "cnToWord" << 0 << "merci";
    QTest::newRow("soundToWord") << "soundToWord" << 1 << "merci";
    QTest::newRow("wordToCn") << "wordToCn" << 0 << "谢谢";
    QTest::newRow("soundToCn") << "soundToCn" << 2 << "谢谢";
    // The letter is counted from A, so row 0 gives A., row 2 gives C. and row 3 gives D. The other
    // directions ignore the row.
    QTest::newRow("cnToSound first row") << "cnToSound" << 0 << "A.";
    QTest::newRow("wordToSound third row") << "wordToSound" << 2 << "C.";
    QTest::newRow("wordToSound fourth row") << "wordToSound" << 3 << "D.";
    QTest::newRow("exam keeps the stored text") << "exam" << 1 << "stored";
}

void TestExamChoicePages::optionTextByDirection() {
    QFETCH(QString, direction);
    QFETCH(int, row);
    QFETCH(QString, option);
    auto record = Object::create();
    record->set(QStringLiteral("eSub"), QStringLiteral("merci"));
    record->set(QStringLiteral("cSub"), QStringLiteral("谢谢"));
    record->set(QStringLiteral("option"), QStringLiteral("stored"));
    // The text is both returned and stored in the record, so the two are checked separately.
    QCOMPARE(ChoiceRules::writeOption(record, direction, row), option);
    QCOMPARE(record->text(QStringLiteral("option")), option);
    // An empty record is left alone.
    auto empty = Object::create();
    // Even the directions that need nothing but the row number must not add an option key to an
    // empty record.
    ChoiceRules::writeOption(empty, direction, row);
    QVERIFY(empty->keys().isEmpty());
}

void TestExamChoicePages::buttonStates_data() {
    QTest::addColumn<QString>(
        "steps"); // p press, r release, o roll-out, c cancel, f focus-out, n hasSelect false
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("faceDown");
    QTest::newRow("press") << "p"
                           << "noSelectDown" << false << true;
    QTest::newRow("tap") << "pr"
                         << "selectUp" << true << false;
    QTest::newRow("press on a selected one") << "prp"
                                             << "selectDown" << true << true;
    // Leaving the button restores the look but does not end the press, which is why a later
    // release over it can still select.
    QTest::newRow("roll-out restores the look") << "po"
                                                << "noSelect" << false << false;
    QTest::newRow("back over it and released") << "por"
                                               << "selectUp" << true << false;
    // A cancel after the roll-out drops the press, so the button keeps the selection it had
    // before: none here, selected in the next row.
    QTest::newRow("released elsewhere") << "poc"
                                        << "noSelect" << false << false;
    QTest::newRow("selected, pressed, released elsewhere") << "prpc"
                                                           << "selectUp" << true << false;
    // State and face are separate: losing focus raises the face, while the state keeps its pressed
    // name.
    QTest::newRow("focus lost while pressed") << "pf"
                                              << "noSelectDown" << false << false;
    QTest::newRow("deselected") << "prn"
                                << "noSelect" << false << false;
    // A release counts only after a press on the same button, so a stray one must not select it.
    QTest::newRow("release without a press") << "r"
                                             << "noSelect" << false << false;
}

void TestExamChoicePages::buttonStates() {
    QFETCH(QString, steps);
    QFETCH(QString, state);
    QFETCH(bool, selected);
    QFETCH(bool, faceDown);
    // The button's logic is a plain object without a widget, so any order of events can be played,
    // including ones that are hard to produce with a real mouse.
    SelectButtonState b;
    // Each letter plays one event in order: prp is press, release, press and ends selected with
    // the face down. A letter without a case does nothing, so a new kind of step needs its own
    // case here.
    for (QChar s : steps) {
        switch (s.toLatin1()) {
        case 'p':
            b.press();
            break;
        case 'r':
            b.release();
            break;
        case 'o':
            b.rollOut();
            break;
        case 'c':
            b.cancel();
            break;
        case 'f':
            b.focusOut();
            break;
        case 'n':
            b.setHasSelect(false);
            break;
        }
    }
    QCOMPARE(b.state(), state);
    QCOMPARE(b.hasSelect(), selected);
    QCOMPARE(b.faceDown(), faceDown);
}

// The layout name decides how the gap is worked out: 35.84 is 0.04 x 896, but 22.5 is not 0.04 of
// 667; it equals 0.06 x 375. The width is 0.8 of the screen width in both rows, 331.2 and 300.
void TestExamChoicePages::rowGapAndButtonWidth_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("width");
    QTest::newRow("414 x 896 phoneX") << QSize(414, 896) << "phoneX" << 35.84 << 331.2;
    QTest::newRow("375 x 667 other") << QSize(375, 667) << "other" << 22.5 << 300.0;
}

void TestExamChoicePages::rowGapAndButtonWidth() {
    QFETCH(QSize, screen);
    QFETCH(QString, layout);
    QFETCH(double, gap);
    QFETCH(double, width);
    PageEnv e;
    // The screen values are set after PageEnv and before the first getListGap call, because that
    // call fixes the gap for the page.
    ExamAs::screenWidth = screen.width();
    ExamAs::screenHeight = screen.height();
    ExamAs::isPhonType = layout;
    ChooseWordGroup page(e.engine(), &e.window);
    QVERIFY(qFuzzyCompare(page.getListGap(), gap));
    // In the phoneX row a new calculation would now give 0.04 x 10 = 0.4, so an unchanged 35.84
    // shows that the first value is kept.
    ExamAs::screenHeight = 10; // kept from the first call
    QVERIFY(qFuzzyCompare(page.getListGap(), gap));
    CustomButton button(e.engine().settings());
    QVERIFY(qFuzzyCompare(button.buttonWidth(), width));
}

void TestExamChoicePages::lessonTextsArePlainText() {
    // Texts of lesson files are data: markup in them is shown as it stands.
    PageEnv e;
    const QString marked = QStringLiteral("<b>Je</b> suis &amp; <img src=\"x.png\">");
    ExerciseItem question(bookOneQuestions()->at(2));
    question.set(QStringLiteral("title"), marked);
    ChooseExamGroup choice(e.engine(), &e.window);
    choice.resize(e.window.size());
    choice.initChooseExam(question);
    ExerciseItem word = itemsOfType(bookOneWordItems(), QStringLiteral("wordPractise")).at(0);
    // The wrapper works on the item's own record: what is set through asked is what the page finds
    // when it is initialised with word.
    LessonLine asked(word.rightAc());
    asked.setESub(marked);
    asked.setCSub(marked);
    ChooseWordGroup meaning(e.engine(), &e.window);
    meaning.resize(e.window.size());
    meaning.initChooseExam(word);
    ExerciseItem sentence(bookOneSentences()->at(0));
    sentence.set(QStringLiteral("text"), marked);
    ArrayExamGroup ordering(e.engine(), &e.window);
    ordering.resize(e.window.size());
    ordering.initArrayExam(sentence, sentence.type());
    for (QLabel* label : {choice.examTitle(), meaning.examTitle(), meaning.wordTip()->word(),
                          ordering.dialogue()->subTxt()}) {
        QCOMPARE(label->text(), marked);
        // A QLabel returns the string it was given in any format, so the text check alone would
        // also pass for a label that renders the markup. The format has to be checked too.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

// isLoad chooses which address of the line is filled, mp3 or the server one. The plays column says
// whether a tap on that option may load anything.
void TestExamChoicePages::optionSoundsOpenOnlyLessonAddresses_data() {
    QTest::addColumn<QString>("mp3");
    QTest::addColumn<bool>("isLoad");
    QTest::addColumn<bool>("plays");
    QTest::newRow("packaged") << "ClassAsset/n1001/5.mp3" << true << true;
    QTest::newRow("media folder") << "OrlinBrellyFrench/n1001/5.mp3" << true << true;
    QTest::newRow("server") << "http://127.0.0.1:9/newClass/n1001/5.mp3" << false << true;
    QTest::newRow("absolute path") << "/etc/hosts" << true << false;
    QTest::newRow("file address") << "file:///etc/hosts" << true << false;
    // This address begins with an accepted folder name, so a check of the beginning alone would
    // let it pass. The steps upwards have to be taken into account.
    QTest::newRow("climbs out of the package") << "ClassAsset/../../../etc/hosts" << true << false;
    QTest::newRow("climbs out of the media folder")
        << "OrlinBrellyFrench/../../store.sqlite" << true << false;
    // The same climb written with backslashes must be refused as well, not read as part of a file
    // name.
    QTest::newRow("backslashes") << "ClassAsset\\..\\..\\x.mp3" << true << false;
    QTest::newRow("another scheme") << "ftp://example.org/x.mp3" << false << false;
}

void TestExamChoicePages::optionSoundsOpenOnlyLessonAddresses() {
    // The addresses of a line come from lesson data: a tap plays only what lies in the package,
    // the media folder or on the media server.
    QFETCH(QString, mp3);
    QFETCH(bool, isLoad);
    QFETCH(bool, plays);
    PageEnv e;
    const ExerciseItem item = itemsOfType(bookOneWordItems(), QStringLiteral("wordPractise")).at(0);
    const LessonLine option(item.ac()->at(1).toObject());
    // The setters write to the item's record, so this has to happen before the page is initialised
    // with the item.
    option.setIsLoad(isLoad);
    (isLoad ? option.setMp3(mp3) : option.setMp3Server(mp3));
    ChooseWordGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initChooseExam(item);
    page.show();
    e.present(&page, item.type());
    // Presenting the page may load sounds of its own; they are removed so that the count belongs
    // to the option tap.
    e.takeLoads();
    click(page.rows().at(1)->exam());
    const QStringList loads = e.takeLoads();
    QCOMPARE(loads.size(), plays ? 1 : 0);
}

// Checks the tile rectangles on a 414 x 700 page, first as computed by PairRules and then as
// applied to the widgets.
void TestExamChoicePages::pairingGeometry() {
    PageEnv e(QSize(414, 700));
    const ExerciseItem item(bookOneWordPairs()->at(0));
    // The keys are copied before the page is initialised, because initialising reorders arrays of
    // the stored item. The left column must still match this copy afterwards.
    const QStringList stored = keysOf(item.leftArray());
    MatchExamGroup page(e.engine(), &e.window);
    page.resize(414, 700);
    page.initMatchExam(item);
    page.show();
    QCOMPARE(page.tiles().size(), 12);
    const QRectF first = PairRules::tileRect(0, false, page.size());
    // The tile is 0.4 x 414 = 165.6 wide and 0.075 x 700 = 52.5 high. The right column starts at
    // 0.466 x 414 = 192.924, and rows are 0.1 x 700 = 70 apart.
    QCOMPARE(first.width(), 165.6);
    QCOMPARE(first.height(), 52.5);
    QCOMPARE(PairRules::tileRect(0, true, page.size()).x(), 192.924);
    QCOMPARE(PairRules::tileRect(1, false, page.size()).y() - first.y(), 70.0);
    const QRectF last = PairRules::tileRect(5, true, page.size());
    QCOMPARE(last.y(), 350.0); // 0.5 of the page height
    // QRectF::bottom is y plus height, here 350 + 52.5, without the offset of one that the integer
    // QRect has.
    QCOMPARE(last.bottom(), 402.5);
    QStringList left;
    for (int i = 0; i < 6; ++i) {
        // The tiles alternate between the columns: row i has its left tile at 2i and its right
        // tile at 2i + 1.
        MatchButton* l = page.tiles().at(2 * i);
        MatchButton* r = page.tiles().at(2 * i + 1);
        QCOMPARE(l->type(), QStringLiteral("left"));
        QCOMPARE(r->type(), QStringLiteral("right"));
        QCOMPARE(l->geometry(), PairRules::tileRect(i, false, page.size()).toRect());
        QCOMPARE(r->geometry(), PairRules::tileRect(i, true, page.size()).toRect());
        // The right array is read after the page has shuffled it, so its order is the order on the
        // screen.
        QCOMPARE(r->buttonLabel(), MatchTile(item.rightArray()->at(i)).text());
        left << l->btnData().rightStr();
    }
    QCOMPARE(left, stored); // the left column in stored order
    QCOMPARE(page.examType()->text(), QStringLiteral("选择配对"));
}

// tenseNum is an index into the page's three tenses, and an absent one counts as 0. An invalid
// QVariant stands for the absent case.
void TestExamChoicePages::pairingInstruction_data() {
    QTest::addColumn<QVariant>("tenseNum");
    QTest::addColumn<QString>("instruction");
    QTest::newRow("absent") << QVariant() << "请配对动词原形être\" 的直陈式现在时的动词变位";
    QTest::newRow("1") << QVariant(1) << "请配对动词原形être\" 的直陈式最近将来时的动词变位";
    QTest::newRow("2") << QVariant(2) << "请配对动词原形être\" 的直陈式最近过去时的动词变位";
}

void TestExamChoicePages::pairingInstruction() {
    QFETCH(QVariant, tenseNum);
    QFETCH(QString, instruction);
    PageEnv e;
    ListBuilder b;
    auto out = Array::create();
    b.generateMatchAc(out, bookOneVerbs().msArray);
    const ExerciseItem item = itemsOfType(out, QStringLiteral("match")).at(0);
    if (tenseNum.isValid())
        item.set(QStringLiteral("tenseNum"), tenseNum.toInt());
    else
        item.object()->remove(QStringLiteral("tenseNum"));
    // The number is set or removed before the page is built. Removing it explicitly keeps the
    // first row independent of whatever the list builder stored.
    MatchExamGroup page(e.engine(), &e.window);
    page.resize(414, 700);
    page.initMatchExam(item);
    QCOMPARE(page.examType()->text(), instruction);
    QCOMPARE(page.tenseArray(), (QStringList{"直陈式现在时", "直陈式最近将来时", "直陈式最近过去时"}));
}

// Builds three pages in turn from one item. Each page shuffles the right column and leaves the new
// order in the item, so the next page starts from there.
void TestExamChoicePages::pairingShufflesTheStoredItem() {
    PageEnv e;
    const ExerciseItem item(bookOneWordPairs()->at(0));
    QStringList orders;
    for (int k = 0; k < 3; ++k) {
        MatchExamGroup page(e.engine(), &e.window);
        page.resize(414, 700);
        page.initMatchExam(item);
        QStringList shown;
        for (MatchButton* b : page.tiles())
            if (b->type() == QLatin1String("right")) shown << b->btnData().rightStr();
        QCOMPARE(shown, keysOf(item.rightArray())); // the item keeps the order shown
        orders << shown.join(u',');
        page.backClean();
    }
    // Two equal orders in a row are possible by chance, so the check fails only when all three are
    // the same.
    QVERIFY2(orders.at(0) != orders.at(1) || orders.at(1) != orders.at(2), qPrintable(orders.join(u' ')));
    QStringList sorted = keysOf(item.rightArray()), stored = keysOf(item.leftArray());
    sorted.sort(), stored.sort();
    // Sorted, both columns must hold the same keys: shuffling may not lose or double a tile.
    QCOMPARE(sorted, stored);
}

// Plays a wrong pair, then a right one, then taps a finished tile. Effects are instant here, so
// each click already shows the state after the fade.
void TestExamChoicePages::pairingTilesThroughRightAndWrongPairs() {
    PageEnv e;
    const ExerciseItem item(bookOneWordPairs()->at(0));
    MatchExamGroup page(e.engine(), &e.window);
    page.resize(414, 700);
    page.initMatchExam(item);
    page.show();
    e.present(&page, QStringLiteral("match"));
    const QStringList keys = keysOf(item.leftArray());
    MatchButton* l0 = tileOf(page, QStringLiteral("left"), keys.at(0));
    MatchButton* r0 = tileOf(page, QStringLiteral("right"), keys.at(0));
    MatchButton* r1 = tileOf(page, QStringLiteral("right"), keys.at(1));

    click(l0);
    QCOMPARE(l0->currentState(), QStringLiteral("select"));
    click(r1); // a wrong pair: both fade back to normal
    QCOMPARE(l0->currentState(), QStringLiteral("normal"));
    QCOMPARE(r1->currentState(), QStringLiteral("normal"));
    QVERIFY(e.runner.calls.contains(QStringLiteral("block")));
    // The wrong pair has been judged and the page is blocked, so the runner has to continue before
    // the next pair is tapped.
    e.engine().estimateExam(examText("e")); // "继续" after the wrong pair

    // The right tile is tapped first this time, so a pair counts whichever column it starts in.
    click(r0);
    click(l0); // the right pair: disabled and inert after the fade
    QCOMPARE(l0->currentState(), QStringLiteral("disable"));
    QCOMPARE(r0->currentState(), QStringLiteral("disable"));
    // With this attribute Qt passes mouse events by the tile, so a finished tile cannot receive a
    // tap at all.
    QVERIFY(l0->testAttribute(Qt::WA_TransparentForMouseEvents));
    const PairRules::TileLook grey = PairRules::look(QStringLiteral("disable"));
    QCOMPARE(grey.label, 0xE5E5E7u);
    click(r1);
    QCOMPARE(r1->currentState(), QStringLiteral("select"));
    // If l0 still took taps, it would form a wrong pair with r1, and r1 would fall back to normal.
    click(l0); // inert: the selection stays on r1
    QCOMPARE(r1->currentState(), QStringLiteral("select"));
}

void TestExamChoicePages::tapDuringTheRightFadeIsIgnored() {
    PageEnv e;
    // The fade has to really run here, because the rightSelect state between the second tap and
    // disable would otherwise be over before it could be checked.
    Effect::setInstant(false);
    const ExerciseItem item(bookOneWordPairs()->at(0));
    MatchExamGroup page(e.engine(), &e.window);
    page.resize(414, 700);
    page.initMatchExam(item);
    page.show();
    e.present(&page, QStringLiteral("match"));
    const QStringList keys = keysOf(item.leftArray());
    MatchButton* l0 = tileOf(page, QStringLiteral("left"), keys.at(0));
    MatchButton* r0 = tileOf(page, QStringLiteral("right"), keys.at(0));
    click(l0);
    click(r0);
    QCOMPARE(l0->currentState(), QStringLiteral("rightSelect"));
    QVERIFY(l0->showState()->isVisible());
    QVERIFY(l0->fadeEffect()->isPlaying());
    click(l0); // during the fade: nothing
    QCOMPARE(l0->currentState(), QStringLiteral("rightSelect"));
    // The ignored tap must not be kept as the first half of a new pair either, or the next tile
    // tapped would be judged against a finished one.
    QVERIFY(!e.engine().preMatchBtn);
    // Ends the fade directly instead of waiting for it; its end is what disables the tile and
    // hides the mark.
    l0->fadeEffect()->finish();
    QCOMPARE(l0->currentState(), QStringLiteral("disable"));
    QVERIFY(!l0->showState()->isVisible());
}

// On this page the columns are swapped: the shuffled right array supplies the sound tiles on the
// left, and the left array supplies the texts in stored order.
void TestExamChoicePages::soundTilesShowTheirLabelOncePaired() {
    PageEnv e;
    const ExerciseItem item(bookOneWordPairs()->at(0));
    MatchSoundGroup page(e.engine(), &e.window);
    page.resize(414, 700);
    page.initMatchExam(item);
    page.show();
    e.present(&page, QStringLiteral("matchSound"));
    // The left column: the shuffled rightArray as sound tiles; the right one: leftArray in order.
    for (int i = 0; i < 6; ++i) {
        MatchButton* l = page.tiles().at(2 * i);
        QVERIFY(l->isSound());
        // While a tile is a sound, its button shows no text; labelStr already holds the text that
        // appears once it is paired.
        QCOMPARE(l->buttonLabel(), QString());
        QCOMPARE(l->labelStr(), MatchTile(item.rightArray()->at(i)).text());
        QCOMPARE(l->soundPicture()->source(), QStringLiteral("Asset/Exam/soundNormal.png"));
        QCOMPARE(page.tiles().at(2 * i + 1)->btnData().rightStr(),
                 MatchTile(item.leftArray()->at(i)).rightStr());
    }
    MatchButton* sound = page.tiles().at(0);
    // The partner is found by its key, because the sound column is shuffled and the matching text
    // can be in any row.
    MatchButton* text = tileOf(page, QStringLiteral("right"), sound->btnData().rightStr());
    click(sound);
    QCOMPARE(sound->soundPicture()->source(), QStringLiteral("Asset/Exam/soundSelect.png"));
    click(text);
    QCOMPARE(sound->currentState(), QStringLiteral("disable"));
    // Pairing turns the sound tile into a text tile, which is why its label can now be compared
    // with labelStr.
    QVERIFY(!sound->isSound());
    QCOMPARE(sound->buttonLabel(), sound->labelStr());
}

// The tests create widgets, so they need the full application object that QTEST_MAIN sets up.
QTEST_MAIN(TestExamChoicePages)
#include "tst_examChoicePages.moc"
