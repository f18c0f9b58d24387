#pragma once
// The record step's play buttons: the teacher's model sound on the left, the learner's
// recording on the right, each over its bar (share played times half the group's width). It
// draws its face (RecordStep::Progress) and sends a press on either button as
// "recordPlayControl" to its owner, one event object made at the first press.
#include "shell/DispatcherWidget.h"
#include "threestep/RecordStep.h"

#include <memory>

class PictureBox;

namespace ThreeStep {

class CustomEvent;

class RecordProgressGroup : public DispatcherWidget {
public:
    RecordProgressGroup(RecordStep::Progress& face, QWidget* parent = nullptr);
    ~RecordProgressGroup() override;

    /// Draws the face again.
    void refresh();
    /// Where the buttons are, in the group's coordinates.
    QRect musicRect() const;
    QRect recordRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void send(const QString& request);
    QRect barRect(int half) const;

    RecordStep::Progress& m_face;
    PictureBox* m_musicPlay;
    PictureBox* m_recordPlay;
    std::unique_ptr<CustomEvent> m_event;
};

} // namespace ThreeStep
