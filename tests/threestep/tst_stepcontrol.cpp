// The three-step controller with screen parts that record what they are asked: registrations
// of each kind of part, a letter card's opacity following the download and its marker found
// by its lesson number, the card or row marked and saved at "loadFinish", the screen registry
// asked for the right screen, a slide player restarted on its next lesson, the error faces,
// and the web rows: alerts, the fixed form page, the resolver's POST (recorded by the loopback
// form service) and its reply shown as plain text.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/CardAlphaRef.h"
#include "shell/NavigatorView.h"
#include "shell/ScreenRegistry.h"
#include "shell/TapLabel.h"
#include "shell/ViewNavigator.h"
#include "support/FormService.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "textbook/DownLoadGroup.h"
#include "threestep/ControlData.h"
#include "threestep/DownLoad.h"
#include "threestep/DownLoadGroupPopUp.h"
#include "threestep/ScreenParts.h"

#include <QtTest>

using namespace ThreeStep;

namespace {

struct PopUp : DownLoadPopUp {
    bool shown = false;
    QString face = "load";
    QList<double> rates;
    int shownCount = 0;
    void setPopUpVisible(bool v) override {
        face = "load";
        shown = v;
        if (v) ++shownCount;
    }
    bool popUpVisible() const override { return shown; }
    void setProgressLength(double r) override { rates.append(r); }
    void showNetError(const QString& type) override { face = "error:" + type; }
};

struct Menu : WebAlerts {
    QStringList alerts;
    void outOpenVideoWeb(const QString& a) override { alerts.append("webVideo\n" + a); }
    void outOpenWebUrl(const QString& a) override { alerts.append("webUrl\n" + a); }
};

struct Row : QObject, LessonRow {
    LessonEntry data = LessonEntry::create();
    int marked = 0;
    LessonEntry entry() const override { return data; }
    void setHasSee() override {
        ++marked;
        data.setHasSee(true);
    }
};

struct List : QObject, BookList {
    mutable PopUp popUp;
    mutable Menu menu;
    DownLoadPopUp* popUpProgress() const override { return &popUp; }
    WebAlerts* slideBar() const override { return &menu; }
};

/// A list screen with the real download pop-up.
struct RealList : QWidget, BookList {
    DownLoadGroup* group = new DownLoadGroup(this);
    mutable DownLoadGroupPopUp popUp{group};
    mutable Menu menu;
    RealList() {
        resize(414, 896);
        group->setGeometry(rect());
        group->hide();
    }
    DownLoadPopUp* popUpProgress() const override { return &popUp; }
    WebAlerts* slideBar() const override { return &menu; }
};

struct Screen : LessonScreen {
    QString title, tabs;
    void setTopTitle(const QString& t) override { title = t; }
    void setTabState(const QString& s) override { tabs = s; }
};

template <class Role> struct Player : QObject, Role {
    mutable PopUp popUp;
    QStringList calls;
    ArrayPtr pv, ms;
    DownLoadPopUp* popUpProgress() const override { return &popUp; }
    void hidePlayOver() override { calls.append("hidePlayOver"); }
    void resetPager() override { calls.append("resetPager"); }
    void start(const ArrayPtr& p, const ArrayPtr& m) override {
        calls.append("start");
        pv = p;
        ms = m;
    }
};
struct Learn : Player<LearnPlayer> {
    mutable Screen screen;
    LessonScreen* hostScreen() const override { return &screen; }
};
using Letter = Player<LetterPlayer>;

struct Chart : QObject, LetterChart {
    mutable PopUp popUp;
    QList<PhoneticCardRow> changed;
    DownLoadPopUp* popUpProgress() const override { return &popUp; }
    void rowChanged(const PhoneticCardRow& r) override { changed.append(r); }
};

struct ChartRowPart : QObject, ChartRow {
    PhoneticCardRow data;
    PhoneticCardRow row() const override { return data; }
};

struct Cell : QObject, CardCell {
    QString id;
    QList<double> alphas;
    QString cellId() const override { return id; }
    void setCardAlpha(double a) override { alphas.append(a); }
};

} // namespace

