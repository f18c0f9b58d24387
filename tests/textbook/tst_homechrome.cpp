// The home view with its real chrome: the consent dialog over the first start, the Back key
// under it, and the exit dialog that Back shows and hides once consent is given.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/ExitGroup.h"
#include "shell/MoveEffect.h"
#include "shell/PrivateGroup.h"
#include "shell/SlideBar.h"
#include "shell/TapLabel.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/UpdateGroup.h"
#include "shell/UsePrivateGroup.h"
#include "support/TestEnv.h"
#include "textbook/ChromeSet.h"
#include "textbook/HomePageList.h"
#include "textbook/HomePageRender.h"
#include "textbook/ParlinoView.h"
#include "textbook/ScreenChrome.h"

#include <QtTest>

namespace {
QByteArray descriptor() {
    return "<application xmlns=\"urn:app\"><id>com.parlino.test</id><versionNumber>1.0.0</versionNumber>"
           "</application>";
}

void tap(QWidget* w) {
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is on show"));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestHomeChrome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void consentThenExitDialog();
    void acceptedConsentStaysAway();
    void sideMenuInTheBackChain();
    void modalPromptBlocksTheMenu_data();
    void modalPromptBlocksTheMenu();

private:
    ParlinoView* openHome();
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ParlinoView> m_view;
};

void TestHomeChrome::initTestCase() {
    MoveEffect::setInstant(true);
    qputenv("PARLINO_SWITCH_URL", "");
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

void TestHomeChrome::init() {
    ChromeSet::install();
    m_env = std::make_unique<TestEnv>(TestEnv::testDataDir() + "/home/pkg");
    m_env->fakes.device->descriptor = descriptor();
}

void TestHomeChrome::cleanup() {
    m_view.reset();
    m_env.reset();
    ScreenChrome::resetForTests();
}

ParlinoView* TestHomeChrome::openHome() {
    m_view = std::make_unique<ParlinoView>();
    m_view->resize(414, 896);
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.get())) return nullptr;
    return m_view.get();
}

void TestHomeChrome::consentThenExitDialog() {
    ParlinoView* view = openHome();
    QVERIFY(view);
    auto* consent = dynamic_cast<PrivateGroup*>(view->privateShow());
    auto* exit = dynamic_cast<ExitGroup*>(view->exitGroup());
    QVERIFY(consent && exit && dynamic_cast<UpdateGroup*>(view->updateGroup()));
    // First start: the dialog covers the whole home view, and it is what a tap there reaches.
    QVERIFY(consent->isVisible());
    QCOMPARE(consent->geometry(), view->rect());
    QCOMPARE(view->childAt(view->rect().center() + QPoint(0, 300)), consent);
    QVERIFY(exit->isHidden());
    // Back does nothing under it.
    view->androidBack();
    view->androidBack();
    QVERIFY(consent->isVisible());
    QVERIFY(exit->isHidden());

    tap(consent->sureBtn);
    QVERIFY(consent->isHidden());
    QVERIFY(Config::per().getProperty("hasSure").toBool());
    // Now Back shows the exit dialog, a second Back hides it, a third shows it again.
    view->androidBack();
    QVERIFY(exit->isVisible());
    view->androidBack();
    QVERIFY(exit->isHidden());
    view->androidBack();
    tap(exit->stayBtn);
    QVERIFY(exit->isHidden());
    view->androidBack();
    tap(exit->quitBtn);
    QCOMPARE(m_env->fakes.device->exitCount, 1);
}

void TestHomeChrome::acceptedConsentStaysAway() {
    APPData::getInstance(); // past the first-start wipe
    Config::per().setProperty("hasSure", true);
    Config::per().save();
    ParlinoView* view = openHome();
    QVERIFY(view && view->privateShow());
    QVERIFY(view->privateShow()->isHidden());
    view->privateShow()->show(); // a host asking it to show: refused
    QVERIFY(view->privateShow()->isHidden());
    view->androidBack();
    QVERIFY(view->exitGroup()->isVisible());
}

