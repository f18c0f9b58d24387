#pragma once
// The result bar at the bottom of a runner: the verdict's banner, heading and explanation,
// and the confirm button, whose look follows the bar's state. A bar of another run passes in
// its own button and headings.
#include "exam/ExamSeams.h"
#include "exam/SureButton.h"

#include <QWidget>

class QLabel;

namespace Exam {

struct SettingValues;

class ExamStateGroup : public QWidget, public IExamResultBar {
public:
    /// The headings of the verdicts: a right answer's, and a wrong one's over the explanation
    /// (empty: the text table's).
    struct Headings {
        QString right = QStringLiteral("✔");
        QString wrong;
    };
    ExamStateGroup(SettingValues& settings, QWidget* parent = nullptr);
    /// A bar with `button` (which it takes as its child) and `headings`.
    ExamStateGroup(SettingValues& settings, SureButton* button, Headings headings, QWidget* parent = nullptr);

    QString currentState() const override { return m_state; }
    /// "disable", "select", "right" or "wrong"; the state it has already changes nothing.
    void setCurrentState(const QString& state) override;
    /// The explanation of a wrong answer; in the phonetics form it takes one of three forms
    /// (ExplainForm), the other two emptied.
    void setExplain(const QString& text) override;
    void setButtonType(const QString& type) override { m_sureBtn->setButtonType(type); }
    QString explainText() const;
    /// The phonetics form: the explanation may be a picture (`explainImg`) or a marked word
    /// (`pExplain`, rich text), and the button takes the type "write".
    void usePhoneticForm();
    QLabel* explainImg() const { return m_explainImg; }
    QLabel* pExplain() const { return m_pExplain; }
    /// The picture shown, "" for none.
    QString explainPicture() const { return m_picture; }
    /// The phonetics form's second text size (the verdict headings), kept once worked out.
    double getRTitleSize();

    SureButton* sureBtn() const { return m_sureBtn; }
    bool bannerShown() const { return m_banner; }
    quint32 bannerFill() const { return m_look.bannerFill; }
    QLabel* heading() const { return m_heading; }
    QLabel* explain() const { return m_explain; }
    /// The bar's text size, worked out at the first call and then kept.
    double getTitleSize();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutParts();
    SettingValues& m_settings;
    QString m_state;
    BarLook m_look;
    bool m_banner = false;
    QLabel* m_heading;
    QLabel* m_explain;
    SureButton* m_sureBtn;
    double m_titleSize = 0;
    double m_rTitleSize = 0;
    Headings m_headings;
    QLabel* m_explainImg = nullptr;
    QLabel* m_pExplain = nullptr;
    QString m_picture;
};

} // namespace Exam
