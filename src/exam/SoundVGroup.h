#pragma once
// The chat list of the listen-and-record page: its elements stacked from the top with a gap
// between them, the list as high as they are. Adding a bubble starts its slide-in.
#include <QList>
#include <QWidget>

namespace Exam {

class SoundVGroup : public QWidget {
public:
    explicit SoundVGroup(QWidget* parent = nullptr) : QWidget(parent) {}

    /// Appends the element (a heading or a RecordDialogue) and returns it.
    QWidget* addElement(QWidget* element);
    const QList<QWidget*>& elements() const { return m_elements; }
    void setGap(int gap);
    /// Stacks the elements again (after one changed its height).
    void relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> m_elements;
    int m_gap = 0;
};

} // namespace Exam
