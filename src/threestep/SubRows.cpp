/*
 * Turns lesson lines into row texts for a subtitle mode and remembers which row is selected, with
 * -1 for none.
 */
#include "threestep/SubRows.h"

namespace ThreeStep {

QString SubRows::rowText(const LessonLine& line, quint32 mode) {
    switch (mode) {
    case 0:
        return line.cSub();
    case 2:
        return line.eSub();
    // Mode 1 and unknown modes show both languages, one above the other.
    default:
        return line.cSub() + u'\n' + line.eSub();
    }
}

void SubRows::setAc(const QList<LessonLine>& lines, quint32 mode) {
    const int keep = m_selected;
    m_rows.clear();
    m_built = true;
    for (const LessonLine& line : lines)
        m_rows.append(rowText(line, mode));
    // The line break gives the first row an empty line on top.
    if (!m_rows.isEmpty()) m_rows.first().prepend(u'\n');
    m_selected = -1;
    // The selection survives a change of mode, but only if the new list has that row: row 4 of a
    // list cut to 3 lines ends as -1.
    if (keep >= 0) setPlay(keep);
}

bool SubRows::setPlay(int index) {
    if (index < 0 || index >= m_rows.size()) return false;
    m_selected = index;
    return true;
}

void SubRows::clean() {
    m_rows.clear();
    m_built = false;
    m_selected = -1;
}

} // namespace ThreeStep
