// Screen metrics and layout classes, and the reset of Config's values.
#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "support/TestEnv.h"

#include <QtTest>

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void metrics_data();
    void metrics();
    void thresholdsAreInclusive_data();
    void thresholdsAreInclusive();
    void desktopHostUsesPreset();
    void lazyAndCached();
    void storeCodeIsTheBuildSetting();
    void appWideResetRestoresEveryValue();
};

// The expected sizes follow from the proportions. Picture width is normally 0.956 of the screen
// width: 0.956 * 414 = 395.784. Picture height is three quarters of that on a phoneX (296.838),
// but 0.39 of the screen height on "other": 0.39 * 736 = 287.04. A pad's nScreenWidth is 0.8 of
// the screen width: 0.8 * 683 = 546.4.
void TestConfig::metrics_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("phonType");
    QTest::addColumn<QString>("appType");
    QTest::addColumn<double>("pictureWidth");
    QTest::addColumn<double>("pictureHeight");
    QTest::addColumn<double>("nScreenWidth");
    QTest::newRow("414x896") << 414 << 896 << "phoneX"
                             << "phone" << 395.784 << 296.838 << 414.0;
    QTest::newRow("414x736") << 414 << 736 << "other"
                             << "phone" << 395.784 << 287.04 << 414.0;
    // 867 / 405 is about 2.141, just short of the 2.15 that makes a phoneX, so the picture height
    // comes from the screen height.
    QTest::newRow("405x867") << 405 << 867 << "other"
                             << "phone" << 387.18 << 338.13 << 405.0;
    QTest::newRow("683x911 pad") << 683 << 911 << "other"
                                 << "pad" << 652.948 << 355.29 << 546.4;
    // Taller than 3.42 times its width: the picture is sized by the width.
    QTest::newRow("300x1100 very tall") << 300 << 1100 << "phoneX"
                                        << "phone" << 288.0 << 216.0 << 300.0;
}

void TestConfig::metrics() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, phonType);
    QFETCH(QString, appType);
    QFETCH(double, pictureWidth);
    QFETCH(double, pictureHeight);
    QFETCH(double, nScreenWidth);
    TestEnv env;
    // A phone system is needed for the resolution to count; a desktop host would answer with its
    // preset instead.
    env.fakes.device->os = QStringLiteral("Android 13");
    env.fakes.device->resolution = QSize(w, h);
    QCOMPARE(Config::screenWidth(), double(w));
    QCOMPARE(Config::screenHeight(), double(h));
    QCOMPARE(Config::isPhonType(), phonType);
    QCOMPARE(Config::appType(), QString()); // "" until nScreenWidth/nScreenHeight is read
    QCOMPARE(Config::nScreenWidth(), nScreenWidth);
    QCOMPARE(Config::appType(), appType);
    QCOMPARE(Config::nScreenHeight(), double(h));
    // These are products of decimal factors, so they are compared with a relative tolerance. That
    // works because no expected value is zero.
    QVERIFY(qFuzzyCompare(Config::pictureWidth(), pictureWidth));
    QVERIFY(qFuzzyCompare(Config::pictureHeight(), pictureHeight));
    QVERIFY(qFuzzyCompare(Config::systemWidth(), 0.956 * w));
    QVERIFY(qFuzzyCompare(Config::systemHeight(), 0.0486 * h));
}

void TestConfig::thresholdsAreInclusive_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("phonType");
    QTest::addColumn<QString>("appType");
    // 810 / 500 is exactly 1.62 and still a pad; one pixel more gives 1.622 and a phone.
    QTest::newRow("exactly 1.62") << 500 << 810 << "other"
                                  << "pad";
    QTest::newRow("just above 1.62") << 500 << 811 << "other"
                                     << "phone";
    // 860 / 400 is exactly 2.15 and already a phoneX; one pixel less gives 2.1475 and "other".
    QTest::newRow("exactly 2.15") << 400 << 860 << "phoneX"
                                  << "phone";
    QTest::newRow("just below 2.15") << 400 << 859 << "other"
                                     << "phone";
}

void TestConfig::thresholdsAreInclusive() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, phonType);
    QFETCH(QString, appType);
    TestEnv env;
    env.fakes.device->os = QStringLiteral("iOS");
    env.fakes.device->resolution = QSize(w, h);
    QCOMPARE(Config::isPhonType(), phonType);
    // Called only for its side effect: appType() stays empty until one of the nScreen values has
    // been read.
    Config::nScreenHeight();
    QCOMPARE(Config::appType(), appType);
}

void TestConfig::desktopHostUsesPreset() {
    TestEnv env;
    env.fakes.device->os = QStringLiteral("Windows 10");
    env.fakes.device->resolution = QSize(1920, 1080); // ignored on a desktop preview host
    QCOMPARE(Config::screenWidth(), 414.0);
    QCOMPARE(Config::screenHeight(), 896.0);
    // The ignored 1920x1080 would have given "other", as 1080 / 1920 is far below 2.15, so this
    // also shows that the class is worked out from the preset.
    QCOMPARE(Config::isPhonType(), QStringLiteral("phoneX"));
    QVERIFY(qFuzzyCompare(Config::pictureWidth(), 395.784));
    QVERIFY(qFuzzyCompare(Config::pictureHeight(), 296.838));
}

