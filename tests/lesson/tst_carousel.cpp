// The level carousel driven by real mouse moves on the virtual clock: the stored level's
// pictures, springing back, moving on by one level with "slideMenu", undoing a swap, flings,
// and the grammar video screen around it: levels and teachers stored and restored, rows that
// play or only show their address, and its Back chain.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/VideoLevel.h"
#include "lesson/ControlVideoGroup.h"
#include "lesson/CustomCarouselList.h"
#include "lesson/CustomEvent.h"
#include "lesson/GrammarVideoRender.h"
#include "lesson/LessonPanels.h"
#include "lesson/TestCarouselLayoutView.h"
#include "lesson/VideoGroup.h"
#include "shell/CustomAdvertise.h"
#include "shell/PictureBox.h"
#include "shell/PromptPanel.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "textbook/ChromeSet.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/ScreenChrome.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

// Indexed by level number, so the tests name an expected picture as kAc[level]. The neighbours
// wrap round: with four pictures the one left of kAc[0] is kAc[3].
const QStringList kAc = TestCarouselLayoutView::kCarouseAc;
// Width of the carousel in pixels. Drags and resting places are written as shares of it: the left
// holder rests at -0.87 * W, about -360, and the centre one at 0.05 * W, 20.7, which rounds to 21.
constexpr double W = 414;

// A carousel without its screen. Members are destroyed in reverse order, so env must stay declared
// before carousel: the environment then outlives the widget that runs on its clock and store.
struct CarouselRig {
    TestEnv env;
    std::unique_ptr<CustomCarouselList> carousel;
    QList<int> announced;
    double x = 0; // where the pointer stands

    explicit CarouselRig(std::optional<int> stored = std::nullopt) {
        // Set before the carousel exists, so that its set-up finds the level. With no value the
        // property is not written at all, which is a different case from a stored 0.
        if (stored) Config::per().setProperty(QStringLiteral("cenNum"), *stored);
        carousel = std::make_unique<CustomCarouselList>();
        carousel->setCarouseAc(kAc);
        carousel->resize(int(W), 230);
        carousel->show();
        // Keeps the level number of each announcement in order, so a test can tell one
        // announcement from two, or from none. The cast relies on this event type being dispatched
        // as a GrammarVideo::CustomEvent.
        carousel->addEventListener(GrammarVideo::CustomEvent::SLIDE_MENU, [this](Event& e) {
            announced << int(static_cast<GrammarVideo::CustomEvent&>(e).seletcNum);
        });
    }
    FakeScheduler& clock() { return *env.fakes.scheduler; }
    QString shows(CarouselCore::Role r) const { return carousel->core()->address(r); }
    QStringList three() const {
        return {shows(CarouselCore::Left), shows(CarouselCore::Centre), shows(CarouselCore::Right)};
    }
    // Starts a gesture at the given place. x is set afresh here, so a second gesture does not
    // continue from where the previous one ended.
    void press(double at) {
        x = at;
        QTest::mousePress(carousel.get(), Qt::LeftButton, {}, QPoint(qRound(x), 100));
    }
    /// Moves the pointer by dx in steps, one frame of the clock after each (or all within one
    /// frame: a flick).
    void drag(double dx, int steps, bool framePerStep = true) {
        // The distance is relative to the pointer, so successive drags add up within one gesture.
        // A drag of -0.3 * W in 40 steps moves about 3.1 pixels a step.
        for (int i = 1; i <= steps; ++i) {
            x += dx / steps;
            // Built by hand to keep the fractional position. Whole pixels would add a rounding
            // error, and the exact comparisons of leftX() with shares of W would fail.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), carousel->mapToGlobal(QPointF(x, 100)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(carousel.get(), &move);
            if (framePerStep) clock().advance(CustomCarouselList::kFrameMs);
        }
    }
    void release() { QTest::mouseRelease(carousel.get(), Qt::LeftButton, {}, QPoint(qRound(x), 100)); }
    /// Frames until the settle ends; how long it took.
    qint64 settle() {
        // Measured on the virtual clock, so the result is a whole number of frames and does not
        // depend on the speed of the machine. It is 0 when nothing was settling.
        const qint64 from = clock().now();
        while (carousel->core()->isSettling())
            clock().advance(CustomCarouselList::kFrameMs);
        return clock().now() - from;
    }
    double leftX() const { return carousel->core()->screenX(CarouselCore::Left); }
};

} // namespace

