/*
 * Flattens the answer rows into one list and compares it with the solution word by word, once
 * quick checks have turned away incomplete answers.
 */
#include "exam/OrderJudge.h"

namespace Exam {

QList<PlacedTile> placedInOrder(const QList<QList<PlacedTile>>& rows) {
    QList<PlacedTile> all;
    for (const QList<PlacedTile>& row : rows) {
        if (row.isEmpty()) break;
        all += row;
    }
    return all;
}

bool orderIsRight(const OrderAnswer& answer, const QStringList& solution) {
    // The empty solution is tested first because last() needs a list with an entry.
    if (solution.isEmpty() || answer.lastTileText != solution.last() ||
        answer.placed != unsigned(solution.size()))
        return false;
    const QList<PlacedTile> placed = placedInOrder(answer.rows);
    if (placed.size() != solution.size()) return false;
    for (int i = 0; i < placed.size(); ++i)
        if (placed.at(i).buttonText != solution.at(i)) return false;
    return true;
}

} // namespace Exam
