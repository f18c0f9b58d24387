#pragma once
// Where the copies placed on an ordering page stand: rows of copies, each row with its width
// list, filled one after the other up to the row limit (0.9 of the screen width). A copy is
// placed at the end of the answer; a copy taken out leaves its row, and the rows below close
// up into the room it freed. After every placement and removal the rows hold the copies in
// the order they were tapped, with no empty row above a row in use, and every row in use has
// its width list, the widths in the order of the row's copies.
//
// A placement that needs a row after the last one adds a row. A removal that empties a row
// above the last one in use pulls up the first copy of the row below whatever its width, as
// a row always takes its first copy, and closes up on from there.
#include "exam/WidthArray.h"

#include <QList>

namespace Exam {

class AnswerRows {
public:
    /// A copy, as its owner tells copies apart.
    using Id = quintptr;

    /// `limit`: 0.9 of the screen width; `spacing`: the space laid out between the copies of a
    /// row.
    AnswerRows(double limit, double spacing) : m_limit(limit), m_spacing(spacing) {}

    /// The rows for a page: that many, all empty; the current row is row 0.
    void creatAnswerView(int rowCount);
    int rowCount() const { return int(m_rows.size()); }
    /// The index of the last row in use (0 while nothing is placed).
    int nowNum() const { return m_now; }
    /// The width lists exist while at least one copy is placed.
    bool hasWidthArray() const { return !m_lists.isEmpty(); }
    const QList<WidthArray>& widthArray() const { return m_lists; }

    /// The copies of each row, in order.
    QList<QList<Id>> rows() const;
    /// The copies of every row in order, row after row.
    QList<Id> order() const;
    /// The row of a copy, or -1.
    int rowOf(Id id) const;
    /// The width of a row as laid out: its copies and the spacing between them.
    double laidOutWidth(int row) const;

    /// Places a copy at the end of the answer; returns its row.
    int decideAddElement(Id id, double width);
    /// Takes a copy out and closes up; false when it is not placed.
    bool resetArryAnswer(Id id);
    /// Drops the width lists and the rows.
    void cleanAll();

private:
    struct Entry {
        Id id;
        double width;
    };
    void closeUp(int row);
    void dropLastList();

    double m_limit;
    double m_spacing;
    QList<QList<Entry>> m_rows;
    QList<WidthArray> m_lists;
    int m_now = 0;
};

} // namespace Exam