// Qt Test fills the table of a test from the slot of the same name ending in _data, then runs the
// test once per row. The tests build their rig as a local, so no widget or environment is carried
// from one row to the next. The first group drives the carousel alone, the second the whole
// screen.
class TestCarousel : public QObject {
    Q_OBJECT
private slots:
    void storedLevelPictures_data();
    void storedLevelPictures();
    void slowDragSpringsBack();
    void dragPastThresholdMovesOne_data();
    void dragPastThresholdMovesOne();
    void dragThereAndBackAnnouncesNothing();
    void flingMovesOne_data();
    void flingMovesOne();
    void farDragMovesOneOnly();
    void holdersFollowThePointer();

    void screenStartsFromStore();
    void teacherAndLevelAreStored();
    void dragOnTheScreenStoresTheLevel();
    void rowsPlayOrShowTheAddress_data();
    void rowsPlayOrShowTheAddress();
    void placeholderRowDoesNothing();
    void noNetworkShowsThePopUp();
    void backChain();
};

void TestCarousel::storedLevelPictures_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("three");
    // An invalid QVariant stands for a store without the property; storedLevelPictures() turns it
    // into an empty optional.
    QTest::newRow("never chosen") << QVariant() << QStringList{kAc[3], kAc[0], kAc[1]};
    QTest::newRow("level 0") << QVariant(0) << QStringList{kAc[3], kAc[0], kAc[1]};
    QTest::newRow("level 3") << QVariant(3) << QStringList{kAc[2], kAc[3], kAc[0]};
    // Numbers outside 0 to 3 must give the same three pictures as level 0, rather than being
    // wrapped or clamped: 7 would wrap to 3, and clamping would also give 3.
    QTest::newRow("out of range") << QVariant(7) << QStringList{kAc[3], kAc[0], kAc[1]};
    QTest::newRow("negative") << QVariant(-1) << QStringList{kAc[3], kAc[0], kAc[1]};
}

void TestCarousel::storedLevelPictures() {
    QFETCH(QVariant, stored);
    QFETCH(QStringList, three);
    CarouselRig rig(stored.isValid() ? std::optional<int>(stored.toInt()) : std::nullopt);
    QCOMPARE(rig.three(), three);
    // Checks the widget as well as the core: the core may hold the right address while the holder
    // still shows another picture.
    QCOMPARE(rig.carousel->holder(CarouselCore::Centre)->source(), three[1]);
    QCOMPARE(rig.carousel->holder(CarouselCore::Centre)->x(), qRound(0.05 * W));
    QCOMPARE(rig.leftX(), -0.87 * W);
}

// A drag of 0.3 W stays below the turning point of 0.45 W, and without speed at the release it
// must return to the same level without announcing it.
void TestCarousel::slowDragSpringsBack() {
    CarouselRig rig;
    rig.press(300);
    rig.drag(-0.3 * W, 40); // slow: a few pixels a frame
    QCOMPARE(rig.leftX(), -0.87 * W - 0.3 * W);
    rig.clock().advance(300); // let the speed die away before the release
    rig.release();
    const qint64 took = rig.settle();
    // 0.3 / 0.92 x 500 ms, to a frame.
    QVERIFY2(qAbs(took - 163) <= 2 * CustomCarouselList::kFrameMs, qPrintable(QString::number(took)));
    QCOMPARE(rig.leftX(), -0.87 * W);
    QCOMPARE(rig.shows(CarouselCore::Centre), kAc[0]);
    QVERIFY(rig.announced.isEmpty());
    QVERIFY(!Config::per().hasProperty(QStringLiteral("cenNum"))); // the carousel stores nothing
}

void TestCarousel::dragPastThresholdMovesOne_data() {
    // dx is the whole drag as a share of the width, negative to the left. A drag to the left
    // brings the next level, one to the right the previous.
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("next");
    QTest::newRow("left from 0") << 0 << -0.5 << 1;
    QTest::newRow("left from 3 wraps to 0") << 3 << -0.5 << 0;
    QTest::newRow("right from 0 wraps to 3") << 0 << 0.5 << 3;
    QTest::newRow("right from 2") << 2 << 0.5 << 1;
}

