// Start-up housekeeping: descriptor, text table, device model, first-start wipe, launch
// counting; and the reports to the online form service.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace {
// These tests run the app's start-up over fake platform parts and a real store file, then read the
// outcome from the store, from static fields and from the requests a loopback server received.
// start() is the common step: it forgets the singletons, makes or restarts the environment, sets
// the descriptor and then calls getInstance(), which does the start-up work. A second start() in
// one test therefore plays a second launch over the same data. The report tests set the form
// service's address and credential in the process environment before they start the app.
QByteArray descriptor(const QString& version, const QString& ns = QStringLiteral("xmlns=\"urn:app\"")) {
    return QStringLiteral("<application %1><id>com.parlino.test</id><versionNumber>%2</versionNumber>"
                          "<filename>Parlino</filename></application>")
        .arg(ns, version)
        .toUtf8();
}
QString fixtures(const QString& name) {
    return TestEnv::testDataDir() + "/" + name;
}
} // namespace

// m_env lives through the start() calls of one test and is dropped in cleanup(), so the next test
// function or data row makes its own.
class TestAppData : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstAndSecondStart();
    void newVersionOverExistingStore();
    void storeWithoutNewVersionIsEmptied();
    void firstStartSurvivesALostLog_data();
    void firstStartSurvivesALostLog();
    void prefixedNamespace();
    void deviceModel_data();
    void deviceModel();
    void unreadableTextTable_data();
    void unreadableTextTable();
    void reportBody_data();
    void reportBody();
    void reportsPostJsonWithCredential();
    void noCredentialNoReport();
    void reportsFollowNoRedirect_data();
    void reportsFollowNoRedirect();

private:
    void start(const QString& version, const QString& package = fixtures("pkg-v1"));
    std::unique_ptr<TestEnv> m_env;
};

