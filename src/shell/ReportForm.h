#pragma once
// The rules that the feedback form and the ask-a-teacher form share: what a submit sends,
// what it stores, and what the form shows after it. A form says it was sent only once the
// service has taken the report; when it has not (no network, an error status, no
// credential) the form says so and keeps what the learner typed, so it can be sent again.
#include "shell/APPData.h"

#include <QString>
#include <memory>

class ReportForm {
public:
    enum class Kind { Feedback, Question };
    enum class Outcome { NothingSent, Sending, Sent, Failed };

    static inline const QString NAME_KEY = QStringLiteral("nameStr");
    static inline const QString EMAIL_KEY = QStringLiteral("emailStr");

    explicit ReportForm(Kind kind);
    ~ReportForm();

    /// The text a successful submit writes into the text area ("提交成功" for the feedback
    /// form, the teacher's promise for the question form).
    QString successText() const;
    /// The toast after a successful submit.
    static QString successToast();
    /// The text and toast after a failed one: "网络异常，请检查网络连接！".
    static QString failureText();
    static QString storedName();
    static QString storedEmail();

    /// True when the text would be sent: more than 2 characters and not the success text.
    bool accepts(const QString& text) const;
    /// Sends the report when the text is accepted and no submit is on its way; stores a
    /// non-empty name and e-mail address. `done` gets the outcome once known (at once for
    /// NothingSent). Returns the outcome so far (NothingSent or Sending).
    Outcome submit(const QString& name, const QString& mail, const QString& text,
                   std::function<void(Outcome)> done);
    bool isSending() const { return m_sending; }

private:
    Kind m_kind;
    bool m_sending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
