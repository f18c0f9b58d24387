#pragma once
// The run's only confirm button: it shows a label and sends nothing but that label. Its
// type sets the colours, the label and whether it takes touches. The labels of the types are
// the textbook runner's unless a subclass gives its own (labels()).
#include "exam/ChoiceRules.h"
#include "exam/ResultStates.h"

#include <QWidget>
#include <functional>
#include <optional>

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
    /// The upper layer's offset: 3 while pressed, or the drop of the view state (pressDrops).
    int pressOffset() const;
    /// Clearing it returns the view state to "noSelect".
    void setHasSelect(bool on);
    bool hasSelect() const { return m_select.hasSelect(); }
    /// "noSelect", "selectUp", "selectDown", "noSelectUp" or "noSelectDown"; it only moves
    /// from "noSelect" with pressDrops set.
    QString viewState() const { return m_select.state(); }
    /// Receives the label of every completed tap.
    std::function<void(const QString&)> onPress;
    void setFontSize(double px);

protected:
    /// The labels the types show, read each time the type changes.
    virtual ButtonLabels labels() const;
    /// The verdict types ("right", "wrong") leave the taking of touches as it was.
    bool verdictKeepsTouches = false;
    /// The face's drop in the pressed view states. Set, the button keeps view states: a press
    /// goes down ("selectDown" with hasSelect, else "noSelectDown"), a tap selects it
    /// ("selectUp"), and a press ended otherwise (rolled off, focus lost) brings back the state
    /// of before. Unset, the face drops 3 px while pressed and the view state stays.
    struct PressDrops {
        int selectDown = 3;
        int noSelectDown = 3;
    };
    std::optional<PressDrops> pressDrops;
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
    SelectButtonState m_select;
    bool m_writeType = false;
    double m_fontSize = 16;
};

} // namespace Exam