class TestStepControl : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MediaServer> media;
    TestHttpServer* server = nullptr;
    std::unique_ptr<ViewNavigator> navigator;

    void serve(const QString& path, int size) { QVERIFY(media->serve(path, TestMedia::body(path, size))); }
    QStringList pushedNames() const {
        QStringList out;
        for (int i = 0; i < navigator->depth(); ++i)
            out.append(navigator->viewAt(i)->objectName());
        return out;
    }

    /// A chart whose first card is a video card and whose lesson cards follow, as the home
    /// list stores it with "alphaArray".
    PhoneticCardRow storeChart() {
        PhoneticCardRow videoRow = PhoneticCardRow::create();
        videoRow.set("fSource", "Asset/card/v.png");
        videoRow.set("fVideoUrl", "alphabet-song");
        videoRow.set("name1Alpha", 0.5);
        PhoneticCardRow row = PhoneticCardRow::create();
        for (int slot = 1; slot <= 2; ++slot) {
            row.set(PhoneticCardRow::sourceKey(slot), QString("Asset/card/%1.png").arg(slot));
            row.set(PhoneticCardRow::nameKey(slot), slot - 1);
            row.set(PhoneticCardRow::typeKey(slot), 0);
            row.set(PhoneticCardRow::alphaKey(slot), 0.5);
        }
        ArrayPtr alpha = Array::create();
        alpha->append(CardAlphaRef::create(videoRow, "name1Alpha").value());
        alpha->append(CardAlphaRef::create(row, "name1Alpha").value());
        alpha->append(CardAlphaRef::create(row, "name2Alpha").value());
        Config::per().setProperty("alphaArray", Value(alpha));
        Config::per().save();
        return row;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        server = &media->http;
        for (const char* p : {"ami", "papa", "table", "a", "chat"})
            serve(QString("/372/slideShow/sound/%1.mp3").arg(p), 40000);
        serve("/372/slideShow/image/a.jpg", 60000);
        navigator = std::make_unique<ViewNavigator>();
        navigator->pushView(new NavigatorView);
        for (const QString& name :
             {ScreenRegistry::kClassView, ScreenRegistry::kPlayPhoneticView, ScreenRegistry::kNewWordView})
            ScreenRegistry::registerScreen(name, [name] {
                auto* v = new NavigatorView;
                v->setObjectName(name);
                return v;
            });
    }
    void cleanup() {
        for (const QString& name :
             {ScreenRegistry::kClassView, ScreenRegistry::kPlayPhoneticView, ScreenRegistry::kNewWordView})
            ScreenRegistry::registerScreen(name, {});
        ControlData::resetForTests();
        DownLoad::resetForTests();
        navigator.reset();
        server = nullptr;
        media.reset();
        env.reset();
    }

    // Each kind of part lands in its slot; of two of one kind the later wins; other objects
    // are ignored. Registering subscribes to the loader.
    void registrationsByKind() {
        ControlData& c = ControlData::getInstance();
        Row row, row2;
        List list;
        Learn learn;
        Letter letter;
        Chart chart;
        ChartRowPart chartRow;
        Cell cell;
        QObject stranger;
        for (Row* r : {&row, &row2})
            r->data.setWebType("PDF"); // opens an alert, loads nothing
        c.addParent({&row, &list, &row2, &stranger});
        QCOMPARE(c.classListRender.data(), &row2);
        QCOMPARE(c.classListView.data(), &list);
        QVERIFY(!c.learnView && !c.phoneticView && !c.nowGroup);
        QCOMPARE(c.partentArray.size(), 4);
        QVERIFY(c.isSubscribed());

        c.addParent({&learn});
        QCOMPARE(c.learnView.data(), &learn);
        QVERIFY(!c.classListRender && !c.classListView);
        c.addParent({&letter});
        QCOMPARE(c.learnPhonticView.data(), &letter);
        QVERIFY(!c.learnView);
        QVERIFY(letter.calls.isEmpty()); // a player alone: nothing more happens

        chartRow.data = storeChart();
        cell.id = "name5"; // a slot no row has: no lesson to ask for
        c.addParent({&chartRow, &cell, &chart});
        QCOMPARE(c.phoneticRender.data(), &chartRow);
        QCOMPARE(c.nowGroup.data(), &cell);
        QCOMPARE(c.phoneticView.data(), &chart);
        QCOMPARE(chart.popUp.face, QStringLiteral("error:show"));
        QVERIFY(!DownLoad::getInstance().jsonStr().size());

        c.cleanAll();
        QVERIFY(!c.isSubscribed());
        QVERIFY(!c.phoneticView && c.partentArray.isEmpty());
    }

    // A tap on the letter chart's second lesson card (the third card, after a video card):
    // its marker comes from "alphaArray" by the lesson number; the card's opacity, the row's
    // alpha field and the marker follow 0.5 + 0.5 x rate; at the end all are 1, the row is drawn
    // again, the store saved, the letter lesson screen pushed and the controller idle. A second
    // tap on the now complete lesson pushes within the tap and shows no pop-up.
    void letterCardFollowsTheDownload() {
        // Slow files, so that progress notices come while each file travels.
        for (const char* p : {"ami", "papa", "table", "a", "chat"}) {
            TestHttpServer::Response r;
            r.body = TestMedia::body(QString::fromLatin1(p) + ".mp3", 40000);
            r.delayMs = 200;
            server->route(QString("/newClass//372/slideShow/sound/%1.mp3").arg(p), r);
        }
        const PhoneticCardRow row = storeChart();
        ControlData& c = ControlData::getInstance();
        Chart chart;
        ChartRowPart chartRow;
        chartRow.data = row;
        Cell cell;
        cell.id = "name1"; // lesson number 0 in slot 1: the second entry of "alphaArray"
        c.addParent({&chartRow, &cell, &chart});
        QCOMPARE(c.phoneticStr, QStringLiteral("name1Alpha"));
        QCOMPARE(c.phoneticObj, row);
        QTRY_VERIFY_WITH_TIMEOUT(!c.isSubscribed(), 15000);
        QCOMPARE(chart.popUp.shownCount, 1);
        QVERIFY(!chart.popUp.shown);
        QVERIFY(!chart.popUp.rates.isEmpty());
        // Each notice moved the bar and the card together.
        QCOMPARE(cell.alphas.size(), chart.popUp.rates.size() + 1);
        for (int i = 0; i < chart.popUp.rates.size(); ++i)
            QCOMPARE(cell.alphas[i], 0.5 + 0.5 * chart.popUp.rates[i]);
        QCOMPARE(cell.alphas.last(), 1.0);
        QCOMPARE(row.alpha(1), 1.0);
        QCOMPARE(row.alpha(2), 0.5);
        QCOMPARE(chart.changed, (QList<PhoneticCardRow>{row}));
        QCOMPARE(pushedNames().mid(1), (QStringList{ScreenRegistry::kPlayPhoneticView}));
        QCOMPARE(DownLoad::getInstance().title(), QStringLiteral("A a"));
        env->reopenStore();
        const QList<CardAlphaRef> refs =
            recordsOf<CardAlphaRef>(Config::per().getProperty("alphaArray").toArray());
        QCOMPARE(refs[1].alpha(), 1.0);
        QCOMPARE(refs[0].alpha(), 0.5); // the video card before it keeps its marker

        ControlData::resetForTests();
        ControlData& again = ControlData::getInstance();
        Chart chart2;
        ChartRowPart chartRow2;
        chartRow2.data = refs[1].obj();
        Cell cell2;
        cell2.id = "name1";
        server->clearRequests();
        again.addParent({&chartRow2, &cell2, &chart2});
        QCOMPARE(chart2.popUp.shownCount, 0);
        QCOMPARE(cell2.alphas, (QList<double>{1.0}));
        QCOMPARE(pushedNames().mid(1),
                 (QStringList{ScreenRegistry::kPlayPhoneticView, ScreenRegistry::kPlayPhoneticView}));
        QVERIFY(!again.isSubscribed());
        QVERIFY(server->requestedPaths().isEmpty());
    }

    // A book list row: the row marked seen and saved at "loadFinish", the list's pop-up full
    // and hidden, and the screen of its group pushed (the word list with the lesson's lines).
    // A type that is no group number loads nothing and shows the error face.
    void bookListRowOpensItsScreen_data() {
        QTest::addColumn<Value>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("word lesson") << Value(2) << 0 << ScreenRegistry::kNewWordView << "Les nombres";
        QTest::newRow("word lesson, group as text")
            << Value("2") << 2 << ScreenRegistry::kNewWordView << "La famille";
        QTest::newRow("dialogue lesson") << Value(1) << 0 << ScreenRegistry::kClassView << "Bonjour !";
        QTest::newRow("a kind name, no group") << Value("words") << 0 << QString() << QString();
        QTest::newRow("a group outside the lists") << Value(7) << 0 << QString() << QString();
    }
    void bookListRowOpensItsScreen() {
        QFETCH(Value, type);
        QFETCH(int, position);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        ControlData& c = ControlData::getInstance();
        Row row;
        row.data.set("type", type);
        row.data.set("num", position);
        row.data.setClassNum(3);
        ArrayPtr list = Array::create(); // the entry lives in the stored home list
        list->append(row.data.value());
        Config::per().setProperty("home", Value(list));
        Config::per().save();
        List screenPart;
        c.addParent({&row, &screenPart});
        if (screen.isEmpty()) {
            QCOMPARE(screenPart.popUp.face, QStringLiteral("error:show"));
            QVERIFY(screenPart.popUp.shown);
            QCOMPARE(row.marked, 0);
            QCOMPARE(navigator->depth(), 1);
            QVERIFY(!Config::per().hasProperty("372msArray")); // never read as group 0
            return;
        }
        QCOMPARE(row.marked, 1);
        QCOMPARE(screenPart.popUp.rates.value(screenPart.popUp.rates.size() - 1), 1.0);
        QVERIFY(!screenPart.popUp.shown);
        QCOMPARE(pushedNames().mid(1), QStringList{screen});
        QCOMPARE(DownLoad::getInstance().title(), title);
        QCOMPARE(DownLoad::getInstance().classNum(), 3u);
        if (screen == ScreenRegistry::kNewWordView)
            QCOMPARE(navigator->activeView()->data().toArray(), DownLoad::getInstance().allSubArray());
        else
            QVERIFY(navigator->activeView()->data().isNull());
        env->reopenStore();
        QVERIFY(LessonEntry(Config::per().getProperty("home").toArray()->at(0)).hasSee());
    }

    // "next" on a learn player's end panel for a lesson complete in the store: the player is
    // restarted at once on it, with its title and tab state; the list step is offered by id.
    void learnPlayerRestartsOnNext() {
        DownLoad& loader = DownLoad::getInstance();
        ControlData& c = ControlData::getInstance();
        Learn learn;
        c.addParent({&learn});
        loader.startDownLoad(0, 2); // 11
        QCOMPARE(learn.screen.title, QStringLiteral("Les nombres"));
        QCOMPARE(learn.screen.tabs, QStringLiteral("noList"));
        QVERIFY(loader.hasNext());
        learn.calls.clear();
        c.addParent({&learn});
        loader.playNext(); // 1001
        QCOMPARE(learn.calls, (QStringList{"hidePlayOver", "resetPager", "start"}));
        QCOMPARE(learn.screen.title, QStringLiteral("Les couleurs"));
        QCOMPARE(learn.pv, loader.pvArray());
        QCOMPARE(learn.ms, loader.msArray());
        QVERIFY(!learn.popUp.shown);
        QCOMPARE(navigator->depth(), 1); // a player is restarted, nothing pushed
        QVERIFY(!c.isSubscribed());
    }

    void tabStates_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("state");
        QTest::newRow("11") << "11"
                            << "noList";
        QTest::newRow("267") << "267"
                             << "hasList";
        QTest::newRow("10") << "10"
                            << "hasList";
        QTest::newRow("372") << "372"
                             << "noList";
        QTest::newRow("1001") << "1001"
                              << "noList";
    }
    void tabStates() {
        QFETCH(QString, id);
        QFETCH(QString, state);
        QCOMPARE(ControlData::tabStateOf(id), state);
    }

    // A failed file: a list shows its pop-up again (hidden meanwhile) with the error face that
    // closing only hides; a learn player turns to the face that also stops the loader. The
    // registration stays.
    void failedFileShowsTheErrorFace() {
        TestHttpServer::Response gone;
        gone.status = 404;
        server->route("/newClass//372/slideShow/sound/ami.mp3", gone);
        ControlData& c = ControlData::getInstance();
        PhoneticCardRow row = storeChart();
        Chart chart;
        ChartRowPart chartRow;
        chartRow.data = row;
        Cell cell;
        cell.id = "name1";
        c.addParent({&chartRow, &cell, &chart});
        QVERIFY(chart.popUp.shown);
        chart.popUp.setPopUpVisible(false);
        QTRY_COMPARE(chart.popUp.face, QStringLiteral("error:show"));
        QVERIFY(chart.popUp.shown);
        QVERIFY(c.isSubscribed());
        QCOMPARE(navigator->depth(), 1);

        Learn learn;
        c.addParent({&learn});
        DownLoad::getInstance().startDownLoad(0, 0);
        QVERIFY(learn.popUp.shown);
        QTRY_COMPARE(learn.popUp.face, QStringLiteral("error:down"));
        QVERIFY(learn.calls.isEmpty());
    }

    // The real pop-up on a list screen: it shows the loading face while the lesson loads and the
    // error face after a failed file; closing the error face only hides it, closing it while it
    // loads (a tap on its cross) stops the loader.
    void realPopUp() {
        TestHttpServer::Response gone;
        gone.status = 404;
        server->route("/newClass//372/slideShow/sound/ami.mp3", gone);
        RealList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int stops = 0;
        DownLoad& loader = DownLoad::getInstance();
        loader.addEventListener(DownLoad::STOP_DOWN_LOAD, [&stops](Event&) { ++stops; });
        ControlData& c = ControlData::getInstance();
        Row row;
        row.data.set("type", 0);
        row.data.set("num", 0);
        c.addParent({&row, &list});
        QVERIFY(list.group->isVisible());
        QVERIFY(!list.group->showsError());
        QTRY_VERIFY(list.group->showsError());
        QCOMPARE(list.group->type(), QStringLiteral("show"));
        QTest::mouseClick(list.group->netBtn, Qt::LeftButton);
        QVERIFY(list.group->isHidden());
        QCOMPARE(stops, 0);

        server->clearRoutes();
        TestHttpServer::Response slow;
        slow.body = TestMedia::body("ami.mp3", 4000);
        slow.delayMs = 3000;
        server->route("/newClass//372/slideShow/sound/ami.mp3", slow);
        c.addParent({&row, &list});
        QVERIFY(list.group->isVisible() && !list.group->showsError());
        QTest::mouseClick(list.group->closeArea, Qt::LeftButton, {}, list.group->closeArea->rect().center());
        QVERIFY(list.group->isHidden());
        QCOMPARE(stops, 1);
        QTest::qWait(3300);
        QCOMPARE(Config::per().getProperty("372haveDownLoadNum").toInt(), 0); // nothing more arrived
        QVERIFY(!list.group->isVisible());
    }

    // The web rows: a video row opens only its alert and is marked seen; a "PDF" row opens the
    // fixed form page; any other kind asks the resolver, whose reply is shown in an alert.
    void webRows() {
        FormService service;
        QVERIFY(service.start());
        qputenv("PARLINO_FORM_BASE", service.base.toUtf8());
        qputenv("PARLINO_RESOLVER_BASE", service.base.toUtf8());
        ControlData& c = ControlData::getInstance();

        Row video;
        video.data.setVideoUrl("lesson/video/12.mp4");
        video.data.setWebType("html");
        video.data.setWebClassNum("12");
        List list;
        c.addParent({&video, &list});
        QCOMPARE(list.menu.alerts, (QStringList{"webVideo\nlesson/video/12.mp4"}));
        QCOMPARE(video.marked, 1);

        Row pdf;
        pdf.data.setWebType("PDF");
        pdf.data.setWebClassNum("3");
        c.addParent({&pdf, &list});
        QCOMPARE(list.menu.alerts.last(), "webUrl\n" + service.base + "/f/U3xSKf");

        Row web;
        web.data.setWebType("html");
        web.data.setWebClassNum("12");
        c.addParent({&web, &list});
        const QString expected = "webUrl\n" + service.base + "/web/html/12";
        QTRY_COMPARE(list.menu.alerts.last(), expected);
        QCOMPARE(list.menu.alerts.size(), 3);
        const QList<QJsonObject> records = service.records();
        QCOMPARE(records.size(), 1); // the video and PDF rows sent nothing
        QCOMPARE(records[0].value("path").toString(), QStringLiteral("/thirdAd/3.php"));
        QCOMPARE(records[0].value("contentType").toString(),
                 QStringLiteral("application/x-www-form-urlencoded"));
        const QJsonObject form = records[0].value("form").toObject();
        QCOMPARE(form.value("num").toString(), QStringLiteral("12"));
        QCOMPARE(form.value("model").toString(), QStringLiteral("html"));
        QCOMPARE(navigator->depth(), 1);

        // A failed request is not reported.
        service.stop();
        Row failing;
        failing.data.setWebType("html");
        failing.data.setWebClassNum("13");
        c.addParent({&failing, &list});
        QTest::qWait(300);
        QCOMPARE(list.menu.alerts.size(), 3);
        qunsetenv("PARLINO_FORM_BASE");
        qunsetenv("PARLINO_RESOLVER_BASE");
    }

    // What the resolver answers is shown as one line of plain text of sane length.
    void shownAddress_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an address") << QByteArray("http://h/web/1\n") << "http://h/web/1";
        QTest::newRow("first line only") << QByteArray("http://h/a\r\n<script>x</script>") << "http://h/a";
        QTest::newRow("control characters dropped") << QByteArray("http://h/\x07\x1b[2Jb") << "http://h/[2Jb";
        QTest::newRow("empty") << QByteArray("  \n ") << "";
        QTest::newRow("cut") << QByteArray(1000, 'x') << QString(ControlData::kMaxAddressLength, u'x');
    }
    void shownAddress() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        QCOMPARE(ControlData::shownAddress(reply), shown);
    }
};

QTEST_MAIN(TestStepControl)
#include "tst_stepcontrol.moc"