void TestCarousel::dragPastThresholdMovesOne() {
    QFETCH(int, stored);
    QFETCH(double, dx);
    QFETCH(int, next);
    CarouselRig rig(stored);
    rig.press(200);
    // The drag is split to bracket the turning point: 0.8 of 0.5 W is 0.4 W, about 166 pixels, and
    // the remainder brings it to 207, past 0.45 W, about 186.
    rig.drag(dx * 0.8 * W, 30); // 0.4 W: not yet
    QVERIFY(!rig.carousel->core()->turnedLeft() && !rig.carousel->core()->turnedRight());
    rig.drag(dx * 0.2 * W, 10); // past 0.45 W
    QVERIFY(dx < 0 ? rig.carousel->core()->turnedLeft() : rig.carousel->core()->turnedRight());
    // The pointer rests before the release so that the distance alone decides the move, not the
    // speed of the drag.
    rig.clock().advance(300);
    rig.release();
    rig.settle();
    QCOMPARE(rig.shows(CarouselCore::Centre), kAc[next]);
    QCOMPARE(rig.announced, QList<int>{next});
    QCOMPARE(rig.carousel->core()->centerNum(), next);
    // After the move the holders stand at their resting places again, with the level's pictures
    // dealt out anew, so the next gesture starts from the same geometry.
    QCOMPARE(rig.leftX(), -0.87 * W);
    const int n = int(kAc.size());
    // Adding n before the remainder keeps the index from going negative: for next = 0 and n = 4
    // the left neighbour is (0 + 4 - 1) % 4 = 3.
    QCOMPARE(rig.three(), (QStringList{kAc[(next + n - 1) % n], kAc[next], kAc[(next + 1) % n]}));
}

void TestCarousel::dragThereAndBackAnnouncesNothing() {
    CarouselRig rig(1);
    rig.press(300);
    rig.drag(-0.5 * W, 30);
    QVERIFY(rig.carousel->core()->turnedLeft());
    QCOMPARE(rig.shows(CarouselCore::Left), kAc[3]); // the moved holder shows level 1 + 2
    // The net distance is now -0.1 W, back under the turning point, so the swap made on the way
    // out has to be undone while the button is still down.
    rig.drag(0.4 * W, 30);
    QVERIFY(!rig.carousel->core()->turnedLeft());
    QCOMPARE(rig.shows(CarouselCore::Left), kAc[0]); // back with its own picture
    rig.clock().advance(300);
    rig.release();
    rig.settle();
    QCOMPARE(rig.shows(CarouselCore::Centre), kAc[1]);
    QVERIFY(rig.announced.isEmpty());
}

void TestCarousel::flingMovesOne_data() {
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("next");
    QTest::newRow("flick left") << -60.0 << 1;
    QTest::newRow("flick right") << 60.0 << 3;
}

// The 60 pixels are about 0.14 W, far below the turning point, so the speed is the sole reason for
// the move. There is no pause before the release here, since the speed would die away during it.
void TestCarousel::flingMovesOne() {
    QFETCH(double, dx);
    QFETCH(int, next);
    CarouselRig rig;
    rig.press(200);
    rig.drag(dx, 3, false); // three quick steps within a frame: the speed is over 18
    QVERIFY(qAbs(rig.carousel->core()->speed()) >= CarouselCore::speedLimit);
    rig.release();
    rig.settle();
    QCOMPARE(rig.shows(CarouselCore::Centre), kAc[next]);
    QCOMPARE(rig.announced, QList<int>{next});
}

// 1.6 W is more than three times the turning distance, yet one gesture may move by one level at
// most. The pointer ends near x = -262, outside the widget; the moves still arrive because drag()
// sends them to the carousel directly.
void TestCarousel::farDragMovesOneOnly() {
    CarouselRig rig;
    rig.press(400);
    rig.drag(-1.6 * W, 80);
    rig.clock().advance(300);
    rig.release();
    rig.settle();
    QCOMPARE(rig.shows(CarouselCore::Centre), kAc[1]);
    QCOMPARE(rig.announced, QList<int>{1});
    // The next gesture starts from there.
    rig.press(300);
    rig.drag(-0.5 * W, 30);
    rig.clock().advance(300);
    rig.release();
    rig.settle();
    QCOMPARE(rig.announced, (QList<int>{1, 2}));
}

