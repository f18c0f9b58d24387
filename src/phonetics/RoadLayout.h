#pragma once
// The rules of the road's look that need no widget: the chapters' mascots and colours, the
// zig-zag of the level buttons down a chapter stretch, the stretch heights, where a mascot
// stands, which stretch a scroll position falls in, the look of a level by its state, and how
// far the road scrolls to show a balloon. H is the screen height and W its width; positions
// of buttons are relative to the stretch's centre column and its first button row.
#include <QList>
#include <QString>
#include <optional>

namespace RoadLayout {

inline const QString LEFT = QStringLiteral("left");
inline const QString RIGHT = QStringLiteral("right");

struct Mascot {
    QString name;
    quint32 topColor;
    quint32 backColor;
};
/// The eleven mascots in order; chapter i takes the one at i mod 11.
const QList<Mascot>& animalArray();
Mascot mascotOf(int chapterIndex);
/// "left" for chapters at even positions, "right" for odd ones.
QString directionOf(int chapterIndex);

/// Height of the stretch of a chapter of n levels: (0.339 + 0.1 (n - 1)) H.
double stretchHeight(int levels, double H);
/// The level at position k of n: its x (0 is the centre column) and y.
double buttonX(int k, int n, const QString& direction, double H);
double buttonY(int k, double H);

struct MascotPlace {
    int beforeLevel; // the level whose button brings the mascot (added just before it)
    double x;
    double y;
};
/// Where a chapter of n levels shows its mascot; none for a chapter of one or two levels.
std::optional<MascotPlace> mascotPlace(int levels, const QString& direction, double W, double H);

/// The stretch at a vertical scroll position, given the stretches' tops in order: the one
/// before the first top at or below the position (the first for the first), the last when
/// no top is at or below it; -1 for a road without stretches.
int stretchAt(const QList<double>& tops, double position);

/// How far a balloon at y of the given height runs below its limit (0.87 H - 0.1 of the
/// screen view's width); 0 or less when it fits.
double tipExcess(double y, double showHeight, double H, double viewWidth);

enum class Look { Unchanged, Disable, Normal, Trophy };
/// A level's look for a state: "hadLearn" is the trophy when the level names one, else the
/// chapter colours; "noLearn" is grey; any other state leaves the look as it is.
Look lookFor(const QString& state, const QString& edward);

/// The picture on a level button's face by the level's type ("" for a sound level).
QString facePicture(const QString& levelType, const QString& mascot);
/// The mascot's picture.
QString mascotPicture(const QString& mascot);

} // namespace RoadLayout
