// The rate-the-app prompts under real clicks: when each shows (the remote switch, the store
// keys, the run-time flag), what each answer stores and opens, and the three-step rule that
// shares their store key.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/EstimateRules.h"
#include "shell/EstimateView.h"
#include "shell/TapLabel.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {
// QVERIFY2 returns from this helper only. If the widget is hidden, the test is marked failed and
// the click is skipped, but the calling test runs on to its next line.
void tap(QWidget* w) {
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is on show"));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A stored flag: absent, false or true.
enum class Stored { None, False, True };

// None removes the key instead of writing false, because the tests tell a key that was never
// written from one that holds false: hasProperty() differs, though both read as "not true".
void store(const QString& key, Stored v) {
    if (v == Stored::None)
        Config::per().deleteProperty(key);
    else
        Config::per().setProperty(key, v == Stored::True);
}

// The id here is the one init() puts in the fake device's descriptor, so the two have to change
// together.
const QString kStorePage = QStringLiteral("market://details?id=com.parlino.french");
} // namespace

// QFETCH and addColumn carry values in a QVariant, which needs these types registered. The macro
// has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(EstimateRules::Kind)
Q_DECLARE_METATYPE(Stored)

class TestEstimate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void whenThePromptShows_data();
    void whenThePromptShows();
    void textbookAnswersOpenTheStorePage_data();
    void textbookAnswersOpenTheStorePage();
    void textbookBackDismisses();
    void phoneticsCancelDismisses();
    void phoneticsRateHoldsWithinTheRun();
    void threeStepRule_data();
    void threeStepRule();

private:
    // Makes and shows a new phone-sized window in m_host. An earlier host is deleted with its
    // child prompts, so pointers from before the call no longer hold. Gives nullptr if the window
    // is not exposed in time.
    QWidget* host();
    /// A prompt of the kind, covering the host.
    EstimateView* prompt(EstimateRules::Kind kind);
    // Declared before m_host so that it is destroyed after it, the same order that cleanup()
    // follows.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QWidget> m_host;
};

// Each test function and each data row gets its own environment. The descriptor is filled in
// before APPData is first asked for, since the application id comes from it.
void TestEstimate::init() {
    qputenv("PARLINO_SWITCH_URL", "");
    m_env = std::make_unique<TestEnv>();
    m_env->fakes.device->descriptor = "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
                                      "<versionNumber>1.0.0</versionNumber></application>";
    APPData::getInstance(); // the text table and the application id
}

// The prompts are children of the host and go with it, so the host is dropped while the
// environment they work with still exists.
void TestEstimate::cleanup() {
    m_host.reset();
    m_env.reset();
}

QWidget* TestEstimate::host() {
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get())) return nullptr;
    return m_host.get();
}

// Reuses the host if the test already has one, so a second prompt can stand beside the first
// without deleting it. The host owns both. The geometry is set by hand because no layout sizes the
// prompt.
EstimateView* TestEstimate::prompt(EstimateRules::Kind kind) {
    QWidget* h = m_host ? m_host.get() : host();
    EstimateView* p =
        kind == EstimateRules::Kind::Textbook ? new EstimateView(h) : new ThreeStep::EstimateView(h);
    p->setGeometry(h->rect());
    return p;
}

// In each row the first five values are the state before the prompt is asked, and the last is
// whether it comes up. Rows of the two kinds with the same state show where their rules differ:
// with "hasEstimate" true the textbook prompt shows and the phonetics one does not.
void TestEstimate::whenThePromptShows_data() {
    QTest::addColumn<EstimateRules::Kind>("kind");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<Stored>("appEstimate");
    QTest::addColumn<Stored>("hasEstimate");
    QTest::addColumn<bool>("isAppEstimate");
    QTest::addColumn<bool>("shows");
    using K = EstimateRules::Kind;
    const K t = K::Textbook, p = K::Phonetics;
    QTest::newRow("textbook, nothing answered") << t << true << Stored::None << Stored::None << false << true;
    QTest::newRow("textbook, switched off") << t << false << Stored::None << Stored::None << false << false;
    QTest::newRow("textbook, rated") << t << true << Stored::True << Stored::None << false << false;
    QTest::newRow("textbook, appEstimate false")
        << t << true << Stored::False << Stored::None << false << true;
    // The textbook prompt reads neither "hasEstimate" nor the run-time flag.
    QTest::newRow("textbook, dismissed") << t << true << Stored::None << Stored::False << false << true;
    QTest::newRow("textbook, three-step confirmed")
        << t << true << Stored::None << Stored::True << false << true;
    QTest::newRow("textbook, flag set") << t << true << Stored::None << Stored::None << true << true;
    QTest::newRow("phonetics, nothing answered")
        << p << true << Stored::None << Stored::None << false << true;
    QTest::newRow("phonetics, switched off") << p << false << Stored::None << Stored::None << false << false;
    QTest::newRow("phonetics, rated in the other course")
        << p << true << Stored::True << Stored::None << false << false;
    QTest::newRow("phonetics, dismissed") << p << true << Stored::None << Stored::False << false << true;
    QTest::newRow("phonetics, three-step confirmed")
        << p << true << Stored::None << Stored::True << false << false;
    QTest::newRow("phonetics, rated this run") << p << true << Stored::None << Stored::None << true << false;
    // Two stored false values are not answers that silence the prompt, so it is the switch alone
    // that keeps it hidden here.
    QTest::newRow("phonetics, switched off over everything")
        << p << false << Stored::False << Stored::False << false << false;
}

