#pragma once
// A speech bubble of the dialogue player: one spoken line, its French text over its Chinese
// text, in a body with a small tail. In the state "right" (the state at creation) the body
// sits on the right and the tail on its left; in "left" the body sits on the left and the
// tail on its right. The speaker mark `soundBtn` is hidden until the bubble plays. A tap
// anywhere on the bubble plays its line.
#include "core/records/LessonLine.h"
#include "shell/DispatcherWidget.h"

#include <QPainterPath>

class QLabel;

class Dialogue : public DispatcherWidget {
public:
    /// Sent (not bubbling) by playDialogue(), after the line was handed to the shared player.
    static inline const QString CLICK_DIALOGUE = QStringLiteral("clickDialogue");
    static inline const QString STATE_RIGHT = QStringLiteral("right");
    static inline const QString STATE_LEFT = QStringLiteral("left");
    /// The tails, in a 10 x 10 box beside the body.
    static inline const QString TAIL_RIGHT = QStringLiteral("M10 0 0 10 10 10Z");
    static inline const QString TAIL_LEFT = QStringLiteral("M0 0 0 10 10 10Z");

    explicit Dialogue(QWidget* parent = nullptr);

    LessonLine data() const { return m_data; }
    void setData(const LessonLine& line);
    /// Index of the bubble in its player's list of bubbles.
    unsigned num = 0;

    QString currentState() const { return m_state; }
    /// "right" or "left"; any other text is ignored.
    void setCurrentState(const QString& state);

    /// The length fonts and spacing scale with (the player sets it; default: the width).
    void setUnit(double unit);
    /// The height the bubble needs at a width.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

    /// Makes the speaker mark visible, asks the shared sound player to play the line, then
    /// sends "clickDialogue".
    void playDialogue();

    QWidget* soundBtn = nullptr;
    QLabel* eLabel = nullptr; // the French text
    QLabel* cLabel = nullptr; // the Chinese text

    /// Where the body and the tail stand in the bubble.
    QRect bodyRect() const { return m_body; }
    QRectF tailRect() const { return m_tail; }
    /// The tail path of the current state, in its 10 x 10 box.
    QString tailPathText() const { return m_state == STATE_LEFT ? TAIL_LEFT : TAIL_RIGHT; }
    /// x of the line joining tail and body, in the tail's box: 10 on the right, 0 on the left.
    int joinLineX() const { return m_state == STATE_LEFT ? 0 : 10; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Metrics;
    Metrics metricsFor(int width) const;
    void layoutParts();
    double unit() const;

    LessonLine m_data;
    QString m_state = STATE_RIGHT;
    double m_unit = 0;
    QRect m_body;
    QRectF m_tail;
};

/// A path of the form "M x y x y ... Z": a polygon through the given points.
QPainterPath polygonPath(const QString& text);