void TestCarousel::holdersFollowThePointer() {
    CarouselRig rig;
    PictureBox* centre = rig.carousel->holder(CarouselCore::Centre);
    const int before = centre->x();
    rig.press(200);
    rig.drag(-50, 5);
    QCOMPARE(centre->x(), before - 50); // moved with the pointer, without waiting for a frame
}

// ---- the screen -----------------------------------------------------------------------------

namespace {

/// Four levels; level k has teacher lists of (k + 1) and 2 videos.
Value levels() {
    ArrayPtr all = Array::create();
    for (int k = 0; k < 4; ++k) {
        VideoLevel level = VideoLevel::create();
        for (int t = 0; t < 2; ++t) {
            const int count = t == 0 ? k + 1 : 2;
            for (int i = 0; i < count; ++i) {
                VideoEntry v = VideoEntry::create();
                // The title spells out level, teacher and row counted from 0, so a list of titles
                // shows which list the screen is reading. The address below counts levels from 1:
                // level 1 gives "grammer/level2/".
                v.setTitle(QStringLiteral("L%1T%2V%3").arg(k).arg(t).arg(i));
                v.setUrl(QStringLiteral("grammer/level%1/t%2-%3.mp4").arg(k + 1).arg(t).arg(i));
                // The first row alone gets a short name. Rows after it leave it empty, which makes
                // the player fall back to the cloud path.
                v.setRedUrl(i == 0 ? QStringLiteral("g101-1.mp4") : QString());
                level.teacher(t)->append(v.value());
            }
        }
        all->append(level.value());
    }
    return Value(all);
}

// The video screen inside a navigator, as the app would stack it. Set the store, the switches and
// any change to data before open(), because the screen takes them up from there. window is
// declared after env and so is destroyed before it.
struct ScreenRig {
    TestEnv env;
    QWidget window;
    ViewNavigator* nav = nullptr;
    TestCarouselLayoutView* screen = nullptr;
    Value data = levels();

    ScreenRig() {
        // These come before any open(), which asks the registry for the screen by its name.
        ChromeSet::install();
        LessonLibrary::registerPanels();
        window.resize(414, 896);
        nav = new ViewNavigator(&window);
        nav->setGeometry(window.rect());
        // Without a view below, leaving the screen would have nothing to return to.
        nav->pushView(new NavigatorView); // the home view under it
        window.show();
    }
    // May be called again after the screen was left: it makes a new view from the same data and
    // repoints screen to it. A failed QVERIFY returns from this helper, not from the test that
    // called it.
    void open() {
        screen = static_cast<TestCarouselLayoutView*>(
            ScreenRegistry::create(ScreenRegistry::kTestCarouselLayoutView));
        QVERIFY(screen);
        nav->pushView(screen, data);
    }
    QStringList titles() const {
        QStringList out;
        for (GrammarVideoRender* r : screen->rows())
            out << r->data().title();
        return out;
    }
};

} // namespace

void TestCarousel::screenStartsFromStore() {
    ScreenRig rig;
    rig.open();
    QCOMPARE(rig.screen->cenNum(), 0);
    QCOMPARE(rig.screen->teacherNum(), 0);
    // With nothing stored, level 0 and teacher 0 are shown, and that list has k + 1 = 1 video.
    QCOMPARE(rig.titles(), QStringList{"L0T0V0"});
}

