// The remote switch holder: the switch rule, which element drives which flag, the stored copy
// and when it is applied, announcements of the observable flags, and the address rules of
// getInstance(). Every fetch goes over the real HTTP client to a loopback server.
#include "core/Singleton.h"
#include "core/Store.h"
#include "shell/CustomAdvertise.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"

#include <QTcpServer>
#include <QtTest>
#include <stdexcept>

// A test routes a document on the loopback server, fetch() makes the holder and waits for its
// request, and currentFlags() turns the seven static flags into one text to compare with
// describe() of the expected set. Flags, address and listeners are static, so resetForTests() runs
// before and after each test, and also inside a test that needs a new holder. The stored document
// belongs to the TestEnv and outlives such a reset, which is how a second launch is played.
Q_DECLARE_METATYPE(TestHttpServer::Response)

namespace {
// The defaults are the state before any document is applied, so describe({}) means that nothing
// was. The order of the members counts: currentFlags() fills them by position, and designated
// initializers must follow it too.
struct Flags {
    bool showWeb = true;
    bool htmlVideo = true;
    bool isOpenEstimate = true;
    bool isUpdate = false;
    bool isMustUpdate = false;
    QString updateUrl = {};
    bool isShowPrivate = false;
};

// One text for all flags lets a failed comparison show the whole state. arg() fills the lowest
// marker left, so an updateUrl used here must hold no percent sign followed by a digit: the next
// arg() could take that for its marker.
QString describe(const Flags& f) {
    return QStringLiteral("showWeb=%1 htmlVideo=%2 isOpenEstimate=%3 isUpdate=%4 isMustUpdate=%5 "
                          "updateUrl=%6 isShowPrivate=%7")
        .arg(f.showWeb)
        .arg(f.htmlVideo)
        .arg(f.isOpenEstimate)
        .arg(f.isUpdate)
        .arg(f.isMustUpdate)
        .arg(f.updateUrl)
        .arg(f.isShowPrivate);
}

QString currentFlags() {
    return describe({CustomAdvertise::showWeb(), CustomAdvertise::htmlVideo, CustomAdvertise::isOpenEstimate,
                     CustomAdvertise::isUpdate(), CustomAdvertise::isMustUpdate, CustomAdvertise::updateUrl,
                     CustomAdvertise::isShowPrivate()});
}

QByteArray doc(const QByteArray& children) {
    return "<sendMessage>" + children + "</sendMessage>";
}

// The status is separate from the body so that a perfectly good document can come with an error
// code.
TestHttpServer::Response xmlReply(const QByteArray& body, int status = 200) {
    TestHttpServer::Response r;
    r.status = status;
    r.body = body;
    r.contentType = "text/xml; charset=utf-8";
    return r;
}

// An address on which nothing listens.
QString refusedAddress() {
    // listen() without a port lets the system choose a free one. After close() a connection to it
    // is refused, as long as no other program takes the port in the meantime.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/parlino/news/switch.xml").arg(port);
}

const QString kPath = QStringLiteral("/parlino/news/switch.xml");
} // namespace

class TestCustomAdvertise : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchRule_data();
    void switchRule();
    void documents_data();
    void documents();
    void storedCopy_data();
    void storedCopy();
    void observersHearChanges();
    void addressRules();
    void changeEventAndHooks();
    void appWideResetForgetsTheSwitches_data();
    void appWideResetForgetsTheSwitches();

private:
    /// One run of the app's fetch: a new holder for the given address, waited on until its
    /// request has completed or failed.
    void fetch(const QString& address);
    QString url() const { return m_server->baseUrl() + kPath; }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<TestHttpServer> m_server;
};

void TestCustomAdvertise::init() {
    CustomAdvertise::resetForTests();
    m_env = std::make_unique<TestEnv>();
    // A new server for each test function and data row, so requestedPaths() holds that test's
    // requests only.
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->start());
}

void TestCustomAdvertise::cleanup() {
    // The holder goes before the server and the environment it works with.
    CustomAdvertise::resetForTests();
    m_server.reset();
    m_env.reset();
}

