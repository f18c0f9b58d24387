// The side menu under real clicks: opening and closing by clickMove, the mask and a swipe,
// the motion rules, the text pages, the alert boxes and its entries; the slide switch by
// taps and drags.
#include "BuildSettings.h"
#include "shell/APPData.h"
#include "shell/CustomSlideButton.h"
#include "shell/FadeEffect.h"
#include "shell/FeedBackGroup.h"
#include "shell/MoveEffect.h"
#include "shell/PageBar.h"
#include "shell/SlideBar.h"
#include "shell/TapLabel.h"
#include "shell/TextPages.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/UsePrivateGroup.h"
#include "shell/WebViewGroup.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QScrollArea>
#include <QtTest>

namespace {
// A null point means the centre of the widget. QPoint(0, 0) is also null, so the very corner
// cannot be tapped with this helper.
void tap(QWidget* w, QPoint at = {}) {
    // A failed check marks the test as failed but returns only from tap; the calling test goes on
    // with its next line.
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is on show"));
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}
} // namespace

class TestSlideBar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAndClosesByTapMaskAndSwipe();
    void motionRules();
    void textPages();
    void pageTitlesShowOnEveryScreen_data();
    void pageTitlesShowOnEveryScreen();
    void alertsShowAddressesAsText_data();
    void alertsShowAddressesAsText();
    void entries();
    void feedbackFormInTheMenu();
    void switchTapsAndDrags_data();
    void switchTapsAndDrags();

private:
    // Open means that the panel's right edge lies on the menu's right edge, so its x is the menu's
    // width less its own.
    bool isOpen() const {
        return m_menu->hasMove() && m_menu->slideBar->x() == m_menu->width() - m_menu->slideBar->width();
    }
    // Closed means that the panel stands just outside on the right, at x = 414 on a menu 414 wide,
    // and that both the mask and the whole menu are hidden.
    bool isClosed() const {
        return !m_menu->hasMove() && m_menu->slideBar->x() == m_menu->width() &&
               m_menu->maskRect->isHidden() && m_menu->isHidden();
    }
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as its child. It dangles once the host is reset, so a test that rebuilds the
    // host must assign it again.
    SlideBar* m_menu = nullptr;
};