void TestConfig::lazyAndCached() {
    TestEnv env;
    env.fakes.device->os = QStringLiteral("Android");
    env.fakes.device->resolution = QSize(0, 0); // not known yet: asked again at the next read
    QCOMPARE(Config::screenWidth(), 0.0);
    env.fakes.device->resolution = QSize(414, 896);
    QCOMPARE(Config::screenWidth(), 414.0);
    env.fakes.device->resolution = QSize(800, 1280); // kept once computed
    QCOMPARE(Config::screenWidth(), 414.0);
    // The height is read here for the first time, when the device already reports 1280, and is
    // still 896: width and height are stored together at the first usable read.
    QCOMPARE(Config::screenHeight(), 896.0);
    QCOMPARE(Config::systemWidth(), Config::systemWidth());
    // The lesson list screen may force the pad layout; the first read then keeps it.
    Config::setAppType(QStringLiteral("pad"));
    // By its own proportions (896 / 414, about 2.16) this screen is a phone and would give 414.
    // The forced pad layout gives 331.2, provided it is set before the first read.
    QCOMPARE(Config::nScreenWidth(), 0.8 * 414);
}

// PARLINO_EXPECTED_APPSTORE is the PARLINO_APPSTORE this build was configured with.
void TestConfig::storeCodeIsTheBuildSetting() {
    // The macro has to expand to a quoted string literal, as QStringLiteral accepts nothing else;
    // without the definition this test does not compile.
    QCOMPARE(Config::appstore, QStringLiteral(PARLINO_EXPECTED_APPSTORE));
}

// Every value Config keeps goes back to its start value in the one app-wide reset, and the
// public fields still reach the live values after it.
void TestConfig::appWideResetRestoresEveryValue() {
    TestEnv env;
    // Reading the metrics first fills the cache, so the reset has something to clear.
    QCOMPARE(Config::screenWidth(), 414.0);
    QCOMPARE(Config::isPhonType(), QStringLiteral("phoneX"));
    Config::setAppType(QStringLiteral("pad"));
    QCOMPARE(Config::nScreenWidth(), 0.8 * 414);
    Config::setLanguage(
        TextTable::fromDocument("<language-APP><cn><a><b>x</b></a></cn></language-APP>", "cn"));
    QVERIFY(Config::hasLanguage());
    // Each value set from here on differs from its start value; otherwise its check after the
    // reset would pass even if the reset missed it. A new Config value needs a line here and one
    // below.
    Config::setIsOpenMusic(false);
    Config::ac1()->append(Value(1));
    Config::likeAc()->append(Value(2));
    // dataAc starts as null, whereas ac1 and likeAc come back as empty arrays, which is why the
    // checks below differ.
    Config::dataAc = Array::create();
    Config::xmlAdress = QStringLiteral("other/");
    Config::localLanguage = QStringLiteral("fr");
    Config::isForeign = true;
    Config::_phoneModel = QStringLiteral("pad");
    Config::isAppEstimate = Config::isPSingle = Config::isReplay = true;
    Config::canShowScreen = Config::isLoopAll = Config::isLoopLocal = true;
    Config::localClassStr = QStringLiteral("3");
    Config::red5Server = QStringLiteral("rtmp://x");
    Config::per().setProperty(QStringLiteral("saved"), Value(1));
    Config::per().save();
    // Set after save(), so it exists only in memory when the reset closes the store.
    Config::per().setProperty(QStringLiteral("unsaved"), Value(2));

    Singletons::resetAll();
    // The new size shares no number with the earlier 414x896, so a leftover metric would show. The
    // system is a phone one so that the resolution is used.
    env.fakes.device->os = QStringLiteral("Android");
    env.fakes.device->resolution = QSize(768, 1024); // metrics are computed afresh
    QCOMPARE(Config::screenWidth(), 768.0);
    QCOMPARE(Config::isPhonType(), QStringLiteral("other"));
    // The forced "pad" is gone too: the type is empty again until nScreenWidth() works it out,
    // here from 1024 / 768, about 1.33.
    QCOMPARE(Config::appType(), QString());
    QCOMPARE(Config::nScreenWidth(), 0.8 * 768); // a pad by its own proportions
    QCOMPARE(Config::appType(), QStringLiteral("pad"));
    QVERIFY(!Config::hasLanguage());
    QVERIFY(Config::isOpenMusic());
    QCOMPARE(Config::ac1()->size(), 0);
    QCOMPARE(Config::likeAc()->size(), 0);
    QVERIFY(!Config::dataAc);
    QCOMPARE(Config::xmlAdress, QStringLiteral("XML/"));
    QCOMPARE(Config::localLanguage, QString());
    QVERIFY(!Config::isForeign);
    QCOMPARE(Config::_phoneModel, QStringLiteral("phone"));
    QVERIFY(!Config::isAppEstimate && !Config::isPSingle && !Config::isReplay);
    QVERIFY(!Config::canShowScreen && !Config::isLoopAll && !Config::isLoopLocal);
    QCOMPARE(Config::localClassStr, QString());
    QCOMPARE(Config::red5Server, QString());

    Config::isForeign = true;
    QVERIFY(Config::isForeign);

    // The store was closed with the rest: reopened, it holds what was saved, nothing more.
    Config::openStore(env.dataPath());
    // Only what was there at save() comes back; neither the reset nor the reopening writes out
    // later changes.
    QVERIFY(Config::per().hasProperty(QStringLiteral("saved")));
    QVERIFY(!Config::per().hasProperty(QStringLiteral("unsaved")));
}

// No widget is created here, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
