// The road screen with real presses: the road built from its file at the first opening and
// taken from the store after, an unreadable file, the stretches and buttons where the layout
// rules put them, the balloon of each kind of level with its scroll rule, the Back chain in
// its order, and the consent dialog over the road.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/RoadChapter.h"
#include "phonetics/ChooseButton.h"
#include "phonetics/HomeButton.h"
#include "phonetics/HomeShowTip.h"
#include "phonetics/KanaRoad.h"
#include "phonetics/KanaView.h"
#include "phonetics/PControlData.h"
#include "phonetics/RoadGroup.h"
#include "phonetics/RoadLayout.h"
#include "phonetics/SingleHomeGroup.h"
#include "phonetics/UpDownGroup.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/APPData.h"
#include "shell/Effect.h"
#include "shell/PrivateGroup.h"
#include "shell/ProgressGroup.h"
#include "shell/ScaleEffect.h"
#include "shell/TapLabel.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "textbook/ChromeFakes.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

// A package of its own: the UI text table and, unless left out, the given road file.
struct RoadPackage {
    QTemporaryDir dir;
    explicit RoadPackage(const std::optional<QByteArray>& road) {
        QDir(dir.path()).mkpath(QStringLiteral("XML"));
        QFile::copy(TestEnv::assetsDir() + "/language.xml", dir.path() + "/language.xml");
        if (road) write(*road);
    }
    void write(const QByteArray& road) {
        QFile f(dir.path() + "/XML/pHome.xml");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(road);
    }
    void remove() { QFile::remove(dir.path() + "/XML/pHome.xml"); }
    static QByteArray shipped() {
        QFile f(TestEnv::assetsDir() + "/XML/pHome.xml");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// The home screen under the pushed road, as in the app.
struct Stack {
    ViewNavigator nav;
    QPointer<KanaView> road;
    Stack() {
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show(); // the scroller takes its range from shown sizes
        push();
    }
    void push() {
        road = new KanaView;
        nav.pushView(road);
    }
    void pop() {
        nav.popView();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void tap(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

HomeButton* button(KanaView* v, int btnNum) {
    for (HomeButton* b : v->buttons())
        if (b->btnData.btnNum() == btnNum) return b;
    return nullptr;
}

// Scrolls the road so that a button stands in view (its top at `viewY` of the screen).
void bringTo(KanaView* v, HomeButton* b, int viewY) {
    const QPoint at = b->mapTo(v, QPoint(0, 0));
    v->setScrollPosition(v->scrollPosition() + at.y() - viewY);
}

} // namespace

class TestKanaView : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ChromeFakes> chrome;
    std::shared_ptr<FakeSound> sound;

    // A fresh app state over the packaged assets (or a package of the test's own).
    void start(const QString& assets = {}) {
        env = std::make_unique<TestEnv>(assets);
        TestEnv::useLanguage();
        sound = FakeSound::install();
    }

private slots:
    void init() { Effect::setInstant(true); }
    void cleanup() {
        chrome.reset();
        env.reset();
        sound.reset();
        Effect::setInstant(false);
    }

    void roadIsBuiltOnceThenTakenFromTheStore() {
        RoadPackage pkg(RoadPackage::shipped());
        start(pkg.dir.path());
        {
            Stack s;
            QCOMPARE(s.road->acName(), QStringLiteral("djcnkanaAc"));
            QCOMPARE(s.road->roadGroup->stretches().size(), 6);
            QCOMPARE(s.road->buttons().size(), 54);
            QCOMPARE(Config::per().getProperty(QStringLiteral("djbtnAllNum")).toInt(), 54);
            QVERIFY(PControlData::getInstance().allTask.toObject());
            // A level learned and a recording kept in the records reach the store.
            RoadLevel first = s.road->buttons().first()->btnData;
            first.setBtnState(RoadLevel::HAD_LEARN);
            first.setRecord(ByteBuffer::create(QByteArray(64, '\2')));
            QVERIFY(Config::per().save());
        }
        const ArrayPtr stored = Config::per().getProperty(QStringLiteral("djcnkanaAc")).toArray();
        pkg.remove(); // the second opening must not need the file
        env->reopenStore();
        Stack again;
        QCOMPARE(again.road->buttons().size(), 54);
        const ArrayPtr shown = again.road->array();
        QCOMPARE(shown, Config::per().getProperty(QStringLiteral("djcnkanaAc")).toArray()); // the live list
        HomeButton* first = again.road->buttons().first();
        QCOMPARE(first->viewState(), HomeButton::NORMAL);
        QCOMPARE(first->btnData.record()->size(), 64);
        QCOMPARE(again.road->buttons().at(1)->viewState(), HomeButton::DISABLE);
        Q_UNUSED(stored);
    }

    void roadOpensAtTheStoredPosition_data() {
        QTest::addColumn<double>("stored"); // NaN: none
        QTest::addColumn<double>("shown");
        QTest::newRow("none") << qQNaN() << 0.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("far down the road") << 2500.0 << 2500.0;
    }
    void roadOpensAtTheStoredPosition() {
        QFETCH(double, stored);
        QFETCH(double, shown);
        start();
        if (!qIsNaN(stored)) Config::per().setProperty(QStringLiteral("djvPosition"), stored);
        Stack s;
        QCoreApplication::processEvents();
        QCOMPARE(s.road->scrollPosition(), shown);
    }

    void unreadableFileLeavesAnEmptyRoad() {
        RoadPackage pkg(QByteArray("<xml><Asset type=\"1\" text=\"a\">"));
        start(pkg.dir.path());
        Stack s;
        QCOMPARE(s.road->buttons().size(), 0);
        QVERIFY(!Config::per().hasProperty(QStringLiteral("djcnkanaAc")));
        QVERIFY(!Config::per().hasProperty(QStringLiteral("djbtnAllNum")));
        // The screen stays usable: Back leaves it.
        s.road->androidBack();
        QVERIFY(s.nav.activeView() != s.road.data());
        s.pop();
        // Mended, the file is read at the next opening.
        pkg.write(RoadPackage::shipped());
        s.push();
        QCOMPARE(s.road->buttons().size(), 54);
        QVERIFY(Config::per().hasProperty(QStringLiteral("djcnkanaAc")));
    }

    void stretchesAndButtonsStandWhereTheRulesSay_data() {
        QTest::addColumn<int>("btnNum");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("k");
        QTest::newRow("first level") << 0 << 0 << 0;
        QTest::newRow("one step") << 1 << 0 << 1;
        QTest::newRow("two steps") << 2 << 0 << 2;
        QTest::newRow("bend back") << 6 << 0 << 6;
        QTest::newRow("the exam closes the chapter") << 12 << 0 << 12;
        QTest::newRow("right stretch") << 14 << 1 << 1;
        QTest::newRow("last of a right stretch") << 18 << 1 << 5;
        QTest::newRow("consonants") << 33 << 4 << 5;
        QTest::newRow("last level") << 53 << 5 << 6;
    }
    void stretchesAndButtonsStandWhereTheRulesSay() {
        QFETCH(int, btnNum);
        QFETCH(int, chapter);
        QFETCH(int, k);
        start();
        Stack s;
        const double W = Config::screenWidth(), H = Config::screenHeight();
        const QList<SingleHomeGroup*> stretches = s.road->roadGroup->stretches();
        double top = 0;
        for (int i = 0; i < chapter; ++i)
            top += RoadLayout::stretchHeight(int(stretches[i]->data().levels().size()), H);
        SingleHomeGroup* stretch = stretches[chapter];
        QCOMPARE(stretch->y(), qRound(top));
        const int n = int(stretch->buttons().size());
        QCOMPARE(stretch->height(), qRound(RoadLayout::stretchHeight(n, H)));
        HomeButton* b = button(s.road, btnNum);
        QVERIFY(b);
        QCOMPARE(b->stretch(), stretch);
        QCOMPARE(stretch->buttons().indexOf(b), k);
        const QRectF g = b->geometry();
        QVERIFY(qAbs(g.center().x() - (W / 2 + RoadLayout::buttonX(k, n, stretch->direction(), H))) <= 1);
        const QRectF first = stretch->buttons().first()->geometry();
        QVERIFY(qAbs((g.y() - first.y()) - RoadLayout::buttonY(k, H)) <= 1);
        QCOMPARE(s.road->roadGroup->height(), qRound(6.834 * H));
    }

    void balloonNamesWhatTheLevelHolds_data() {
        QTest::addColumn<int>("btnNum");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("caption");
        QTest::newRow("sound level") << 0 << ""
                                     << "开始本课学习"
                                     << "开始学习";
        QTest::newRow("video level") << 11 << "元音音素视频讲解："
                                     << "开始本课学习"
                                     << "开始播放";
        QTest::newRow("chapter exam") << 12 << "本章试卷"
                                      << "挑战本课考试获取奖杯"
                                      << "开始挑战";
        QTest::newRow("contrast level") << 24 << ""
                                        << "开始本课学习"
                                        << "开始学习";
    }
    void balloonNamesWhatTheLevelHolds() {
        QFETCH(int, btnNum);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, caption);
        start();
        Stack s;
        HomeButton* b = button(s.road, btnNum);
        bringTo(s.road, b, 200);
        tap(b);
        HomeShowTip* tip = s.road->showTip;
        QVERIFY(!tip->isHidden());
        QCOMPARE(s.road->preHomeBtn(), b);
        QCOMPARE(tip->currentState(), HomeShowTip::SINGLE);
        QCOMPARE(tip->singleTitle->text(), first);
        QCOMPARE(tip->singleSecondTitle->text(), second);
        QCOMPARE(tip->singleBtnOne->buttonText(), caption);
        QCOMPARE(tip->backColor, b->topColor);
        // The balloon opens with its first line of text: an untitled level's second line
        // takes the place of both, a titled level's stands under its title.
        const QRect line1 = tip->singleTitle->geometry(), line2 = tip->singleSecondTitle->geometry();
        QCOMPARE(line2.top(), first.isEmpty() ? 0 : line1.bottom() + 1);
        if (!first.isEmpty()) QCOMPARE(line1.top(), 0);
        QVERIFY(line2.bottom() < tip->singleBtnOne->geometry().top());
        // Under the button, pointing at its centre.
        const QPoint at = b->mapTo(s.road, QPoint(0, 0));
        QCOMPARE(tip->y(), at.y() + b->height() + 10);
        QCOMPARE(qRound(tip->tipX), qRound(at.x() + b->width() / 2.0 - 10));
        QCOMPARE(ScaleEffect::scaleOf(tip), 1.0);
        // A second tap on the same level closes it.
        tap(b);
        QVERIFY(tip->isHidden());
        QVERIFY(!s.road->preHomeBtn());
    }

    void tipSoundPlaysOnceTheBalloonIsIn_data() {
        QTest::addColumn<int>("btnNum");
        QTest::addColumn<QStringList>("loads");
        QTest::newRow("sound level") << 0 << QStringList({"Asset/kana/sound/372.mp3"});
        QTest::newRow("nasal vowel") << 13 << QStringList({"Asset/kana/sound/410.mp3"});
        QTest::newRow("contrast level")
            << 24 << QStringList({"Asset/kana/sound/372.mp3"}); // then 373, 374, 375
        QTest::newRow("video level") << 11 << QStringList();
        QTest::newRow("chapter exam") << 12 << QStringList();
    }
    void tipSoundPlaysOnceTheBalloonIsIn() {
        QFETCH(int, btnNum);
        QFETCH(QStringList, loads);
        start();
        Stack s;
        HomeButton* b = button(s.road, btnNum);
        bringTo(s.road, b, 200);
        tap(b);
        QStringList loaded;
        for (const QString& line : std::as_const(sound->journal))
            if (line.startsWith(QLatin1String("load "))) loaded << line.mid(5).section(QLatin1Char('/'), -4);
        QCOMPARE(loaded, loads);
    }

    void balloonMovesAndClosesByThePointer() {
        start();
        Stack s;
        HomeButton* a = button(s.road, 0);
        HomeButton* b = button(s.road, 1);
        tap(a);
        tap(b); // moves to the other level
        QVERIFY(!s.road->showTip->isHidden());
        QCOMPARE(s.road->preHomeBtn(), b);
        // A press and a move on a button closes it and sends no tap.
        QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
        QTest::mouseMove(a, a->rect().center() + QPoint(0, 30));
        QVERIFY(s.road->showTip->isHidden());
        QTest::mouseRelease(a, Qt::LeftButton, {}, a->rect().center() + QPoint(0, 30));
        QVERIFY(s.road->showTip->isHidden());
        // A press on the road away from buttons closes an open one.
        tap(b);
        QVERIFY(!s.road->showTip->isHidden());
        QWidget* stretch = b->stretch();
        QTest::mousePress(stretch, Qt::LeftButton, {}, QPoint(5, stretch->height() - 5));
        QVERIFY(s.road->showTip->isHidden());
        QTest::mouseRelease(stretch, Qt::LeftButton, {}, QPoint(5, stretch->height() - 5));
        // So does a wheel turn over the road, which scrolls it from under the balloon.
        tap(b);
        QVERIFY(!s.road->showTip->isHidden());
        const QPoint at(5, 5);
        QWheelEvent wheel(at, stretch->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(stretch, &wheel);
        QVERIFY(s.road->showTip->isHidden());
    }

    void balloonAtTheBottomScrollsTheRoad() {
        start();
        Stack s;
        HomeButton* b = button(s.road, 5);
        bringTo(s.road, b, 760);
        const double before = s.road->scrollPosition();
        const QPoint at = b->mapTo(s.road, QPoint(0, 0));
        const double y = at.y() + b->height() + 10;
        const double H = Config::screenHeight();
        const double limit = 0.87 * H - 0.1 * s.road->width();
        const double excess = y + s.road->showTip->showHeight() - limit;
        QVERIFY(excess > 0);
        tap(b);
        QVERIFY(qAbs(s.road->scrollPosition() - (before + excess)) <= 1);
        QVERIFY(qAbs(s.road->showTip->y() + s.road->showTip->showHeight() - limit) <= 1);
        // The button moved up with the road and the balloon still sits under it.
        QCOMPARE(b->mapTo(s.road, QPoint(0, 0)).y() + b->height() + 10, s.road->showTip->y());
    }

    void actionTapGoesToTheController() {
        start();
        chrome = std::make_unique<ChromeFakes>();
        QPointer<FakeVideo> video;
        ScreenChrome::install(ScreenChrome::kPVideoGroup, [&](QWidget* h) -> DispatcherWidget* {
            video = new FakeVideo(h, &chrome->log);
            return video;
        });
        Stack s;
        HomeButton* v = button(s.road, 11);
        bringTo(s.road, v, 200);
        tap(v);
        tap(s.road->showTip->singleBtnOne);
        // A video level plays at once: lit, marked last and saved with the scroll position.
        QCOMPARE(chrome->log.last(), QStringLiteral("videoUi.PlayVideo voyelles.mp4"));
        QCOMPARE(v->btnData.btnState(), RoadLevel::HAD_LEARN);
        QCOMPARE(v->viewState(), HomeButton::NORMAL);
        QVERIFY(v->upDownTip());
        QCOMPARE(v->upDownTip()->labelStr(), QStringLiteral("上次学习"));
        QVERIFY(v->btnData.isLast());
        QCOMPARE(Config::per().getProperty(QStringLiteral("djvPosition")).toNumber(),
                 s.road->scrollPosition());
        QVERIFY(s.road->showTip->isHidden()); // lighting the level closed the balloon
    }

    void backChainClosesTheTopmostFirst() {
        start();
        Config::per().setProperty(QStringLiteral("hasSure"), true);
        chrome = std::make_unique<ChromeFakes>();
        ScreenChrome::install(ScreenChrome::kPVideoGroup, [&](QWidget* h) -> DispatcherWidget* {
            return new FakeVideo(h, &chrome->log);
        });
        Stack s;
        KanaView* v = s.road;
        ChromeLog& log = chrome->log;
        auto* test = new FakePanel(QStringLiteral("testRun"), &log);
        auto* practise = new FakePanel(QStringLiteral("practiseRun"), &log);
        auto* lesson = new FakePanel(QStringLiteral("lesson"), &log);
        v->testPlayGroup->addAt0(test);
        v->practiseGroup->addAt0(practise);
        v->playGroup->addAt0(lesson);
        for (PlayGroup* area : {v->testPlayGroup, v->practiseGroup, v->playGroup})
            area->up()->play();
        v->videoUi->show();
        tap(button(v, 0));
        chrome->menu->open = chrome->menu->form = chrome->menu->page = true;
        chrome->consent->show();
        v->progress->show();

        QStringList order;
        const auto back = [&](const QString& step) {
            const int before = int(log.calls.size());
            v->androidBack();
            order << step + ":" + log.calls.mid(before).join(QLatin1Char(','));
        };
        back("progress");
        QVERIFY(v->progress->isHidden());
        // Cancelling the load closed the play area with what it held, and the runs kept beside
        // it went with it: a lesson and its runs open again.
        lesson = new FakePanel(QStringLiteral("lesson"), &log);
        v->playGroup->addAt0(lesson);
        v->playGroup->up()->play();
        v->testPlayGroup->addAt0(new FakePanel(QStringLiteral("testRun"), &log));
        v->practiseGroup->addAt0(new FakePanel(QStringLiteral("practiseRun"), &log));
        back("page");
        back("consent");
        chrome->consent->hide();
        back("form");
        back("menu");
        back("test");
        v->testPlayGroup->down()->play();
        back("practise");
        v->practiseGroup->down()->play();
        back("video");
        v->videoUi->hide();
        back("lesson");
        v->playGroup->down()->play();
        back("balloon");
        QVERIFY(v->showTip->isHidden());
        QCOMPARE(order, QStringList({"progress:", "page:menu.usePrivate.setUnVisible",
                                     "consent:", "form:menu.feeBack.backClean", "menu:menu.clickMove",
                                     "test:testRun.androidBack", "practise:practiseRun.androidBack",
                                     "video:videoUi.backEvent", "lesson:lesson.androidBack", "balloon:"}));
        // Last, the screen is left; an empty open area takes the key and does nothing.
        auto* empty = new FakePanel(QStringLiteral("x"), &log);
        v->playGroup->addAt0(empty);
        v->playGroup->up()->play();
        delete empty;
        v->androidBack();
        QCOMPARE(s.nav.activeView(), v);
        v->playGroup->down()->play();
        v->androidBack();
        QVERIFY(s.nav.activeView() != v);
        QCOMPARE(PControlData::getInstance()._type, QString()); // the controller was cleaned
    }

    void consentCoversTheRoadUntilAccepted() {
        start();
        APPData::getInstance(); // the start-up housekeeping, done before any screen
        ScreenChrome::install(ScreenChrome::kPrivateGroup,
                              [](QWidget* h) -> DispatcherWidget* { return new PrivateGroup(h); });
        {
            Stack s;
            auto* dialog = dynamic_cast<PrivateGroup*>(s.road->privateShow);
            QVERIFY(dialog);
            QVERIFY(!dialog->isHidden());
            QCOMPARE(dialog->geometry(), s.road->rect());
            // Presses on the road land on the dialog, and Back does not pass it.
            const QPoint centre = s.road->rect().center();
            QWidget* under = s.road->childAt(centre);
            QVERIFY(under == dialog || dialog->isAncestorOf(under));
            s.road->androidBack();
            QCOMPARE(s.nav.activeView(), s.road.data());
            tap(dialog->sureBtn);
            QVERIFY(dialog->isHidden());
            QVERIFY(Config::per().getProperty(QStringLiteral("hasSure")).toBool());
        }
        Stack again;
        QVERIFY(again.road->privateShow->isHidden());
        ScreenChrome::resetForTests();
    }

    void controllerForgetsAGoneScreen() {
        start();
        Stack s;
        PControlData& c = PControlData::getInstance();
        QCOMPARE(c.homeView, s.road);
        QCOMPARE(c.buttonAt(53), button(s.road, 53));
        QVERIFY(!c.buttonAt(54));
        QVERIFY(!c.buttonAt(-1));
        s.road->backClean();
        s.pop();
        QVERIFY(!c.homeView);
        QVERIFY(!c.buttonAt(0));
        // Late calls find nothing to act on.
        c.setRate(0.5);
        c.setRecordPrivateSee(true);
        c.progresscloseEvent();
        c.decideData(nullptr, RoadLevel::create(), PControlData::LEARN);
        QVERIFY(!c.hasClick);
    }
};

QTEST_MAIN(TestKanaView)
#include "tst_kanaview.moc"