void TestCustomAdvertise::fetch(const QString& address) {
    // The store's name selects the attributes to read, here mi and miUrl, so it is set before the
    // request goes out.
    CustomAdvertise::appstore = QStringLiteral("mi");
    // A holder that already exists is returned without a new request, so a second fetch in one
    // test needs a reset first, as in storedCopy().
    CustomAdvertise& holder = CustomAdvertise::getInstance(address);
    QTRY_VERIFY(!holder.isLoading());
}

// The same value in every switch: all of them read it by one rule.
void TestCustomAdvertise::switchRule_data() {
    QTest::addColumn<QString>("value"); // a null text: the attributes are absent
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    // A value loses its fraction, is taken modulo 2^32, and anything but 0 is on. So -1 becomes
    // 4294967295 and is on, 4294967297 leaves 1 and is on, 4294967296 leaves 0 and is off, and 0.9
    // is cut to 0.
    QTest::newRow("-1 wraps") << "-1" << true;
    QTest::newRow("2^32+1 wraps to 1") << "4294967297" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0.9 drops its fraction") << "0.9" << false;
    QTest::newRow("-0.5 drops its fraction") << "-0.5" << false;
    QTest::newRow("not a number") << "abc" << false;
    QTest::newRow("2^32 wraps to 0") << "4294967296" << false;
    // A null QString, unlike the "" of the row "empty": switchRule() tells them apart with
    // isNull() and leaves the attributes out.
    QTest::newRow("absent") << QString() << false;
}

void TestCustomAdvertise::switchRule() {
    QFETCH(QString, value);
    QFETCH(bool, on);
    const QByteArray v = value.toUtf8();
    // The elements stay in the document even when their attributes are absent. The news element is
    // needed in any case, since a reply without one is not applied.
    const QByteArray body = value.isNull()
                                ? doc("<noShowWeb/><noEstimate/><update/><isShowPrivate/><news/>")
                                : doc("<noShowWeb mi=\"" + v + "\"/><noEstimate mi=\"" + v +
                                      "\"/><update mi=\"" + v + "\" mustUpdate=\"" + v +
                                      "\"/><isShowPrivate mi=\"" + v + "\"/><news htmlVideo=\"" + v + "\"/>");
    m_server->route(kPath, xmlReply(body));
    fetch(url());
    Flags expected;
    // noShowWeb and noEstimate switch something off, so these two flags are the opposite of the
    // value; the others follow it.
    expected.showWeb = !on;
    expected.htmlVideo = on;
    expected.isOpenEstimate = !on;
    expected.isUpdate = on;
    expected.isMustUpdate = on;
    expected.isShowPrivate = on;
    QCOMPARE(currentFlags(), describe(expected));
}

void TestCustomAdvertise::documents_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("flags");
    // htmlVideo is true until a document is applied, and a news element without the attribute
    // turns it off. That is why most other rows carry htmlVideo="1": it keeps this flag at its
    // default.
    QTest::newRow("only an empty news") << doc("<news/>") << describe({.htmlVideo = false});
    // With several news elements the last one decides, even if it lacks the attribute and an
    // earlier one has it.
    QTest::newRow("last news without htmlVideo")
        << doc("<news htmlVideo=\"1\"/><news/>") << describe({.htmlVideo = false});
    QTest::newRow("last news with htmlVideo") << doc("<news/><news htmlVideo=\"1\"/>") << describe({});
    QTest::newRow("another store's attributes")
        << doc("<noShowWeb huawei=\"1\"/><noEstimate huawei=\"1\"/>"
               "<update huawei=\"1\" huaweiUrl=\"http://h.example/app\"/><isShowPrivate huawei=\"1\"/>"
               "<news htmlVideo=\"1\"/>")
        << describe({});
    // mustUpdate and miUrl are read whatever the store's own switch says, so isMustUpdate can be
    // true while isUpdate is false.
    QTest::newRow("must update, store switch off")
        << doc("<update mi=\"0\" mustUpdate=\"1\" miUrl=\"http://u.example/get\"/><news htmlVideo=\"1\"/>")
        << describe({.isMustUpdate = true, .updateUrl = "http://u.example/get"});
    QTest::newRow("update without the store's Url")
        << doc("<update mi=\"1\"/><news htmlVideo=\"1\"/>") << describe({.isUpdate = true});
    QTest::newRow("every switch on")
        << doc("<noShowWeb mi=\"1\"/><noEstimate mi=\"1\"/><update mi=\"1\" mustUpdate=\"1\" "
               "miUrl=\"https://u.example/new\"/><isShowPrivate mi=\"1\"/><news htmlVideo=\"1\"/>")
        << describe({.showWeb = false,
                     .isOpenEstimate = false,
                     .isUpdate = true,
                     .isMustUpdate = true,
                     .updateUrl = "https://u.example/new",
                     .isShowPrivate = true});
    QTest::newRow("switches nested below the root are not read")
        << doc("<group><noEstimate mi=\"1\"/></group><news htmlVideo=\"1\"/>") << describe({});
}

