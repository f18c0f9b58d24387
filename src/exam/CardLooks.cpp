/*
 * Chooses the picture and text of a card from plain numbers and the item type. The three functions
 * keep no state and take their wording from the "exam" texts through t(); only streakCard draws at
 * random, so equal calls to it can give different pictures.
 */
#include "exam/CardLooks.h"

#include "core/Random.h"

namespace Exam {

namespace {
QString t(const TextTable& texts, const char* key) {
    return texts.text(QStringLiteral("exam"), QString::fromLatin1(key));
}
const QString kFail = QStringLiteral("Asset/ExamState/fail.png");
} // namespace

CardLook streakCard(unsigned streak, unsigned level, const TextTable& texts) {
    CardLook look;
    if (level == 1)
        look.picture = QStringLiteral("Asset/Celebrate/c%1.png").arg(1 + Random::below(6));
    else if (level <= 3)
        look.picture = QStringLiteral("Asset/Celebrate/b%1.png").arg(1 + Random::below(5));
    else
        look.picture = QStringLiteral("Asset/Celebrate/a1.png");
    look.text = t(texts, "ee") + QString::number(streak) + t(texts, "ff");
    return look;
}

CardLook practiceEndCard(const QString& itemType, unsigned rate, const TextTable& texts) {
    // Tested before the rate, so these two types get the finish card even at rate 0.
    if (itemType == QLatin1String("listenRecord") || itemType == QLatin1String("recordListen"))
        return {QStringLiteral("Asset/ExamState/testFinish.jpg"), t(texts, "w")};
    if (rate == 0) return {kFail, t(texts, "x")};
    return {QStringLiteral("Asset/ExamState/testFinish.jpg"), t(texts, "y")};
}

CardLook testEndCard(unsigned rate, bool breakFail, const TextTable& texts) {
    // Also keeps the index below within the four keys: rate 3 shows exam3.png with the text "cc",
    // while 0 or 5 would fall outside.
    if (breakFail || rate == 0 || rate > 4) return {kFail, t(texts, "z")};
    static const char* const keys[] = {"aa", "bb", "cc", "dd"};
    return {QStringLiteral("Asset/ExamState/exam%1.png").arg(rate), t(texts, keys[rate - 1])};
}

} // namespace Exam