// The whole state is set before the prompt is made. The switch and the run-time flag belong to no
// object, so each row writes both, whatever the row before it left there.
void TestEstimate::whenThePromptShows() {
    QFETCH(EstimateRules::Kind, kind);
    QFETCH(bool, switchOn);
    QFETCH(Stored, appEstimate);
    QFETCH(Stored, hasEstimate);
    QFETCH(bool, isAppEstimate);
    QFETCH(bool, shows);
    CustomAdvertise::isOpenEstimate = switchOn;
    store(EstimateRules::APP_ESTIMATE, appEstimate);
    store(EstimateRules::HAS_ESTIMATE, hasEstimate);
    Config::isAppEstimate = isAppEstimate;
    EstimateView* p = prompt(kind);
    p->show(); // a host showing it by mistake: the gate decides
    // The answer has to agree in three places: the prompt's own gate, what is on the screen after
    // the gate ran, and the plain rule without a widget.
    QCOMPARE(p->isCanOpen(), shows);
    QCOMPARE(p->isVisible(), shows);
    QCOMPARE(EstimateRules::shouldShow(kind), shows);
    // Asking changes nothing in the store.
    QCOMPARE(Config::per().hasProperty(EstimateRules::APP_ESTIMATE), appEstimate != Stored::None);
    QCOMPARE(Config::per().hasProperty(EstimateRules::HAS_ESTIMATE), hasEstimate != Stored::None);
    QVERIFY(m_env->fakes.device->openedUrls.isEmpty());
}

void TestEstimate::textbookAnswersOpenTheStorePage_data() {
    QTest::addColumn<QString>("area");
    QTest::newRow("normal") << "normal";
    QTest::newRow("vip") << "vip";
}

// Both areas of the textbook prompt count as rating. In the phonetics prompt the same two areas
// part ways: normal dismisses and vip rates.
void TestEstimate::textbookAnswersOpenTheStorePage() {
    QFETCH(QString, area);
    EstimateView* p = prompt(EstimateRules::Kind::Textbook);
    QVERIFY(p->isHidden());
    // Despite its name, true means that the prompt has to be answered first. The call also brings
    // the hidden prompt up, which the tap below depends on.
    QVERIFY(p->isCanOpen());
    QCOMPARE(p->tip->text(),
             QStringLiteral("帕里诺应用\n需要您的五星好评支持！\n将为您开放录音室功能,让您学习畅通无阻"));
    QCOMPARE(p->cancelLabel->text(), QStringLiteral("不需要"));
    QCOMPARE(p->sureLabel->text(), QStringLiteral("点评支持"));
    tap(area == "vip" ? p->vip : p->normal);
    QVERIFY(p->isHidden());
    // The textbook page is built from the market id of the build settings, while the phonetics
    // prompt opens the page of the application id.
    QCOMPARE(m_env->fakes.device->openedUrls, QStringList{QStringLiteral("market://details?id=") +
                                                          QString::fromUtf8(BuildSettings::marketId)});
    // Saved at once: it holds after a restart, and the run opens from then on.
    m_env->reopenStore();
    QVERIFY(Config::per().getProperty(EstimateRules::APP_ESTIMATE).toBool());
    QVERIFY(!Config::per().hasProperty(EstimateRules::HAS_ESTIMATE));
    QVERIFY(!p->isCanOpen());
    QVERIFY(p->isHidden());
    QVERIFY(!Config::isAppEstimate); // the run-time flag is the phonetics prompt's
}