void TestCustomAdvertise::documents() {
    QFETCH(QByteArray, body);
    QFETCH(QString, flags);
    m_server->route(kPath, xmlReply(body));
    fetch(url());
    QCOMPARE(currentFlags(), flags);
    // One start makes exactly one request.
    QCOMPARE(m_server->requestedPaths(), QStringList{kPath});
    const Value stored = Config::per().getProperty(CustomAdvertise::SEND_XML_KEY);
    QVERIFY(stored.isXml());
    // The whole document is kept as it came, including parts that drive no flag, such as another
    // store's attributes.
    QCOMPARE(stored.xmlText(), QString::fromUtf8(body));
}

// A first run may store a document; the second run's reply decides whether it is replaced,
// or applied in place of a reply that fails or does not qualify.
void TestCustomAdvertise::storedCopy_data() {
    // This document and the second one move different flags, so the flags at the end show which of
    // them was applied, and a mixture of both would show as well.
    const QByteArray first =
        doc("<noEstimate mi=\"1\"/><update mi=\"1\" mustUpdate=\"1\" miUrl=\"http://u.example/a\"/>"
            "<news htmlVideo=\"1\"/>");
    const QString firstFlags = describe(
        {.isOpenEstimate = false, .isUpdate = true, .isMustUpdate = true, .updateUrl = "http://u.example/a"});
    const QByteArray second = doc("<noShowWeb mi=\"1\"/><news/>");

    QTest::addColumn<QByteArray>("firstBody"); // empty: no earlier run stored anything
    // QtTest can carry this type in a column because of the metatype declaration at the top.
    QTest::addColumn<TestHttpServer::Response>("reply");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QByteArray>("stored"); // empty: nothing stored

    TestHttpServer::Response truncated = xmlReply(second);
    // Announces 50 bytes more than are sent. What arrives is a complete and valid document, so
    // only the missing bytes can show that the transfer failed.
    truncated.announcedLength = second.size() + 50;
    truncated.truncateAt = second.size();
    TestHttpServer::Response hangUp;
    hangUp.hangUp = true;

    QTest::newRow("good reply replaces the copy")
        << first << xmlReply(second) << false << describe({.showWeb = false, .htmlVideo = false}) << second;
    // Without a news element the reply does not qualify, and its noShowWeb must not slip in among
    // the flags of the stored copy.
    QTest::newRow("reply without news")
        << first << xmlReply(doc("<noShowWeb mi=\"1\"/>")) << false << firstFlags << first;
    QTest::newRow("reply that is not XML")
        << first << xmlReply("<html><body>busy") << false << firstFlags << first;
    // Apart from the DOCTYPE this reply would qualify: it has a news element, and the entity would
    // expand to 1 and switch showWeb off.
    QTest::newRow("reply with a DOCTYPE")
        << first
        << xmlReply("<!DOCTYPE sendMessage [<!ENTITY on \"1\">]><sendMessage><noShowWeb mi=\"&on;\"/><news/>"
                    "</sendMessage>")
        << false << firstFlags << first;
    // The body is the one that is accepted in the first row, so the status alone causes the
    // refusal.
    QTest::newRow("404 with a good body") << first << xmlReply(second, 404) << false << firstFlags << first;
    QTest::newRow("truncated body") << first << truncated << false << firstFlags << first;
    QTest::newRow("hang-up") << first << hangUp << false << firstFlags << first;
    QTest::newRow("refused connection") << first << TestHttpServer::Response{} << true << firstFlags << first;
    QTest::newRow("first start without network")
        << QByteArray() << TestHttpServer::Response{} << true << describe({}) << QByteArray();
    // A reply that does not qualify is dropped even when there is no copy to use instead:
    // isOpenEstimate stays true and nothing is stored.
    QTest::newRow("first start, reply without news")
        << QByteArray() << xmlReply(doc("<noEstimate mi=\"1\"/>")) << false << describe({}) << QByteArray();
}