void TestSlideBar::init() {
    // Moves finish within the call, so the tests can check the end state at once. motionRules
    // switches this off, and setting it here restores it for the test after.
    MoveEffect::setInstant(true);
    qputenv("PARLINO_SWITCH_URL", "");
    m_env = std::make_unique<TestEnv>();
    m_env->fakes.device->descriptor = "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
                                      "<versionNumber>1.0.0</versionNumber></application>";
    APPData::getInstance();
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    m_menu = new SlideBar(m_host.get());
    m_menu->setGeometry(m_host->rect());
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestSlideBar::cleanup() {
    // Deletes the menu and every other child widget before the environment under them goes.
    m_host.reset();
    m_env.reset();
}

void TestSlideBar::opensAndClosesByTapMaskAndSwipe() {
    QVERIFY(!m_menu->hasMove() && m_menu->isHidden()); // closed, out of the way of the host's taps
    QVERIFY(m_menu->usePrivate->isHidden());
    m_menu->clickMove();
    QVERIFY(isOpen());
    QVERIFY(m_menu->maskRect->isVisible());
    // A tap on the mask beside the panel closes it.
    tap(m_menu->maskRect, QPoint(20, 400));
    QVERIFY(isClosed());
    // A swipe to the right on the panel closes it; a tap on the panel does not.
    m_menu->clickMove();
    QWidget* panel = m_menu->slideBar;
    // An empty spot on the panel, so no entry is hit and only the panel's own reaction to a tap is
    // seen.
    tap(panel, QPoint(150, 700));
    QVERIFY(isOpen());
    // 200 pixels to the right and only 10 down, which counts as a horizontal swipe.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(40, 600));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(240, 610));
    QVERIFY(isClosed());
    // clickMove on an open menu closes it.
    m_menu->clickMove();
    m_menu->clickMove();
    QVERIFY(isClosed());
}

void TestSlideBar::motionRules() {
    MoveEffect::setInstant(false);
    m_menu->clickMove();
    // hasMove is already true when the opening starts, so it tells the direction and not the
    // arrival; isMoving tells whether the panel has got there.
    QVERIFY(m_menu->isMoving() && m_menu->hasMove());
    m_menu->clickMove(); // during the opening: nothing
    // The running move also shuts out moveTo, so the opening still ends with an open menu.
    m_menu->moveTo("right");
    QTRY_VERIFY(!m_menu->isMoving());
    QVERIFY(isOpen());
    m_menu->moveTo("left"); // open already: ignored
    QVERIFY(!m_menu->isMoving());
    // A panel that stands right of the menu's middle is not closed.
    const QPoint openAt = m_menu->slideBar->pos();
    // With a menu 414 wide this puts the panel at x = 217, just right of the middle at 207.
    m_menu->slideBar->move(m_menu->width() / 2 + 10, 0);
    m_menu->moveTo("right");
    QVERIFY(!m_menu->isMoving() && m_menu->hasMove());
    // Back at the open position the same call works, so it was the position alone that blocked it.
    m_menu->slideBar->move(openAt);
    m_menu->moveTo("right");
    // hasMove drops at the start of the closing, while the panel is still on its way.
    QVERIFY(m_menu->isMoving() && !m_menu->hasMove());
    m_menu->clickMove(); // during the closing: nothing
    // The mask and the menu are hidden only at the end of the move, so the whole closed state is
    // waited for.
    QTRY_VERIFY(isClosed());
    // The next opening leaves the panel fully opaque again.
    MoveEffect::setInstant(true);
    m_menu->clickMove();
    QVERIFY(isOpen());
    QCOMPARE(FadeEffect::opacity(m_menu->slideBar), 1.0);
}

void TestSlideBar::textPages() {
    UsePrivateGroup* layer = m_menu->usePrivate;
    // Lists the pages not hidden themselves. isHidden looks at the page's own flag, so the result
    // does not depend on whether the layer or the menu is visible.
    auto shownPages = [layer] {
        QStringList shown;
        for (QScrollArea* page : {layer->useGroup, layer->privateGroup, layer->useQuestion})
            if (!page->isHidden()) shown << page->objectName();
        return shown;
    };
    m_menu->clickMove();
    tap(m_menu->useLabel);
    QVERIFY(m_menu->usePrivateVisible());
    QCOMPARE(shownPages(), QStringList{"use"});
    QCOMPARE(layer->bar->title(), TextPages::title("use"));
    m_menu->openPrivate("private"); // switches
    // One name in the list: the page that was open before has been hidden by the switch.
    QCOMPARE(shownPages(), QStringList{"private"});
    layer->open("none"); // any other kind changes nothing
    QCOMPARE(shownPages(), QStringList{"private"});
    // Every page shows its text as plain text.
    for (QScrollArea* page : {layer->useGroup, layer->privateGroup, layer->useQuestion}) {
        auto* text = static_cast<QLabel*>(page->widget());
        QCOMPARE(text->textFormat(), Qt::PlainText);
        // The page's object name is also the key under which TextPages keeps its title and text.
        QCOMPARE(text->text(), TextPages::text(page->objectName()));
        QVERIFY(!text->text().isEmpty());
    }
    // The back control closes the layer; the menu stays open under it.
    tap(layer->bar->backArea());
    QVERIFY(!m_menu->usePrivateVisible());
    QVERIFY(layer->showGroup->isHidden());
    QVERIFY(isOpen());
    // With the menu closed a page opens over the host (the consent dialog's links).
    m_menu->clickMove();
    QVERIFY(isClosed());
    m_menu->openPrivate("useQuestion");
    // A child is visible only if its parents are, so opening a page has to show the closed menu as
    // well.
    QVERIFY(m_menu->isVisible() && layer->isVisible());
    QCOMPARE(shownPages(), QStringList{"useQuestion"});
    m_menu->usePrivateSetUnVisible();
    // Since the menu was not open before, closing the layer hides it again; above, with an open
    // menu, it stayed.
    QVERIFY(isClosed());
}

void TestSlideBar::pageTitlesShowOnEveryScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("tall phone 414x896") << QSize(414, 896);
    // 860 / 400 is exactly 2.15. The comparison at the end of the test is a strict less-than, so
    // the main title is hidden here just as at 896 / 414, about 2.16. The other two rows, about
    // 1.78 and 1.33, show it.
    QTest::newRow("ratio 2.15 exactly") << QSize(400, 860);
    QTest::newRow("phone 375x667") << QSize(375, 667);
    QTest::newRow("pad 768x1024") << QSize(768, 1024);
}

