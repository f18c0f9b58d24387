/*
 * Decides from widths alone which row each copy stands in. m_rows and m_lists run side by side:
 * every change to a row's entries is made to its width list too. m_lists covers only the rows in
 * use and so has m_now + 1 lists while copies are placed, whereas m_rows may go on with empty
 * rows. Adding works at row m_now; removing closes up downwards from the row that lost a copy.
 */
#include "exam/AnswerRows.h"

namespace Exam {

void AnswerRows::creatAnswerView(int rowCount) {
    cleanAll();
    m_rows = QList<QList<Entry>>(qMax(1, rowCount));
}

QList<QList<AnswerRows::Id>> AnswerRows::rows() const {
    QList<QList<Id>> out;
    for (const QList<Entry>& row : m_rows) {
        QList<Id> ids;
        for (const Entry& e : row)
            ids.append(e.id);
        out.append(ids);
    }
    return out;
}

QList<AnswerRows::Id> AnswerRows::order() const {
    QList<Id> out;
    for (const QList<Entry>& row : m_rows)
        for (const Entry& e : row)
            out.append(e.id);
    return out;
}

int AnswerRows::rowOf(Id id) const {
    for (int r = 0; r < m_rows.size(); ++r)
        for (const Entry& e : m_rows.at(r))
            if (e.id == id) return r;
    return -1;
}

double AnswerRows::laidOutWidth(int row) const {
    const QList<Entry>& entries = m_rows.at(row);
    double w = 0;
    for (const Entry& e : entries)
        w += e.width;
    return entries.isEmpty() ? 0 : w + m_spacing * double(entries.size() - 1);
}

int AnswerRows::decideAddElement(Id id, double width) {
    if (m_rows.isEmpty()) m_rows.append(QList<Entry>());
    if (m_lists.isEmpty()) {
        m_now = 0;
        m_lists.append(WidthArray(m_limit));
    }
    // A copy that does not fit opens the next row; an empty row takes it whatever its width.
    if (!m_rows.at(m_now).isEmpty() && laidOutWidth(m_now) + width > m_limit) {
        ++m_now;
        if (m_now >= m_rows.size()) m_rows.append(QList<Entry>());
        m_lists.append(WidthArray(m_limit));
    }
    m_lists[m_now].push(width);
    m_rows[m_now].append(Entry{id, width});
    return m_now;
}

bool AnswerRows::resetArryAnswer(Id id) {
    const int r = rowOf(id);
    if (r < 0 || r >= m_lists.size()) return false;
    QList<Entry>& row = m_rows[r];
    int p = 0;
    while (row.at(p).id != id)
        ++p;
    // Positions in the width list are one higher than in the row: the first copy, p = 0, has its
    // width at 1.
    m_lists[r].removeAt(p + 1);
    row.removeAt(p);
    if (m_lists.at(r).isEmptyRow() && r == m_now) {
        dropLastList();
        return true;
    }
    closeUp(r);
    return true;
}

void AnswerRows::dropLastList() {
    m_lists.removeLast();
    m_now = qMax(0, int(m_lists.size()) - 1);
}

// Pulls copies up from row r + 1 while they fit. With room for 300 and widths 120, 150 and 80
// below, the room goes to 180, 30 and -50, so two copies move and the third stays. Row r + 1 has
// then lost copies itself, so the same is done for it, down to the last row in use.
void AnswerRows::closeUp(int r) {
    if (r >= m_now) return;
    QList<Entry>& here = m_rows[r];
    QList<Entry>& below = m_rows[r + 1];
    double room = m_lists.at(r).remainWidth();
    int pulled = 0;
    while (!below.isEmpty()) {
        room -= below.first().width;
        if (room <= 0 && !here.isEmpty()) {
            if (pulled == 0) return; // the first copy tried does not fit: no row below changes
            break;
        }
        here.append(below.takeFirst());
        // The width moves along with its entry, which keeps both lists in the same order.
        m_lists[r].push(m_lists[r + 1].shift());
        ++pulled;
    }
    if (r + 1 == m_now) {
        if (below.isEmpty()) dropLastList();
        return;
    }
    closeUp(r + 1);
}

void AnswerRows::cleanAll() {
    m_lists.clear();
    m_rows.clear();
    m_now = 0;
}

} // namespace Exam