void TestCustomAdvertise::storedCopy() {
    QFETCH(QByteArray, firstBody);
    QFETCH(TestHttpServer::Response, reply);
    QFETCH(bool, refused);
    QFETCH(QString, flags);
    QFETCH(QByteArray, stored);

    if (!firstBody.isEmpty()) {
        m_server->route(kPath, xmlReply(firstBody));
        fetch(url());
        // The next start of the app: a new holder over the same store file.
        CustomAdvertise::resetForTests();
        // Makes the second run read the document from the file and not from memory.
        m_env->reopenStore();
    }
    // Takes the place of the first run's reply on the same path.
    m_server->route(kPath, reply);
    fetch(refused ? refusedAddress() : url());
    QCOMPARE(currentFlags(), flags);

    // Opened again so that the checks see what reached the file.
    m_env->reopenStore();
    const Value copy = Config::per().getProperty(CustomAdvertise::SEND_XML_KEY);
    if (stored.isEmpty()) {
        QVERIFY(!Config::per().hasProperty(CustomAdvertise::SEND_XML_KEY));
    } else {
        QVERIFY(copy.isXml());
        QCOMPARE(copy.xmlText(), QString::fromUtf8(stored));
    }
}

void TestCustomAdvertise::observersHearChanges() {
    QStringList heard;
    // The listener reads the flag while it handles the event, so the recorded text also proves
    // that the new value is already set when the event goes out.
    auto listen = [&](const QString& type, std::function<bool()> value) {
        CustomAdvertise::events().addEventListener(
            type, [&heard, type, value](Event&) { heard.append(type + u'=' + QString::number(value())); });
    };
    // Listening needs no holder, so these are in place before the fetch makes one and miss
    // nothing.
    listen(CustomAdvertise::SHOW_WEB_CHANGE, &CustomAdvertise::showWeb);
    listen(CustomAdvertise::IS_UPDATE_CHANGE, &CustomAdvertise::isUpdate);
    listen(CustomAdvertise::IS_SHOW_PRIVATE_CHANGE, &CustomAdvertise::isShowPrivate);

    m_server->route(kPath,
                    xmlReply(doc("<noShowWeb mi=\"1\"/><update mi=\"1\"/><isShowPrivate mi=\"1\"/><news/>")));
    fetch(url());
    // All three flags leave their defaults, one event each, in this order.
    QCOMPARE(heard, (QStringList{"showWebChange=0", "isUpdateChange=1", "isShowPrivateChange=1"}));

    // The update notice clears the flag when dismissed; setting the same value is silent.
    heard.clear();
    CustomAdvertise::setIsUpdate(false);
    CustomAdvertise::setIsUpdate(false);
    // The document has already set showWeb to false, so this call is silent too.
    CustomAdvertise::setShowWeb(false);
    QCOMPARE(heard, QStringList{"isUpdateChange=0"});
}