void TestSlideBar::pageTitlesShowOnEveryScreen() {
    QFETCH(QSize, screen);
    // The widgets from init must go before the environment is restarted under them.
    m_host.reset();
    m_env->restart();
    // The screen is set before APPData and the widgets are built, so that they lay themselves out
    // for it.
    m_env->pretend("Android 13", screen);
    APPData::getInstance();
    m_host = std::make_unique<QWidget>();
    m_host->resize(screen);
    // The old menu went with the old host, so the pointer has to be set anew.
    m_menu = new SlideBar(m_host.get());
    m_menu->setGeometry(m_host->rect());
    auto* main = new TopNavigatorGroup(m_host.get());
    auto* web = new WebViewGroup(m_host.get());
    web->setGeometry(m_host->rect());
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // The pages have no other heading: their bars show the title on every screen, while the
    // main screens' bars keep the ratio rule.
    for (const QString& kind : {TextPages::USE, TextPages::PRIVATE, TextPages::USE_QUESTION}) {
        m_menu->openPrivate(kind);
        QLabel* title = m_menu->usePrivate->bar->titleLabel();
        QVERIFY2(title->isVisible(), qPrintable(kind));
        QCOMPARE(title->text(), TextPages::title(kind));
        QVERIFY(!title->text().isEmpty());
        // Strictly wider than the text itself, so the title is not cut off.
        QVERIFY(title->width() > title->fontMetrics().horizontalAdvance(title->text()));
    }
    web->show();
    // isVisibleTo asks about the label within its own bar, whatever else covers or hides that bar.
    QVERIFY(web->titleLabel()->isVisibleTo(web));
    QCOMPARE(main->titleLabel()->isVisibleTo(main), screen.height() < 2.15 * screen.width());
}

void TestSlideBar::alertsShowAddressesAsText_data() {
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    // The tags and the ampersand would change or vanish if the message were read as rich text.
    QTest::newRow("web page") << false << "http://127.0.0.1/a?b=1&c=<i>2</i>"
                              << "webUrl\nhttp://127.0.0.1/a?b=1&c=<i>2</i>";
    QTest::newRow("web video") << true << "<b>v.mp4</b>"
                               << "webVideo\n<b>v.mp4</b>";
}

void TestSlideBar::alertsShowAddressesAsText() {
    QFETCH(bool, video);
    QFETCH(QString, address);
    if (video)
        m_menu->outOpenVideoWeb(address);
    else
        m_menu->outOpenWebUrl(address);
    auto* box = m_menu->findChild<QWidget*>("alertBox");
    // The menu was closed, so the box can be visible only if the alert brought the menu up with
    // it.
    QVERIFY(box && box->isVisible());
    auto* message = box->findChild<QLabel*>("message");
    QTEST(message->text(), "text");
    QCOMPARE(message->textFormat(), Qt::PlainText);
    tap(box->findChild<QWidget*>("okBtn"));
    QVERIFY(box->isHidden());
    // Confirming the box hides the menu again, because it was shown only for the alert.
    QVERIFY(isClosed());
}

void TestSlideBar::entries() {
    m_menu->clickMove();
    tap(m_menu->aboutUs);
    QCOMPARE(m_env->fakes.device->openedUrls, QStringList{QString::fromUtf8(BuildSettings::website)});
    tap(m_menu->privateLabel);
    QCOMPARE(m_menu->usePrivate->privateGroup->isHidden(), false);
    m_menu->usePrivateSetUnVisible();
    // The language entry and the loop switches lead nowhere.
    tap(m_menu->langueBtn);
    tap(m_menu->localLoop->slide());
    // The knob still flips on a tap; only nothing follows from it.
    QCOMPARE(m_menu->localLoop->state(), CustomSlideButton::STS_ON);
    QVERIFY(isOpen());
    QVERIFY(!m_menu->usePrivateVisible());
    // Still the one address from the entry tapped first, so the language entry opened none.
    QCOMPARE(m_env->fakes.device->openedUrls.size(), 1);
}

