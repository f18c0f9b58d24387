// The forms' input panel above the soft keyboard: measured once, 500 ms after the keyboard
// first comes up for the text area, then moved at once; lowered by a tap outside it, by a
// submit and by Back, and left where it is by a tap on its own background.
#include "platform/fake/FakeScheduler.h"
#include "shell/APPData.h"
#include "shell/FeedBackGroup.h"
#include "shell/MoveEffect.h"
#include "shell/TapLabel.h"
#include "shell/askTeacherGroup.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestFormPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void raisedAboveTheKeyboard_data();
    void raisedAboveTheKeyboard();
    void tapsInsideTheForm();
    void noKeyboardNoMove();
    void backLowersThenHides();

private:
    /// A form of the kind over a shown phone-sized host.
    FormGroup* form(const QString& kind);
    /// Puts the soft keyboard's top edge at y of the form.
    void keyboardAt(FormGroup* f, int y);
    /// The keyboard comes up for the text area.
    static void focusText(FormGroup* f);
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QWidget> m_host;
};

void TestFormPanel::initTestCase() {
    MoveEffect::setInstant(true);
    qputenv("PARLINO_SWITCH_URL", "");
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

void TestFormPanel::init() {
    m_env = std::make_unique<TestEnv>();
    m_env->fakes.device->descriptor = "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
                                      "<versionNumber>1.0.0</versionNumber></application>";
    APPData::getInstance();
}

void TestFormPanel::cleanup() {
    m_host.reset();
    m_env.reset();
}

FormGroup* TestFormPanel::form(const QString& kind) {
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    FormGroup* f = kind == "feedback" ? static_cast<FormGroup*>(new FeedBackGroup(m_host.get()))
                                      : new askTeacherGroup(m_host.get());
    f->setGeometry(m_host->rect());
    f->show();
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get())) return nullptr;
    m_host->activateWindow();
    return f;
}

void TestFormPanel::keyboardAt(FormGroup* f, int y) {
    m_env->fakes.softKeyboard->top = f->mapToGlobal(QPoint(0, y)).y();
}

void TestFormPanel::focusText(FormGroup* f) {
    f->questionStr->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void TestFormPanel::raisedAboveTheKeyboard_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("feedback") << "feedback";
    QTest::newRow("ask a teacher") << "question";
}

void TestFormPanel::raisedAboveTheKeyboard() {
    QFETCH(QString, kind);
    FormGroup* f = form(kind);
    QVERIFY(f);
    const int rest = f->typeGroup->y();
    const int h = f->typeGroup->height();
    QVERIFY(rest > 0 && h > 0);
    keyboardAt(f, 640);
    focusText(f);
    QVERIFY(f->questionStr->hasFocus());
    // The first time the keyboard is measured after 500 ms.
    m_env->fakes.scheduler->advance(499);
    QCOMPARE(f->typeGroup->y(), rest);
    m_env->fakes.scheduler->advance(1);
    QCOMPARE(f->typeGroup->y(), 640 - h); // its bottom edge on the keyboard's top edge
    QVERIFY(f->isRaised());
    // A tap outside the panel (the title) drops the focus and lowers it.
    QTest::mouseClick(f->strTitle, Qt::LeftButton, {}, f->strTitle->rect().center());
    QCOMPARE(f->typeGroup->y(), rest);
    QVERIFY(!f->isRaised());
    QVERIFY(!f->questionStr->hasFocus());
    // Later the first measurement is used at once, wherever the keyboard reports itself now.
    keyboardAt(f, 500);
    focusText(f);
    QCOMPARE(f->typeGroup->y(), 640 - h);
    QCOMPARE(m_env->fakes.scheduler->pendingCount(), 0);
    // A submit lowers it too (a short text sends nothing).
    f->questionStr->setPlainText("ab");
    QTest::mouseClick(f->submitBtn, Qt::LeftButton, {}, f->submitBtn->rect().center());
    QCOMPARE(f->typeGroup->y(), rest);
    QVERIFY(!f->isRaised());
}

void TestFormPanel::tapsInsideTheForm() {
    FormGroup* f = form("feedback");
    QVERIFY(f);
    const int rest = f->typeGroup->y();
    keyboardAt(f, 600);
    focusText(f);
    m_env->fakes.scheduler->advance(500);
    const int raised = f->typeGroup->y();
    QVERIFY(raised != rest);
    // The panel's own background changes nothing; the name field takes its own tap.
    QTest::mouseClick(f->typeGroup, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(f->typeGroup->y(), raised);
    QTest::mouseClick(f->nameTxt, Qt::LeftButton, {}, f->nameTxt->rect().center());
    QCOMPARE(f->typeGroup->y(), raised);
    QVERIFY(f->nameTxt->hasFocus());
    // The keyboard going away by itself changes nothing either.
    m_env->fakes.softKeyboard->top = -1;
    QCoreApplication::processEvents();
    QCOMPARE(f->typeGroup->y(), raised);
    // The form's background outside the panel lowers it.
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() / 2, f->height() - 5));
    QCOMPARE(f->typeGroup->y(), rest);
}

void TestFormPanel::noKeyboardNoMove() {
    // A host that reports no keyboard: the panel stays, and nothing counts as raised.
    FormGroup* f = form("question");
    QVERIFY(f);
    const int rest = f->typeGroup->y();
    focusText(f);
    m_env->fakes.scheduler->advance(500);
    QCOMPARE(f->typeGroup->y(), rest);
    QVERIFY(!f->isRaised());
    auto* teacher = static_cast<askTeacherGroup*>(f);
    teacher->backClean(); // nothing to lower
    QCOMPARE(f->typeGroup->y(), rest);
    QVERIFY(f->isVisible());
}

void TestFormPanel::backLowersThenHides() {
    auto* f = static_cast<FeedBackGroup*>(form("feedback"));
    QVERIFY(f);
    const int rest = f->typeGroup->y();
    keyboardAt(f, 620);
    focusText(f);
    m_env->fakes.scheduler->advance(500);
    QVERIFY(f->isRaised());
    f->backClean();
    QCOMPARE(f->typeGroup->y(), rest);
    QVERIFY(f->isVisible());
    f->backClean();
    QVERIFY(f->isHidden());
}

QTEST_MAIN(TestFormPanel)
#include "tst_formpanel.moc"
