#pragma once
// The rows of the subtitle list (SubGroup) of the slide on show: one row per line, its text in
// the subtitle mode (0 the Chinese text, 1 the Chinese and the French on two lines, 2 the
// French), the first row opening with an empty line. Rebuilding the rows keeps the selected
// row index (none stays none); emptying them (clean) forgets the selection too.
#include "core/records/LessonLine.h"

#include <QList>
#include <QStringList>

namespace ThreeStep {

class SubRows {
public:
    /// The text of a line's row in a mode (without the first row's leading line break).
    static QString rowText(const LessonLine& line, quint32 mode);

    /// Rebuilds the rows from the lines in a mode, the selection kept.
    void setAc(const QList<LessonLine>& lines, quint32 mode);
    /// Selects a row; false (and nothing changes) for an index the rows do not have.
    bool setPlay(int index);
    /// Removes every row; nothing is selected.
    void clean();

    const QStringList& rows() const { return m_rows; }
    bool hasRows() const { return m_built; }
    /// The selected row, -1 for none.
    int selected() const { return m_selected; }
    /// A row tapped in the list becomes the selected one.
    void select(int index) { setPlay(index); }

private:
    QStringList m_rows;
    bool m_built = false;
    int m_selected = -1;
};

} // namespace ThreeStep
