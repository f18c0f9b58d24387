#pragma once
// One answer row: a rule above, the group `hAnswer` that holds the row's copies from left to
// right, and a rule below.
#include <QWidget>

namespace Exam {

class AnswerRowGroup : public QWidget {
public:
    explicit AnswerRowGroup(QWidget* parent = nullptr);
    QWidget* hAnswer() const { return m_hAnswer; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* m_hAnswer;
};

} // namespace Exam
