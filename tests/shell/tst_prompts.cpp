// The consent dialog, the exit dialog and the update notice under real clicks: what each
// area does, what is stored, and the remote switches the update notice follows.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/ExitGroup.h"
#include "shell/PrivateGroup.h"
#include "shell/PromptRules.h"
#include "shell/TapLabel.h"
#include "shell/UpdateGroup.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {
// A failed visibility check ends this helper but not the test that called it, so later checks may
// fail as a consequence of the first.
void tap(QWidget* w) {
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is on show"));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

// The dialogs are made as children of m_host, which deletes them. Tests read the outcome from the
// fake device, which records exits and opened addresses instead of carrying them out, and from the
// store.
class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void consentAccept();
    void consentRefuseExitsAndStoresNothing();
    void consentLinks();
    void exitDialog();
    void updateNotice_data();
    void updateNotice();
    void updateFollowsSwitch();

private:
    /// A host window the size of the phone, shown.
    QWidget* host();
    std::unique_ptr<TestEnv> m_env;
    // Destroyed before m_env, being declared after it, so no dialog outlives the environment.
    std::unique_ptr<QWidget> m_host;
};

void TestPrompts::init() {
    qputenv("PARLINO_SWITCH_URL", "");
    m_env = std::make_unique<TestEnv>();
    m_env->fakes.device->descriptor = "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
                                      "<versionNumber>1.0.0</versionNumber></application>";
    APPData::getInstance(); // the text table
}

// The window goes first because its dialogs may still listen or refer to things the environment
// holds.
void TestPrompts::cleanup() {
    m_host.reset();
    m_env.reset();
}

// Can be called again within a test, as consentAccept() does to play a restart. The old window and
// its dialogs are gone after that.
QWidget* TestPrompts::host() {
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get())) return nullptr;
    return m_host.get();
}

// Plays two runs of the application on one store: consent is given in the first, and the second
// must not ask again.
void TestPrompts::consentAccept() {
    QWidget* h = host();
    auto* dialog = new PrivateGroup(h);
    dialog->setGeometry(h->rect());
    dialog->show();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->picture(), PromptRules::CONSENT_PICTURE);
    int sure = 0;
    dialog->addEventListener(PrivateGroup::SURE_PRIVATE, [&](Event& e) {
        QVERIFY(!e.bubbles());
        ++sure;
    });
    tap(dialog->sureBtn);
    QCOMPARE(sure, 1);
    QVERIFY(dialog->isHidden());
    QVERIFY(dialog->picture().isEmpty());
    // Kept for good: after a restart the dialog starts hidden and cannot be shown.
    m_host.reset();
    // Done after the old dialog is gone, so what follows can come only from the saved store and
    // not from the dialog's memory.
    m_env->reopenStore();
    QVERIFY(Config::per().getProperty("hasSure").toBool());
    h = host();
    auto* again = new PrivateGroup(h);
    QVERIFY(again->isHidden());
    QVERIFY(again->picture().isEmpty());
    // A new child widget is hidden anyway until it is shown, so the check above proves little
    // alone. These calls prove that a stored consent keeps the dialog down even when its host asks
    // for it.
    again->show();
    again->setVisible(true);
    QVERIFY(again->isHidden());
    QCOMPARE(m_env->fakes.device->exitCount, 0);
}

// The fake device only counts the exit, so the test goes on after it and can see that refusing
// left no key, which means the next start asks again.
void TestPrompts::consentRefuseExitsAndStoresNothing() {
    QWidget* h = host();
    auto* dialog = new PrivateGroup(h);
    dialog->setGeometry(h->rect());
    dialog->show();
    tap(dialog->cancelBtn);
    QCOMPARE(m_env->fakes.device->exitCount, 1);
    QVERIFY(!Config::per().hasProperty("hasSure"));
    // A tap on the backdrop outside the card does nothing.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_env->fakes.device->exitCount, 1);
}

void TestPrompts::consentLinks() {
    QWidget* h = host();
    auto* dialog = new PrivateGroup(h);
    dialog->setGeometry(h->rect());
    dialog->show();
    QStringList events;
    // One listener serves both types and notes them in order of arrival, so the comparison below
    // also catches swapped links and double events.
    for (const QString& type : {PrivateGroup::OPEN_PRIVATE, PrivateGroup::OPEN_USE})
        dialog->addEventListener(type, [&events](Event& e) { events << e.type(); });
    QCOMPARE(dialog->useBtn->text(), QStringLiteral("《用户协议》"));
    QCOMPARE(dialog->privateBtn->text(), QStringLiteral("《用户隐私》"));
    tap(dialog->privateBtn);
    tap(dialog->useBtn);
    QCOMPARE(events, (QStringList{"openPrivate", "openUse"}));
    QVERIFY(dialog->isVisible()); // the pages open over the dialog
    QVERIFY(!Config::per().hasProperty("hasSure"));
}