void TestAppData::init() {
    // Without a credential no report is sent, so one left behind by an earlier test would change
    // what the next one sees.
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

void TestAppData::cleanup() {
    // The singletons go first, while the environment they were started in still exists.
    APPData::resetForTests();
    CustomAdvertise::resetForTests();
    m_env.reset();
}

// One start of the app: a fresh process state over the same store file.
void TestAppData::start(const QString& version, const QString& package) {
    // With the old instance forgotten, the getInstance() call at the end runs the start-up again
    // instead of handing back what is already there.
    APPData::resetForTests();
    CustomAdvertise::resetForTests();
    // The first call in a test makes the environment, later ones restart it over the same data. A
    // test that has made m_env itself gets the restart at once, which keeps the store it prepared.
    if (!m_env)
        m_env = std::make_unique<TestEnv>(package);
    else
        m_env->restart(package);
    // Has to be in place before getInstance(), which takes the version and the id from it.
    m_env->fakes.device->descriptor = descriptor(version);
    qputenv("PARLINO_SWITCH_URL", ""); // no switch fetch in these tests
    APPData::getInstance();
}

void TestAppData::firstAndSecondStart() {
    start("1.2.0");
    Store& per = Config::per();
    QCOMPARE(APPData::versionNum, QStringLiteral("1.2.0"));
    QCOMPARE(APPData::packgeId, QStringLiteral("com.parlino.test"));
    // The mark that a later start looks for: a store that lacks it is emptied, as
    // storeWithoutNewVersionIsEmptied() shows.
    QCOMPARE(per.getProperty("newVersion"), Value(true));
    QCOMPARE(per.getProperty("loginTime").toInt(), 1);
    QCOMPARE(APPData::loginTime, 1u);
    const QString installed = per.getProperty("installTime").toText();
    // Month and day carry no leading zero: a month written 3 matches, 03 does not. Hours, minutes
    // and seconds may have one digit or two.
    QVERIFY2(QRegularExpression("^\\d{4}-[1-9]\\d?-[1-9]\\d? \\d{1,2}:\\d{1,2}:\\d{1,2}$")
                 .match(installed)
                 .hasMatch(),
             qPrintable(installed));
    QCOMPARE(per.getProperty("historyVesion").toText(), QStringLiteral("1.2.0"));
    // The key ends in the version number, so each version keeps a table of its own in the store.
    QVERIFY(per.getProperty("langague1.2.0").isXml());
    QCOMPARE(Config::language().text("exam", "gg"), QStringLiteral("完成"));
    QCOMPARE(Config::language().text({"tovik", "EstimateOne", "one"}), QStringLiteral("喜欢吗？"));
    QCOMPARE(Config::language().text("home", "f"), QString());
    QCOMPARE(Config::localLanguage, QStringLiteral("cn"));
    QCOMPARE(Config::xmlAdress, QStringLiteral("XML/"));

    // Second start of the same version: the table comes from the store (the package is now
    // broken, so the stored copy is the only way to get the texts), the counter goes on.
    start("1.2.0", fixtures("pkg-broken"));
    Store& per2 = Config::per();
    QCOMPARE(per2.getProperty("loginTime").toInt(), 2);
    // Written by the first start and left alone by the second, which only loads it into the static
    // field.
    QCOMPARE(per2.getProperty("installTime").toText(), installed);
    QCOMPARE(APPData::installTime, installed);
    QCOMPARE(per2.getProperty("historyVesion").toText(), QStringLiteral("1.2.0"));
    QCOMPARE(Config::language().text("exam", "f"), QStringLiteral("下一题"));
}

// Starts 1.0.0 and then 1.1.0 over one store. The second start adds its own table beside the older
// one and goes on counting, while historyVesion stays at the version that came first.
void TestAppData::newVersionOverExistingStore() {
    start("1.0.0");
    Config::per().setProperty("keepMe", "x");
    Config::per().save();
    start("1.1.0");
    Store& per = Config::per();
    QCOMPARE(per.getProperty("keepMe").toText(), QStringLiteral("x")); // not emptied
    QVERIFY(per.hasProperty("langague1.0.0"));
    QVERIFY(per.hasProperty("langague1.1.0"));
    QCOMPARE(per.getProperty("historyVesion").toText(), QStringLiteral("1.0.0"));
    QCOMPARE(per.getProperty("loginTime").toInt(), 2);
}

void TestAppData::storeWithoutNewVersionIsEmptied() {
    {
        // Made by hand, because start() would run the start-up and leave the newVersion mark that
        // this store has to lack.
        m_env = std::make_unique<TestEnv>(fixtures("pkg-v1"));
        // The inner block ends this reference before start() restarts the environment; the store
        // is fetched anew afterwards.
        Store& per = Config::per();
        per.setProperty("oldBuildData", Array::of({1, 2, 3}));
        // Had the store been kept, the count would go from 7 to 8. The 1 expected below shows that
        // the wipe comes before the counting.
        per.setProperty("loginTime", 7);
        per.save();
    }
    start("1.0.0");
    Store& per = Config::per();
    QVERIFY(!per.hasProperty("oldBuildData"));
    QCOMPARE(per.getProperty("loginTime").toInt(), 1); // counting starts again after the wipe
    QCOMPARE(per.getProperty("newVersion"), Value(true));
    // The text table read before the wipe stays in use for this run.
    QCOMPARE(Config::language().text("exam", "gg"), QStringLiteral("完成"));
}

void TestAppData::firstStartSurvivesALostLog_data() {
    QTest::addColumn<bool>("zeroed"); // the log is there, zeroed; else it is gone
    QTest::newRow("log removed") << false;
    QTest::newRow("log zeroed") << true;
}

// Plays a kill right after the first start. It can pass only if that start's data is already in
// the main database file, since what stood only in SQLite's write-ahead log is lost here.
void TestAppData::firstStartSurvivesALostLog() {
    QFETCH(bool, zeroed);
    start("1.2.0");
    const QString file = m_env->dataPath() + "/store.sqlite";
    const QString installed = Config::per().getProperty("installTime").toText();
    // The app is killed now: the main file as it stands, and its log lost.
    const QByteArray mainFile = [&] {
        // Read while the store is still open: closing the last connection makes SQLite copy the
        // log into the main file, which would hide the loss this test is about.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Taken before the close as well, since SQLite may remove the log then.
    const qint64 logSize = QFileInfo(file + "-wal").size();
    // No connection may hold the files while they are swapped.
    Config::closeStore();
    // The -shm file is an index over the log, so the two go together.
    for (const QString& side : {file + "-wal", file + "-shm"})
        QFile::remove(side);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(mainFile);
        if (zeroed) {
            QFile log(file + "-wal");
            QVERIFY(log.open(QIODevice::WriteOnly));
            // size() gives 0 for a missing log, and an empty file would hardly differ from the
            // other row, so at least 4096 zero bytes are written.
            log.write(QByteArray(int(qMax<qint64>(logSize, 4096)), '\0'));
        }
    }
    // Announced before the start that prints it. QtTest fails the row if the warning never comes,
    // so the zeroed log has to be noticed, and yet the first start's data must still be there.
    if (zeroed) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable store moved aside"));
    start("1.2.0", fixtures("pkg-broken"));
    Store& per = Config::per();
    QCOMPARE(per.getProperty("loginTime").toInt(), 2); // a second start, not a first one
    QCOMPARE(per.getProperty("installTime").toText(), installed);
    QCOMPARE(Config::language().text("exam", "f"), QStringLiteral("下一题")); // the stored table
}

void TestAppData::prefixedNamespace() {
    // Set up without start(), which would replace the descriptor by the usual one.
    m_env = std::make_unique<TestEnv>(fixtures("pkg-v1"));
    qputenv("PARLINO_SWITCH_URL", "");
    // Both versionNumber elements have the same local name; only the prefixed one is in the
    // namespace of the root element. A search that ignores namespaces could come back with
    // "wrong".
    m_env->fakes.device->descriptor =
        "<a:application xmlns:a=\"urn:app\" xmlns=\"urn:other\"><a:id>com.p</a:id>"
        "<a:versionNumber>3.1</a:versionNumber><versionNumber>wrong</versionNumber></a:application>";
    APPData::getInstance();
    QCOMPARE(APPData::versionNum, QStringLiteral("3.1"));
    QCOMPARE(APPData::packgeId, QStringLiteral("com.p"));
}

// The device's answer is upper-cased, but the fallback is not: an empty answer or a missing
// extension gives "phone" in lower case.
void TestAppData::deviceModel_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("model");
    QTest::newRow("upper-cased") << true << "sm-g9500"
                                 << "SM-G9500";
    QTest::newRow("empty answer") << true << ""
                                  << "phone";
    QTest::newRow("no extension") << false << ""
                                  << "phone";
}

