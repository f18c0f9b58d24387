// The textbook controller with the real loader against a loopback media server: the dispatch
// of a tapped row by entry type and mode, a stored lesson opening within the tap, cancelling a
// download by the next tap or by the overlay's cross and resuming it, the shared player's volume
// after a load, the seen star, and the release of everything on close.
#include "ChromeFakes.h"
#include "ClassListRows.h"
#include "core/records/DialogueData.h"
#include "core/records/ExerciseItem.h"
#include "exam/ExamAs.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/CustomPlayMp3.h"
#include "shell/FadeEffect.h"
#include "shell/GetBookGroup.h"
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
#include "textbook/LessonCache.h"
#include "textbook/LessonPanel.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QtTest>

namespace {

// A lesson panel that keeps what it was given and counts its releases.
class TestPanel : public LessonPanel {
public:
    TestPanel(const LessonPanelRequest& r, QWidget* parent) : LessonPanel(parent), request(r) {}
    LessonPanelRequest request;
    int cleans = 0;
    void backClean() override { ++cleans; }
};

QList<QPointer<TestPanel>>& madePanels() {
    static QList<QPointer<TestPanel>> made;
    return made;
}

// A run kept in an area, or the ask-a-teacher form.
class TestRun : public DispatcherWidget, public IBackClean, public IBackClose {
public:
    using DispatcherWidget::DispatcherWidget;
    int cleans = 0;
    void backClean() override { ++cleans; }
    void backClose() override { dispatchEvent(QStringLiteral("closeEvent")); }
};

// The lessons of the test package, by file. Lesson "10" (text lesson, position 1) has three
// sounds and one picture to fetch; "901" (phonetics page) one whole-lesson sound; "267",
// "n1001" and "11" are packaged; the pages "v101", "g102-1" and "101" fetch nothing.
const QList<QPair<QString, QByteArray>> lessonFiles = {
    {"book/10.xml",
     "<xml><title>Salut !</title>"
     "<slides pictureUrl=\"/slideShow/image/p1.png\">"
     "<dialogLines frMp3Url=\"/slideShow/sound/s1.mp3\" frSub=\"Salut !\" cnSub=\"你好！\"/>"
     "<dialogLines frMp3Url=\"/slideShow/sound/s2.mp3\" frSub=\"Ça va ?\" cnSub=\"好吗？\"/></slides>"
     "<slides><dialogLines frMp3Url=\"/slideShow/sound/s3.mp3\" frSub=\"Merci !\" "
     "cnSub=\"谢谢！\"/></slides></xml>"},
    {"book/267.xml",
     "<xml><title>Bonjour !</title><slides><dialogLines frMp3Url=\"/1.mp3\" frSub=\"Bonjour\" "
     "cnSub=\"你好\"/></slides></xml>"},
    {"word/1001.xml", "<xml><title>问候</title><slides><dialogLines frMp3Url=\"/1.mp3\" frSub=\"Salut\" "
                      "cnSub=\"你好\" teacher=\"wTeacher\"/></slides></xml>"},
    {"word/11.xml", "<xml><title>课前</title><slides><dialogLines frMp3Url=\"/1.mp3\" frSub=\"Oui\" "
                    "cnSub=\"是\"/></slides></xml>"},
    {"abc/901.xml", "<xml><title>[i]</title><UIAsset><UI type=\"txtTitle\" content=\"[i]\"/></UIAsset>"
                    "<slides><dialogLines frMp3Url=\"\" frSub=\"lit\" cnSub=\"床\"/></slides>"
                    "<audio frMp3Url=\"/slideShow/sound/all.mp3\"/></xml>"},
    {"verbs/v101.xml",
     "<xml><title>être</title><UIAsset><UI type=\"verbs\"/></UIAsset>"
     "<slides><dialogLines frMp3Url=\"\" frSub=\"je suis\" cnSub=\"我是\"/></slides></xml>"},
    {"grammer/g102-1.xml", "<xml><UIAsset><UI type=\"txtTitle\" content=\"定冠词\"/></UIAsset>"
                           "<slides><dialogLines frMp3Url=\"\" frSub=\"le\" cnSub=\"这个\"/></slides></xml>"},
    {"GetBook/101.xml", "<xml><UIAsset><UI type=\"txtTitle\" content=\"配套教材\"/></UIAsset></xml>"},
};
// What the media server holds (paths below its lesson folder "newClass").
const QStringList lesson10Files = {"/10/slideShow/sound/s1.mp3", "/10/slideShow/sound/s2.mp3",
                                   "/10/slideShow/sound/s3.mp3", "/10/slideShow/image/p1.png"};
const QString lesson901File = "/901/slideShow/sound/all.mp3";
/// The path the loader asks the server for (the media base ends in "/", the lesson path
/// begins with one).
QString requestPath(const QString& file) {
    return "/newClass/" + file;
}

struct EntrySpec {
    EntrySpec(const QString& t, const Value& n = {}, int b = 1, const QString& red = {},
              const QString& video = {}, int grammer = -1)
        : type(t), num(n), book(b), redUrl(red), videoUrl(video), grammerNum(grammer) {}
    QString type;
    Value num;
    int book;
    QString redUrl;
    QString videoUrl;
    int grammerNum;
};
LessonEntry makeEntry(const EntrySpec& s) {
    LessonEntry e = LessonEntry::create();
    e.setTitle("row " + s.type);
    e.setType(s.type);
    if (!s.num.isNull()) e.setNum(s.num);
    e.setBookNum(s.book);
    e.setClassNum(5);
    if (!s.redUrl.isEmpty()) e.setRedUrl(s.redUrl);
    if (!s.videoUrl.isEmpty()) e.setVideoUrl(s.videoUrl);
    if (s.grammerNum >= 0) e.setGrammerNum(s.grammerNum);
    return e;
}

const QString booksKey = QStringLiteral("bookcontrolRows");

// The lesson list of a book on a view stack; its entries are stored under booksKey.
struct Screen : ClassListRows {
    ViewNavigator nav;
    explicit Screen(const QList<EntrySpec>& specs) {
        ArrayPtr entries = Array::create();
        for (const EntrySpec& s : specs)
            entries->append(makeEntry(s).value());
        Config::per().setProperty(booksKey, Value(entries));
        Config::per().save();
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        list = new ClassListView;
        nav.pushView(list, Value(entries));
        nav.show();
    }
    LessonEntry entry(int i) const { return row(i)->data(); }
    TestPanel* panel() const { return dynamic_cast<TestPanel*>(list->playGroup->firstChild()); }
    int screenHeight() const { return list->height(); }
};

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    int* n;
    ShowCounter(int* counter, QObject* parent) : QObject(parent), n(counter) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++*n;
        return false;
    }
};

