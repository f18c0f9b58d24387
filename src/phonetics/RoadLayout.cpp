/*
 * Works out the road's geometry and looks from chapter indexes, level counts and screen sizes
 * alone, keeping no state between calls. Button offsets and the mascot's place both rest on the
 * level's position modulo 8, one full swing of the zig-zag, so a change to that cycle has to be
 * made in both.
 */
#include "phonetics/RoadLayout.h"

#include "core/records/RoadLevel.h"

namespace RoadLayout {

const QList<Mascot>& animalArray() {
    static const QList<Mascot> all = {
        {QStringLiteral("goose"), 0x3EA1FF, 0x9C6BC6},    {QStringLiteral("cat"), 0x61CB4F, 0x449C2E},
        {QStringLiteral("dog"), 0xF99C23, 0x4C9F46},      {QStringLiteral("elephant"), 0x237ED7, 0x155DA4},
        {QStringLiteral("panda"), 0x61CB4F, 0x449C2E},    {QStringLiteral("peacock"), 0x3EA1FF, 0x9C6BC6},
        {QStringLiteral("lion"), 0xFFB949, 0xB97C2C},     {QStringLiteral("tortoise"), 0x3EA1FF, 0x9C6BC6},
        {QStringLiteral("tiger"), 0x61CB4F, 0x449C2E},    {QStringLiteral("frog"), 0x237ED7, 0x155DA4},
        {QStringLiteral("dinosaur"), 0xF99C23, 0x4C9F46},
    };
    return all;
}

Mascot mascotOf(int chapterIndex) {
    const QList<Mascot>& all = animalArray();
    const int n = int(all.size());
    // The second modulo keeps a negative index in range: -1 gives (-1 + 11) % 11 = 10, the last
    // mascot.
    return all.at(((chapterIndex % n) + n) % n);
}

QString directionOf(int chapterIndex) {
    return chapterIndex % 2 == 0 ? LEFT : RIGHT;
}

double stretchHeight(int levels, double H) {
    // An empty chapter is as tall as one with a single level, 0.339 H; four levels take 0.639 H.
    return (0.339 + 0.1 * (qMax(1, levels) - 1)) * H;
}

double buttonY(int k, double H) {
    return k * 0.1 * H;
}

double buttonX(int k, int n, const QString& direction, double H) {
    const int m = k % 8;
    // The swing crosses the centre every fourth button, and the last button is centred wherever
    // the swing stands. With H = 1000, a long "left" stretch runs 0, -51, -65, -51, 0, 61, 77, 61
    // and then repeats.
    if (m == 0 || m == 4 || k == n - 1) return 0;
    // Steps of a "left" stretch; a "right" stretch mirrors them (a step to the left is
    // 0.051 H, to the right 0.061 H; two steps 0.065 H and 0.077 H).
    const bool left = direction == LEFT;
    const bool bendsLeft = (m < 4) == left;
    const bool two = m == 2 || m == 6;
    if (bendsLeft) return -(two ? 0.065 : 0.051) * H;
    return (two ? 0.077 : 0.061) * H;
}

std::optional<MascotPlace> mascotPlace(int levels, const QString& direction, double W, double H) {
    // The first button one step towards the stretch's first bend brings the mascot: the
    // first of m = 1 or 3 that is not the chapter's last level.
    for (int k = 0; k < levels; ++k) {
        const int m = k % 8;
        // With three or more levels k = 1 already passes; with two it is the last level, so no
        // mascot is placed.
        if ((m != 1 && m != 3) || k == levels - 1) continue;
        const bool left = direction == LEFT;
        // For k = 1 this is 0.165 H with four or more levels, half a row lower than the 0.11 H of
        // a three-level chapter.
        const double y = levels >= 4 ? 1.1 * (k + 0.5) * 0.1 * H : 1.1 * k * 0.1 * H;
        return MascotPlace{k, left ? 0.25 * W : -0.3 * W, y};
    }
    return std::nullopt;
}

int stretchAt(const QList<double>& tops, double position) {
    if (tops.isEmpty()) return -1;
    // With tops 0, 500 and 900, position 600 stops at 900 and gives stretch 1; position 500 stops
    // at its own top and still gives stretch 0; 950 finds no top and gives the last, 2.
    for (int i = 0; i < tops.size(); ++i)
        if (tops.at(i) >= position) return i == 0 ? 0 : i - 1;
    return int(tops.size()) - 1;
}

double tipExcess(double y, double showHeight, double H, double viewWidth) {
    return y + showHeight - (0.87 * H - 0.1 * viewWidth);
}

Look lookFor(const QString& state, const QString& edward) {
    // The trophy needs both the learnt state and a non-empty edward; an edward on a level in
    // another state changes nothing.
    if (state == RoadLevel::HAD_LEARN) return edward.isEmpty() ? Look::Normal : Look::Trophy;
    if (state == RoadLevel::NO_LEARN) return Look::Disable;
    return Look::Unchanged;
}

QString facePicture(const QString& levelType, const QString& mascot) {
    if (levelType == RoadLevel::EXAM) return QStringLiteral("Asset/HomeAsset/exam") + QStringLiteral(".png");
    if (levelType == RoadLevel::BOOK_VIDEO) return QStringLiteral("Asset/HomeAsset/video.png");
    if (levelType == RoadLevel::CULTURE)
        return QStringLiteral("Asset/HomeAsset/") + mascot + QStringLiteral("Foot.png");
    return QString();
}

QString mascotPicture(const QString& mascot) {
    return QStringLiteral("Asset/HomeAsset/") + mascot + QStringLiteral(".jpg");
}

} // namespace RoadLayout
