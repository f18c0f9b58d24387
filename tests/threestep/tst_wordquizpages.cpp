// The word quiz's pages, strip and progress bar in a window, answered with real clicks: the
// word-ordering page (tiles sorted, copies placed and taken back, the verdict on confirm), the
// word-practise page (judged on the first tap), the choice page in its six modes and as a fixed
// question, the result strip's states and labels, and the confirm button's pressed look.
#include "QuizRig.h"
#include "core/Random.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/ChooseItemRender.h"
#include "exam/CopyArrayButton.h"
#include "exam/CustomButton.h"
#include "exam/ProgressGroup.h"
#include "shell/PictureBox.h"
#include "support/TestEnv.h"
#include "threestep/ArrayExamGroup.h"
#include "threestep/ChooseExamGroup.h"
#include "threestep/ChooseWordGroup.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/QuizPageEngine.h"
#include "threestep/SureButton.h"
#include "threestep/WordChoiceRules.h"
#include "threestep/WordOrderItem.h"

#include <QLabel>
#include <QtTest>

using namespace NewPlayer;

namespace {

/// A click through the window at the middle of a widget: it reaches whatever the window shows
/// there, as a pointer would.
void tap(QWidget* w) {
    // The click goes to the top-level window, so the widget's centre has to be mapped into that
    // window's coordinates first.
    QWidget* top = w->window();
    // With QUIZ_DEBUG set, this prints the intended widget beside the one childAt finds at the
    // same point, so a target covered by something else shows up in the log.
    if (qEnvironmentVariableIsSet("QUIZ_DEBUG"))
        qDebug() << w << top->childAt(w->mapTo(top, w->rect().center()));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
    QCoreApplication::processEvents();
}

// Builds the ordering item from a lesson line made on the spot. The result of fromLine is
// dereferenced unchecked, so eSub must be a text it accepts. The type is set afterwards to mark
// the item as an ordering one.
WordOrderItem orderItem(const QString& eSub, const QString& cSub = QStringLiteral("中文")) {
    LessonLine line = LessonLine::create();
    line.setESub(eSub);
    line.setCSub(cSub);
    line.setMp3(QStringLiteral("/line.mp3"));
    WordOrderItem item = *WordOrderItem::fromLine(line);
    item.set(QStringLiteral("type"), ControlExam::ARRAY);
    return item;
}

// Finds the first tile with this text that is not yet placed. For a repeated word a second call,
// made after the first tile was tapped, gives the next free one. Returns null when none is left,
// so callers must check.
Exam::ArrayButton* tileOf(ArrayExamGroup& page, const QString& word) {
    for (Exam::ArrayButton* t : page.arrayGroup()->tiles())
        if (t->buttonText() == word && !t->hasSelect()) return t;
    return nullptr;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the words.
QStringList labelsOf(const QList<Exam::ArrayButton*>& tiles) {
    QStringList out;
    for (Exam::ArrayButton* t : tiles)
        out << t->buttonText();
    return out;
}

// Answers the given randoms in turn, then 0.
void script(const QList<double>& values) {
    // The source outlives this call and may be copied when it is stored, so the queue is held by a
    // shared pointer: copies then draw from one list instead of each starting again.
    auto left = std::make_shared<QList<double>>(values);
    Random::setSource([left] { return left->isEmpty() ? 0.0 : left->takeFirst(); });
}

} // namespace

// Cases run as private slots, with their rows in the matching _data slot. Each starts from the
// surroundings built in init, puts its page into the shared window, clicks through that window and
// then reads back three things: what the widgets show, which sounds were played, and which calls
// the runner noted.
class TestWordQuizPages : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Records sounds by file name; read it through sounds(), which empties the record.
    std::shared_ptr<FakeSound> sound;
    // Parent of the widgets under test, so resetting it deletes them too.
    std::unique_ptr<QWidget> window;
    // Notes the calls the quiz makes to its host as text lines. It lives as long as the test
    // object, so init has to clear it between cases.
    quiz::Runner runner;

