#pragma once
// The common face of the feedback form and the ask-a-teacher form: a title, an input panel
// `typeGroup` with the name, the e-mail address and the text, a submit area, a close area
// and a status line. The rules live in ReportForm; the two forms pass their differences in.
#include "shell/DispatcherWidget.h"
#include "shell/ReportForm.h"

class MoveEffect;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TapLabel;

class FormGroup : public DispatcherWidget {
public:
    FormGroup(ReportForm::Kind kind, const QString& title, QWidget* parent);
    ~FormGroup() override;

    QLabel* strTitle = nullptr;
    QWidget* typeGroup = nullptr;
    QLineEdit* nameTxt = nullptr;
    QLineEdit* email = nullptr;
    QPlainTextEdit* questionStr = nullptr;
    TapLabel* submitBtn = nullptr;
    TapLabel* closeArea = nullptr;
    /// What the last submit came to: sent, failed, or refused as too short.
    QLabel* statusLabel = nullptr;

    ReportForm& form() { return m_form; }
    /// The submit steps.
    void submit();
    /// Lowers the input panel when it is raised; true when it was.
    bool lower();
    bool isRaised() const { return m_oldY != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// Extra rows below the panel (the feedback form's questions link).
    virtual void layoutExtras(int y, double unit) {
        Q_UNUSED(y)
        Q_UNUSED(unit)
    }
    void setStatus(const QString& text, bool failed);

private:
    void raise();
    void moveTypeGroup(int y);

    ReportForm m_form;
    MoveEffect* m_yUp;
    int m_keyHeight = 0;
    int m_oldY = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