void TestPrompts::exitDialog() {
    QWidget* h = host();
    auto* dialog = new ExitGroup(h);
    dialog->setGeometry(h->rect());
    dialog->show();
    QVERIFY(dialog->findChild<QLabel*>("message")->text() == QStringLiteral("您确定要退出应用吗？"));
    QCOMPARE(dialog->stayBtn->text(), QStringLiteral("不退出"));
    QCOMPARE(dialog->quitBtn->text(), QStringLiteral("是的"));
    tap(dialog->stayBtn);
    QVERIFY(dialog->isHidden());
    QCOMPARE(m_env->fakes.device->exitCount, 0);
    // Staying only hides the dialog, so the same object can be shown again, unlike the consent
    // dialog once it is accepted.
    dialog->show();
    tap(dialog->quitBtn);
    QCOMPARE(m_env->fakes.device->exitCount, 1);
}

// The forced flag picks the picture, and the address picks what is opened. An https or market
// address is opened as given; an empty one or one of another kind gives way to the application's
// own store page.
void TestPrompts::updateNotice_data() {
    QTest::addColumn<bool>("must");
    QTest::addColumn<QString>("updateUrl");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("opened");
    const QString store = "market://details?id=com.parlino.french";
    QTest::newRow("store page") << false << ""
                                << "Asset/update.png" << store;
    QTest::newRow("https address") << false << "https://example.org/app.apk"
                                   << "Asset/update.png"
                                   << "https://example.org/app.apk";
    // The id differs from the application's own, so the fallback page cannot pass for the given
    // address.
    QTest::newRow("market address") << true << "market://details?id=other"
                                    << "Asset/mustUpdate.png"
                                    << "market://details?id=other";
    QTest::newRow("must update, store page") << true << ""
                                             << "Asset/mustUpdate.png" << store;
    // Any other kind of address is not handed to the system.
    QTest::newRow("file address") << false << "file:///etc/passwd"
                                  << "Asset/update.png" << store;
    QTest::newRow("script address") << false << "javascript:alert(1)"
                                    << "Asset/update.png" << store;
    // Without a scheme the text is no https or market address, although it looks like a web page,
    // so "example.org/app" ends at the store page.
    QTest::newRow("no scheme") << false << "example.org/app"
                               << "Asset/update.png" << store;
}

// The switch values are set before the notice is made, since it reads them while it is being
// created and shows itself if an update is on.
void TestPrompts::updateNotice() {
    QFETCH(bool, must);
    QFETCH(QString, updateUrl);
    CustomAdvertise::isMustUpdate = must;
    CustomAdvertise::updateUrl = updateUrl;
    CustomAdvertise::setIsUpdate(true);
    QWidget* h = host();
    auto* notice = new UpdateGroup(h);
    notice->setGeometry(h->rect());
    QVERIFY(!notice->isHidden()); // shown by the switch at creation
    notice->show();               // as the host's showing does
    QTEST(notice->updateImg(), "picture");
    tap(notice->updateBtn);
    // The second tap proves that the notice stays usable: the same address has to be opened twice,
    // with the notice still up.
    tap(notice->updateBtn);
    QFETCH(QString, opened);
    QCOMPARE(m_env->fakes.device->openedUrls, (QStringList{opened, opened}));
    QVERIFY(notice->isVisible()); // the update area leaves it up
    QCOMPARE(notice->closeBtn->isHidden(), must);
    if (must) {
        // The close area is hidden for a forced update and tap() would fail on it, so its handler
        // is called directly. It must leave both the notice and the switch as they are.
        notice->closeTapped(); // what the close area does
        QVERIFY(notice->isVisible());
        QVERIFY(CustomAdvertise::isUpdate());
    } else {
        tap(notice->closeBtn);
        QVERIFY(notice->isHidden());
        // Closing also turns the switch off, so the notice does not merely disappear from this
        // window.
        QVERIFY(!CustomAdvertise::isUpdate());
    }
}

void TestPrompts::updateFollowsSwitch() {
    QWidget* h = host();
    auto* notice = new UpdateGroup(h);
    notice->setGeometry(h->rect());
    QVERIFY(notice->isHidden()); // the switch file has not turned it on
    // Set first because setIsUpdate() tells the waiting notice at once, and the notice picks its
    // picture by this flag as it comes up.
    CustomAdvertise::isMustUpdate = true;
    CustomAdvertise::setIsUpdate(true); // as reading the switch file does
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->updateImg(), PromptRules::MUST_UPDATE_PICTURE);
    // The switch is changed once more after this, which would call into a deleted object if the
    // listener were still registered. Deleting the notice also takes it off its host, so cleanup()
    // does not delete it again.
    delete notice; // drops its listener
    CustomAdvertise::setIsUpdate(false);
}

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