// Events of the loader seen by the test, beside the controller's own handlers.
struct LoaderProbe {
    QStringList seen;
    LoaderProbe() {
        for (const QString& type :
             {BookDownLoad::START_LOAD, BookDownLoad::LOAD_FINISH, BookDownLoad::NET_DISCONNECT})
            BookDownLoad::getInstance().addEventListener(
                type, [this, type](Event&) { seen << type; }, this, type.toUtf8());
    }
    ~LoaderProbe() { BookDownLoad::getInstance().removeListenersOf(this); }
};

} // namespace

class TestBookControl : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> package;
    std::unique_ptr<QTemporaryDir> mediaRoot;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;
    QHash<QString, QByteArray> served; // file below "newClass" -> bytes

    BookControlData& ctl() { return BookControlData::getInstance(); }
    BookDownLoad& loader() { return BookDownLoad::getInstance(); }
    void advance(int ms) { env->fakes.scheduler->advance(ms); }

    /// What private storage holds of a served file: sounds under their media id, pictures
    /// under their path alone.
    QByteArray onDisk(const QString& file) const {
        const QString stored = file.contains("/image/") ? file.section('/', 2).prepend('/') : file;
        QFile f(env->dataPath() + "/OrlinBrellyFrench" + stored);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// Holds back the answer for one file.
    void delay(const QString& file, int ms) {
        TestHttpServer::Response r;
        r.body = served.value(file);
        r.delayMs = ms;
        server->route(requestPath(file), r);
    }
    /// Returns once every answer the server holds back for up to `ms` has reached the client.
    void barrier(int ms) { server->barrier(ms); }
    QStringList lessonRequests() const {
        QStringList out;
        for (const QString& p : server->requestedPaths())
            if (p != TestHttpServer::BARRIER_PATH) out << p;
        return out;
    }
    static QStringList requestPaths(const QStringList& files) {
        QStringList out;
        for (const QString& f : files)
            out << requestPath(f);
        return out;
    }
    /// Opens the panel of a row whose lesson is packaged or has nothing to fetch.
    TestPanel* openQuickLesson(Screen& s, int row) {
        s.tap(row);
        advance(BookDownLoad::finishDelayMs);
        return s.panel();
    }

private slots:
    void initTestCase() {
        MoveEffect::setInstant(true);
        qputenv("PARLINO_SWITCH_URL", ""); // no switch file fetch from a home view
        for (const char* type : {"book", "word", "preWord", "phoneticUi", "verbs", "PDF"})
            LessonPanels::registerPanel(QString::fromLatin1(type),
                                        [](const LessonPanelRequest& r, QWidget* parent) {
                                            auto* p = new TestPanel(r, parent);
                                            madePanels().append(p);
                                            return static_cast<LessonPanel*>(p);
                                        });
        // "grammerVideo" stays without a panel, as a type whose page is not built.
    }

    void init() {
        package = std::make_unique<QTemporaryDir>();
        for (const auto& [file, xml] : lessonFiles) {
            const QString path = package->path() + "/BookXML/" + file;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml);
        }
        QFile::copy(TestEnv::assetsDir() + "/language.xml", package->path() + "/language.xml");
        mediaRoot = std::make_unique<QTemporaryDir>();
        served.clear();
        int size = 2000;
        for (const QString& file : lesson10Files + QStringList{lesson901File}) {
            const QByteArray bytes = TestMedia::body(file, size += 700, 'a' + int(served.size()));
            const QString path = mediaRoot->path() + "/newClass" + file;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            served.insert(file, bytes);
        }
        env = std::make_unique<TestEnv>(package->path());
        server = std::make_unique<TestHttpServer>();
        server->setRoot(mediaRoot->path());
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
        madePanels().clear();
    }
    void cleanup() {
        BookControlData::resetForTests();
        BookDownLoad::resetForTests();
        CustomPlayMp3::resetForTests();
        Exam::ExamAs::resetForTests();
        APPData::resetForTests();
        CustomAdvertise::resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // The grammar page is given the short name of the entry's video, or, for an entry
    // without one, its video path (which the player then looks up as it looks up any name).
    void grammarPageVideo_data() {
        QTest::addColumn<QString>("redUrl");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("plays");
        QTest::newRow("short name") << "g102-1.mp4"
                                    << "grammer/g102-1.mp4"
                                    << "g102-1.mp4";
        QTest::newRow("no short name") << ""
                                       << "grammer/g102-2.mp4"
                                       << "grammer/g102-2.mp4";
    }
    void grammarPageVideo() {
        QFETCH(QString, redUrl);
        QFETCH(QString, video);
        QFETCH(QString, plays);
        LessonPanels::registerPanel(QStringLiteral("grammerVideo"),
                                    [](const LessonPanelRequest& r, QWidget* parent) {
                                        auto* p = new TestPanel(r, parent);
                                        madePanels().append(p);
                                        return static_cast<LessonPanel*>(p);
                                    });
        // The other cases keep this type without a panel.
        struct Unregister {
            ~Unregister() { LessonPanels::registerPanel(QStringLiteral("grammerVideo"), {}); }
        } unregister;
        Screen s({EntrySpec("grammerVideo", {}, 20, redUrl, video, 2)});
        s.tap(0);
        advance(BookDownLoad::finishDelayMs);
        QTRY_COMPARE(madePanels().size(), 1);
        QCOMPARE(madePanels().first()->request.videoUrl, plays);
    }

    // A row of a lesson type asks the loader for its kind and position; once loaded, the
    // lesson's panel gets what its type needs and sits at index 0 of the raised play area.
    void lessonRows_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("num"); // "" for none; phonetics pages keep the file's text
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("grammerNum");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("number");
        QTest::addColumn<QString>("lessonId");
        QTest::addColumn<bool>("panel");
        QTest::newRow("text lesson") << "book"
                                     << "1" << 2 << -1 << "learn" << 1u << 1u << "10" << true;
        QTest::newRow("word list") << "word"
                                   << "0" << 1 << -1 << "learn" << 2u << 0u << "n1001" << true;
        QTest::newRow("pre-course words") << "preWord"
                                          << "0" << 1 << -1 << "learn" << 7u << 0u << "11" << true;
        QTest::newRow("phonetics page") << "phoneticUi"
                                        << "t0" << 1 << -1 << "learn" << 3u << 0u << "901" << true;
        QTest::newRow("phonetics page, practise")
            << "phoneticUi"
            << "t0" << 1 << -1 << "practise" << 4u << 0u << "2001" << false;
        QTest::newRow("verbs page") << "verbs"
                                    << "1" << 1 << -1 << "learn" << 5u << 1u << "v101" << true;
        QTest::newRow("verbs page, practise") << "verbs"
                                              << "1" << 1 << -1 << "practise" << 6u << 1u << "b101" << false;
        QTest::newRow("companion books, whatever the row")
            << "PDF"
            << "" << 7 << -1 << "learn" << 9u << 0u << "101" << true;
        // Grammar pages have no panel in this build: nothing opens, and the overlay and the
        // area raised for the load go away again.
        QTest::newRow("grammar lesson of book 20")
            << "grammerVideo"
            << "" << 20 << 2 << "learn" << 8u << 2u << "g102-1" << false;
    }
    void lessonRows() {
        QFETCH(QString, type);
        QFETCH(QString, num);
        QFETCH(int, book);
        QFETCH(int, grammerNum);
        QFETCH(QString, mode);
        QFETCH(unsigned, kind);
        QFETCH(unsigned, number);
        QFETCH(QString, lessonId);
        QFETCH(bool, panel);
        EntrySpec spec{type,
                       num.isEmpty()         ? Value()
                       : num.startsWith('t') ? Value(num.mid(1))
                                             : Value(num.toInt()),
                       book};
        spec.grammerNum = grammerNum;
        spec.redUrl = type == "grammerVideo" ? "g102-1.mp4" : "";
        Screen s({spec});
        if (mode == "learn")
            s.tap(0);
        else
            ctl().decideData(s.entry(0), mode, s.row(0));
        QCOMPARE(loader().nowClassNum(), kind);
        QCOMPARE(loader().temJsonNum(), number);
        QCOMPARE(loader().jsonStr(), lessonId);
        QCOMPARE(loader().classNum(), 5u);
        QVERIFY(ctl().localObj == s.entry(0));
        QCOMPARE(ctl().bookNum, quint32(book));

        advance(BookDownLoad::finishDelayMs);
        if (!panel) {
            if (mode == "learn") {
                QTRY_VERIFY(Config::per().hasProperty(lessonId + LessonCache::loadFinish));
                QVERIFY(s.list->progress->isHidden());
                QCOMPARE(s.list->playGroup->y(), s.screenHeight());
            }
            QVERIFY(madePanels().isEmpty());
            return;
        }
        QTRY_COMPARE(madePanels().size(), 1);
        TestPanel* p = madePanels().first();
        QVERIFY(s.panel() == p);
        QVERIFY(s.list->playGroup->isOpen());
        QVERIFY(s.list->progress->isHidden());
        QCOMPARE(p->request.type, type);
        QCOMPARE(p->request.size, s.list->size());
        QCOMPARE(p->size(), s.list->size());
        if (type == "book") {
            const DialogueData d(p->request.data);
            QVERIFY(d.pv() && d.pv() == loader().pvArray());
            QVERIFY(d.mv() && d.mv() == loader().msArray());
            QCOMPARE(d.title(), QStringLiteral("Salut !"));
            QCOMPARE(d.linesOf(1).value(0).eSub(), QStringLiteral("Merci !"));
            QVERIFY(d.linesOf(1).value(0).isLoad()); // fetched
        } else if (type == "word" || type == "preWord") {
            QVERIFY(p->request.data.toArray() && p->request.data.toArray() == loader().allSubArray());
        } else {
            QCOMPARE(p->request.uiType, type);
            QVERIFY(p->request.uiArray && p->request.uiArray == loader().uiArray());
            QVERIFY(p->request.msArray.toArray() == loader().msArray());
        }
        // The loader's handlers are gone again until the next tap.
        QVERIFY(!loader().hasEventListener(BookDownLoad::DECIDE_DOWN));
        QVERIFY(!loader().hasEventListener(BookDownLoad::LOAD_FINISH));
    }

    // Rows that load nothing: videos play in the list screen's player at once (with the star),
    // a question row opens the form (no star), and the others open nothing. Each closes like a
    // panel.
    void otherRows_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("redUrl");
        QTest::addColumn<QString>("opens"); // "video <address>", "form" or ""
        QTest::newRow("lesson video") << "bookVideo" << 1 << "lesson1.mp4"
                                      << "video lesson1.mp4";
        QTest::newRow("alphabet video") << "alphabetVideo" << 1 << "alphabet.mp4"
                                        << "video alphabet.mp4";
        QTest::newRow("grammar video of book 21") << "grammerVideo" << 21 << "g201-1.mp4"
                                                  << "video g201-1.mp4";
        QTest::newRow("video without a short name") << "bookVideo" << 1 << ""
                                                    << "video book/lesson1.mp4";
        QTest::newRow("question") << "question" << 1 << ""
                                  << "form";
        QTest::newRow("answer") << "answer" << 1 << ""
                                << "";
        // (A unit-test row gathers its test: see tst_bookruns.) A break-through row has no
        // data to run.
        QTest::newRow("break-through") << "breakExam" << 1 << ""
                                       << "";
    }
    void otherRows() {
        QFETCH(QString, type);
        QFETCH(int, book);
        QFETCH(QString, redUrl);
        QFETCH(QString, opens);
        ChromeFakes chrome;
        QPointer<TestRun> form;
        ScreenChrome::install(ScreenChrome::kAskTeacherGroup, [&form](QWidget* host) -> DispatcherWidget* {
            form = new TestRun(host);
            return form;
        });
        EntrySpec spec{type, {}, book, redUrl, "book/lesson1.mp4", 30};
        Screen s({spec});
        loader().startDownLoad(7, 4); // a request nobody answers: the tap must not change it
        s.tap(0);
        QCOMPARE(loader().nowClassNum(), 4u);
        QCOMPARE(loader().temJsonNum(), 7u);
        advance(BookDownLoad::finishDelayMs);
        QVERIFY(madePanels().isEmpty());
        QVERIFY(s.list->progress->isHidden());

        const bool video = opens.startsWith("video ");
        QCOMPARE(s.starred(0), video);
        QCOMPARE(s.entry(0).hasSee(), video);
        QCOMPARE(chrome.video->isHidden(), !video);
        QCOMPARE(chrome.log.calls, video ? QStringList{"videoUi.PlayVideo " + opens.mid(6)} : QStringList());
        QCOMPARE(bool(form), opens == "form");
        QCOMPARE(s.list->playGroup->isOpen(), opens == "form");
        if (form) QVERIFY(s.list->playGroup->firstChild() == form);

        // Closing what opened slides the area down and releases the form.
        if (video) chrome.video->dispatchEvent(QStringLiteral("closeEvent"));
        if (form) form->backClose();
        if (form) QCOMPARE(form->cleans, 1);
        QCOMPARE(s.list->playGroup->y(), s.screenHeight());
        QVERIFY(s.list->playGroup->isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    // The get-the-book panel slides in like the ask-a-teacher form: its answer area only hides
    // it, its close cross and Back close it and release it.
    void getBookPanel_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("close cross") << "cross";
        QTest::newRow("Back") << "back";
    }
    void getBookPanel() {
        QFETCH(QString, closeBy);
        ChromeFakes chrome;
        ScreenChrome::install(ScreenChrome::kGetBookGroup,
                              [](QWidget* host) -> DispatcherWidget* { return new GetBookGroup(host); });
        Screen s({{"book", 0, 1}});
        QVERIFY(QTest::qWaitForWindowExposed(&s.nav));
        ctl().addBook();
        QPointer<GetBookGroup> panel = dynamic_cast<GetBookGroup*>(s.list->playGroup->firstChild());
        QVERIFY(panel);
        QVERIFY(s.list->playGroup->isOpen());
        QCOMPARE(panel->size(), s.list->size());
        QCOMPARE(panel->img->source(), QStringLiteral("Picture/home/book1.jpg"));
        QTest::mouseClick(panel->hideArea, Qt::LeftButton, {}, panel->hideArea->rect().center());
        QVERIFY(panel->isHidden());
        QVERIFY(s.list->playGroup->isOpen()); // hidden, not closed
        panel->show();
        if (closeBy == "cross")
            QTest::mouseClick(panel->closeArea, Qt::LeftButton, {}, panel->closeArea->rect().center());
        else
            s.list->androidBack();
        QCOMPARE(s.list->playGroup->y(), s.screenHeight());
        QVERIFY(s.list->playGroup->isEmpty());
        QCOMPARE(s.nav.depth(), 2); // the list stays
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
    }

    // A lesson downloaded once opens again within the tap: no overlay, no request, no
    // "startLoad"; the area slides up with the new panel. The first opening showed the overlay
    // before any byte arrived and faded it out over the panel.
    void storedLessonOpensWithinTheTap() {
        Screen s({{"book", 1, 2}});
        s.tap(0);
        // The overlay and the raised area come before the first byte.
        QVERIFY(!s.list->progress->isHidden());
        QVERIFY(s.list->playGroup->isOpen());
        QCOMPARE(s.list->progress->progressRect()->width(), 0);
        QVERIFY(onDisk(lesson10Files.at(0)).isEmpty());
        QTRY_VERIFY(s.panel());
        QCOMPARE(lessonRequests(), requestPaths(lesson10Files));
        QVERIFY(s.list->progress->isHidden());
        QCOMPARE(FadeEffect::opacity(s.list->progress), 0.0); // faded, not cut
        QPointer<TestPanel> first = s.panel();
        first->backClose();
        QCOMPARE(first->cleans, 1);
        QCOMPARE(s.list->playGroup->y(), s.screenHeight());

        server->clearRequests();
        LoaderProbe probe;
        int overlayShown = 0;
        s.list->progress->installEventFilter(new ShowCounter(&overlayShown, s.list->progress));
        s.tap(0);
        QCOMPARE(madePanels().size(), 2); // within the tap
        QVERIFY(s.panel() && s.panel() != first);
        QVERIFY(s.list->playGroup->isOpen());
        QCOMPARE(probe.seen, QStringList{BookDownLoad::LOAD_FINISH});
        QCOMPARE(overlayShown, 0);
        barrier(50);
        QVERIFY(lessonRequests().isEmpty());
        QVERIFY(!first); // the first panel is gone
    }

    // The next tap drops the file on its way; that lesson keeps what it has and resumes at
    // its first missing file, with the bar starting from the files it has.
    void nextTapCancelsAndLaterResumes() {
        Screen s({{"book", 1, 2}, {"word", 0, 1}});
        delay(lesson10Files.at(1), 300);
        s.tap(0);
        QTRY_VERIFY(lessonRequests().contains(requestPath(lesson10Files.at(1))));
        QCOMPARE(Config::per().getProperty("10" + LessonCache::haveDownLoadNum).toInt(), 1);
        // The overlay covers the list; the next tap comes e.g. from another book's list after
        // leaving this one with the top bar's arrow.
        ctl().decideData(s.entry(1), "learn", s.row(1));
        advance(BookDownLoad::finishDelayMs);
        QVERIFY(s.panel());
        QCOMPARE(s.panel()->request.type, QStringLiteral("word"));
        barrier(600); // the held-back file has been delivered by now, and ignored
        QCOMPARE(Config::per().getProperty("10" + LessonCache::haveDownLoadNum).toInt(), 1);
        QVERIFY(onDisk(lesson10Files.at(1)).isEmpty());
        QVERIFY(!Config::per().hasProperty("10" + LessonCache::loadFinish));
        QCOMPARE(madePanels().size(), 1);

        s.panel()->backClose();
        server->clearRoutes();
        server->clearRequests();
        LoaderProbe probe;
        s.tap(0);
        QCOMPARE(probe.seen, QStringList{BookDownLoad::START_LOAD});
        QCOMPARE(s.list->progress->progressRect()->width(), qRound(s.list->progress->width() * 0.25));
        QTRY_COMPARE(madePanels().size(), 2);
        QCOMPARE(lessonRequests(), requestPaths(lesson10Files.mid(1)));
        for (const QString& file : lesson10Files)
            QCOMPARE(onDisk(file), served.value(file));
        QCOMPARE(s.panel()->request.type, QStringLiteral("book"));
    }

    // The overlay's cross cancels the load, after a failed file as while a file is on its way:
    // the overlay goes, the area slides down, the loader is left alone, nothing more arrives.
    void overlayCrossCancels_data() {
        QTest::addColumn<bool>("failed");
        QTest::newRow("after a failed file") << true;
        QTest::newRow("while a file is on its way") << false;
    }
    void overlayCrossCancels() {
        QFETCH(bool, failed);
        Screen s({{"book", 1, 2}});
        LoaderProbe probe;
        const QString second = requestPath(lesson10Files.at(1));
        if (failed) {
            TestHttpServer::Response missing;
            missing.status = 404;
            server->route(second, missing);
        } else {
            delay(lesson10Files.at(1), 300);
        }
        s.tap(0);
        QTRY_VERIFY(lessonRequests().contains(second));
        if (failed) {
            QTRY_COMPARE(probe.seen.count(BookDownLoad::NET_DISCONNECT), 1);
            // A failure leaves the overlay until the learner closes it.
            QVERIFY(!s.list->progress->isHidden());
            QVERIFY(s.list->playGroup->isOpen());
        }
        ProgressGroup* overlay = s.list->progress;
        QTest::mouseClick(overlay->closeArea(), Qt::LeftButton, {}, overlay->closeArea()->rect().center());
        QVERIFY(overlay->isHidden());
        QCOMPARE(s.list->playGroup->y(), s.screenHeight());
        QVERIFY(!ctl().isStart);
        for (const QString& type : {BookDownLoad::DECIDE_DOWN, BookDownLoad::STOP_DOWN_LOAD})
            QVERIFY(!loader().hasEventListener(type));
        const int bar = overlay->progressRect()->width();
        ctl().setRate(0.9); // a hidden overlay's bar stays
        QCOMPARE(overlay->progressRect()->width(), bar);
        barrier(600);
        QCOMPARE(lessonRequests().count(second), 1);
        QCOMPARE(lessonRequests().size(), 2);
        QCOMPARE(Config::per().getProperty("10" + LessonCache::haveDownLoadNum).toInt(), 1);
        QVERIFY(onDisk(lesson10Files.at(1)).isEmpty());
        QVERIFY(madePanels().isEmpty());
        QCOMPARE(probe.seen.count(BookDownLoad::LOAD_FINISH), 0);
    }

    // A download that stops says so on the overlay, which keeps its cross; closing it and
    // tapping again resumes with the overlay's download texts.
    void failedDownloadSaysSo_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server down") << "server down";
        QTest::newRow("file missing on the server") << "404";
        QTest::newRow("storage unwritable") << "storage";
    }
    void failedDownloadSaysSo() {
        QFETCH(QString, fault);
        Screen s({{"book", 1, 2}});
        LoaderProbe probe;
        const quint16 port = server->serverPort();
        const QString storage = env->dataPath() + "/OrlinBrellyFrench";
        if (fault == "server down") {
            server->close();
        } else if (fault == "404") {
            TestHttpServer::Response missing;
            missing.status = 404;
            server->route(requestPath(lesson10Files.at(0)), missing);
        } else {
            QFile blocker(storage); // a file where the media folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        s.tap(0);
        ProgressGroup* overlay = s.list->progress;
        QCOMPARE(overlay->captionLabel()->text(), QStringLiteral("课程下载中"));
        QTRY_COMPARE(probe.seen.count(BookDownLoad::NET_DISCONNECT), 1);
        QVERIFY(!overlay->isHidden());
        QVERIFY(overlay->isFailed());
        QCOMPARE(overlay->captionLabel()->text(), QStringLiteral("课程下载失败"));
        QCOMPARE(overlay->cnSub()->text(), QStringLiteral("网络异常，请检查网络连接！"));
        QVERIFY(overlay->frSub()->isHidden());
        QVERIFY(overlay->closeArea()->isVisible());
        QVERIFY(madePanels().isEmpty());

        QTest::mouseClick(overlay->closeArea(), Qt::LeftButton, {}, overlay->closeArea()->rect().center());
        QVERIFY(overlay->isHidden());
        if (fault == "server down")
            QVERIFY(server->start(port));
        else if (fault == "404")
            server->clearRoutes();
        else
            QVERIFY(QFile::remove(storage));
        s.tap(0);
        QVERIFY(!overlay->isHidden());
        QVERIFY(!overlay->isFailed());
        QCOMPARE(overlay->captionLabel()->text(), QStringLiteral("课程下载中"));
        QVERIFY(!overlay->frSub()->isHidden());
        QTRY_VERIFY(s.panel());
        for (const QString& file : lesson10Files)
            QCOMPARE(onDisk(file), served.value(file));
    }

    // A lesson with nothing to fetch opens without the overlay ever showing: its panel slides
    // up once the lesson is read. One whose file cannot be read says so on the overlay.
    void lessonWithoutDownload_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("opens");
        QTest::newRow("packaged word list") << "word"
                                            << "learn" << true;
        // The conjugation slides "b101", whose file this package lacks.
        QTest::newRow("no file for the lesson") << "verbs"
                                                << "practise" << false;
    }
    void lessonWithoutDownload() {
        QFETCH(QString, type);
        QFETCH(QString, mode);
        QFETCH(bool, opens);
        Screen s({{type, type == "word" ? 0 : 1, 1}}); // "n1001" or "b101"
        ProgressGroup* overlay = s.list->progress;
        int overlayShown = 0;
        overlay->installEventFilter(new ShowCounter(&overlayShown, overlay));
        ctl().decideData(s.entry(0), mode, s.row(0));
        if (opens) {
            QVERIFY(!s.list->playGroup->isOpen());
            advance(BookDownLoad::finishDelayMs);
            QVERIFY(s.panel());
            QVERIFY(s.list->playGroup->isOpen());
            QCOMPARE(overlayShown, 0);
        } else {
            QCOMPARE(overlayShown, 1);
            QVERIFY(overlay->isFailed());
            QCOMPARE(overlay->captionLabel()->text(), QStringLiteral("课程打开失败"));
            advance(BookDownLoad::finishDelayMs);
            QVERIFY(!overlay->isHidden()); // until the learner closes it
            s.list->androidBack();
            QVERIFY(overlay->isHidden());
            QCOMPARE(s.list->playGroup->y(), s.screenHeight());
        }
    }

    // A quick double tap on a lesson that opens within the tap: the second tap comes while the
    // play area slides up and is ignored. Closing leaves the area empty, and the next lesson
    // opens alone in it.
    void doubleTapOpensOnePanel_data() {
        QTest::addColumn<int>("secondTap");
        QTest::newRow("same row") << 0;
        QTest::newRow("next row") << 1;
    }
    void doubleTapOpensOnePanel() {
        QFETCH(int, secondTap);
        Screen s({{"word", 0, 1}, {"preWord", 0, 1}});
        for (int row : {0, 1}) { // the store then holds both complete
            QVERIFY(openQuickLesson(s, row));
            s.panel()->backClose();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        madePanels().clear();
        const auto panelsIn = [](PlayGroup* area) {
            return area->findChildren<TestPanel*>(Qt::FindDirectChildrenOnly).size();
        };

        struct RealSlides {
            RealSlides() { MoveEffect::setInstant(false); }
            ~RealSlides() { MoveEffect::setInstant(true); }
        } slides;
        s.tap(0);
        QVERIFY(s.list->yUp->isPlaying());
        s.tap(secondTap);
        QTRY_VERIFY(!s.list->yUp->isPlaying());
        QCOMPARE(madePanels().size(), 1);
        QCOMPARE(panelsIn(s.list->playGroup), 1);
        QCOMPARE(s.panel()->request.type, QStringLiteral("word"));
        QVERIFY(s.list->playGroup->isOpen());

        s.panel()->backClose();
        QTRY_VERIFY(!s.list->yDown->isPlaying());
        QVERIFY(s.list->playGroup->isEmpty());
        s.tap(1);
        QTRY_VERIFY(!s.list->yUp->isPlaying());
        QCOMPARE(madePanels().size(), 2);
        QCOMPARE(panelsIn(s.list->playGroup), 1);
        QCOMPARE(s.panel()->request.type, QStringLiteral("preWord"));
    }

    // The volume a completed load sets holds for the next sounds of the shared player, played
    // by a lesson page or by the phonetics course alike.
    void volumeRule_data() {
        QTest::addColumn<QStringList>("opened"); // type:book of the lessons opened in turn
        QTest::addColumn<double>("volume");
        QTest::newRow("word list of book 1") << QStringList{"word:1"} << 4.0;
        QTest::newRow("pre-course words of book 1") << QStringList{"preWord:1"} << 0.7;
        QTest::newRow("word list of book 2") << QStringList{"word:2"} << 1.0;
        QTest::newRow("text lesson of book 1") << QStringList{"book:1"} << 1.0;
        QTest::newRow("a lesson after the word list") << QStringList{"word:1", "book:1"} << 1.0;
        QTest::newRow("the word list after a lesson") << QStringList{"book:1", "word:1"} << 4.0;
    }
    void volumeRule() {
        QFETCH(QStringList, opened);
        QFETCH(double, volume);
        const std::shared_ptr<FakeSound> sound = FakeSound::install();
        QList<EntrySpec> specs;
        for (const QString& o : opened)
            specs.append({o.section(':', 0, 0), 0, o.section(':', 1).toInt()});
        Screen s(specs);
        for (int i = 0; i < specs.size(); ++i) {
            QVERIFY(openQuickLesson(s, i));
            s.panel()->backClose();
        }
        CustomPlayMp3& player = CustomPlayMp3::getStance();
        QCOMPARE(player.volume(), volume);
        const LessonLine line(recordsOf<LessonLine>(loader().allSubArray()).value(0));
        for (const Value& what : {line.value(), Value("Asset/kana/a.mp3")}) {
            player.playMp3(what);
            QVERIFY(sound->lastSound());
            sound->lastSound()->completeLoad();
            QVERIFY(sound->lastSound()->isPlaying());
            QCOMPARE(sound->lastSound()->volume(), volume);
        }
    }

    // The seen star is stored at once (no other save follows), not for companion books,
    // questions, unit tests and rows that open nothing.
    void seenStarIsSavedAtOnce_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("seen");
        QTest::newRow("text lesson") << "book" << true;
        QTest::newRow("lesson video") << "bookVideo" << true;
        QTest::newRow("companion books") << "PDF" << false;
        QTest::newRow("question") << "question" << false;
        QTest::newRow("unit test") << "exam" << false;
        QTest::newRow("answer") << "answer" << false;
    }
    void seenStarIsSavedAtOnce() {
        QFETCH(QString, type);
        QFETCH(bool, seen);
        ChromeFakes chrome;
        ScreenChrome::install(ScreenChrome::kAskTeacherGroup,
                              [](QWidget* host) -> DispatcherWidget* { return new TestRun(host); });
        Screen s({{type, 0, 1, "lesson1.mp4"}});
        openQuickLesson(s, 0);
        QCOMPARE(bool(s.panel()), type == "book" || type == "PDF");
        QCOMPARE(s.starred(0), seen);
        env->reopenStore();
        const LessonEntry stored(Config::per().getProperty(booksKey).toArray()->at(0));
        QCOMPARE(stored.hasSee(), seen);
    }

    // Closing a lesson panel releases it and the lesson's kept runs after the slide down, and
    // refreshes the home view's badge; a new tap while a close still slides keeps its panel.
    void closeReleasesEverything() {
        env->fakes.device->descriptor =
            "<application "
            "xmlns=\"urn:app\"><id>com.parlino.test</id><versionNumber>1.0.0</versionNumber></application>";
        ParlinoView home;
        QVERIFY(ctl().fHomeView == &home);
        for (int i = 0; i < 11; ++i)
            Exam::ExamAs::getInstance().putInWrongBook(ExerciseItem::create("choose"));
        QVERIFY(home.wrongCirl->isHidden()); // a first start: the badge waits for a refresh

        Screen s({{"book", 0, 1}, {"word", 0, 1}});
        QPointer<TestPanel> panel = openQuickLesson(s, 0);
        QVERIFY(panel);
        QPointer<TestRun> practise = new TestRun;
        QPointer<TestRun> record = new TestRun;
        s.list->practiseGroup->addAt0(practise);
        s.list->recordPlayGroup->addAt0(record);
        ctl().practiseExamGroup = practise.data();
        ctl().recordExamGroup = record.data();
        panel->backClose();
        QCOMPARE(s.list->playGroup->y(), s.screenHeight());
        for (PlayGroup* area : {s.list->playGroup, s.list->practiseGroup, s.list->recordPlayGroup})
            QVERIFY(area->isEmpty());
        QCOMPARE(panel->cleans, 1);
        QCOMPARE(practise->cleans, 1);
        QCOMPARE(record->cleans, 1);
        QVERIFY(!ctl().practiseExamGroup && !ctl().recordExamGroup);
        QVERIFY(!home.wrongCirl->isHidden());
        QCOMPARE(home.wrongStr->text(), QStringLiteral("10+"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel && !practise && !record);

        // With real slides: the next lesson is tapped while the area still slides down. The
        // close is brought to its end first, so that its release cannot take the new panel.
        openQuickLesson(s, 1);
        QPointer<TestPanel> closing = s.panel();
        MoveEffect::setInstant(false);
        closing->backClose();
        QVERIFY(s.list->yDown->isPlaying());
        QCOMPARE(closing->cleans, 0);
        s.tap(0); // stored complete: opens within the tap
        MoveEffect::setInstant(true);
        QVERIFY(!s.list->yDown->isPlaying());
        QCOMPARE(closing->cleans, 1);
        QVERIFY(s.list->yUp->isPlaying());
        s.list->yUp->finish();
        QPointer<TestPanel> opened = s.panel();
        QVERIFY(opened && opened != closing);
        QVERIFY(s.list->playGroup->isOpen());
        s.list->yDown->finish(); // a late end of the old slide, were it still listened to
        QVERIFY(s.panel() == opened);
        QCOMPARE(opened->cleans, 0);
    }

    // The wrong-answer panel's close hides it and shows the badge by the book's size.
    void closeFWrongView_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("badge"); // "" for hidden
        QTest::newRow("empty book") << 0 << "";
        QTest::newRow("ten") << 10 << "10";
        QTest::newRow("eleven") << 11 << "10+";
    }
    void closeFWrongView() {
        QFETCH(int, items);
        QFETCH(QString, badge);
        ChromeFakes chrome;
        env->fakes.device->descriptor =
            "<application "
            "xmlns=\"urn:app\"><id>com.parlino.test</id><versionNumber>1.0.0</versionNumber></application>";
        ParlinoView home;
        for (int i = 0; i < items; ++i)
            Exam::ExamAs::getInstance().putInWrongBook(ExerciseItem::create("choose"));
        QVERIFY(chrome.wrongBook);
        chrome.wrongBook->show();
        home.wrongCirl->hide(); // as a tap on the badge leaves it
        ctl().closeFWrongView();
        QVERIFY(chrome.wrongBook->isHidden());
        QCOMPARE(home.wrongCirl->isHidden(), badge.isEmpty());
        if (!badge.isEmpty()) QCOMPARE(home.wrongStr->text(), badge);
    }
};

QTEST_MAIN(TestBookControl)
#include "tst_bookcontrol.moc"