    // Hands the page to the window, which owns it from then on, and fills the window with it. The
    // explicit show() is needed because setParent hides a widget. Returning the same type lets a
    // caller create and show a page in one expression.
    template <class Page> Page* show(Page* page) {
        page->setParent(window.get());
        page->setGeometry(0, 0, 414, 780);
        page->show();
        return page;
    }
    // Takes what was played since the last call, so each check covers just the steps in between,
    // and an empty list proves that nothing played.
    QStringList sounds() { return quiz::takeSounds(*sound); }

private slots:
    void init() {
        // The environment is built first; the language, the recording sound and the window are put
        // on top of it, and cleanup takes the window down before the environment.
        env = std::make_unique<TestEnv>();
        TestEnv::useLanguage();
        sound = FakeSound::install();
        window = std::make_unique<QWidget>();
        window->resize(414, 780);
        window->show();
        // Clicks are sent to the native window and the cases check isVisible, so nothing may start
        // before the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        runner.lines.clear();
        // The controller is shared by the cases, so the run is started anew here; the counts
        // expected below, such as "counts 1 0", begin from zero.
        ControlExam::getInstance().startExam(&runner);
    }
    void cleanup() {
        // The window goes first, so that its pages are destroyed while the environment and the
        // sound still exist.
        window.reset();
        // Objects given to deleteLater would otherwise wait for an event loop; they are destroyed
        // here, before env goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty source ends the scripted draws, so the next case does not inherit them.
        Random::setSource({});
        env.reset();
        sound.reset();
    }

