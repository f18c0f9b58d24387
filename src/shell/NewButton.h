#pragma once
// The caption button of the lesson screens: a caption on a raised face over a darker base.
// The face sinks 3 pixels while the button is pressed and comes back on release, roll-out,
// loss of focus and tap; a tap then dispatches "clickNewButton" (not bubbling) once.
#include "core/Event.h"
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <memory>

class QLabel;

class NewButton : public DispatcherWidget {
public:
    static inline const QString CLICK_NEW_BUTTON = QStringLiteral("clickNewButton");
    /// How far the face sinks while pressed.
    static constexpr int kPressDepth = 3;

    explicit NewButton(QWidget* parent = nullptr);
    ~NewButton() override;

    QString buttonText() const { return m_buttonText; }
    void setButtonText(const QString& text);
    /// The button's width (0: the host sizes the button itself).
    double buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(double width);
    /// Colours of the face and of the base under it (the app's blue by default).
    void setColors(const QColor& face, const QColor& base);

    QWidget* backBtn() const { return m_backBtn; }
    QWidget* topBtn() const { return m_topBtn; }
    QLabel* buttonLabel() const { return m_buttonLabel; }
    /// The topmost child, which takes the taps.
    QWidget* tapArea() const { return m_tapArea; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class TapArea;
    friend class TapArea;
    void pointerDown();
    void pointerUp();
    void rollOut();
    void tapped();
    void setFaceY(int y);
    void layoutChildren();

    QString m_buttonText;
    double m_buttonWidth = 0;
    QColor m_face, m_base;
    QWidget* m_backBtn;
    QWidget* m_topBtn;
    QLabel* m_buttonLabel;
    QWidget* m_tapArea;
    int m_faceY = 0;
    std::unique_ptr<Event> m_event; // made at the first tap, sent again at every later one
};