void TestCustomAdvertise::addressRules() {
    // No address given, none remembered: the call fails and creates nothing.
    try {
        CustomAdvertise::getInstance();
        QFAIL("getInstance() without any address must fail");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("缺少推送的配置文件地址"));
    }
    // The failed call must not leave a holder behind, or the next call would find one and skip the
    // fetch.
    QVERIFY(!CustomAdvertise::exists());

    // The first address creates the holder and fetches once; a later address is only
    // remembered, and a call without one returns the same holder.
    m_server->route(kPath, xmlReply(doc("<news/>")));
    fetch(url());
    CustomAdvertise* holder = &CustomAdvertise::getInstance();
    const QString later = m_server->baseUrl() + QStringLiteral("/parlino/news/other.xml");
    QCOMPARE(&CustomAdvertise::getInstance(later), holder);
    // Checked right after the call with the later address, when a second request would still be
    // under way.
    QVERIFY(!holder->isLoading());
    QCOMPARE(CustomAdvertise::address(), later);
    // The later path is missing from the list: the server was asked only for the first address.
    QCOMPARE(m_server->requestedPaths(), QStringList{kPath});

    // An empty address counts as given: the holder exists and fetches nothing.
    CustomAdvertise::resetForTests();
    CustomAdvertise& quiet = CustomAdvertise::getInstance(QString(""));
    QVERIFY(!quiet.isLoading());
    QCOMPARE(&CustomAdvertise::getInstance(), &quiet);
    QCOMPARE(currentFlags(), describe({}));
}

void TestCustomAdvertise::changeEventAndHooks() {
    // A null text passed on purpose counts as an address as well; if it did not, this call would
    // throw, since none is remembered after init().
    CustomAdvertise& holder = CustomAdvertise::getInstance(QString());
    int changes = 0;
    holder.addEventListener(CustomAdvertise::XML_HAS_CHANGE, [&changes](Event&) { ++changes; });
    holder.sendChangeEvent();
    QCOMPARE(changes, 1);

    // With no advertisement behind them these calls must simply return, leave the flags at their
    // defaults and let both questions below be answered with false.
    holder.setAdPosition(QStringLiteral("bottom"));
    holder.directShowScreenAd();
    holder.handhideAllAd();
    holder.showPendingRewardedVideo();
    QVERIFY(!holder.showScreenAd());
    QVERIFY(!holder.isHasGetReword());
    QCOMPARE(currentFlags(), describe({}));
}

// The one app-wide reset forgets the holder, the remembered address, the flags and the
// listeners of events(), also when no holder was ever made.
void TestCustomAdvertise::appWideResetForgetsTheSwitches_data() {
    QTest::addColumn<bool>("makeHolder");
    QTest::newRow("with a holder") << true;
    QTest::newRow("flags only") << false;
}

void TestCustomAdvertise::appWideResetForgetsTheSwitches() {
    QFETCH(bool, makeHolder);
    if (makeHolder) CustomAdvertise::getInstance(QString());
    int heard = 0;
    // Counts the one change of showWeb below and is itself among the things the reset has to
    // remove.
    CustomAdvertise::events().addEventListener(CustomAdvertise::SHOW_WEB_CHANGE,
                                               [&heard](Event&) { ++heard; });
    CustomAdvertise::setShowWeb(false);
    CustomAdvertise::setIsUpdate(true);
    CustomAdvertise::setIsShowPrivate(true);
    // Plain fields, written without an announcement. The test moves all of the flags off their
    // defaults, because one left alone could not show whether the reset reached it.
    CustomAdvertise::htmlVideo = CustomAdvertise::isOpenEstimate = false;
    CustomAdvertise::isMustUpdate = true;
    CustomAdvertise::updateUrl = QStringLiteral("http://127.0.0.1/update");
    CustomAdvertise::appstore = QStringLiteral("mi");
    QCOMPARE(heard, 1);

    // The general reset and not the class's own resetForTests(), so the class has to be known to
    // it even when no holder exists.
    Singletons::resetAll();
    QVERIFY(!CustomAdvertise::exists());
    QCOMPARE(CustomAdvertise::address(), QString());
    QCOMPARE(currentFlags(), describe({}));
    QCOMPARE(CustomAdvertise::appstore, QString());
    QVERIFY(!CustomAdvertise::events().hasEventListener(CustomAdvertise::SHOW_WEB_CHANGE));
    try {
        CustomAdvertise::getInstance();
        QFAIL("no address is remembered after the reset");
    } catch (const std::runtime_error& e) {
        // addressRules() compares the same message with its literal text, so together the two
        // tests tie the constant to that text.
        QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(CustomAdvertise::MISSING_ADDRESS));
    }
}

QTEST_GUILESS_MAIN(TestCustomAdvertise)
#include "tst_customadvertise.moc"
