#pragma once
// The widths of the copies in one answer row, with their running sum. Index 0 holds a filler
// that is no width; the widths follow from index 1 in row order, so a row of k copies gives a
// list of length k + 1 and a row list of length 1 is an empty row.
#include <QList>

namespace Exam {

class WidthArray {
public:
    /// `limit`: the row limit, 0.9 of the screen width.
    explicit WidthArray(double limit = 0) : m_limit(limit) {}

    /// Counts the filler.
    int length() const { return int(m_widths.size()) + 1; }
    bool isEmptyRow() const { return m_widths.isEmpty(); }
    double allWidth() const { return m_allWidth; }
    /// The limit less the widths and a flat allowance of 5 px per element, filler included:
    /// for k copies, limit - widths - 5 x (k + 1).
    double remainWidth() const { return m_limit - m_allWidth - 5.0 * length(); }
    /// The width at a list index (1 and up).
    double at(int index) const { return m_widths.value(index - 1); }
    QList<double> widths() const { return m_widths; }

    /// Appends a width; returns the new length.
    int push(double width);
    /// Takes the first width (index 1) out and returns it (0 for an empty row).
    double shift();
    /// Removes the width at a list index (1 and up); false when there is none.
    bool removeAt(int index);

private:
    double m_limit;
    QList<double> m_widths;
    double m_allWidth = 0;
};

} // namespace Exam
