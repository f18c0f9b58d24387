// The top bars: colour and title by the screen's ratio and the bar's owner, the three taps
// they announce, the title rule of the three-step bar; and the copy rules of the two small
// event types.
#include "core/Config.h"
#include "shell/CustomEvent.h"
#include "shell/NewEvent.h"
#include "shell/TopBarRules.h"
#include "shell/TopNavigatorGroup.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QtTest>
#include <cmath>

// The class has no fields, so the tests pass nothing to each other through it. Tests that build a
// bar also build their own TestEnv and host; the event tests need neither.
class TestTopBar : public QObject {
    Q_OBJECT
private slots:
    void colourAndTitleByRatio_data();
    void colourAndTitleByRatio();
    void taps();
    void titleRule_data();
    void titleRule();
    void customEventCopy_data();
    void customEventCopy();
    void redispatchHandsOutTheCurrentState();
    void newEventCopy();
};

// The ratio is height over width: 866 / 400 = 2.165, 1920 / 1080 = 1.78, 1024 / 768 = 1.33. Among
// the tall rows the owner's name decides the colour; the two lower ratios share one colour and
// show the title.
void TestTopBar::colourAndTitleByRatio_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<bool>("titleShown");
    QTest::newRow("2.165, home") << QSize(400, 866) << "ParlinoView" << 0x00A0E9u << false;
    QTest::newRow("2.165, three-step screen") << QSize(400, 866) << "ClassView" << 0x41C4F4u << false;
    QTest::newRow("2.165, older slide player") << QSize(400, 866) << "PhoneticPlayView" << 0x41C4F4u << false;
    // 860 / 400 is the limit itself, so this row fails if the limit is ever left out of the tall
    // range. ClassListView has another colour and a visible title in the pad row, which makes the
    // two outcomes easy to tell apart.
    QTest::newRow("exactly 2.15 is tall") << QSize(400, 860) << "ClassListView" << 0x00A0E9u << false;
    QTest::newRow("1.78 keeps colour and title") << QSize(1080, 1920) << "ClassView" << 0x1F96D8u << true;
    QTest::newRow("pad") << QSize(768, 1024) << "ClassListView" << 0x1F96D8u << true;
}

void TestTopBar::colourAndTitleByRatio() {
    QFETCH(QSize, screen);
    QFETCH(QString, owner);
    TestEnv env;
    // The screen is set before any bar exists, so it holds whether a bar reads it while being
    // built or later.
    env.pretend("Android 13", screen);
    QWidget host;
    // The host is a plain QWidget, so its object name is what tells one owner from another. It has
    // to be set before the bars are made.
    host.setObjectName(owner);
    host.resize(screen);
    // Both bar classes must meet the same row. The host owns them as children and, being declared
    // after env, is destroyed before it.
    for (TopNavigatorGroup* bar : std::initializer_list<TopNavigatorGroup*>{
             new TopNavigatorGroup(&host), new ThreeStep::TopNavigatorGroup(&host)}) {
        bar->setGeometry(0, 0, screen.width(), 50);
        bar->setTitle("第一册");
        // rgb() carries alpha in its top byte; the mask turns 0xFF00A0E9 into 0x00A0E9, the form
        // used in the rows.
        QTEST(uint(bar->topColor().rgb() & 0xFFFFFF), "colour");
        // The host is never shown, so isVisible() would be false in every row. isHidden() reports
        // only whether the label itself was hidden.
        QTEST(!bar->titleLabel()->isHidden(), "titleShown");
        // What is painted is that colour.
        QCOMPARE(bar->grab().toImage().pixelColor(screen.width() / 2, 2), bar->topColor());
    }
}

// The order of steps matters: seen is compared right after the press, again after the release,
// then cleared for the back and key areas.
void TestTopBar::taps() {
    TestEnv env;
    DispatcherWidget host;
    host.resize(414, 896);
    auto* bar = new TopNavigatorGroup(&host);
    bar->setGeometry(0, 0, 414, 46);
    bar->setBackVisible(true);
    bar->setKeyVisible(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QStringList seen; // as the host hears them, bubbled up from the bar
    // The listeners sit on the host, so an event that does not bubble is never recorded. A failed
    // QVERIFY leaves only the lambda, and the type then also lacks in the later comparison.
    for (const QString& type : {TopNavigatorGroup::BACK_EVENT, TopNavigatorGroup::KEY_SHOW_EVENT,
                                TopNavigatorGroup::CALL_OUT_EVENT})
        host.addEventListener(type, [&seen](Event& e) {
            QVERIFY(e.bubbles());
            seen << e.type();
        });
    QWidget* menu = bar->menuArea();
    // The menu answers the press, before the finger is lifted; sliding off cancels nothing.
    QTest::mousePress(menu, Qt::LeftButton, {}, menu->rect().center());
    QCOMPARE(seen, QStringList{"callOutEvent"});
    QTest::mouseMove(menu, QPoint(-200, 300));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, QPoint(-200, 300));
    QCOMPARE(seen, QStringList{"callOutEvent"});
    seen.clear();
    QTest::mouseClick(bar->backArea(), Qt::LeftButton, {}, bar->backArea()->rect().center());
    QTest::mouseClick(bar->keyBtn(), Qt::LeftButton, {}, bar->keyBtn()->rect().center());
    // A press on the back area that slides off before the release is no tap.
    QTest::mousePress(bar->backArea(), Qt::LeftButton, {}, bar->backArea()->rect().center());
    QTest::mouseRelease(bar->backArea(), Qt::LeftButton, {}, QPoint(300, 300));
    // The exact list checks the order of the two clicks and also that the press that slid off
    // added no third entry.
    QCOMPARE(seen, (QStringList{"backEvent", "keyShowEvent"}));
    // Hidden areas take no taps.
    bar->setBackVisible(false);
    QVERIFY(bar->backArea()->isHidden());
}

