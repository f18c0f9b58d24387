// The phonetics course's exercise pages as its page factory makes them, driven with real mouse
// clicks: the letter pool (word order, numbers counted from 1, "-" breaking the row), letter
// tiles that switch at every tap and play nothing, the instructions that items' titles name,
// the expected order of a culture ordering item, the pairing pages' titles, the chat bubble's
// marked text.
#include "exam/AnswerArrayGroup.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/CustomPlayMp3.h"
#include "exam/Dialogue.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/MatchButton.h"
#include "exam/PageFactory.h"
#include "exam/PageRig.h"
#include "exam/PairPage.h"
#include "exam/RecordDialogue.h"
#include "exam/SoundVGroup.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/PhoneticPages.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"

#include <QLabel>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
constexpr int kW = 414, kH = 700;

PageFactory& phoneticFactory() {
    static PageFactory f = [] {
        PageFactory made;
        PhoneticExam::PhoneticPages::installInto(made);
        return made;
    }();
    return f;
}

/// A letter-selection item of a word written with its marks ("b#on&jour").
ExerciseItem letterItem(const QString& marked, const QString& meaning = QStringLiteral("你好")) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("selectPhonetic"));
    QString plain = marked;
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

class TestPhoneticPages : public QObject {
    Q_OBJECT
    std::unique_ptr<PageEnv> e;
    QWidget* made = nullptr;

    template <class P> P* make(const ExerciseItem& item, const QString& type) {
        e->engine().settings().localExamType.clear();
        made = phoneticFactory().make(&e->window, QSize(kW, kH), item, type, e->engine());
        if (made) made->show();
        return dynamic_cast<P*>(made);
    }

private slots:
    void init() {
        Effect::setInstant(true);
        fixtures::seedRandom(5);
        e = std::make_unique<PageEnv>(QSize(kW, kH));
    }
    void cleanup() {
        delete made;
        made = nullptr;
        e.reset();
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        Random::setSource(nullptr);
    }

    void letterPoolKeepsTheWordAndItsPlaces_data();
    void letterPoolKeepsTheWordAndItsPlaces();
    void letterTilesSwitchAtEveryTap();
    void orderingPageInstructionsAndOrder_data();
    void orderingPageInstructionsAndOrder();
    void pairingTitles_data();
    void pairingTitles();
    void chatBubbleShowsTheMarkedLettersRed();
};

void TestPhoneticPages::letterPoolKeepsTheWordAndItsPlaces_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("bonjour: one row in word order")
        << "b#on&jour" << QStringList{"b/1 o/2 n/3 j/4 o/5 u/6 r/7"};
    QTest::newRow("a hyphen starts a row and keeps its number") << "ab-c" << QStringList{"a/1 b/2", "c/4"};
    QTest::newRow("a word group of the shipped lessons")
        << "p#ou&-p#eau&-p#o&mme"
        << QStringList{"p/1 o/2 u/3", "p/5 e/6 a/7 u/8", "p/10 o/11 m/12 m/13 e/14"};
    QTest::newRow("two hyphens leave an empty row") << "a--b" << QStringList{"a/1", "", "b/4"};
}

void TestPhoneticPages::letterPoolKeepsTheWordAndItsPlaces() {
    QFETCH(QString, word);
    QFETCH(QStringList, rows);
    const ExerciseItem item = letterItem(word);
    auto* page = make<PhoneticExam::ArrayExamGroup>(item, QStringLiteral("selectPhonetic"));
    QVERIFY(page);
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
    e->takeLoads();
    const QList<ArrayButton*> tiles = page->arrayGroup()->tiles();
    QCOMPARE(tiles.size(), 7);
    ArrayButton* o = tiles.at(1);
    click(o);
    QCOMPARE(o->state(), QStringLiteral("select"));
    QVERIFY(!o->testAttribute(Qt::WA_TransparentForMouseEvents)); // still takes taps
    click(o);
    QCOMPARE(o->state(), QStringLiteral("noSelect"));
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
    for (const char* t : {"/k/", "/s/", "/tr/", "/g/"})
        tiles->append(Value(QString::fromLatin1(t)));
    for (const char* t : {"/s/", "/k/", ""})
        order->append(Value(QString::fromLatin1(t)));
    item.set(QStringLiteral("listAc"), Value(tiles));
    item.set(QStringLiteral("rightAc"), Value(order));
    item.set(QStringLiteral("title"), title);
    item.set(QStringLiteral("text"), QStringLiteral("听录音，按顺序排列"));
    item.set(QStringLiteral("cStr"), QStringLiteral("意思"));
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
    QTest::newRow("break-through pairing without title: the layout's") << "match"
                                                                       << "" << false << "<layout>";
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
    if (!title.isEmpty()) item.set(QStringLiteral("title"), title);
    if (verb) item.set(QStringLiteral("verb"), fixtures::line(QStringLiteral("aller")).value());
    auto* page = make<Exam::PairPage>(item, type);
    QVERIFY(page);
    if (instruction == QLatin1String("<layout>")) instruction = ExamAs::examText("ii");
    QCOMPARE(page->examType()->text(), instruction);
    QCOMPARE(page->tiles().size(), 6);
    QCOMPARE(page->tiles().first()->isSound(), type == QLatin1String("matchSound"));
}

void TestPhoneticPages::chatBubbleShowsTheMarkedLettersRed() {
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
    QVERIFY(!html.contains(u'#' + QStringLiteral("i")));
}

QTEST_MAIN(TestPhoneticPages)
#include "tst_phoneticpages.moc"
