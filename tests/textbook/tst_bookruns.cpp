// The textbook controller's exercise runs with the real engine and runner: the practice run kept
// in its area while the lesson panel is open and started again after its end, a lesson with
// nothing to practise, the listen-and-record run behind the rating prompt, the unit test's data
// gathered over three lessons with its bar in thirds and stored, its star and level around the
// pass mark, the break-through row, and the wrong-answer test over the home view's book.
#include "ClassListRows.h"
#include "core/records/ExerciseItem.h"
#include "core/records/HomeSection.h"
#include "exam/ChooseItemRender.h"
#include "exam/CustomButton.h"
#include "exam/ExamAs.h"
#include "exam/ExamGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/ListBuilder.h"
#include "exam/SureButton.h"
#include "exam/TextbookPages.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/CustomPlayMp3.h"
#include "shell/EstimateView.h"
#include "shell/MoveEffect.h"
#include "shell/PictureBox.h"
#include "shell/ProgressGroup.h"
#include "shell/TapLabel.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/BookControlData.h"
#include "textbook/BookDownLoad.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/LessonPanel.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"
#include "textbook/VIPBtn.h"
#include "textbook/WrongGroup.h"
#include "textbook/WrongListRender.h"

#include <QtTest>

using Exam::ChooseItemRender;
using Exam::ExamAs;
using Exam::ExamGroup;

