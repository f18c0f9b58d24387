#pragma once
// The record step's hold-to-record button between the previous-line and next-line buttons.
// It draws its face (RecordStep::Control) and sends its gestures as a bubbling
// "recordControl", one event object made at first use: a press on the record button, its
// release, the pointer leaving it while held (which ends the recording as a release does),
// and taps on the other two buttons.
#include "shell/DispatcherWidget.h"
#include "threestep/RecordStep.h"

#include <memory>

class PictureBox;

namespace ThreeStep {

class CustomEvent;

class RecordControlGroup : public DispatcherWidget {
public:
    static inline const QString PRE_PNG = QStringLiteral("Asset/RecordAsset/preRecord.png");
    static inline const QString NEXT_PNG = QStringLiteral("Asset/RecordAsset/nextRecord.png");

    RecordControlGroup(RecordStep::Control& face, QWidget* parent = nullptr);
    ~RecordControlGroup() override;

    void refresh();
    QRect recordRect() const;
    QRect preRect() const;
    QRect nextRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Held { Nothing, Record, Pre, Next };
    void send(const QString& request);

    RecordStep::Control& m_face;
    PictureBox* m_record;
    PictureBox* m_pre;
    PictureBox* m_next;
    Held m_held = Held::Nothing;
    std::unique_ptr<CustomEvent> m_event;
};

} // namespace ThreeStep
