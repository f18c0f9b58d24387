#pragma once
// The verdict on an ordering answer, which the ordering judges of both runs share: the answer
// is right when the tile tapped last bears the last word, every word has been placed, and the
// placed copies, read row by row from the top (down to the first row that holds none) and
// from left to right in each row, bear the words of the solution in order. Texts are compared
// exactly, so equal words are interchangeable.
#include "exam/ExamSeams.h"

#include <QStringList>

namespace Exam {

/// The placed copies in reading order: row after row, stopping at the first empty row.
QList<PlacedTile> placedInOrder(const QList<QList<PlacedTile>>& rows);

struct OrderAnswer {
    /// The text of the pool tile tapped last.
    QString lastTileText;
    /// The number of copies placed now.
    unsigned placed = 0;
    QList<QList<PlacedTile>> rows;
};

bool orderIsRight(const OrderAnswer& answer, const QStringList& solution);

} // namespace Exam
