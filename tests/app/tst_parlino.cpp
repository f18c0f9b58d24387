// Start-up: the splash choice, the Back key on both kinds of host, the view stack.
#include "app/Parlino.h"
#include "app/SplashScreenImageSourcePNG.h"
#include "shell/APPData.h"
#include "shell/BackInterfaces.h"
#include "shell/CustomAdvertise.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <QtTest>

namespace {
// Counts the Back calls it receives, so a test can tell which view on the stack got a press and
// how often.
class CountingView : public NavigatorView, public IAndroidBack {
public:
    int backs = 0;
    void androidBack() override { ++backs; }
};
// Has no androidBack(), so it stands for views that ignore Back; it also serves tests where the
// kind of view does not matter.
class PlainView : public NavigatorView {};
} // namespace

class TestParlino : public QObject {
    Q_OBJECT
private slots:
    void splashChoice_data();
    void splashChoice();
    void splashUsesScreenHeight();
    void backKey_data();
    void backKey();
    void backGoesToActiveView();
    void textFieldsKeepTheirKeys();
    void viewStack();
};

void TestParlino::splashChoice_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("picture");
    // 2436 alone would give phoneX, as the next row shows, so this row fails if the height is
    // looked at before the system name.
    QTest::newRow("iPad wins over height") << "iPadOS 17" << 2436.0 << "pad";
    QTest::newRow("2436") << "iOS" << 2436.0 << "phoneX";
    QTest::newRow("2208") << "iOS" << 2208.0 << "phone6s";
    QTest::newRow("1334") << "iOS" << 1334.0 << "phone6";
    QTest::newRow("960") << "Android" << 960.0 << "phone4";
    // "ios" is the fallback for a height without a picture of its own, on Android and desktop too.
    QTest::newRow("unlisted") << "Android" << 1920.0 << "ios";
    QTest::newRow("desktop preset") << "Windows 10" << 896.0 << "ios";
}

void TestParlino::splashChoice() {
    QFETCH(QString, os);
    QFETCH(double, height);
    QFETCH(QString, picture);
    QCOMPARE(SplashScreenImageSourcePNG::choose(os, height), picture);
}

void TestParlino::splashUsesScreenHeight() {
    TestEnv env;
    // The device is described before the app is built, since the splash is chosen from it without
    // the window being shown. iOS with height 2208 gives phone6s, as in the table above.
    env.fakes.device->os = QStringLiteral("iOS");
    env.fakes.device->resolution = QSize(1242, 2208);
    CustomAdvertise::resetForTests();
    APPData::resetForTests();
    Parlino app([]() { return new PlainView; });
    QCOMPARE(app.splashName(), QStringLiteral("phone6s"));
    QCOMPARE(Config::screenHeight(), 2208.0); // computed by the splash choice
    QVERIFY(QFile::exists(env.assetsDir() + "/" + SplashScreenImageSourcePNG::pictureFile("phone6s")));
}

void TestParlino::backKey_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("isBack");
    // Space and the hardware key swap roles between the hosts: each is Back on one and an ordinary
    // key on the other.
    QTest::newRow("desktop space") << "Windows 10" << int(Qt::Key_Space) << true;
    QTest::newRow("desktop hardware back") << "Windows 10" << int(Qt::Key_Back) << false;
    QTest::newRow("phone hardware back") << "Android 13" << int(Qt::Key_Back) << true;
    QTest::newRow("phone space") << "Android 13" << int(Qt::Key_Space) << false;
    QTest::newRow("desktop other key") << "Windows 10" << int(Qt::Key_Escape) << false;
}

void TestParlino::backKey() {
    QFETCH(QString, os);
    QFETCH(int, key);
    QFETCH(bool, isBack);
    // The rule is checked by itself first, then the same case goes through a real key press in the
    // window.
    QCOMPARE(Parlino::isBackKey(os, key), isBack);

    TestEnv env;
    env.fakes.device->os = os;
    CountingView* view = nullptr;
    // The factory keeps a pointer to the view it hands over, so its counter can be read later. The
    // captured variable is declared before the app and so outlives it.
    Parlino app([&]() { return view = new CountingView; });
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QTest::keyClick(&app, Qt::Key(key));
    QCOMPARE(view->backs, isBack ? 1 : 0);
    QTest::keyClick(&app, Qt::Key(key));
    QCOMPARE(view->backs, isBack ? 2 : 0); // twice in a row: two calls
}

void TestParlino::backGoesToActiveView() {
    TestEnv env;
    CountingView* home = nullptr;
    Parlino app([&]() { return home = new CountingView; });
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    auto* pushed = new CountingView;
    // The pushed view becomes the active one while home stays beneath it, so the press must raise
    // only the upper counter.
    app.navigator()->pushView(pushed, Value("data"));
    QTest::keyClick(&app, Qt::Key_Space);
    QCOMPARE(pushed->backs, 1);
    QCOMPARE(home->backs, 0);
    QCOMPARE(app.nowView(), pushed);
    // A view without androidBack() takes the press and nothing happens.
    app.navigator()->pushView(new PlainView);
    // The count of 1 is left from the earlier press: this one must not fall through to the views
    // underneath.
    QTest::keyClick(&app, Qt::Key_Space);
    QCOMPARE(pushed->backs, 1);
    QCOMPARE(home->backs, 0);
}

void TestParlino::textFieldsKeepTheirKeys() {
    TestEnv env;
    CountingView* home = nullptr;
    Parlino app([&]() { return home = new CountingView; });
    auto* edit = new QLineEdit(home);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    edit->setFocus();
    // The space in "a b" is the point here: on this default fake device Space is the Back key, as
    // backGoesToActiveView() shows, yet a focused field must receive it as text.
    QTest::keyClicks(edit, "a b");
    QCOMPARE(edit->text(), QStringLiteral("a b"));
    QCOMPARE(home->backs, 0);
}

void TestParlino::viewStack() {
    TestEnv env;
    Parlino app([]() { return new PlainView; });
    ViewNavigator* nav = app.navigator();
    NavigatorView* home = nav->activeView();
    QCOMPARE(nav->depth(), 1);
    // QPointer turns null when the view is deleted, which lets the end of the test see that
    // popView() disposes of it. The deletion may come after popView() returns, so that check waits
    // with QTRY_VERIFY.
    QPointer<NavigatorView> pushed = new PlainView;
    nav->pushView(pushed, Value(42));
    QCOMPARE(nav->activeView(), pushed.data());
    QCOMPARE(pushed->data().toInt(), 42);
    nav->popView();
    QCOMPARE(nav->activeView(), home);
    nav->popView(); // the home view stays
    QCOMPARE(nav->activeView(), home);
    QTRY_VERIFY(pushed.isNull());
}

// The views and the window are widgets, so this needs the full QApplication that QTEST_MAIN
// creates.
QTEST_MAIN(TestParlino)
#include "tst_parlino.moc"