void TestHomeChrome::sideMenuInTheBackChain() {
    ParlinoView* view = openHome();
    QVERIFY(view);
    auto* consent = dynamic_cast<PrivateGroup*>(view->privateShow());
    auto* menu = dynamic_cast<SlideBar*>(view->slideBar());
    auto* bar = dynamic_cast<TopNavigatorGroup*>(view->topGroup);
    QVERIFY(consent && menu && bar);
    // The consent dialog's privacy link opens the page over it; Back closes the page, and
    // then does nothing more under the dialog.
    tap(consent->privateBtn);
    QVERIFY(menu->usePrivate->isVisible());
    QVERIFY(!menu->usePrivate->privateGroup->isHidden());
    view->androidBack();
    QVERIFY(!menu->usePrivateVisible());
    view->androidBack();
    QVERIFY(consent->isVisible());
    QVERIFY(view->exitGroup()->isHidden());
    tap(consent->sureBtn);

    // The menu opens on a press of the bar's menu area and closes by Back.
    QTest::mousePress(bar->menuArea(), Qt::LeftButton, {}, bar->menuArea()->rect().center());
    QTest::mouseRelease(bar->menuArea(), Qt::LeftButton, {}, bar->menuArea()->rect().center());
    QVERIFY(menu->hasMove() && menu->isVisible());
    tap(menu->useLabel);
    view->androidBack(); // the page first
    QVERIFY(!menu->usePrivateVisible() && menu->hasMove());
    view->androidBack(); // then the menu
    QVERIFY(!menu->hasMove() && menu->isHidden());
    view->androidBack(); // then the exit dialog
    QVERIFY(view->exitGroup()->isVisible());
    view->androidBack();
    // A swipe to the left over the list opens the menu, one to the right closes it.
    QWidget* over = view->homePageList->viewport();
    QTest::mousePress(over, Qt::LeftButton, {}, QPoint(350, 300));
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(60, 310));
    QVERIFY(menu->hasMove());
    QTest::mousePress(menu->slideBar, Qt::LeftButton, {}, QPoint(30, 500));
    QTest::mouseRelease(menu->slideBar, Qt::LeftButton, {}, QPoint(250, 505));
    QVERIFY(!menu->hasMove());
    // Closed, the menu lets taps through to the home view.
    QVERIFY(menu->isHidden());
}

void TestHomeChrome::modalPromptBlocksTheMenu_data() {
    QTest::addColumn<QString>("prompt");
    QTest::newRow("consent dialog") << "consent";
    QTest::newRow("exit dialog") << "exit";
    QTest::newRow("update notice") << "update";
}

void TestHomeChrome::modalPromptBlocksTheMenu() {
    QFETCH(QString, prompt);
    if (prompt != "consent") {
        APPData::getInstance();
        Config::per().setProperty("hasSure", true);
        Config::per().save();
    }
    if (prompt == "update") CustomAdvertise::setIsUpdate(true);
    ParlinoView* view = openHome();
    QVERIFY(view);
    auto* menu = dynamic_cast<SlideBar*>(view->slideBar());
    QVERIFY(menu);
    if (prompt == "exit") view->androidBack();
    QWidget* shown = prompt == "consent" ? view->privateShow()
                     : prompt == "exit"  ? view->exitGroup()
                                         : view->updateGroup();
    QVERIFY(shown->isVisible());
    auto swipeLeft = [view] {
        QWidget* under = view->childAt(350, 300);
        QVERIFY(under);
        const QPoint from = under->mapFrom(view, QPoint(350, 300));
        QTest::mousePress(under, Qt::LeftButton, {}, from);
        QTest::mouseRelease(under, Qt::LeftButton, {}, from - QPoint(290, -10));
    };
    swipeLeft();
    QVERIFY(!menu->hasMove());
    QVERIFY(menu->isHidden());
    QVERIFY(shown->isVisible());
    // Answered, the prompt no longer stands in the way.
    if (prompt == "consent")
        tap(dynamic_cast<PrivateGroup*>(shown)->sureBtn);
    else if (prompt == "exit")
        tap(dynamic_cast<ExitGroup*>(shown)->stayBtn);
    else
        tap(dynamic_cast<UpdateGroup*>(shown)->closeBtn);
    QVERIFY(shown->isHidden());
    swipeLeft();
    QVERIFY(menu->hasMove());
}

QTEST_MAIN(TestHomeChrome)
#include "tst_homechrome.moc"
