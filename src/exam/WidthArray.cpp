/*
 * Keeps the running sum in step with the list: whatever adds or takes out a width changes the sum
 * by the same amount.
 */
#include "exam/WidthArray.h"

namespace Exam {

int WidthArray::push(double width) {
    m_widths.append(width);
    m_allWidth += width;
    return length();
}

double WidthArray::shift() {
    if (m_widths.isEmpty()) return 0;
    const double w = m_widths.takeFirst();
    m_allWidth -= w;
    return w;
}

bool WidthArray::removeAt(int index) {
    // Index 0 is the filler, so it is refused; index 1 is stored at position 0.
    if (index < 1 || index > m_widths.size()) return false;
    m_allWidth -= m_widths.takeAt(index - 1);
    return true;
}

} // namespace Exam