void TestEstimate::textbookBackDismisses() {
    EstimateView* p = prompt(EstimateRules::Kind::Textbook);
    QVERIFY(p->isCanOpen());
    p->concealEstimateEvent();
    QVERIFY(p->isHidden());
    QVERIFY(m_env->fakes.device->openedUrls.isEmpty());
    m_env->reopenStore();
    // toBool() gives false for an empty value as well, so the presence check after it is what
    // proves that a false was stored.
    QCOMPARE(Config::per().getProperty(EstimateRules::HAS_ESTIMATE).toBool(), false);
    QVERIFY(Config::per().hasProperty(EstimateRules::HAS_ESTIMATE));
    QVERIFY(!Config::per().hasProperty(EstimateRules::APP_ESTIMATE));
    // The next guarded tap shows it again.
    QVERIFY(p->isCanOpen());
    QVERIFY(p->isVisible());
}

// Dismissing stores false and saves it at once, but does not stop the prompt from coming up at the
// next request.
void TestEstimate::phoneticsCancelDismisses() {
    EstimateView* p = prompt(EstimateRules::Kind::Phonetics);
    QVERIFY(p->isCanOpen());
    const TextTable t = Config::language();
    QCOMPARE(p->tip->text(), t.text({"tovik", "EstimateOne", "one"}));
    QCOMPARE(p->cancelLabel->text(), t.text({"tovik", "EstimateOne", "two"}));
    QCOMPARE(p->sureLabel->text(), t.text({"tovik", "EstimateOne", "three"}));
    // Two texts missing from the table would compare equal above, so these are also checked for
    // content.
    QVERIFY(!p->tip->text().isEmpty() && !p->cancelLabel->text().isEmpty());
    tap(p->normal);
    QVERIFY(p->isHidden());
    QVERIFY(m_env->fakes.device->openedUrls.isEmpty());
    m_env->reopenStore();
    QVERIFY(Config::per().hasProperty(EstimateRules::HAS_ESTIMATE));
    QVERIFY(!Config::per().getProperty(EstimateRules::HAS_ESTIMATE).toBool());
    QVERIFY(p->isCanOpen());
}

// Rating here sets the run-time flag and the store key without saving the store. The flag holds
// for the run, and the key lasts beyond it only once something saves.
void TestEstimate::phoneticsRateHoldsWithinTheRun() {
    EstimateView* p = prompt(EstimateRules::Kind::Phonetics);
    QVERIFY(p->isCanOpen());
    tap(p->vip);
    QVERIFY(p->isHidden());
    QCOMPARE(m_env->fakes.device->openedUrls, QStringList{kStorePage}); // the application id
    QVERIFY(Config::isAppEstimate);
    QVERIFY(!p->isCanOpen());
    // Not saved by the answer: the next save of the store writes it.
    Config::per().save();
    m_env->reopenStore();
    QVERIFY(Config::per().getProperty(EstimateRules::APP_ESTIMATE).toBool());
    // The textbook prompt does not show either.
    EstimateView* other = prompt(EstimateRules::Kind::Textbook);
    // This prompt ignores the run-time flag, so it is the saved "appEstimate" key that keeps it
    // hidden: a rating in one course counts for the other.
    QVERIFY(!other->isCanOpen());
}

// The steps open at once if the switch is off or "hasEstimate" is true. A stored false counts like
// no key: with the switch on it gives false, with the switch off the result is true.
void TestEstimate::threeStepRule_data() {
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<Stored>("hasEstimate");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("nothing stored") << true << Stored::None << false;
    QTest::newRow("dismissed") << true << Stored::False << false;
    QTest::newRow("confirmed") << true << Stored::True << true;
    QTest::newRow("switched off") << false << Stored::False << true;
}

void TestEstimate::threeStepRule() {
    QFETCH(bool, switchOn);
    QFETCH(Stored, hasEstimate);
    CustomAdvertise::isOpenEstimate = switchOn;
    store(EstimateRules::HAS_ESTIMATE, hasEstimate);
    // Being true in every row, this key would make the first two rows open at once if the rule
    // looked at it.
    Config::per().setProperty(EstimateRules::APP_ESTIMATE, true); // not read by this rule
    QTEST(EstimateRules::threeStepOpensAtOnce(), "atOnce");
    // Confirming has to write true over an absent or false key and save it, since the store is
    // reopened straight after. From then on the rule opens at once even with the switch on.
    EstimateRules::threeStepConfirmed();
    m_env->reopenStore();
    QVERIFY(Config::per().getProperty(EstimateRules::HAS_ESTIMATE).toBool());
    QVERIFY(EstimateRules::threeStepOpensAtOnce());
}

QTEST_MAIN(TestEstimate)
#include "tst_estimate.moc"
