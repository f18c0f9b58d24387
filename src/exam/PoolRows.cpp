/*
 * Breaks the tiles into rows in one greedy pass: each tile joins the last row, that row is
 * measured afresh, and a tile that overflows it moves to a new row.
 */
#include "exam/PoolRows.h"

namespace Exam {

PoolRows PoolRows::wrap(const QList<QSizeF>& tiles, double limit, double spacing, bool measureFirst,
                        const QList<int>& newRowBefore) {
    PoolRows out;
    if (tiles.isEmpty() && newRowBefore.isEmpty()) return out;
    out.rows.append(QList<int>());
    int b = 0;
    auto openRowsBefore = [&](int i) {
        for (; b < newRowBefore.size() && newRowBefore.at(b) <= i; ++b) {
            out.rows.append(QList<int>());
            ++out.rowNum;
        }
    };
    for (int i = 0; i < tiles.size(); ++i) {
        openRowsBefore(i);
        QList<int>& row = out.rows.last();
        row.append(i);
        if (i == 0 && !measureFirst) continue;
        // With limit 100, spacing 10 and widths 50, 40 and 30, the second tile gives exactly 100
        // and stays; the third gives 140 and moves down.
        double width = spacing * double(row.size() - 1), height = 0;
        for (int t : row) {
            width += tiles.at(t).width();
            height = qMax(height, tiles.at(t).height());
        }
        out.hHeight = height;
        // A row always keeps its first tile.
        if (width > limit && row.size() > 1) {
            row.removeLast();
            out.rows.append(QList<int>{i});
            ++out.rowNum;
        }
    }
    openRowsBefore(int(tiles.size()));
    return out;
}

} // namespace Exam
