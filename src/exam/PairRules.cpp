/*
 * Fixed rules for the pairing tiles, free of any stored state: where a tile lies, which
 * instruction a verb gets, how each state looks and which state follows a fade.
 */
#include "exam/PairRules.h"

namespace Exam {

namespace PairRules {

// On a page of 400 by 800 the right tile of row 2 lies at (186.4, 160) and measures 160 by 60,
// which leaves 20 between rows.
QRectF tileRect(int row, bool rightColumn, QSizeF page) {
    return QRectF(rightColumn ? 0.466 * page.width() : 0.0, row * 0.1 * page.height(), 0.4 * page.width(),
                  0.075 * page.height());
}

QString tenseText(const TextTable& texts, int tenseNum) {
    static const char* const keys[] = {"q", "r", "s"};
    // A tense outside 0 to 2 counts as 0, so the index stays within keys.
    const int i = tenseNum >= 0 && tenseNum < 3 ? tenseNum : 0;
    return texts.text(QStringLiteral("exam"), QString::fromLatin1(keys[i]));
}

QString verbInstruction(const TextTable& texts, const QString& infinitive, int tenseNum) {
    const QString section = QStringLiteral("exam");
    return texts.text(section, QStringLiteral("t")) + infinitive + QStringLiteral("\" 的") +
           tenseText(texts, tenseNum) + texts.text(section, QStringLiteral("u"));
}

// An unknown state looks like "normal". A zero colour leaves the choice to MatchButton, which
// takes the "normal" one.
TileLook look(const QString& state) {
    if (state == QLatin1String("disable")) return {0xE2E0E3, 0xFEFEFF, 0xE2E0E3, 0xE5E5E7, QString()};
    if (state == QLatin1String("select"))
        return {0x9BD5FB, 0xE2F3FD, 0x9BD5FB, 0x4D96DB, QStringLiteral("Asset/Exam/soundSelect.png")};
    if (state == QLatin1String("wrongSelect"))
        return {0xE39D9F, 0xF9DCDE, 0,        0,       QStringLiteral("Asset/Exam/soundWrong.png"),
                true,     0xF9DCDE, 0xE39D9F, 0x99494A};
    if (state == QLatin1String("rightSelect"))
        return {0xDEFDB9, 0xDEFDB9, 0,        0,       QStringLiteral("Asset/Exam/soundRight.png"),
                true,     0xDEFDB9, 0xDEFDB9, 0x75A43E};
    return {0xE9E9E9, 0xFFFFFF, 0xE9E9E9, 0x494949, QStringLiteral("Asset/Exam/soundNormal.png")};
}

// States other than the two verdicts come back unchanged, which fadeEnded() takes as nothing to
// do.
QString afterFade(const QString& state) {
    if (state == QLatin1String("wrongSelect")) return QStringLiteral("normal");
    if (state == QLatin1String("rightSelect")) return QStringLiteral("disable");
    return state;
}

} // namespace PairRules

} // namespace Exam