void TestAppData::deviceModel() {
    QFETCH(bool, present);
    QFETCH(QString, answer);
    QFETCH(QString, model);
    m_env = std::make_unique<TestEnv>(fixtures("pkg-v1"));
    qputenv("PARLINO_SWITCH_URL", "");
    m_env->fakes.device->descriptor = descriptor("1.0.0");
    m_env->fakes.native->present = present;
    m_env->fakes.native->model = answer;
    APPData::getInstance();
    QCOMPARE(Config::_phoneModel, model);
}

void TestAppData::unreadableTextTable_data() {
    QTest::addColumn<QString>("package");
    QTest::newRow("missing") << fixtures("no-such-package");
    QTest::newRow("not well-formed") << fixtures("pkg-broken");
}

void TestAppData::unreadableTextTable() {
    QFETCH(QString, package);
    start("1.0.0", package);
    // Nothing may be stored here, because a later start of the same version takes its texts from
    // the store.
    QVERIFY(!Config::per().hasProperty("langague1.0.0"));
    QVERIFY(!Config::hasLanguage());
    // language() can be called even with no table loaded and answers with an empty text.
    QCOMPARE(Config::language().text("exam", "gg"), QString());
    // The rest of the start-up went on.
    QCOMPARE(Config::per().getProperty("loginTime").toInt(), 1);
}

// The value at index i goes out as field_(i+1), and an empty value is left out without moving the
// later ones up. In the first row index 3 is empty, so the fields are 1, 2, 3 and 5.
void TestAppData::reportBody_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("start-up: never field 4") << QStringList{"id", "mi", "1.0", "", "PHONE"}
                                             << QStringList{"field_1", "field_2", "field_3", "field_5"};
    QTest::newRow("feedback without name and mail")
        << QStringList{"id", "", "", "text", "PHONE", "", "", "1.0", "mi"}
        << QStringList{"field_1", "field_4", "field_5", "field_8", "field_9"};
    QTest::newRow("question without name")
        << QStringList{"", "a@b.c", "why?", "", "", ""} << QStringList{"field_2", "field_3"};
    QTest::newRow("a blank is sent") << QStringList{" "} << QStringList{"field_1"};
}

void TestAppData::reportBody() {
    QFETCH(QStringList, values);
    QFETCH(QStringList, fields);
    const QJsonObject o = QJsonDocument::fromJson(APPData::reportBody(values)).object();
    QStringList keys = o.keys();
    // The order is textual and agrees with the numbers only up to field_9; a field_10 would come
    // before field_2.
    keys.sort();
    QCOMPARE(keys, fields);
    for (const QString& k : fields)
        QCOMPARE(o.value(k).toString(), values.at(k.mid(6).toInt() - 1));
}

