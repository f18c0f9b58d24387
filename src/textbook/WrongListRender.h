#pragma once
// A row of the wrong-answer book: the item's kind label and its line. A tap on a row does
// nothing.
#include "core/records/ExerciseItem.h"

#include <QWidget>

class QLabel;

class WrongListRender : public QWidget {
public:
    explicit WrongListRender(QWidget* parent = nullptr);

    void setData(const ExerciseItem& item);
    ExerciseItem data() const { return m_item; }
    /// The kind label (see WrongListRules).
    QString examType() const;
    /// The question of a "choose" item (empty for other kinds).
    QLabel* showS = nullptr;
    /// The height the row takes at a width.
    int heightFor(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ExerciseItem m_item;
    QLabel* m_kind = nullptr;
    QLabel* m_line = nullptr;
};