    void poolTilesAreSorted_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("tiles");
        QTest::newRow("capital first, punctuation kept")
            << "Je m'appelle Paul." << QStringList{"Je", "Paul.", "m'appelle"};
        // The order is by character code, not by French alphabet: "à" is U+00E0, above every plain
        // letter, so it comes after "tête.", while the capital of "Il" puts it first.
        QTest::newRow("accented letters last")
            << "Il a mal à la tête." << QStringList{"Il", "a", "la", "mal", "tête.", "à"};
        // A word that occurs twice gets two tiles; duplicates are not merged.
        QTest::newRow("equal words side by side")
            << "le chat et le chien" << QStringList{"chat", "chien", "et", "le", "le"};
    }
    void poolTilesAreSorted() {
        QFETCH(QString, line);
        QFETCH(QStringList, tiles);
        auto* page = show(new ArrayExamGroup);
        page->initArrayExam(orderItem(line));
        QCOMPARE(labelsOf(page->arrayGroup()->tiles()), tiles);
        QCOMPARE(page->examType()->text(), QStringLiteral("请排列正确的顺序："));
        // One answer row per pool row.
        QCOMPARE(page->answerGroup()->rowGroups().size(), page->arrayGroup()->rows().size());
        QVERIFY(sounds().isEmpty()); // nothing plays by itself
    }

    // Tiles tapped ("+w") and copies tapped back ("-w"), then the confirm button.
    void orderingByClicks_data() {
        // In taps the first character is the action and the rest is the word on the tile. The
        // verdict column serves three times: as the strip's state, as the stem of the sound file,
        // and to choose the expected counts.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("label");
        QTest::newRow("right") << "Je suis content" << QStringList{"+Je", "+suis", "+content"} << false
                               << "right"
                               << "继续";
        QTest::newRow("wrong order, last item")
            << "Je suis content" << QStringList{"+Je", "+content", "+suis"} << true << "wrong"
            << "重新开始";
        // Tracing the taps: Il, a, la; then "la" goes back, leaving Il, a; then mal, à, la, tête.
        // are added. The answer reads as the line does, so the detour costs nothing.
        QTest::newRow("taken back and placed again")
            << "Il a mal à la tête." << QStringList{"+Il", "+a", "+la", "-la", "+mal", "+à", "+la", "+tête."}
            << false << "right"
            << "继续";
        // Once a tile has been tapped the confirm button stays enabled, even with nothing left in
        // the answer; confirming the empty answer is judged wrong.
        QTest::newRow("everything taken back")
            << "Je suis content" << QStringList{"+Je", "-Je"} << false << "wrong"
            << "继续";
    }
    void orderingByClicks() {
        QFETCH(QString, line);
        QFETCH(QStringList, taps);
        QFETCH(bool, isLast);
        QFETCH(QString, verdict);
        QFETCH(QString, label);
        auto* page = show(new ArrayExamGroup);
        page->initArrayExam(orderItem(line), isLast);
        // The controller is given the page before any tile is tapped, since the number of placed
        // words is read back from it after each step.
        ControlExam::getInstance().getPresentExam(page);
        SureButton* sure = page->resultGroup()->sureBtn();
        tap(sure); // disabled: nothing happens
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("disable"));
        // The test's own record of what the answer should hold, compared with the page after each
        // tap.
        QStringList placed;
        for (const QString& t : taps) {
            const QString word = t.mid(1);
            if (t.startsWith(u'+')) {
                Exam::ArrayButton* tile = tileOf(*page, word);
                QVERIFY2(tile, qPrintable(word));
                tap(tile);
                // A placed tile stays in the pool and is only marked as selected; the answer shows
                // a copy of it.
                QVERIFY(tile->hasSelect());
                placed << word;
            } else {
                // The loop has no early exit, so the last copy with this text would win. In the
                // rows above a word taken back stands in the answer just once, so there is no
                // choice to make.
                Exam::CopyArrayButton* copy = nullptr;
                for (const auto& row : page->answerGroup()->rows())
                    for (Exam::CopyArrayButton* c : row)
                        if (c->buttonText() == word) copy = c;
                QVERIFY(copy);
                // Read before the tap: afterwards the copy may be deleted, and its link to the
                // tile with it.
                Exam::ArrayButton* tile = copy->parentButton();
                tap(copy);
                // processEvents alone does not carry out deleteLater when no event loop is
                // running, so pending deletions are forced here, before the page is looked at
                // again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(!tile->hasSelect()); // tappable again
                placed.removeOne(word);
            }
            // The copies stand in the order placed, in rows filled from the top.
            QStringList shown;
            // Set at the first empty row; any copy found after that fails the check. Rows of 2, 0
            // and 1 copies would fail at the third row, while 2, 1 and 0 pass.
            bool gap = false;
            for (const auto& row : page->answerGroup()->rows()) {
                if (row.isEmpty()) gap = true;
                for (Exam::CopyArrayButton* c : row) {
                    QVERIFY(!gap);
                    QVERIFY(c->isVisible());
                    shown << c->buttonText();
                }
            }
            // Reading the rows from the top and each from its start must give the order of the
            // taps, with a word that was taken back and placed again at the end.
            QCOMPARE(shown, placed);
            QCOMPARE(ControlExam::getInstance().arrayNum(), unsigned(placed.size()));
        }
        // Holds for the row that takes everything back too: emptying the answer does not return
        // the strip to "disable".
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("select"));
        QCOMPARE(sure->buttonText(), QStringLiteral("确认"));
        // Throws away whatever the tile taps played, so the next check sees the verdict's sound
        // alone.
        sounds();
        tap(sure);
        QCOMPARE(page->resultGroup()->currentState(), verdict);
        QCOMPARE(sure->buttonText(), label);
        QCOMPARE(sounds(), QStringList{verdict + ".mp3"});
        // A wrong answer shows the whole line as the correction; after a right one the explanation
        // stays empty.
        QCOMPARE(page->resultGroup()->explainText(), verdict == "wrong" ? line : QString());
        // Judged: the tiles take no more taps.
        if (Exam::ArrayButton* left = page->arrayGroup()->tiles().first(); !left->hasSelect()) {
            // Only the row that takes everything back gets here; in the others the first tile of
            // the pool is already placed.
            tap(left);
            QVERIFY(!left->hasSelect());
        }
        // The counts are noted as right, then wrong, and the judged page adds exactly one to one
        // of them.
        QCOMPARE(runner.lines.last(),
                 verdict == "right" ? QStringLiteral("counts 1 0") : QStringLiteral("counts 0 1"));
        // The sound button plays the line.
        tap(page->soundButton());
        // The item's path is "/line.mp3"; the record holds the name without the slash.
        QCOMPARE(sounds(), QStringList{"line.mp3"});
    }

    // Word practise: a wrong tap, the same row again, then the right one.
    void practiseByClicks_data() {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("word to meaning") << "词"
                                         << "wordToCn"
                                         << "mot0";
        // With an empty meaning there is nothing to translate, so the question is asked by sound:
        // the title hides the word behind "?" and the rows offer words.
        QTest::newRow("no Chinese: by sound") << ""
                                              << "soundToWord"
                                              << "?";
    }
    void practiseByClicks() {
        QFETCH(QString, chinese);
        QFETCH(QString, mode);
        QFETCH(QString, title);
        const ArrayPtr lines = quiz::linesOf(3);
        // The wrapper is a temporary, so this relies on it writing through to the object held in
        // the list. It must come before the exam is built from these lines.
        LessonLine(lines->at(0)).setCSub(chinese);
        Random::setSource([] { return 0.0; });
        const WordQuizItem item(
            CreatExamData::getInstance().creatWordExam(lines, WordQuizItem::WORD_PRACTISE)->at(2).toObject());
        QCOMPARE(item.examNum(), 0u);
        // The source is swapped after the exam is built and before the page is filled, so that the
        // page's first draw gets this value.
        script({0.6}); // 0.6 x 2 rounds to 1: the right row in the middle
        auto* page = show(new ChooseWordGroup);
        page->initChooseExam(item);
        QCOMPARE(page->mode(), mode);
        QCOMPARE(page->examTitle()->text(), title);
        QVERIFY(!page->resultGroup()->isVisible());
        const QList<Exam::ChooseItemRender*> rows = page->rows();
        QCOMPARE(rows.size(), 3);
        QVERIFY(ChoiceRow(rows.at(1)->data()).isRight());
        const QString shown = mode == "wordToCn" ? chinese : "mot0";
        // The letter comes from the row's place, not from the option: index 1 is "B.".
        QCOMPARE(rows.at(1)->exam()->buttonText(), "B." + shown);
        ControlExam::getInstance().getPresentExam(page);
        QCOMPARE(sounds(), QStringList{"m0.mp3"}); // the asked word, when the page comes in
        // Tapping the title plays the asked word again.
        tap(page->examTitle());
        QCOMPARE(sounds(), QStringList{"m0.mp3"});
        tap(rows.at(0));
        QCOMPARE(sounds(), QStringList{"wrong.mp3"});
        tap(rows.at(0)); // the selected row again: nothing
        QCOMPARE(sounds(), QStringList{});
        tap(rows.at(1));
        QCOMPARE(sounds(), QStringList{"right.mp3"});
        // Only the first judgement counts. The right tap that followed the wrong one plays its
        // sound but adds no second "counts" line. The move to the next page has not happened yet
        // either.
        QCOMPARE(runner.lines, QStringList{"counts 0 1"});
        tap(rows.at(2)); // judged: the list takes no more taps
        QCOMPARE(sounds(), QStringList{});
        // The move on is timed. The scheduler is a fake whose clock moves only when told to, so
        // the step passes at once and without real waiting.
        env->fakes.scheduler->advance(ControlExam::kStepMs);
        QCOMPARE(runner.lines, (QStringList{"counts 0 1", "next with strip"}));
    }

    // The choice page in each mode: the instruction, the title, the row texts, what plays.
    void choiceModes_data() {
        // The six draws fall one into each sixth of the range from 0 to 1; 0.34, for example, lies
        // just above the border at one third. Each row therefore reaches a different mode.
        QTest::addColumn<double>("modeDraw");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rightText");
        QTest::addColumn<bool>("promptPlays");
        QTest::addColumn<bool>("optionPlays");
        QTest::newRow("cnToWord") << 0.0 << "cnToWord"
                                  << "看中文选择正确的单词"
                                  << "词0"
                                  << "C.mot0" << false << false;
        QTest::newRow("wordToCn") << 0.2 << "wordToCn"
                                  << "看单词选择正确的中文意思"
                                  << "mot0"
                                  << "C.词0" << false << false;
        // In the modes that ask by sound the title is only an invitation to tap; the word plays
        // when the page comes in and again on a tap of the title.
        QTest::newRow("soundToWord") << 0.34 << "soundToWord"
                                     << "听声音选择正确的单词"
                                     << "点击听声音"
                                     << "C.mot0" << true << false;
        QTest::newRow("soundToCn") << 0.5 << "soundToCn"
                                   << "听声音选择正确的中文意思"
                                   << "点击听声音"
                                   << "C.词0" << true << false;
        // When the options are sounds, a row shows just its letter, and tapping it plays that
        // option.
        QTest::newRow("cnToSound") << 0.7 << "cnToSound"
                                   << "看中文意思选择正确的发音"
                                   << "词0"
                                   << "C." << false << true;
        QTest::newRow("wordToSound") << 0.99 << "wordToSound"
                                     << "看单词选择正确的发音"
                                     << "mot0"
                                     << "C." << false << true;
    }
    void choiceModes() {
        QFETCH(double, modeDraw);
        QFETCH(QString, mode);
        QFETCH(QString, instruction);
        QFETCH(QString, title);
        QFETCH(QString, rightText);
        QFETCH(bool, promptPlays);
        QFETCH(bool, optionPlays);
        Random::setSource([] { return 0.0; }); // line 0 asked by the last item, lines 1 to 3 its distractors
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(quiz::linesOf(4), WordQuizItem::WORD_CHOOSE);
        const WordQuizItem item(list->at(3).toObject());
        QCOMPARE(item.examNum(), 0u);
        // Set only now, because building the exam above draws from the same source and would use
        // these values up.
        script({modeDraw, 0.5}); // the mode, then 0.5 x 3 rounds to 2: the right row third
        auto* page = show(new ChooseExamGroup);
        page->initChooseExam(item);
        QCOMPARE(page->mode(), mode);
        QCOMPARE(page->examType()->text(), instruction);
        QCOMPARE(page->examTitle()->text(), title);
        QCOMPARE(page->rows().size(), 4);
        QCOMPARE(page->rows().at(2)->exam()->buttonText(), rightText);
        // The letter in the explanation must match where the right row landed: 0.5 puts it at
        // index 2, hence "C".
        QCOMPARE(item.explain(), QStringLiteral("C:mot0/词0"));
        ControlExam::getInstance().getPresentExam(page);
        QCOMPARE(sounds(), promptPlays ? QStringList{"m0.mp3"} : QStringList{});
        tap(page->examTitle());
        QCOMPARE(sounds(), promptPlays ? QStringList{"m0.mp3"} : QStringList{});
        // A wrong row, then confirm: a repeat of the line joins the run.
        Exam::ChooseItemRender* wrong = page->rows().at(0);
        tap(wrong);
        // The option's own path starts with a slash that the sound record lacks, so mid(1) removes
        // it.
        const QString wrongMp3 = ChoiceRow(wrong->data()).ac().mp3().mid(1);
        QCOMPARE(sounds(), optionPlays ? QStringList{wrongMp3} : QStringList{});
        SureButton* sure = page->resultGroup()->sureBtn();
        // Unlike word practise, a tap here only selects; judging waits for the confirm button.
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("select"));
        tap(sure);
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("wrong"));
        QCOMPARE(page->resultGroup()->explainText(), QStringLiteral("C:mot0/词0"));
        QCOMPARE(sure->buttonText(), QStringLiteral("继续"));
        QCOMPARE(sounds(), QStringList{"wrong.mp3"});
        QCOMPARE(list->size(), 5);
        QCOMPARE(WordQuizItem(list->at(4)).examNum(), 0u);
        tap(page->rows().at(2)); // judged: no more taps
        QCOMPARE(sounds(), QStringList{});
        // After the verdict the same button means "go on": the first press gave the counts and
        // "bottom wrong", this one gives "next".
        tap(sure);
        QCOMPARE(runner.lines, (QStringList{"counts 0 1", "bottom wrong", "next"}));
    }

    // A question written out in full, without a lesson line behind it: the title, options and
    // explanation come from the item itself, and a wrong answer must not add a repeat to the run.
    void fixedQuestion() {
        ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
        item.set(QStringLiteral("title"), QStringLiteral("« Merci » 是什么意思？"));
        item.set(QStringLiteral("explain"), QStringLiteral("merci：谢谢"));
        ArrayPtr options = Array::create();
        for (const auto& [text, right] :
             {std::pair{"对不起", "0"}, std::pair{"谢谢", "1"}, std::pair{"再见", "0"}}) {
            // Whether an option is right is stored as the text "0" or "1", not as a boolean.
            ObjectPtr o = Object::create();
            o->set(QStringLiteral("option"), QString::fromUtf8(text));
            o->set(QStringLiteral("right"), QString::fromLatin1(right));
            options->append(Value(o));
        }
        item.set(QStringLiteral("ac"), Value(options));
        auto* page = show(new ChooseExamGroup);
        page->initChooseExam(item);
        QCOMPARE(page->examType()->text(), QStringLiteral("请选择正确的答案"));
        QStringList shown;
        for (Exam::ChooseItemRender* r : page->rows())
            shown << r->exam()->buttonText();
        // The options keep the order they were given in and get no letter prefix, unlike those
        // made from lesson lines.
        QCOMPARE(shown, (QStringList{"对不起", "谢谢", "再见"}));
        // The list belongs to a shared object and may still hold an earlier case's exam, so only
        // the change in its size is checked.
        const int before = CreatExamData::getInstance().currentList()->size();
        ControlExam::getInstance().getPresentExam(page);
        tap(page->rows().at(2));
        tap(page->resultGroup()->sureBtn());
        QCOMPARE(page->resultGroup()->currentState(), QStringLiteral("wrong"));
        QCOMPARE(page->resultGroup()->explainText(), QStringLiteral("merci：谢谢"));
        QCOMPARE(CreatExamData::getInstance().currentList()->size(), before); // no repeat
        QCOMPARE(sounds(), QStringList{"wrong.mp3"});
    }

    // A lesson with too few lines: fewer options, laid out and lettered in order.
    void fewOptions_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        QTest::newRow("practise, 2 lines") << WordQuizItem::WORD_PRACTISE << 2 << 2;
        QTest::newRow("choice, 3 lines") << WordQuizItem::WORD_CHOOSE << 3 << 3;
        QTest::newRow("choice, 1 line") << WordQuizItem::WORD_CHOOSE << 1 << 1;
    }
    void fewOptions() {
        QFETCH(QString, type);
        QFETCH(int, lines);
        QFETCH(int, rows);
        Random::setSource([] { return 0.0; });
        const WordQuizItem item(
            CreatExamData::getInstance().creatWordExam(quiz::linesOf(lines), type)->at(0).toObject());
        // Both pages share this base, which lets the layout checks below run once for either kind.
        WordChoicePage* page = nullptr;
        if (type == WordQuizItem::WORD_PRACTISE) {
            // Practise draws only the place of the right row: with 2 rows, 0.99 x 1 rounds to 1,
            // the last index.
            script({0.99}); // the right row last
            auto* p = show(new ChooseWordGroup);
            p->initChooseExam(item);
            page = p;
        } else {
            // The choice page draws the mode first, so the place comes second: with 3 rows, 0.99 x
            // 2 = 1.98 rounds to 2; with a single row it is 0.
            script({0.2, 0.99}); // a text mode; the right row last
            auto* p = show(new ChooseExamGroup);
            p->initChooseExam(item);
            page = p;
        }
        QCOMPARE(page->rows().size(), rows);
        QVERIFY(ChoiceRow(page->rows().last()->data()).isRight());
        for (int i = 0; i < rows; ++i) {
            Exam::ChooseItemRender* r = page->rows().at(i);
            QVERIFY(r->isVisible());
            QVERIFY(r->exam()->buttonText().startsWith(QString(QChar(u'A' + i)) + u'.'));
            // bottom() is the last pixel row inside the rectangle, so rows that just touch pass
            // and rows that overlap fail.
            if (i > 0) QVERIFY(r->y() > page->rows().at(i - 1)->geometry().bottom());
        }
        // The right row was drawn last, so the explanation starts with the last letter: "C:" for
        // three rows, "A:" for one.
        if (type == WordQuizItem::WORD_CHOOSE)
            QVERIFY(item.explain().startsWith(QString(QChar(u'A' + rows - 1)) + u':'));
    }

    // The strip in each state: banner, heading, explanation, and its button.
    void stripStates_data() {
        // bannerFill and heading are compared only where banner is true; the other rows carry 0
        // and an empty text.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<quint32>("bannerFill");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("explainShown");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lastLabel");
        QTest::newRow("disable") << "disable" << false << 0u << "" << false << 0xE4E4E4u << "确认"
                                 << "确认";
        // Being last changes the label here but not in "disable", which reads the same either way.
        QTest::newRow("select") << "select" << false << 0u << "" << false << 0x6BCA30u << "确认"
                                << "再来一次";
        QTest::newRow("right") << "right" << true << 0xDAFDB9u << "不错哦！" << false << 0x6BCA30u << "继续"
                               << "重新开始";
        QTest::newRow("wrong") << "wrong" << true << 0xFBDDDDu << "正确答案：" << true << 0xFA5551u << "继续"
                               << "重新开始";
    }
    void stripStates() {
        QFETCH(QString, state);
        QFETCH(bool, banner);
        QFETCH(quint32, bannerFill);
        QFETCH(QString, heading);
        QFETCH(bool, explainShown);
        QFETCH(quint32, fill);
        QFETCH(QString, label);
        QFETCH(QString, lastLabel);
        for (bool last : {false, true}) {
            auto* strip = show(new ExamStateGroup(QuizPageEngine::getInstance().settings()));
            // Replaces the full-window geometry given by show() with a band near the bottom, still
            // inside the window so that the click reaches it.
            strip->setGeometry(0, 500, 414, 200);
            strip->setExplain(QStringLiteral("Je suis content"));
            // Both flags must be set before the state changes, because the label is worked out at
            // that moment and not when a flag changes.
            strip->sureBtn()->isLast = last;
            strip->sureBtn()->isSureLast = last;
            // Takes the strip through "select" first, as a page does before a verdict. For the
            // "select" row the next line then sets the same state twice.
            if (state != "disable") strip->setCurrentState(QStringLiteral("select"));
            strip->setCurrentState(state);
            QCOMPARE(strip->bannerShown(), banner);
            if (banner) {
                QCOMPARE(strip->bannerFill(), bannerFill);
                QCOMPARE(strip->heading()->text(), heading);
            }
            QCOMPARE(strip->explain()->isVisible(), explainShown);
            QCOMPARE(strip->sureBtn()->look().fill1, fill);
            QCOMPARE(strip->sureBtn()->buttonText(), last ? lastLabel : label);
            // A tap hands the label to the judge; a disabled button takes none.
            runner.lines.clear();
            // Restarted for each strip, so the totals reported by the last-item button are "counts
            // 0 0" again.
            ControlExam::getInstance().startExam(&runner);
            tap(strip->sureBtn());
            QStringList calls;
            // On the last item any enabled button ends the run: the totals are reported and
            // "again" follows. Otherwise only a judged strip moves on, and a tap in plain "select"
            // tells the runner nothing.
            if (state != "disable" && last)
                calls = {"counts 0 0", "again"};
            else if (state == "right" || state == "wrong")
                calls = {"next"};
            QCOMPARE(runner.lines, calls);
            // Removed by hand so that the second pass does not leave two strips in the same place.
            delete strip;
        }
    }

    // "select" has already given the button the type "sure". Setting that type again must return
    // early: a fresh look at isSureLast would turn the label into "再来一次".
    void sameButtonTypeChangesNothing() {
        auto* strip = show(new ExamStateGroup(QuizPageEngine::getInstance().settings()));
        strip->setCurrentState(QStringLiteral("select"));
        strip->sureBtn()->isSureLast = true; // read only when the type changes
        strip->sureBtn()->setButtonType(QStringLiteral("sure"));
        QCOMPARE(strip->sureBtn()->buttonText(), QStringLiteral("确认"));
    }

    // Real mouse events through the window on the quiz's confirm button and, for contrast, on
    // the textbook's (whose face drops 3 px while pressed and which keeps no view state).
    // Steps: p press, o move off, b move back, r release, f focus lost, n hasSelect cleared.
    void sureButtonPressedLook_data() {
        // state, offset and selected describe the quiz's button, textbookOffset the other one.
        // sent is the number of completed taps and must be the same for both.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("textbookOffset");
        QTest::addColumn<int>("sent");
        QTest::newRow("pressed") << "p"
                                 << "noSelectDown" << 4 << false << 3 << 0;
        QTest::newRow("tapped") << "pr"
                                << "selectUp" << 0 << true << 0 << 1;
        // The first press drops the quiz's face by 4, but once the button is selected a press
        // drops it by 3.
        QTest::newRow("pressed once selected") << "prp"
                                               << "selectDown" << 3 << true << 3 << 1;
        QTest::newRow("tapped twice") << "prpr"
                                      << "selectUp" << 0 << true << 0 << 2;
        QTest::newRow("rolled off") << "po"
                                    << "noSelect" << 0 << false << 0 << 0;
        QTest::newRow("rolled off once selected") << "prpo"
                                                  << "selectUp" << 0 << true << 0 << 1;
        // Moving off cancels the press for good: coming back does not press the button again, so
        // the release sends nothing.
        QTest::newRow("off, back and released") << "pobr"
                                                << "noSelect" << 0 << false << 0 << 0;
        QTest::newRow("focus lost") << "pf"
                                    << "noSelect" << 0 << false << 0 << 0;
        QTest::newRow("focus lost, then released") << "pfr"
                                                   << "noSelect" << 0 << false << 0 << 0;
        QTest::newRow("focus lost once selected") << "prpf"
                                                  << "selectUp" << 0 << true << 0 << 1;
        // Clearing the selection changes only the look; the tap already sent still counts, and the
        // next press drops the face by 4 again.
        QTest::newRow("selection cleared") << "prn"
                                           << "noSelect" << 0 << false << 0 << 1;
        QTest::newRow("pressed after clearing") << "prnp"
                                                << "noSelectDown" << 4 << false << 3 << 1;
        QTest::newRow("release without a press") << "r"
                                                 << "noSelect" << 0 << false << 0 << 0;
    }
    void sureButtonPressedLook() {
        QFETCH(QString, steps);
        QFETCH(QString, state);
        QFETCH(int, offset);
        QFETCH(bool, selected);
        QFETCH(int, textbookOffset);
        QFETCH(int, sent);
        const TextTable& texts = QuizPageEngine::getInstance().settings().language;
        auto* quizBtn = new SureButton(texts, window.get());
        auto* bookBtn = new Exam::SureButton(texts, window.get());
        QCOMPARE(quizBtn->viewState(), QStringLiteral("noSelect"));
        QWindow* win = window->windowHandle();
        // Lies outside the button, which covers x from 100 and y from 300. It serves both for
        // rolling off and for letting go of a held button without a tap.
        const QPoint off(20, 20);
        // The cast gives both list entries one pointer type, which a braced list in a range-for
        // needs. The calls below go through the base class.
        for (Exam::SureButton* b : {static_cast<Exam::SureButton*>(quizBtn), bookBtn}) {
            // One button at a time in the same place.
            quizBtn->setVisible(b == quizBtn);
            bookBtn->setVisible(b == bookBtn);
            b->setGeometry(100, 300, 200, 50);
            b->setButtonType(QStringLiteral("sure"));
            int taps = 0;
            // Counts the finished taps in place of whatever the button would otherwise do.
            b->onPress = [&taps](const QString&) { ++taps; };
            const QPoint centre = b->geometry().center();
            // Follows the pointer through the steps, so a release lands where the last move ended:
            // in "pobr" that is the centre again.
            QPoint at = centre;
            for (QChar step : steps) {
                switch (step.toLatin1()) {
                case 'p':
                    QTest::mousePress(win, Qt::LeftButton, {}, at);
                    break;
                case 'o':
                    at = off;
                    QTest::mouseMove(win, at);
                    break;
                case 'b':
                    at = centre;
                    QTest::mouseMove(win, at);
                    break;
                case 'r':
                    QTest::mouseRelease(win, Qt::LeftButton, {}, at);
                    break;
                case 'f': {
                    // Sent straight to the button, so the loss of focus is tested without
                    // depending on the desktop's real window activation.
                    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                    QApplication::sendEvent(b, &out);
                    break;
                }
                case 'n':
                    b->setHasSelect(false);
                    break;
                }
                QCoreApplication::processEvents();
            }
            if (b == quizBtn) {
                QCOMPARE(b->viewState(), state);
                QCOMPARE(b->pressOffset(), offset);
                QCOMPARE(b->hasSelect(), selected);
            } else {
                // The same steps leave the textbook's button in "noSelect" and unselected in each
                // row; only its offset follows the press.
                QCOMPARE(b->viewState(), QStringLiteral("noSelect"));
                QCOMPARE(b->pressOffset(), textbookOffset);
                QCOMPARE(b->hasSelect(), false);
            }
            QCOMPARE(taps, sent);
            // Leave no button held for the next one.
            if (b->pressOffset() > 0) QTest::mouseRelease(win, Qt::LeftButton, {}, off);
        }
    }

    void progressBar() {
        auto* bar = show(new Exam::ProgressGroup);
        bar->setCurrentState(QStringLiteral("exam"));
        bar->setGeometry(0, 0, 400, 20);
        bar->setProgress(0.5);
        // Half of the progress fills 160 px, not 200, so the fill is not measured over the bar's
        // full 400 px.
        QCOMPARE(bar->filledWidth(), 160);
        // The arguments are the right count, then the wrong one.
        bar->setAnswerState(3, 1);
        QCOMPARE(bar->rightLabel()->text(), QStringLiteral("3"));
        QCOMPARE(bar->wrongLabel()->text(), QStringLiteral("1"));
    }
};

// Supplies main(), which creates the application object and runs the slots. Because the class with
// Q_OBJECT is declared in a source file, the generated moc output has to be included after it.
QTEST_MAIN(TestWordQuizPages)
#include "tst_wordquizpages.moc"
