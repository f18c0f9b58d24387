#pragma once
// How the tile pool of an ordering page breaks its tiles into rows: tiles are added one by one
// at the end of the current row, and a tile that makes its row wider than the limit (0.9 of
// the screen width) opens a new row. A first tile wider than the limit stays in the first row;
// a later over-wide tile ends up alone in its row.
#include <QList>
#include <QSizeF>

namespace Exam {

struct PoolRows {
    /// The tile indexes of each row, in order.
    QList<QList<int>> rows;
    /// The number of rows (1 for no tile).
    int rowNum = 1;
    /// The height of the row measured last, which the answer rows take as the tile height.
    double hHeight = 0;

    /// `measureFirst`: the first tile is measured like the others (else a single tile leaves
    /// hHeight at 0, as no row is measured after it). `newRowBefore`: ascending tile indexes
    /// before which a row break stands (a "-" of a letter pool); each opens a new row, also
    /// after the last tile, so two breaks in a row leave an empty row between them.
    static PoolRows wrap(const QList<QSizeF>& tiles, double limit, double spacing, bool measureFirst = false,
                         const QList<int>& newRowBefore = {});
};

} // namespace Exam
