#include "exam/PoolRows.h"

namespace Exam {

PoolRows PoolRows::wrap(const QList<QSizeF>& tiles, double limit, double spacing, bool measureFirst) {
    PoolRows out;
    if (tiles.isEmpty()) return out;
    out.rows.append(QList<int>{0});
    if (measureFirst) out.hHeight = tiles.first().height();
    for (int i = 1; i < tiles.size(); ++i) {
        QList<int>& row = out.rows.last();
        row.append(i);
        double width = spacing * double(row.size() - 1), height = 0;
        for (int t : row) {
            width += tiles.at(t).width();
            height = qMax(height, tiles.at(t).height());
        }
        out.hHeight = height;
        if (width > limit) {
            row.removeLast();
            out.rows.append(QList<int>{i});
            ++out.rowNum;
        }
    }
    return out;
}

} // namespace Exam
