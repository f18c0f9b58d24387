#pragma once
// The lesson-end panel: the buttons previous, replay and next, each a picture with a label.
// Every tap inside the panel sends a new "endControlPlay" (CustomEvent) whose endControlWhat
// is the name of the element tapped ("previous", "replay", "next", or the panel's own name).
#include "shell/DispatcherWidget.h"

namespace ThreeStep {

class CustomButton;

class EndControlButtonGroup : public DispatcherWidget {
public:
    explicit EndControlButtonGroup(QWidget* parent = nullptr);
    /// Shows the previous button by the first flag and the next button by the second; replay
    /// always shows.
    void setBtnVisible(bool hasPrevious, bool hasNext);

    CustomButton* previous() const { return m_previous; }
    CustomButton* replay() const { return m_replay; }
    CustomButton* next() const { return m_next; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CustomButton* button(const QString& name, const QString& picture, const QString& label);
    void send(const QString& name);

    CustomButton* m_previous;
    CustomButton* m_replay;
    CustomButton* m_next;
};

} // namespace ThreeStep
