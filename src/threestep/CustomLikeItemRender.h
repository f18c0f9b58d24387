#pragma once
// A line row of the key-points pop-up: the line's French above its Chinese (the text the
// pop-up wrote into the record's `sub`), marked while it is the row that plays. A tap sends
// "playSubLike" (CustomEvent, bubbling) with the row's index.
#include "core/records/LessonLine.h"
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"

class QLabel;

namespace ThreeStep {

class CustomLikeItemRender : public DispatcherWidget {
public:
    CustomLikeItemRender(QWidget* parent, int index, const LessonLine& line);
    int index() const { return m_index; }
    QString text() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int rowHeight(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    bool m_selected = false;
    QLabel* m_label;
    CustomEvent m_event{CustomEvent::PLAY_SUB_LIKE, true};
};

} // namespace ThreeStep
