// The reports against the loopback form service (tools/form-service): path, headers and the
// exact fields of each report, and the two forms under real clicks and keys: short texts
// refused, name and e-mail stored only when given, success shown only after the service took
// the report, failure keeping the text.
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/FeedBackGroup.h"
#include "shell/TapLabel.h"
#include "shell/askTeacherGroup.h"
#include "support/FormService.h"
#include "support/TestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

namespace {
// The value the loopback service accepts; init hands it to the application through the
// environment.
const QByteArray kCredential = FormService::testCredential;

// QJsonObject returns its keys sorted, so the expected lists can be written in a fixed order,
// however the report was put together.
QStringList fieldNames(const QJsonObject& record) {
    return record.value("fields").toObject().keys();
}
} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportsArriveWithTheirFields();
    void wrongCredentialIsAFailure();
    void feedbackForm();
    void failureKeepsTheText();
    void askTeacherSendsOnce();

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FormService> m_service;
    std::unique_ptr<QWidget> m_host;
};

void TestReports::init() {
    qputenv("PARLINO_SWITCH_URL", "");
    m_service = std::make_unique<FormService>();
    QVERIFY(m_service->start());
    // The base is read after start(), and failureKeepsTheText reads it again after its restart.
    qputenv("PARLINO_FORM_BASE", m_service->base.toUtf8());
    qputenv("PARLINO_FORM_CREDENTIAL", kCredential);
    m_env = std::make_unique<TestEnv>();
    // The start report takes its field_1 from the id and its field_3 from the version number given
    // here.
    m_env->fakes.device->descriptor = "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
                                      "<versionNumber>1.2.0</versionNumber></application>";
    m_env->fakes.native->present = true;
    // Lower case on purpose for the comparison: the start report is expected to carry "mi" in
    // field_2 and "MI 9" in field_5.
    m_env->fakes.native->model = "mi 9";
    APPData::getInstance(); // sends nothing by itself
}

void TestReports::cleanup() {
    // The widgets go first, while the environment they were built in still exists; the service
    // goes last.
    m_host.reset();
    m_env.reset();
    m_service.reset();
    qunsetenv("PARLINO_FORM_BASE");
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

void TestReports::reportsArriveWithTheirFields() {
    APPData& app = APPData::getInstance();
    QList<bool> taken;
    // Takes no callback, so three records are expected below but only two answers.
    app.recordFristDown();
    app.sendFeedBack("", "", "Bonjour !", [&taken](bool ok) { taken << ok; });
    app.sendQuestion("Li", "", " ", [&taken](bool ok) { taken << ok; });
    // Sending is asynchronous; the QTRY macros run the event loop until the value matches or the
    // time is up.
    QTRY_COMPARE(m_service->records().size(), 3);
    QTRY_COMPARE(taken, (QList<bool>{true, true}));
    // The indexes below rely on the reports arriving in the order in which they were sent.
    const QList<QJsonObject> r = m_service->records();
    QCOMPARE(r[0].value("form").toString(), QStringLiteral("PWb9Xx"));
    QCOMPARE(fieldNames(r[0]), (QStringList{"field_1", "field_2", "field_3", "field_5"}));
    const QJsonObject start = r[0].value("fields").toObject();
    QCOMPARE(start.value("field_1").toString(), QStringLiteral("com.parlino.french"));
    QCOMPARE(start.value("field_2").toString(), QStringLiteral("mi"));
    QCOMPARE(start.value("field_3").toString(), QStringLiteral("1.2.0"));
    QCOMPARE(start.value("field_5").toString(), QStringLiteral("MI 9"));
    QCOMPARE(r[0].value("contentType").toString(), QStringLiteral("application/json"));
    QCOMPARE(r[1].value("form").toString(), QStringLiteral("zJ2zAq"));
    // The empty name and e-mail, field_2 and field_3 in the feedback test, are left out of the
    // report altogether rather than sent as empty strings.
    QCOMPARE(fieldNames(r[1]), (QStringList{"field_1", "field_4", "field_5", "field_8", "field_9"}));
    QCOMPARE(r[1].value("fields").toObject().value("field_4").toString(), QStringLiteral("Bonjour !"));
    QCOMPARE(r[2].value("form").toString(), QStringLiteral("CMEVXb"));
    // The empty second argument adds no field, while the text of one blank does: sendQuestion does
    // not trim or refuse it. A minimum length is a matter for the form, not for this call.
    QCOMPARE(fieldNames(r[2]), (QStringList{"field_1", "field_3"}));
    QCOMPARE(r[2].value("fields").toObject().value("field_3").toString(), QStringLiteral(" "));
    // Still two after three reports, so the headers are not appended again on each send.
    QCOMPARE(app.reportHeaders().size(), 2); // added once
}

void TestReports::wrongCredentialIsAFailure() {
    // APPData was already built in init with the right value, so this works only because the
    // credential is read anew for each report.
    qputenv("PARLINO_FORM_CREDENTIAL", "d3Xefdh1k0Ptquk=");
    QList<bool> taken;
    APPData::getInstance().sendFeedBack("", "", "Bonjour !", [&taken](bool ok) { taken << ok; });
    // A refusal must reach the callback as false; a caller that heard nothing could not tell its
    // user.
    QTRY_COMPARE(taken, QList<bool>{false});
    QVERIFY(m_service->records().isEmpty());
    // Without any credential nothing is sent, and that is not taken either.
    qunsetenv("PARLINO_FORM_CREDENTIAL");
    APPData::getInstance().sendFeedBack("", "", "Bonjour !", [&taken](bool ok) { taken << ok; });
    QTRY_COMPARE(taken, (QList<bool>{false, false}));
}

void TestReports::feedbackForm() {
    // Stored before the form is shown, since the form fills its name field from the store.
    Config::per().setProperty("nameStr", QStringLiteral("老王"));
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    auto* form = new FeedBackGroup(m_host.get());
    form->setGeometry(m_host->rect());
    m_host->show();
    form->show();
    // Clicks and keys need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QCOMPARE(form->nameTxt->text(), QStringLiteral("老王")); // filled from the store
    QVERIFY(form->email->text().isEmpty());
    // Two letters: refused, nothing sent, nothing stored, no success claimed.
    QTest::mouseClick(form->questionStr->viewport(), Qt::LeftButton);
    QTest::keyClicks(form->questionStr, "ab");
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    QVERIFY(!form->statusLabel->text().isEmpty());
    // The status line must say something, but not the success text.
    QVERIFY(form->statusLabel->text() != form->form().successText());
    QCOMPARE(m_env->fakes.native->toasts, QStringList());
    // Three letters with a new e-mail and the name cleared: sent without a name; the stored
    // name stays.
    form->nameTxt->clear();
    QTest::keyClicks(form->email, "li@example.org");
    // Only one letter is typed. The text becomes "abc" because the refusal left "ab" in the box.
    QTest::keyClicks(form->questionStr, "c");
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    QTRY_COMPARE(form->statusLabel->text(), form->form().successText());
    // The success text takes the place of the question in the edit box itself, which is why the
    // form is emptied when it is shown again.
    QCOMPARE(form->questionStr->toPlainText(), form->form().successText());
    // Exactly one toast in the whole test, so the refused attempt raised none.
    QCOMPARE(m_env->fakes.native->toasts, QStringList{"提交成功"});
    const QList<QJsonObject> r = m_service->records();
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].value("fields").toObject().value("field_4").toString(), QStringLiteral("abc"));
    QCOMPARE(r[0].value("fields").toObject().value("field_3").toString(), QStringLiteral("li@example.org"));
    // A cleared name is left out, not sent as an empty field.
    QVERIFY(!r[0].value("fields").toObject().contains("field_2"));
    // Reopening the store makes the next two lines read what was really saved, not values still
    // held in memory.
    m_env->reopenStore();
    QCOMPARE(Config::per().getProperty("nameStr").toText(), QStringLiteral("老王"));
    QCOMPARE(Config::per().getProperty("emailStr").toText(), QStringLiteral("li@example.org"));
    // A second tap sends nothing; showing the form again empties the success text.
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    // A fixed wait, because QTRY can wait for something to arrive but not prove that nothing does.
    QTest::qWait(200);
    QCOMPARE(m_service->records().size(), 1);
    form->hide();
    form->show();
    QVERIFY(form->questionStr->toPlainText().isEmpty());
}