void TestAppData::reportsPostJsonWithCredential() {
    TestHttpServer server;
    QVERIFY(server.start());
    server.route("/api/v1/forms/PWb9Xx", TestHttpServer::Response{200, "{}", "application/json"});
    // The feedback goes to this form. Its error reply does not matter here, as the checks look at
    // the requests alone.
    server.route("/api/v1/forms/zJ2zAq", TestHttpServer::Response{500, "oops"});
    qputenv("PARLINO_FORM_BASE", server.baseUrl().toUtf8());
    qputenv("PARLINO_FORM_CREDENTIAL", "dXNlcjpwYXNz");
    start("1.0.0");
    APPData& app = APPData::getInstance();
    app.recordFristDown();
    app.sendFeedBack("Li", "li@example.com", "很好");
    // The reports are sent asynchronously; the macro keeps the event loop turning until both have
    // arrived.
    QTRY_COMPARE(server.requests().size(), 2);
    QCOMPARE(app.reportHeaders().size(), 2); // added once, with the first report
    const auto first = server.requests().at(0);
    QCOMPARE(first.method, QByteArray("POST"));
    QCOMPARE(first.headers.value("content-type"), QByteArray("application/json"));
    // The credential goes out exactly as it was set, behind the word Basic.
    QCOMPARE(first.headers.value("authorization"), QByteArray("Basic dXNlcjpwYXNz"));
    const QJsonObject body = QJsonDocument::fromJson(first.body).object();
    QCOMPARE(body.value("field_1").toString(), QStringLiteral("com.parlino.test"));
    QCOMPARE(body.value("field_2").toString(), QStringLiteral("mi"));
    QCOMPARE(body.value("field_3").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(body.value("field_5").toString(), QStringLiteral("phone"));
    QVERIFY(!body.contains("field_4"));
    const QJsonObject feedback = QJsonDocument::fromJson(server.requests().at(1).body).object();
    // The same layout as the feedback row of reportBody_data(): the text in field 4, the store's
    // name in field 9.
    QCOMPARE(feedback.value("field_4").toString(), QStringLiteral("很好"));
    QCOMPARE(feedback.value("field_9").toString(), QStringLiteral("mi"));
    // init() and cleanup() leave this variable alone, so the test clears it itself.
    qunsetenv("PARLINO_FORM_BASE");
}

void TestAppData::noCredentialNoReport() {
    TestHttpServer server;
    QVERIFY(server.start());
    qputenv("PARLINO_FORM_BASE", server.baseUrl().toUtf8());
    start("1.0.0");
    APPData::getInstance().recordFristDown();
    // An absent request cannot be waited for, so the event loop runs for 100 ms to let a wrongly
    // sent one arrive.
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), 0);
    qunsetenv("PARLINO_FORM_BASE");
}

// The report carries the credential: a redirect, wherever it points, is not followed, so the
// Authorization header reaches the form service's address and no other.
void TestAppData::reportsFollowNoRedirect_data() {
    // By the HTTP rules 307 and 308 keep the method and the body, while clients commonly turn a
    // 302 into a GET. The last row shows that staying on the same host makes no exception.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sameHost");
    QTest::newRow("307 to another host") << 307 << false;
    QTest::newRow("308 to another host") << 308 << false;
    QTest::newRow("302 to another host") << 302 << false;
    QTest::newRow("307 on the same host") << 307 << true;
}

void TestAppData::reportsFollowNoRedirect() {
    QFETCH(int, status);
    QFETCH(bool, sameHost);
    TestHttpServer server, elsewhere;
    QVERIFY(server.start());
    QVERIFY(elsewhere.start());
    const QString form = QStringLiteral("/api/v1/forms/PWb9Xx");
    TestHttpServer::Response redirect;
    redirect.status = status;
    // Both targets have a route that answers 200, so a redirect that was followed would leave a
    // trace: a second path on the first server, or a request on the other one.
    redirect.headers = {
        {"Location", ((sameHost ? server.baseUrl() + "/moved" : elsewhere.baseUrl()) + form).toUtf8()}};
    server.route(form, redirect);
    server.route("/moved" + form, TestHttpServer::Response{200, "{}", "application/json"});
    elsewhere.route(form, TestHttpServer::Response{200, "{}", "application/json"});
    qputenv("PARLINO_FORM_BASE", server.baseUrl().toUtf8());
    qputenv("PARLINO_FORM_CREDENTIAL", "dXNlcjpwYXNz");
    start("1.0.0");
    APPData::getInstance().recordFristDown();
    QTRY_COMPARE(server.requests().size(), 1);
    QTest::qWait(300); // time enough for a redirect to be followed
    QCOMPARE(server.requestedPaths(), QStringList{form});
    QCOMPARE(server.requests().at(0).headers.value("authorization"), QByteArray("Basic dXNlcjpwYXNz"));
    QVERIFY(elsewhere.requests().isEmpty());
    qunsetenv("PARLINO_FORM_BASE");
}

// The network code needs an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAppData)
#include "tst_appdata.moc"
