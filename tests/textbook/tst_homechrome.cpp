// The home view with its real chrome: the consent dialog over the first start, the Back key
// under it, and the exit dialog that Back shows and hides once consent is given.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/ExitGroup.h"
#include "shell/MoveEffect.h"
#include "shell/PrivateGroup.h"
#include "shell/TapLabel.h"
#include "shell/UpdateGroup.h"
#include "support/TestEnv.h"
#include "textbook/ChromePieces.h"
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
    ChromePieces::install();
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
    auto* consent = dynamic_cast<PrivateGroup*>(view->privateShow);
    auto* exit = dynamic_cast<ExitGroup*>(view->exitGroup);
    QVERIFY(consent && exit && dynamic_cast<UpdateGroup*>(view->updateGroup));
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
    QVERIFY(view && view->privateShow);
    QVERIFY(view->privateShow->isHidden());
    view->privateShow->show(); // a host asking it to show: refused
    QVERIFY(view->privateShow->isHidden());
    view->androidBack();
    QVERIFY(view->exitGroup->isVisible());
}

QTEST_MAIN(TestHomeChrome)
#include "tst_homechrome.moc"