void TestReports::failureKeepsTheText() {
    m_service->stop(); // the service is gone
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    auto* form = new FeedBackGroup(m_host.get());
    form->setGeometry(m_host->rect());
    m_host->show();
    form->show();
    QTest::keyClicks(form->questionStr, "Le son [y] est difficile.");
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    // The failure arrives asynchronously like a success, so the status line is polled.
    QTRY_COMPARE(form->statusLabel->text(), QStringLiteral("网络异常，请检查网络连接！"));
    QCOMPARE(form->questionStr->toPlainText(), QStringLiteral("Le son [y] est difficile."));
    QCOMPARE(m_env->fakes.native->toasts, QStringList{"网络异常，请检查网络连接！"});
    // Sent again once the service is back.
    QVERIFY(m_service->start());
    // Read again when sending, so the form that is already open reaches the restarted service.
    qputenv("PARLINO_FORM_BASE", m_service->base.toUtf8());
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    QTRY_COMPARE(form->statusLabel->text(), form->form().successText());
    // One record: the failed attempt was not queued and delivered as well.
    QCOMPARE(m_service->records().size(), 1);
}

void TestReports::askTeacherSendsOnce() {
    m_host = std::make_unique<QWidget>();
    m_host->resize(414, 896);
    auto* form = new askTeacherGroup(m_host.get());
    form->setGeometry(m_host->rect());
    m_host->show();
    form->show();
    int closes = 0;
    form->addEventListener("closeEvent", [&closes](Event&) { ++closes; });
    QTest::keyClicks(form->questionStr, "Pourquoi « le » et « la » ?");
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    QTRY_COMPARE(form->questionStr->toPlainText(),
                 QStringLiteral("提交成功，老师将会进行答疑，请留意邮箱信息"));
    // The box now holds the success text, which must not go out as a new question.
    QTest::mouseClick(form->submitBtn, Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(m_service->records().size(), 1);
    QCOMPARE(m_service->records()[0].value("form").toString(), QStringLiteral("CMEVXb"));
    // The close area and backClose each raise one closeEvent. The form does not swallow the
    // second, so the count is 2.
    QTest::mouseClick(form->closeArea, Qt::LeftButton);
    form->backClose();
    QCOMPARE(closes, 2);
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
