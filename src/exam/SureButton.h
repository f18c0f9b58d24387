#pragma once
// The run's only confirm button: it shows a label and sends nothing but that label. Its
// type sets the colours, the label and whether it takes touches. The labels of the types are
// the textbook runner's unless a subclass gives its own (labels()).
#include "exam/ResultStates.h"

#include <QWidget>
#include <functional>

class TapTracker;

namespace Exam {

class SureButton : public QWidget {
public:
    SureButton(const TextTable& texts, QWidget* parent = nullptr);
    ~SureButton() override = default;

    /// The label of the types "sure" and "disable".
    QString showStr;
    /// The label shown now; a completed tap sends it.
    QString buttonText() const { return m_buttonText; }
    void setButtonText(const QString& text);
    QString buttonType() const { return m_buttonType; }
    /// "sure", "right", "wrong" or "disable" (and "write" once allowed); any other value is
    /// kept and changes nothing.
    void setButtonType(const QString& type);
    /// The type "write" (the phonetics hand-writing step): the colours of the type before it,
    /// the label after a verdict, and the button takes touches.
    void allowWriteType() { m_writeType = true; }
    bool takesTouches() const { return m_look.takesTouches; }
    const ButtonLook& look() const { return m_look; }
    /// The upper layer's offset: 3 while pressed.
    int pressOffset() const;
    void setHasSelect(bool on) { m_hasSelect = on; }
    bool hasSelect() const { return m_hasSelect; }
    /// Receives the label of every completed tap.
    std::function<void(const QString&)> onPress;
    void setFontSize(double px);

protected:
    /// The labels the types show, read each time the type changes.
    virtual ButtonLabels labels() const;
    /// The verdict types ("right", "wrong") leave the taking of touches as it was.
    bool verdictKeepsTouches = false;
    /// Applies the present type again (a subclass's labels, once it is constructed).
    void reapplyType();
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    const TextTable& m_texts;
    QString m_buttonText;
    QString m_buttonType;
    ButtonLook m_look;
    TapTracker* m_tap;
    bool m_hasSelect = false;
    bool m_writeType = false;
    double m_fontSize = 16;
};

} // namespace Exam
