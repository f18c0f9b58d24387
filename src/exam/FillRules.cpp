/*
 * Turns an exercise item into what the fill-in pages show: sorted letter keys, keyboard rows,
 * border colours and title texts. The functions keep no state of their own; rows() builds on
 * letterKeys(), and verbTitle() on tenseText().
 */
#include "exam/FillRules.h"

#include "core/records/LessonLine.h"

#include <algorithm>

namespace Exam::FillRules {

// Repeated characters keep a key each: "éa-Z" gives "-", "Z", "a", "é", "'", and "aa" gives two
// "a" keys before the apostrophe.
QStringList letterKeys(const QString& listStr) {
    QList<QChar> chars(listStr.begin(), listStr.end());
    std::stable_sort(chars.begin(), chars.end(), [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
    QStringList keys;
    keys.reserve(chars.size() + 1);
    for (QChar c : chars)
        keys << QString(c);
    keys << APOSTROPHE;
    return keys;
}

QList<QList<KeySpec>> rows(const QString& listStr, Page page, bool isExam, const QString& hintText) {
    QList<QList<KeySpec>> out(3);
    const QStringList keys = letterKeys(listStr);
    // Twelve letters make 13 keys with the apostrophe, split 9 and 4; an empty list leaves the
    // apostrophe alone in row one and row two empty.
    for (int k = 0; k < keys.size(); ++k)
        out[k < kRowOneKeys ? 0 : 1].append({keys.at(k), kLetterWidth, kKeyHeight, kLetterColor});
    QList<KeySpec>& three = out[2];
    if (page == Page::Verbs && !isExam) three.append({hintText, kSpecialWidth, kKeyHeight, kSpecialColor});
    three.append({SPACE, kSpaceWidth, kKeyHeight, kSpecialColor});
    if (page == Page::Verbs) three.append({NEXT, kSpecialWidth, kKeyHeight, kSpecialColor});
    three.append({DEL, kSpecialWidth, kKeyHeight, kSpecialColor});
    return out;
}

quint32 borderColour(const QString& state) {
    if (state == QLatin1String("disable")) return 0xE2E0E3;
    if (state == QLatin1String("select")) return 0x9BD5FB;
    if (state == QLatin1String("wrongSelect")) return 0xFF0000;
    if (state == QLatin1String("rightSelect")) return 0xDEFDB9;
    return 0xE9E9E9;
}

QString tenseText(const TextTable& language, int tenseNum) {
    static const char* const keys[] = {"q", "r", "s"};
    // Guards the array access below.
    if (tenseNum < 0 || tenseNum > 2) return QString();
    return language.text(QStringLiteral("exam"), QString::fromLatin1(keys[tenseNum]));
}

QString verbTitle(const TextTable& language, const ExerciseItem& item) {
    const auto text = [&](const char* key) {
        return language.text(QStringLiteral("exam"), QString::fromLatin1(key));
    };
    const ObjectPtr verb = item.verb();
    // An item without a verb still gets a title, with the infinitive left empty.
    const QString infinitive = verb ? LessonLine(verb).eSub() : QString();
    return text("kk") + infinitive + u'"' + QStringLiteral("的") + tenseText(language, item.tenseNum()) +
           text("u");
}

} // namespace Exam::FillRules