void TestCarousel::teacherAndLevelAreStored() {
    ScreenRig rig;
    rig.open();
    // The second teacher has two videos at each level, so the row count changes along with the
    // titles.
    QTest::mouseClick(rig.screen->twoTeacher, Qt::LeftButton, {}, rig.screen->twoTeacher->rect().center());
    QCOMPARE(rig.titles(), (QStringList{"L0T1V0", "L0T1V1"}));
    // Dispatched by hand in place of a drag, to test how the screen reacts by itself. The chosen
    // teacher has to survive the change of level.
    GrammarVideo::CustomEvent menu(GrammarVideo::CustomEvent::SLIDE_MENU);
    menu.seletcNum = 2;
    rig.screen->carouseGroup->dispatchEvent(menu);
    QCOMPARE(rig.titles(), (QStringList{"L2T1V0", "L2T1V1"}));
    // Saved: a new start of the app opens the same level and teacher.
    rig.env.reopenStore();
    QCOMPARE(Config::per().getProperty(QStringLiteral("cenNum")).toInt(), 2);
    QCOMPARE(Config::per().getProperty(QStringLiteral("teacherNum")).toInt(), 1);
    // No video is open, so a single Back leaves the screen, and open() then builds a new one that
    // can know the level and teacher from the store alone.
    rig.screen->androidBack();
    rig.open();
    QCOMPARE(rig.titles(), (QStringList{"L2T1V0", "L2T1V1"}));
    QCOMPARE(rig.screen->carouseGroup->core()->address(CarouselCore::Centre), kAc[2]);

    // A stored number out of range counts as 0.
    Config::per().setProperty(QStringLiteral("cenNum"), 9);
    // There are two teachers, 0 and 1, and four levels, so both numbers are out of range and both
    // fall back.
    Config::per().setProperty(QStringLiteral("teacherNum"), 5);
    rig.screen->androidBack();
    rig.open();
    QCOMPARE(rig.titles(), QStringList{"L0T0V0"});
}