namespace {

class TestPanel : public LessonPanel {
public:
    using LessonPanel::LessonPanel;
    void backClean() override {}
};

/// A choice question of an exercise file; the right answer is always A.
QByteArray question(int i) {
    return QStringLiteral("<exam title=\"Question %1 ______ ?\" cn=\"第%1题\" AQuestion=\"A. oui\" "
                          "BQuestion=\"B. non\" CQuestion=\"C. si\" right=\"A\" explain=\"选 oui。\"/>")
        .arg(i)
        .toUtf8();
}
QByteArray exerciseFile(int questions) {
    QByteArray xml = "<xml>";
    for (int i = 1; i <= questions; ++i)
        xml += question(i);
    return xml + "</xml>";
}
QByteArray line(const QString& fr, const QString& cn, const QString& mp3 = {}) {
    return QStringLiteral("<dialogLines frMp3Url=\"%1\" frSub=\"%2\" cnSub=\"%3\"/>")
        .arg(mp3, fr, cn)
        .toUtf8();
}

// The lessons of the test package. The grammar page "g101-1" (grammar entry 0) has a practice
// file of three questions; the text lesson "267" (text lesson 0) has only lines of two words
// or fewer, which no ordering item takes; for the unit test of book 2: word list "n1002"
// (word list 1) and text lesson "10" (text lesson 1) fetch their sounds, verbs practice page
// "b102" has one verb group.
const QList<QPair<QString, QByteArray>> packageFiles = {
    {"BookXML/grammer/g101-1.xml",
     "<xml><UIAsset><UI type=\"txtTitle\" content=\"主语人称代词\"/></UIAsset><slides>" + line("je", "我") +
         "</slides></xml>"},
    {"BookXML/GrammerExam/g101-1.xml", exerciseFile(3)},
    {"BookXML/book/267.xml", "<xml><title>Bonjour !</title><slides>" + line("Bonjour !", "你好！") +
                                 line("Merci !", "谢谢！") + "</slides></xml>"},
    {"BookXML/Exam/2.xml", exerciseFile(4)},
    {"BookXML/word/1001.xml", "<xml><title>问候</title><slides>" + line("bonjour", "你好") +
                                  line("salut", "你好") + line("merci", "谢谢") + "</slides></xml>"},
    {"BookXML/word/1002.xml", "<xml><title>数字</title><slides>" +
                                  line("un", "一", "/slideShow/sound/w1.mp3") +
                                  line("deux", "二", "/slideShow/sound/w2.mp3") + line("trois", "三") +
                                  line("quatre", "四") + "</slides></xml>"},
    {"BookXML/verbs/b102.xml",
     "<xml><title>aller</title><slides><dialogLines frMp3Url=\"\" frSub=\"aller\" cnSub=\"去\" "
     "phonetic=\"[ale]\"/>" +
         line("je vais", "我去") + line("tu vas", "你去") + line("il va", "他去") + "</slides></xml>"},
    {"BookXML/book/10.xml",
     "<xml><title>Tu es étudiant ?</title><slides>" +
         line("Tu es étudiant ?", "你是学生吗？", "/slideShow/sound/s1.mp3") +
         line("Oui, je suis étudiant.", "是的，我是学生。", "/slideShow/sound/s2.mp3") + "</slides></xml>"},
};
// Served below "newClass": the sounds of the two lessons that download.
const QStringList servedFiles = {"/n1002/slideShow/sound/w1.mp3", "/n1002/slideShow/sound/w2.mp3",
                                 "/10/slideShow/sound/s1.mp3", "/10/slideShow/sound/s2.mp3"};

LessonEntry makeEntry(const QString& type, int book, const Value& num = {}, int grammerNum = -1) {
    LessonEntry e = LessonEntry::create();
    e.setTitle("row " + type);
    e.setType(type);
    e.setBookNum(book);
    if (!num.isNull()) e.setNum(num);
    if (grammerNum >= 0) e.setGrammerNum(grammerNum);
    return e;
}

const QString rowsKey = QStringLiteral("bookrunsRows");

// The home view with a book's lesson list pushed over it.
struct Screens : ClassListRows {
    ViewNavigator nav;
    ParlinoView* home = nullptr;
    explicit Screens(const QList<LessonEntry>& entries) {
        nav.resize(414, 896);
        home = new ParlinoView; // a first start: its housekeeping comes before the rows are stored
        nav.pushView(home);
        ArrayPtr rows = Array::create();
        for (const LessonEntry& e : entries)
            rows->append(e.value());
        Config::per().setProperty(rowsKey, Value(rows));
        Config::per().save();
        list = new ClassListView;
        nav.pushView(list, Value(rows));
        nav.show();
    }
    ExamGroup* run(PlayGroup* area) const { return dynamic_cast<ExamGroup*>(area->firstChild()); }
    ExamGroup* practice() const { return run(list->practiseGroup); }
    ExamGroup* fullScreen() const { return run(list->playGroup); }
};

// The rates the overlay's bar is set to, in order (each a share of the overlay's width).
struct BarRates : QObject {
    QWidget* overlay;
    QList<double> seen;
    explicit BarRates(QWidget* o) : overlay(o) {
        overlay->findChild<QWidget*>(QStringLiteral("progressRect"))->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && overlay->width() > 0)
            seen << double(static_cast<QWidget*>(watched)->width()) / overlay->width();
        return false;
    }
};

void tapWidget(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

/// Answers the choice question on show by a tap on an option row (the right one or another),
/// confirms and goes on, with real taps on the confirm button.
void answerChoice(ExamGroup* run, bool right) {
    const ExerciseItem item = ExamAs::getInstance().examAc;
    QVERIFY(!item.isNull());
    auto* page = dynamic_cast<QWidget*>(run->pageAt(run->core().centerGroup()));
    QVERIFY(page);
    ChooseItemRender* pick = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (auto* r = dynamic_cast<ChooseItemRender*>(w); r && (r->data() == item.rightAc()) == right)
            pick = r;
    QVERIFY(pick);
    tapWidget(pick->exam());
    Exam::SureButton* sure = run->stateGroup()->sureBtn();
    tapWidget(sure); // 确定
    tapWidget(sure); // 继续 (or 完成 on the last page, after the end card)
}

QString finishLabel() {
    return ExamAs::language.text(QStringLiteral("exam"), QStringLiteral("gg"));
}

} // namespace

class TestBookRuns : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> package;
    std::unique_ptr<QTemporaryDir> mediaRoot;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;
    std::shared_ptr<FakeSound> sound;

    BookControlData& ctl() { return BookControlData::getInstance(); }
    void advance(int ms) { env->fakes.scheduler->advance(ms); }
    /// Opens the panel of a lesson that fetches nothing.
    void openLesson(Screens& s, int row) {
        s.tap(row);
        advance(BookDownLoad::finishDelayMs);
        QTRY_VERIFY(dynamic_cast<TestPanel*>(s.list->playGroup->firstChild()));
    }

