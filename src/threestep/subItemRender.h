#pragma once
// A row of the subtitle list: its text (subTxt) over a highlight rectangle (selectColor) that
// shows exactly while the row is selected, and a second rectangle (moveColor) under the finger.
// A tap sends "subItemClick" (CustomEvent, bubbling) with the row's index.
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"

class QLabel;

namespace ThreeStep {

class subItemRender : public DispatcherWidget {
public:
    subItemRender(QWidget* parent, int index, const QString& sub);

    int index() const { return m_index; }
    QString sub() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// The row's height at a width.
    int rowHeight(int width) const;
    QLabel* subTxt() const { return m_subTxt; }
    QWidget* selectColor() const { return m_selectColor; }

    /// Called at a tap, before the event goes out (the list selects the row).
    std::function<void(int index)> onTapped;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_index;
    bool m_selected = false;
    QWidget* m_selectColor;
    QWidget* m_moveColor;
    QLabel* m_subTxt;
    CustomEvent m_event{CustomEvent::SUB_ITEM_CLICK, true};
};

} // namespace ThreeStep
