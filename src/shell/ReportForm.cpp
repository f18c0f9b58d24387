/*
 * Sends a report through APPData and turns the service's yes or no into an Outcome for the form.
 * m_sending is set from the send until the answer and blocks a second submit; m_alive lets a late
 * answer notice that the form is gone.
 */
#include "shell/ReportForm.h"

#include "core/Config.h"
#include "core/Store.h"

ReportForm::ReportForm(Kind kind) : m_kind(kind) {}

ReportForm::~ReportForm() {
    *m_alive = false;
}

QString ReportForm::successText() const {
    if (m_kind == Kind::Question) return QStringLiteral("提交成功，老师将会进行答疑，请留意邮箱信息");
    const QString t = Config::language().text(QStringLiteral("feed"), QStringLiteral("e"));
    return t.isEmpty() ? QStringLiteral("提交成功") : t;
}

QString ReportForm::successToast() {
    return QStringLiteral("提交成功");
}

QString ReportForm::failureText() {
    const QString t = Config::language().text(QStringLiteral("feed"), QStringLiteral("i"));
    return t.isEmpty() ? QStringLiteral("网络异常，请检查网络连接！") : t;
}

QString ReportForm::storedName() {
    return Config::per().getProperty(NAME_KEY).toText();
}

QString ReportForm::storedEmail() {
    return Config::per().getProperty(EMAIL_KEY).toText();
}

bool ReportForm::accepts(const QString& text) const {
    // A successful submit leaves the success text in the text area, so without the second test
    // another tap would send that text as a report.
    return text.size() > 2 && text != successText();
}

ReportForm::Outcome ReportForm::submit(const QString& name, const QString& mail, const QString& text,
                                       std::function<void(Outcome)> done) {
    if (m_sending || !accepts(text)) {
        if (done) done(Outcome::NothingSent);
        return Outcome::NothingSent;
    }
    // Set before the call, so that an answer arriving inside it still finds the flag to clear.
    m_sending = true;
    std::weak_ptr<bool> alive = m_alive;
    auto answered = [this, alive, done](bool taken) {
        // The form holds the flag's only lasting reference. Once it has expired, `this` is gone
        // too, so nothing is touched and `done` is not called.
        if (alive.expired()) return;
        m_sending = false;
        if (done) done(taken ? Outcome::Sent : Outcome::Failed);
    };
    if (m_kind == Kind::Question)
        APPData::getInstance().sendQuestion(name, mail, text, answered);
    else
        APPData::getInstance().sendFeedBack(name, mail, text, answered);
    Store& per = Config::per();
    // Name and address are stored without waiting for the answer, so they are remembered after a
    // failed submit too. An empty field leaves the earlier value in place.
    if (!name.isEmpty()) per.setProperty(NAME_KEY, name);
    if (!mail.isEmpty()) per.setProperty(EMAIL_KEY, mail);
    if (!name.isEmpty() || !mail.isEmpty()) per.save();
    return Outcome::Sending;
}