void TestSlideBar::feedbackFormInTheMenu() {
    m_menu->clickMove();
    tap(m_menu->backQuestion);
    QVERIFY(m_menu->feeBackVisible());
    // Reaches the form's own controls; the cast holds only as long as the menu puts a
    // FeedBackGroup in this member.
    auto* form = static_cast<FeedBackGroup*>(m_menu->feeBack);
    tap(form->useBtn); // the questions-and-contacts link
    QVERIFY(m_menu->usePrivateVisible());
    QVERIFY(!m_menu->usePrivate->useQuestion->isHidden());
    // The text page lies over the form, so it is closed first. The form is then still open, and
    // the menu is still open after that.
    m_menu->usePrivateSetUnVisible();
    m_menu->feeBackBackClean(); // not raised: hides the form
    QVERIFY(!m_menu->feeBackVisible());
    QVERIFY(isOpen());
}

void TestSlideBar::switchTapsAndDrags_data() {
    QTest::addColumn<QString>("start");
    // In the coordinates of the switch, which the test makes 100 wide, so the middle is at 50: 70
    // is past it and 30 short of it.
    QTest::addColumn<int>("dragTo"); // -1: a tap on the knob; else the pointer's x at release
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("tap switches on") << "off" << -1 << "on" << QStringList{"on", "stateChange"};
    QTest::newRow("tap switches off") << "on" << -1 << "off" << QStringList{"off", "stateChange"};
    QTest::newRow("drag past the middle") << "off" << 70 << "on" << QStringList{"on", "stateChange"};
    QTest::newRow("drag short of the middle") << "off" << 30 << "off" << QStringList{};
    QTest::newRow("drag back from on") << "on" << 5 << "off" << QStringList{"off", "stateChange"};
    // The pointer ends far outside, but the knob must stop at the end of the switch; the check on
    // its x covers this.
    QTest::newRow("drag far past the end") << "off" << 400 << "on" << QStringList{"on", "stateChange"};
}

void TestSlideBar::switchTapsAndDrags() {
    QFETCH(QString, start);
    QFETCH(int, dragTo);
    auto* sw = new CustomSlideButton(m_host.get());
    sw->setGeometry(100, 100, 100, 40);
    // Set before the listeners are added, so that an event from this call cannot get into the
    // list.
    sw->setState(start);
    sw->show();
    QCOMPARE(sw->backRectColor(), QColor::fromRgb(start == "on" ? 0x4DD963 : 0xFFFFFF));
    QStringList events;
    for (const QString& type :
         {CustomSlideButton::STS_ON, CustomSlideButton::STS_OFF, CustomSlideButton::STATE_CHANGE})
        sw->addEventListener(type, [&events](Event& e) { events << e.type(); });
    QWidget* knob = sw->slide();
    if (dragTo < 0) {
        tap(knob);
    } else {
        const QPoint grip = knob->rect().center();
        QTest::mousePress(knob, Qt::LeftButton, {}, grip);
        // The knob may move along with the pointer, so the target is mapped into its coordinates
        // anew for the release; the position used for the move could by then be the wrong place.
        QTest::mouseMove(knob, knob->mapFrom(sw, QPoint(dragTo, 20)));
        QTest::mouseRelease(knob, Qt::LeftButton, {}, knob->mapFrom(sw, QPoint(dragTo, 20)));
    }
    QFETCH(QString, end);
    QCOMPARE(sw->state(), end);
    // The order counts as well: the event named after the new state comes first, then stateChange.
    // A drag that falls back raises neither.
    QTEST(events, "events");
    QCOMPARE(sw->backRectColor(), QColor::fromRgb(end == "on" ? 0x4DD963 : 0xFFFFFF));
    // On stands flush with the right end and off at 0, also after a drag that ended somewhere in
    // between.
    QCOMPARE(knob->x(), end == "on" ? sw->width() - knob->width() : 0);
    // Setting the state it has does nothing.
    events.clear();
    sw->setState(end);
    QVERIFY(events.isEmpty());
}

QTEST_MAIN(TestSlideBar)
#include "tst_slidebar.moc"