void TestCarousel::dragOnTheScreenStoresTheLevel() {
    ScreenRig rig;
    rig.open();
    CustomCarouselList* carousel = rig.screen->carouseGroup;
    FakeScheduler& clock = *rig.env.fakes.scheduler;
    // buttons is the state after the event, as Qt reports it: still down for press and moves, and
    // already empty for the release.
    auto mouse = [&](QEvent::Type type, double x, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(x, 50), carousel->mapToGlobal(QPointF(x, 50)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(carousel, &e);
    };
    mouse(QEvent::MouseButtonPress, 350, Qt::LeftButton);
    // Moves run from 350 down to 145 in steps of 5; the last is 205 pixels from the start, past
    // the 0.45 W, about 186, at which the carousel turns.
    for (double x = 350; x >= 350 - 0.5 * W; x -= 5) {
        mouse(QEvent::MouseMove, x, Qt::LeftButton);
        clock.advance(CustomCarouselList::kFrameMs);
    }
    clock.advance(300);
    mouse(QEvent::MouseButtonRelease, 350 - 0.5 * W, Qt::NoButton);
    // Outlasts the settling, in which 0.92 W takes 500 ms. The level is stored when the carousel
    // announces it, so the checks have to wait for that.
    clock.advance(1000);
    QCOMPARE(rig.screen->cenNum(), 1);
    QCOMPARE(rig.titles(), (QStringList{"L1T0V0", "L1T0V1"}));
    rig.env.reopenStore();
    QCOMPARE(Config::per().getProperty(QStringLiteral("cenNum")).toInt(), 1);
}

void TestCarousel::rowsPlayOrShowTheAddress_data() {
    QTest::addColumn<bool>("htmlVideo");
    QTest::addColumn<bool>("showWeb");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("plays"); // the name played, or "" for the address alert
    // The rows come from level 1, teacher 0, which has two videos: row 0 with a short name and row
    // 1 without.
    QTest::newRow("short name") << false << true << 0 << "g101-1.mp4";
    QTest::newRow("no short name: the cloud path") << false << true << 1 << "grammer/level2/t0-1.mp4";
    QTest::newRow("only htmlVideo") << true << false << 0 << "g101-1.mp4";
    // Both switches together win over playing, even for a row that has a short name.
    QTest::newRow("both switches: the address") << true << true << 0 << "";
}

void TestCarousel::rowsPlayOrShowTheAddress() {
    QFETCH(bool, htmlVideo);
    QFETCH(bool, showWeb);
    QFETCH(int, row);
    QFETCH(QString, plays);
    ScreenRig rig;
    // These switches are static and outlive the rig, so the tests that tap a row set htmlVideo
    // themselves instead of relying on the test before.
    CustomAdvertise::htmlVideo = htmlVideo;
    CustomAdvertise::setShowWeb(showWeb);
    Config::per().setProperty(QStringLiteral("cenNum"), 1);
    rig.open();
    GrammarVideoRender* r = rig.screen->rows().at(row);
    QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
    // Checked before the cases part: a tapped row gets its star whether the video plays or the
    // address is shown.
    QCOMPARE(r->data().img(), QStringLiteral("Picture/starFull.png"));
    QVERIFY(r->icon()->hasPicture());
    if (plays.isEmpty()) {
        QVERIFY(rig.screen->videoUi->isHidden());
        auto* alert = rig.screen->slideBar->findChild<PromptPanel*>(QStringLiteral("alertBox"));
        QVERIFY(alert);
        QVERIFY(alert->findChild<QLabel*>() != nullptr);
        // The alert may hold several labels, so one of them has to carry the text. It shows the
        // cloud path, not the short name, although row 0 has both.
        bool found = false;
        for (QLabel* l : alert->findChildren<QLabel*>())
            found = found || l->text() == QStringLiteral("webVideo\ngrammer/level2/t0-0.mp4");
        QVERIFY(found);
        return;
    }
    QVERIFY(rig.screen->videoUi->isVisible());
    QCOMPARE(rig.screen->videoUi->videoUrl(), plays);
}

void TestCarousel::placeholderRowDoesNothing() {
    ScreenRig rig;
    CustomAdvertise::htmlVideo = false;
    // Edits the record inside rig.data through a wrapper, which works because the wrapper refers
    // to the same record. It has to happen before open() hands the data to the screen.
    VideoLevel(rig.data.toArray()->at(0)).videos(0).first().setTitle(TestCarouselLayoutView::PLACEHOLDER);
    rig.open();
    GrammarVideoRender* r = rig.screen->rows().first();
    QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
    QVERIFY(r->data().img().isEmpty());
    QVERIFY(rig.screen->videoUi->isHidden());
    // Stronger than a hidden player: no video output was even created.
    QCOMPARE(rig.env.fakes.videos->made(), 0);
}

void TestCarousel::noNetworkShowsThePopUp() {
    ScreenRig rig;
    CustomAdvertise::htmlVideo = false;
    CustomAdvertise::isCanNet = false;
    // A failed QVERIFY returns from the test at once. The destructor still runs then, so the
    // static switch does not stay off for the tests that follow.
    struct Restore {
        ~Restore() { CustomAdvertise::isCanNet = true; }
    } restore;
    rig.open();
    GrammarVideoRender* r = rig.screen->rows().first();
    QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
    auto* popUp = dynamic_cast<DownLoadGroup*>(rig.screen->popUpProgress);
    // The cast gives null both when there is no pop-up and when it is of another type, so this has
    // to come before the uses below.
    QVERIFY(popUp);
    QVERIFY(popUp->isVisible());
    QVERIFY(popUp->showsError());
    QVERIFY(r->data().img().isEmpty()); // nothing more: no star, no video
    QVERIFY(rig.screen->videoUi->isHidden());
}

// One Back undoes one layer: first the landscape turn, then the video, then the screen. Each step
// also checks that the next layer is still in place.
void TestCarousel::backChain() {
    ScreenRig rig;
    CustomAdvertise::htmlVideo = false;
    rig.open();
    GrammarVideoRender* r = rig.screen->rows().first();
    QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
    QVERIFY(rig.screen->videoUi->isVisible());
    rig.screen->videoUi->controlVideo()->dispatchEvent(QStringLiteral("turnVideoEvent"));
    QVERIFY(rig.screen->videoUi->hasTurn());
    rig.screen->androidBack(); // landscape: back to portrait, still playing
    QVERIFY(!rig.screen->videoUi->hasTurn());
    QVERIFY(rig.screen->videoUi->isVisible());
    rig.screen->androidBack(); // closes the video
    QVERIFY(rig.screen->videoUi->isHidden());
    // Closing the video must not pop the screen as well.
    QCOMPARE(rig.nav->activeView(), rig.screen);
    rig.screen->androidBack(); // leaves
    // The pointer is compared but not followed, so the check does not depend on the view still
    // existing after it was left.
    QVERIFY(rig.nav->activeView() != rig.screen);
}

// Supplies main() with an application object, which widgets need. The moc include belongs below it
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
