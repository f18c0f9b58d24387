#pragma once
// The decisions of the pairing pages and their tiles: where each tile stands on a page, the
// instruction of a verb item, the colours and pictures of a tile's states, and the state a
// tile takes when its fade ends.
#include "core/TextTable.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace Exam {

namespace PairRules {
/// A tile of a row: 0.4 x 0.075 of the page, the left column at x 0, the right one at 0.466 of
/// the page width, row i at i x 0.1 of the page height.
QRectF tileRect(int row, bool rightColumn, QSizeF page);
/// The tense text of a verb item by its tenseNum (0, 1 or 2; any other value counts as 0).
QString tenseText(const TextTable& texts, int tenseNum);
/// "请配对动词原型", the infinitive, a straight quote, a blank and 的, the tense text,
/// "的动词变位".
QString verbInstruction(const TextTable& texts, const QString& infinitive, int tenseNum);

/// A tile's look in one state; 0 is "the base look" (the state sets none), an empty picture
/// none.
struct TileLook {
    quint32 back = 0;
    quint32 face = 0;
    quint32 border = 0;
    quint32 label = 0;
    QString soundPicture;
    bool overlay = false;
    quint32 overlayFill = 0;
    quint32 overlayBorder = 0;
    quint32 overlayLabel = 0;
};
/// "normal", "disable", "select", "wrongSelect" or "rightSelect" (others: "normal").
TileLook look(const QString& state);
/// The state after the fade of `state`: "wrongSelect" goes back to "normal", "rightSelect"
/// turns "disable"; any other state stays.
QString afterFade(const QString& state);
} // namespace PairRules

} // namespace Exam
