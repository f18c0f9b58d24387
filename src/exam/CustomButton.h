#pragma once
// The pressable button of the option rows and of the runner's panels: a label on a face over a
// back layer; the face sinks by 3 px while pressed, and a press released over the button
// selects it (SelectButtonState). It sends nothing of its own: owners set onClick.
#include "exam/ChoiceRules.h"

#include <QWidget>
#include <functional>

class TapTracker;

namespace Exam {

class CustomButton : public QWidget {
public:
    /// `settings`: the engine's, for the default width (0.8 of its screen width).
    explicit CustomButton(const SettingValues& settings, QWidget* parent = nullptr);

    QString buttonText() const { return m_buttonText; }
    void setButtonText(const QString& text);
    bool hasSelect() const { return m_state.hasSelect(); }
    void setHasSelect(bool on);
    QString currentState() const { return m_state.state(); }
    QString currentControl() const { return m_state.currentControl(); }
    /// The face's offset: 3 while pressed.
    int faceOffset() const { return m_state.faceDown() ? 3 : 0; }
    /// The default width, taken at creation.
    double buttonWidth() const { return m_buttonWidth; }
    void setFontSize(double px);
    /// Off: presses and taps change nothing and reach no owner.
    void setTakesTaps(bool on);
    bool takesTaps() const { return m_takesTaps; }

    /// Called at every tap, after the button has turned selected.
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    SelectButtonState m_state;
    TapTracker* m_tap;
    QString m_buttonText;
    double m_buttonWidth;
    double m_fontSize = 16;
    bool m_takesTaps = true;
};

} // namespace Exam