void TestTopBar::titleRule_data() {
    QTest::addColumn<bool>("threeStep");
    QTest::addColumn<bool>("canChange");
    QTest::addColumn<QStringList>("assigned");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("notices");
    // The leading empty title must neither notify nor count as the first title. Three assignments
    // therefore give two notices, or one where the first title is kept.
    const QStringList names = {"", "第一册", "第二册"};
    QTest::newRow("bar of the lesson list follows") << false << true << names << "第二册" << 2;
    QTest::newRow("three-step bar follows by default") << true << true << names << "第二册" << 2;
    QTest::newRow("three-step bar keeps its first title") << true << false << names << "第一册" << 1;
    QTest::newRow("the same title again notifies nothing")
        << false << true << QStringList{"第一册", "第一册"} << "第一册" << 1;
}

void TestTopBar::titleRule() {
    QFETCH(bool, threeStep);
    QFETCH(bool, canChange);
    QFETCH(QStringList, assigned);
    TestEnv env;
    QWidget host;
    // The bar has two owners, this pointer and the host. Declared after the host, it is destroyed
    // first and takes itself off the host's children; the other order would delete it twice.
    std::unique_ptr<TopNavigatorGroup> bar;
    if (threeStep) {
        auto* b = new ThreeStep::TopNavigatorGroup(&host);
        // Set before the first title, since the rule is applied while titles are assigned.
        b->canChangeTitile = canChange;
        bar.reset(b);
    } else {
        bar = std::make_unique<TopNavigatorGroup>(&host);
    }
    int notices = 0;
    // Added before the assignments so that a notice for the first one is counted too.
    bar->addEventListener(TopNavigatorGroup::TITLE_CHANGE, [&notices](Event&) { ++notices; });
    for (const QString& t : assigned)
        bar->setTitle(t);
    QTEST(bar->title(), "shown");
    QTEST(bar->titleLabel()->text(), "shown");
    QTEST(notices, "notices");
}

// The level record is the one field whose copying depends on the event type, so the rows differ
// only in that.
void TestTopBar::customEventCopy_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("keepsBtnData");
    QTest::newRow("clickBtn keeps the level record") << CustomEvent::CLICK_BTN << true;
    QTest::newRow("clickChooseBtn") << CustomEvent::CLICK_CHOOSE_BTN << false;
    QTest::newRow("clickPhonetic") << CustomEvent::CLICK_PHONETIC << false;
}

void TestTopBar::customEventCopy() {
    QFETCH(QString, type);
    CustomEvent kept(type, true, true);
    ObjectPtr level = Object::create();
    level->set("title", QStringLiteral("[a]"));
    kept.btnData = Value(level);
    kept.localPlayNum = 7;
    kept.localPlayRate = 0.5;
    kept.webUrl = "http://127.0.0.1/a";
    kept.chooseResult = "right";
    kept.menuString = "menu";
    kept.phoneticState = "recording";
    const CustomEvent copy = kept.clone();
    QCOMPARE(copy.type(), type);
    QVERIFY(copy.bubbles());
    QVERIFY(copy.cancelable());
    QFETCH(bool, keepsBtnData);
    if (keepsBtnData)
        QVERIFY(copy.btnData.toObject() == level); // the same record, not a copy of it
    else
        QCOMPARE(copy.btnData.toText(), QString());
    // The two play figures are not carried over: 7 comes back as 0 and 0.5 as NaN. NaN equals
    // nothing, itself included, hence isnan() in place of a comparison.
    QCOMPARE(copy.localPlayNum, 0u);
    QVERIFY(std::isnan(copy.localPlayRate));
    QCOMPARE(copy.webUrl, kept.webUrl);
    QCOMPARE(copy.chooseResult, kept.chooseResult);
    QCOMPARE(copy.menuString, kept.menuString);
    QCOMPARE(copy.phoneticState, kept.phoneticState);
}

// One event object is sent three times with its state changed in between. The listener stores the
// text as it hears it, so a state kept from the first dispatch would show up as "playing" three
// times.
void TestTopBar::redispatchHandsOutTheCurrentState() {
    EventDispatcher control;
    QStringList heard;
    // The cast is unchecked; it holds because only a CustomEvent is sent through this dispatcher.
    control.addEventListener(CustomEvent::CLICK_PHONETIC,
                             [&heard](Event& e) { heard << static_cast<CustomEvent&>(e).phoneticState; });
    CustomEvent kept(CustomEvent::CLICK_PHONETIC);
    for (const char* state : {"playing", "recording", "normal"}) {
        kept.phoneticState = state;
        CustomEvent::redispatch(control, kept);
    }
    QCOMPARE(heard, (QStringList{"playing", "recording", "normal"}));
}

// Only the bubbling flag is passed, so the copy must bubble and not be cancelable. The play number
// 3 is dropped to 0, as with CustomEvent.
void TestTopBar::newEventCopy() {
    NewEvent e(NewEvent::OPEN_WEB, true);
    e.webUrl = "http://127.0.0.1/page";
    e.chooseResult = "b";
    e.localPlayNum = 3;
    const NewEvent copy = e.clone();
    QCOMPARE(copy.type(), NewEvent::OPEN_WEB);
    QVERIFY(copy.bubbles() && !copy.cancelable());
    QCOMPARE(copy.webUrl, e.webUrl);
    QCOMPARE(copy.chooseResult, e.chooseResult);
    QCOMPARE(copy.localPlayNum, 0u);
}

QTEST_MAIN(TestTopBar)
#include "tst_topbar.moc"