private slots:
    void initTestCase() {
        MoveEffect::setInstant(true);
        qputenv("PARLINO_SWITCH_URL", "");
        Exam::TextbookPages::install();
        for (const char* type : {"book", "word", "preWord", "verbs", "grammerVideo"})
            LessonPanels::registerPanel(QString::fromLatin1(type),
                                        [](const LessonPanelRequest&, QWidget* parent) -> LessonPanel* {
                                            return new TestPanel(parent);
                                        });
    }
    void cleanupTestCase() {
        for (const char* type : {"book", "word", "preWord", "verbs", "grammerVideo"})
            LessonPanels::registerPanel(QString::fromLatin1(type), {});
    }

    void init() {
        package = std::make_unique<QTemporaryDir>();
        for (const auto& [file, xml] : packageFiles)
            QVERIFY(TestMedia::writeFile(package->path() + "/" + file,
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml));
        QFile::copy(TestEnv::assetsDir() + "/language.xml", package->path() + "/language.xml");
        mediaRoot = std::make_unique<QTemporaryDir>();
        int size = 3000;
        for (const QString& file : servedFiles)
            QVERIFY(TestMedia::writeFile(mediaRoot->path() + "/newClass" + file,
                                         TestMedia::body(file, size += 500, 'a')));
        env = std::make_unique<TestEnv>(package->path());
        sound = FakeSound::install();
        server = std::make_unique<TestHttpServer>();
        server->setRoot(mediaRoot->path());
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
        ScreenChrome::install(ScreenChrome::kEstimateView,
                              [](QWidget* host) -> DispatcherWidget* { return new EstimateView(host); });
        ScreenChrome::install(ScreenChrome::kWrongGroup,
                              [](QWidget* host) -> DispatcherWidget* { return new WrongGroup(host); });
    }
    void cleanup() {
        ScreenChrome::resetForTests();
        BookControlData::resetForTests();
        BookDownLoad::resetForTests();
        CustomPlayMp3::resetForTests();
        ExamAs::resetForTests();
        APPData::resetForTests();
        CustomAdvertise::resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.reset();
        sound.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // The grammar page's practice run: closed mid-way it stays in its area and comes back at
    // the same question, with the item type it had; closed after its end card it is released
    // and the next opening starts again from the first question. Wrong answers go into the
    // wrong-answer book.
    void practiceRunIsKeptUntilItsEnd() {
        Screens s({makeEntry("grammerVideo", 1, {}, 0)});
        openLesson(s, 0);
        ctl().openPractiseGroup();
        QPointer<ExamGroup> run = s.practice();
        QVERIFY(run);
        QVERIFY(ctl().practiseExamGroup == run.data());
        QVERIFY(s.list->practiseGroup->isOpen());
        QVERIFY(!ctl().hasClickPractise);
        QCOMPARE(run->size(), s.list->size());
        QCOMPARE(run->core().itemCount(), 3);
        QVERIFY(Config::per().hasProperty("grammerVideo0")); // the list is cached by grammar entry

        answerChoice(run, false);
        QCOMPARE(run->core().acNum(), 1);
        QCOMPARE(ExamAs::getInstance().wrongAc.size(), 1);
        tapWidget(run->closeArea()); // a practice run closes at once
        QCOMPARE(s.list->practiseGroup->y(), s.list->height());
        QVERIFY(ctl().practiseExamGroup == run.data());
        QCOMPARE(ctl().preClosePractiseType, QStringLiteral("choose"));

        ExamAs::setLocalExamType(QStringLiteral("listenRecord")); // as another run would leave it
        ctl().openPractiseGroup();
        QVERIFY(s.practice() == run.data());
        QVERIFY(s.list->practiseGroup->isOpen());
        QCOMPARE(run->core().acNum(), 1);
        QCOMPARE(ExamAs::localExamType(), QStringLiteral("choose"));
        answerChoice(run, true);
        answerChoice(run, true);
        QCOMPARE(run->stateGroup()->sureBtn()->showStr, finishLabel());
        tapWidget(run->stateGroup()->sureBtn()); // 完成
        QCOMPARE(s.list->practiseGroup->y(), s.list->height());
        QVERIFY(!ctl().practiseExamGroup);
        QVERIFY(s.list->practiseGroup->isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run);

        ctl().openPractiseGroup();
        QVERIFY(s.practice());
        QCOMPARE(s.practice()->core().acNum(), 0);
        QCOMPARE(s.practice()->core().itemCount(), 3);
        QCOMPARE(ExamAs::getInstance().wrongAc.size(), 1); // one wrong answer in all
    }

    // Two word lists of one book keep their practice lists apart: the second is not given the
    // first one's items, and the first keeps the plain key of its book.
    void twoWordListsOfOneBook() {
        Screens s({makeEntry("word", 2, 0), makeEntry("word", 2, 1)});
        Config::per().setProperty("appEstimate", 1); // the rating prompt was answered
        auto wordsOf = [](ExamGroup* run) {
            QSet<QString> words;
            for (const Value& v : run->core().ac()->items()) {
                const ExerciseItem item(v);
                if (item.type() == QLatin1String("wordPractise")) words << LessonLine(item.rightAc()).eSub();
            }
            return words;
        };
        for (int row = 0; row < 2; ++row) {
            s.tap(row);
            QElapsedTimer waited;
            waited.start();
            while (!dynamic_cast<TestPanel*>(s.list->playGroup->firstChild()) && waited.elapsed() < 10000) {
                advance(BookDownLoad::finishDelayMs);
                QTest::qWait(20);
            }
            auto* panel = dynamic_cast<TestPanel*>(s.list->playGroup->firstChild());
            QVERIFY(panel);
            ctl().openPractiseGroup();
            ctl().openRecordGroup();
            QVERIFY(s.practice());
            const QSet<QString> expected = row == 0 ? QSet<QString>{"bonjour", "salut", "merci"}
                                                    : QSet<QString>{"un", "deux", "trois", "quatre"};
            QCOMPARE(wordsOf(s.practice()), expected);
            panel->backClose(); // the panel and its kept runs go
            QVERIFY(s.list->practiseGroup->isEmpty());
        }
        QVERIFY(Config::per().hasProperty("word2"));
        QVERIFY(Config::per().hasProperty("word2_2"));
        QVERIFY(Config::per().hasProperty("recordUiword2"));
        QVERIFY(Config::per().hasProperty("recordUiword2_2"));
    }

    // A text lesson whose lines are all too short to order gives no item: the run ends at once
    // and is released, the practice area stays down, and the next tap is taken.
    void lessonWithoutItemsEndsAtOnce() {
        Screens s({makeEntry("book", 1, 0)});
        openLesson(s, 0);
        ctl().openPractiseGroup();
        QCOMPARE(s.list->practiseGroup->y(), s.list->height());
        QVERIFY(!ctl().practiseExamGroup);
        QVERIFY(s.list->practiseGroup->isEmpty());
        QVERIFY(!ctl().hasClickPractise);
    }

    // The record run opens behind the rating prompt: with "appEstimate" absent the first tap
    // shows the prompt and opens nothing; after an answer the next tap opens the run, keyed by
    // the lesson's type and book number.
    void recordRunWaitsForTheRatingPrompt() {
        Screens s({makeEntry("grammerVideo", 3, {}, 0)});
        openLesson(s, 0);
        auto* prompt = dynamic_cast<EstimateView*>(s.list->estimateGroup());
        QVERIFY(prompt);
        ctl().openRecordGroup();
        QVERIFY(!prompt->isHidden());
        QVERIFY(s.list->recordPlayGroup->isEmpty());
        QVERIFY(!ctl().hasClickRecord);

        tapWidget(prompt->normal);
        QVERIFY(prompt->isHidden());
        QVERIFY(Config::per().hasProperty("appEstimate"));
        ctl().openRecordGroup();
        QVERIFY(prompt->isHidden());
        QVERIFY(s.run(s.list->recordPlayGroup));
        QVERIFY(s.list->recordPlayGroup->isOpen());
        QVERIFY(Config::per().hasProperty("recordUigrammerVideo3"));
    }

    // The unit test of book 2: the exercise file, then word list 1, verbs practice page 2 and
    // text lesson 1, each load in its third of the bar; the data is stored under examData2 and
    // the test opens full screen. A second opening shows no overlay and loads nothing.
    void unitTestIsGatheredOnce() {
        Screens s({makeEntry("exam", 2)});
        BarRates bar(s.list->progress);
        for (const QString& file : servedFiles) { // each file takes a while: progress notices come
            TestHttpServer::Response r;
            QFile f(mediaRoot->path() + "/newClass" + file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            r.body = f.readAll();
            r.delayMs = 200;
            server->route("/newClass/" + file, r);
        }
        s.tap(0);
        QVERIFY(!s.list->progress->isHidden());
        // A lesson that fetches nothing finishes from the (test's) scheduler.
        QElapsedTimer waited;
        waited.start();
        while (!s.fullScreen() && waited.elapsed() < 10000) {
            advance(BookDownLoad::finishDelayMs);
            QTest::qWait(20);
        }
        QVERIFY(s.fullScreen());
        QVERIFY(s.list->playGroup->isOpen());
        QVERIFY(s.list->progress->isHidden() || s.list->fadeProgress);
        const UnitTestSource stored(Config::per().getProperty("examData2"));
        QVERIFY(Exam::ListBuilder::isUnitTestSource(stored.value()));
        QCOMPARE(stored.partNum("exam"), QStringLiteral("2"));
        QCOMPARE(stored.partNum("word"), QStringLiteral("2"));
        QCOMPARE(stored.partNum("verbs"), QStringLiteral("2"));
        QCOMPARE(stored.partNum("book"), QStringLiteral("2"));
        QCOMPARE(stored.partAc("word").toArray()->size(), 4);
        QCOMPARE(LessonLine(stored.partAc("book").toArray()->at(0)).eSub(),
                 QStringLiteral("Tu es étudiant ?"));
        QVERIFY(stored.partAc("verbs").toArray() && !stored.partAc("verbs").toArray()->isEmpty());
        // The word list's sounds move the bar in its first third, the text lesson's in its
        // last; the end fills it.
        const QList<double>& rates = bar.seen;
        QVERIFY(!rates.isEmpty());
        double last = 0;
        int inFirst = 0, inLast = 0;
        for (double r : rates) {
            QVERIFY2(r >= last - 0.01, qPrintable(QString::number(r)));
            last = r;
            if (r > 0.1 && r <= 1.0 / 3 + 0.01) ++inFirst;
            if (r >= 2.0 / 3 - 0.01 && r < 0.99) ++inLast;
            QVERIFY2(r <= 0.35 || r >= 0.66,
                     qPrintable(QString::number(r))); // nothing downloads in the middle third
        }
        QVERIFY(inFirst > 0);
        QVERIFY(inLast > 0);
        QVERIFY(qAbs(rates.last() - 1.0) < 0.01);
        QVERIFY(s.fullScreen()->core().isTest());
        QVERIFY(s.fullScreen()->core().itemCount() > 4);

        // Closed (the leave panel's "yes"), then opened again: at once, without the overlay.
        const int requests = server->requestedPaths().size();
        s.fullScreen()->dispatchEvent(ExamGroup::CLOSE_EVENT);
        QVERIFY(s.list->playGroup->isEmpty());
        s.tap(0);
        QVERIFY(s.fullScreen());
        QVERIFY(s.list->progress->isHidden());
        QCOMPARE(server->requestedPaths().size(), requests);
    }

    // The unit test of book 1 of the demo course, against the course's media: its word list
    // and text lesson come with the package and move nothing; the verbs page's sounds move the
    // bar in its middle third; the end fills it.
    void demoCourseUnitTestOfBook1() {
        sound.reset();
        env.reset();
        env = std::make_unique<TestEnv>(); // the shipped package
        sound = FakeSound::install();
        server->setRoot(QString::fromLocal8Bit(qgetenv("PARLINO_SOURCE_DIR")) + "/media");
        ViewNavigator nav;
        nav.resize(414, 896);
        auto* home = new ParlinoView;
        nav.pushView(home);
        ArrayPtr book1;
        for (const Value& v : home->homeList()->items())
            if (HomeSection(v).type() == HomeSection::BOOK) {
                book1 = HomeSection(v).ac();
                break;
            }
        QVERIFY(book1);
        auto* list = new ClassListView;
        nav.pushView(list, Value(book1));
        nav.show();
        CustomIconItemRenderer* row = nullptr;
        for (CustomIconItemRenderer* r : list->rows())
            if (r->data().type() == QLatin1String("exam")) row = r;
        QVERIFY(row);
        BarRates bar(list->progress);
        list->list->ensureWidgetVisible(row);
        tapWidget(row);
        QVERIFY(!list->progress->isHidden());
        QElapsedTimer waited;
        waited.start();
        while (!dynamic_cast<ExamGroup*>(list->playGroup->firstChild()) && waited.elapsed() < 15000) {
            advance(BookDownLoad::finishDelayMs);
            QTest::qWait(20);
        }
        auto* run = dynamic_cast<ExamGroup*>(list->playGroup->firstChild());
        QVERIFY(run);
        QVERIFY(run->core().isTest());
        QVERIFY(run->core().itemCount() >= 10); // the ten questions of BookXML/Exam/1.xml and more
        QVERIFY(!server->requestedPaths().isEmpty());
        for (const QString& p : server->requestedPaths())
            QVERIFY2(p.contains("/v101/"), qPrintable(p)); // only the verbs page downloads
        QVERIFY(!bar.seen.isEmpty());
        int middle = 0;
        for (double r : bar.seen) {
            if (r > 1.0 / 3 - 0.01 && r < 2.0 / 3 + 0.01) ++middle;
            QVERIFY2((r > 1.0 / 3 - 0.01 && r < 2.0 / 3 + 0.01) || r > 0.99 || r < 0.01,
                     qPrintable(QString::number(r)));
        }
        QVERIFY(middle > 0);
        QVERIFY(qAbs(bar.seen.last() - 1.0) < 0.01);
        const UnitTestSource stored(Config::per().getProperty("examData1"));
        QCOMPARE(stored.partNum("verbs"), QStringLiteral("1"));
        QVERIFY(!stored.partAc("word").toArray()->isEmpty());
        QVERIFY(!stored.partAc("book").toArray()->isEmpty());
    }

    // Closing the overlay while the word list downloads cancels the gathering: nothing is
    // stored, and the next tap starts again from the exercise file.
    void closingTheOverlayCancelsTheGathering() {
        Screens s({makeEntry("exam", 2)});
        TestHttpServer::Response slow;
        slow.body = "x";
        slow.delayMs = 3000;
        server->route("/newClass//n1002/slideShow/sound/w1.mp3", slow);
        s.tap(0);
        QVERIFY(!s.list->progress->isHidden());
        QCOMPARE(ctl().nowExamType, QStringLiteral("word"));
        s.list->progress->dispatchEvent(ProgressGroup::CLOSE_EVENT);
        QVERIFY(s.list->progress->isHidden());
        QVERIFY(ctl().examType.isEmpty() && ctl().nowExamType.isEmpty());
        QVERIFY(!Config::per().hasProperty("examData2"));
        QVERIFY(!BookDownLoad::getInstance().hasEventListener(BookDownLoad::LOAD_FINISH));
        QVERIFY(s.list->playGroup->isEmpty());
        s.tap(0); // again from the exercise file, with the word list next
        QVERIFY(!s.list->progress->isHidden());
        QCOMPARE(ctl().nowExamType, QStringLiteral("word"));
        QCOMPARE(ctl().examType, (QStringList{"verbs", "book"}));
    }

    // A book without its exercise file: the overlay says so and keeps its cross; nothing is
    // stored and no lesson is asked for.
    void missingExerciseFileStopsTheGathering() {
        Screens s({makeEntry("exam", 5)});
        s.tap(0);
        QVERIFY(!s.list->progress->isHidden());
        QCOMPARE(s.list->progress->captionLabel()->text(), QStringLiteral("测试打开失败"));
        QVERIFY(!Config::per().hasProperty("examData5"));
        QVERIFY(!BookDownLoad::getInstance().hasEventListener(BookDownLoad::LOAD_FINISH));
        s.list->progress->dispatchEvent(ProgressGroup::CLOSE_EVENT);
        QVERIFY(s.list->progress->isHidden());
        QCOMPARE(s.list->playGroup->y(), s.list->height());
    }

    // The star of a unit test comes with a level of 1 or more (60 % right) and is stored at
    // once with the level; a failed test leaves the row without a star, and a later pass
    // stars it.
    void unitTestStarAroundThePassMark_data() {
        QTest::addColumn<QList<int>>("runs"); // right answers of each run, in order
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("star");
        QTest::addColumn<int>("level");
        QTest::newRow("12 of 20") << QList<int>{12} << 20 << true << 1;
        QTest::newRow("11 of 20") << QList<int>{11} << 20 << false << 0;
        QTest::newRow("all right") << QList<int>{5} << 5 << true << 3;
        QTest::newRow("none right") << QList<int>{0} << 5 << false << -1;
        QTest::newRow("failed, then passed") << QList<int>{2, 4} << 5 << true << 2;
    }
    void unitTestStarAroundThePassMark() {
        QFETCH(QList<int>, runs);
        QFETCH(int, total);
        QFETCH(bool, star);
        QFETCH(int, level);
        Screens s({makeEntry("exam", 3)});
        // Data gathered before, with questions only.
        UnitTestSource data = UnitTestSource::create();
        data.setPart("exam", Value::xml(QString::fromUtf8(exerciseFile(total))), 3);
        for (const QString& part : UnitTestSource::listParts())
            data.setPart(part, Value(Array::create()), 3);
        Config::per().setProperty("examData3", data.value());

        for (int n = 0; n < runs.size(); ++n) {
            s.tap(0);
            QPointer<ExamGroup> run = s.fullScreen();
            QVERIFY(run);
            QVERIFY(s.list->progress->isHidden());
            QCOMPARE(run->core().itemCount(), total);
            for (int i = 0; i < total; ++i)
                answerChoice(run, i < runs.at(n));
            if (n + 1 == runs.size()) break;
            QVERIFY(!s.starred(0));
            tapWidget(run->stateGroup()->sureBtn()); // 完成: released
            QVERIFY(s.list->playGroup->isEmpty());
        }
        QCOMPARE(s.starred(0), star);
        env->reopenStore(); // what the end of the test saved
        const LessonEntry entry(Config::per().getProperty(rowsKey).toArray()->at(0));
        QCOMPARE(entry.hasSee(), star);
        QCOMPARE(entry.level(), level);
    }

    // A break-through row without its gathered data opens nothing.
    void breakThroughWithoutDataOpensNothing() {
        Screens s({makeEntry("breakExam", 1)});
        s.tap(0);
        QVERIFY(s.list->playGroup->isEmpty());
        QCOMPARE(s.list->playGroup->y(), s.list->height());
        QVERIFY(s.list->progress->isHidden());
    }

    // The wrong-answer test over the book: the entries answered right leave it when the test
    // is released, the panel's rows follow, and its close shows the badge by what is left. With
    // an empty book the start button does nothing.
    void wrongTestKeepsWhatIsStillWrong() {
        Screens s({makeEntry("exam", 1)});
        s.nav.popView(); // the home view is on show
        ExamAs& engine = ExamAs::getInstance();
        auto* panel = dynamic_cast<WrongGroup*>(s.home->wrongGroup());
        QVERIFY(panel);
        tapWidget(panel->startButton());
        QVERIFY(s.home->playGroup->isEmpty());

        auto items = Array::create();
        engine.builder.createExamAc(Value::xml(QString::fromUtf8(exerciseFile(3))), items, true);
        for (int i = items->size() - 1; i >= 0; --i)
            engine.putInWrongBook(ExerciseItem(items->at(i)));
        panel->show();
        QCOMPARE(panel->rows().size(), 3);
        tapWidget(panel->startButton());
        QPointer<ExamGroup> run = s.run(s.home->playGroup);
        QVERIFY(run);
        QVERIFY(s.home->playGroup->isOpen());
        QCOMPARE(run->size(), s.home->size());
        answerChoice(run, true);
        answerChoice(run, false);
        answerChoice(run, true);
        tapWidget(run->stateGroup()->sureBtn()); // 完成
        QCOMPARE(s.home->playGroup->y(), s.home->height());
        QVERIFY(s.home->playGroup->isEmpty());
        QCOMPARE(engine.wrongAc.size(), 1);
        QVERIFY(engine.wrongAc.at(0) == ExerciseItem(items->at(1)));
        QCOMPARE(panel->rows().size(), 1);
        QCOMPARE(panel->rows().at(0)->showS->text(), ExerciseItem(items->at(1)).title());
        tapWidget(panel->closeArea());
        QVERIFY(panel->isHidden());
        QVERIFY(!s.home->wrongCirl->isHidden());
        QCOMPARE(s.home->wrongStr->text(), QStringLiteral("1"));
        env->reopenStore();
        QCOMPARE(Config::per().getProperty("wrongArray").toArray()->size(), 1);
    }

    // The kind label of a row by the item's type; a choice item shows its question.
    void wrongRowLabels_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("grammer");
        QTest::addColumn<QString>("label");
        QTest::newRow("word ordering") << "wordArray" << false << "单词排列";
        QTest::newRow("word pairing") << "wordMatch" << false << "单词消消乐";
        QTest::newRow("word meaning") << "wordPractise" << false << "单词";
        QTest::newRow("word fill-in (\"Word\" is not \"word\")") << "fillWord" << false << "";
        QTest::newRow("sentence ordering") << "array" << false << "句子排列";
        QTest::newRow("verb fill-in") << "fillVerbs" << false << "动词变位";
        QTest::newRow("verb pairing") << "match" << false << "动词变位";
        QTest::newRow("grammar question") << "choose" << true << "语法题";
        QTest::newRow("unit-test question") << "choose" << false << "测试卷";
        QTest::newRow("sound pairing") << "matchSound" << false << "";
    }
    void wrongRowLabels() {
        QFETCH(QString, type);
        QFETCH(bool, grammer);
        QFETCH(QString, label);
        ExerciseItem item = ExerciseItem::create(type);
        item.set("title", "Je ______ étudiant.");
        item.set("showStr", "je suis");
        if (grammer) item.set("isGrammer", true);
        WrongListRender row;
        row.resize(400, 120);
        row.setData(item);
        QCOMPARE(row.examType(), label);
        QCOMPARE(row.showS->text(), type == "choose" ? QStringLiteral("Je ______ étudiant.") : QString());
    }

    // The start button's face sinks while pressed; sliding off lifts it and starts nothing.
    void startButtonPressEffect() {
        Screens s({makeEntry("exam", 1)});
        s.nav.popView();
        ExamAs::getInstance().putInWrongBook(ExerciseItem::create("choose"));
        auto* panel = dynamic_cast<WrongGroup*>(s.home->wrongGroup());
        panel->show();
        VIPBtn* button = panel->startButton();
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(button->topGroup->y(), 3);
        QTest::mouseMove(button, button->rect().center() + QPoint(0, 200));
        QCOMPARE(button->topGroup->y(), 0);
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center() + QPoint(0, 200));
        QCOMPARE(button->topGroup->y(), 0);
        QVERIFY(s.home->playGroup->isEmpty());
    }
};

QTEST_MAIN(TestBookRuns)
#include "tst_bookruns.moc"
