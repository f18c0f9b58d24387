#pragma once
// What the tip balloon shows for a record: its panel, its lines, the captions and kind of its
// buttons, its height as the road screen counts it, and whether its play button shows. The
// balloon applies the fill; a record of no known type keeps what the balloon showed.
#include "core/Value.h"

#include <QString>

class TextTable;

namespace TipRules {

enum class Panel { Keep, Single, Double, ImgList };
enum class Play { Keep, Show, Hide };

struct Fill {
    Panel panel = Panel::Keep;
    /// The first line; set only with `setFirst`.
    bool setFirst = false;
    QString first;
    /// The second line ("开始本课学习" unless the record is a chapter exam); always set.
    QString second;
    /// The second line goes to both panels (a chapter exam's to the single panel only).
    bool bothSeconds = true;
    /// Captions of the single button / the double panel's two buttons ("" keeps the one there).
    QString caption;
    QString caption2;
    /// The kind the single button carries; set only with `setKind`.
    bool setKind = false;
    QString kind;
    Play play = Play::Keep;
    /// The balloon's height as a share of the screen width (+ 10 pixels); 0 keeps it.
    double heightShare = 0;
};

/// The fill for a record (a RoadLevel, or a mascot's task record of type "img").
/// `phoneticType`: the course type of the sound lesson loader.
Fill fillFor(const ObjectPtr& record, const QString& phoneticType, const TextTable& language);

/// A video level's first line: the title up to its first colon (":" or "："), followed by "：".
QString videoLine(const QString& title);

/// The task list's height for a chapter kind and a number of rows, as a share of the screen
/// width.
double taskListShare(const QString& contentType, int rows, bool foreign);

/// The balloon's height as the road screen counts it: share x screen width + 10.
inline double showHeight(double share, double screenWidth) {
    return share * screenWidth + 10;
}

} // namespace TipRules
