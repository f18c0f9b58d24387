#pragma once
// The body shared by the fields of the fill-in pages: a border whose colour follows the view
// state (FillRules::borderColour), a face that sinks 3 px while pressed, the typed text
// (`resultTxt`), and the correction shown after a wrong judgement (`endGroup`: the learner's
// text `endTxt` over the expected form). A verb field adds its subject on the left and the
// hint (`tipTxt`), which shows the expected form in place of the typed text.
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class TapTracker;

namespace Exam {

class FillButton : public QWidget {
public:
    /// withSubject: the verb field's subject and hint.
    FillButton(bool withSubject, QWidget* parent);

    QString text() const;
    void setText(const QString& typed);
    QString state() const { return m_state; }
    void setState(const QString& state);
    /// The expected form: shown by the hint and in the correction.
    void setExpected(const QString& expected);
    QString expected() const { return m_expected; }
    void setSubject(const QString& subject);
    QString subject() const;

    /// Judges the typed text against the expected form, once: right shows "rightSelect";
    /// wrong shows "wrongSelect" and the correction in place of the typed text.
    bool judge();
    bool isCheck() const { return m_isCheck; }

    /// The hint in place of the typed text (verb fields).
    void setTipShown(bool shown);
    bool tipShown() const;
    bool resultShown() const;
    bool endShown() const;
    QString endTxt() const;
    int faceOffset() const;
    void setFontSize(double px);

    /// A tap on the field.
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutParts();

    TapTracker* m_tap;
    QWidget* m_topGroup;
    QLabel* m_leftTxt = nullptr;
    QLabel* m_resultTxt;
    QLabel* m_tipTxt = nullptr;
    QWidget* m_endGroup;
    QLabel* m_endTxt;
    QLabel* m_rightTxt;
    QString m_state = QStringLiteral("normal");
    QString m_expected;
    bool m_isCheck = false;
    double m_fontSize = 16;
};

} // namespace Exam
