#pragma once
// A row of the grid table (CustomTitleGroup).
#include <QWidget>

/// A row of the table. A ruled row draws one separating rule along its bottom; the last row
/// of the table and the last sub-row of a spanning row are plain.
class RowGroup : public QWidget {
public:
    explicit RowGroup(bool ruled, QWidget* parent = nullptr);
    bool isRuled() const { return m_ruled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_ruled;
};
