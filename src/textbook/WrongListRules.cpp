/*
 * Maps an exercise item's type to the label and the line a row shows, as stateless functions of
 * the item.
 */
#include "textbook/WrongListRules.h"

QString WrongListRules::examType(const ExerciseItem& item) {
    const QString type = item.type();
    if (type == QLatin1String("wordArray")) return QStringLiteral("单词排列");
    if (type == QLatin1String("wordMatch")) return QStringLiteral("单词消消乐");
    // This substring test also matches "wordArray" and "wordMatch", so it has to stay below their
    // exact comparisons; otherwise both would get the general word label.
    if (type.contains(QLatin1String("word"))) return QStringLiteral("单词");
    if (type == QLatin1String("array")) return QStringLiteral("句子排列");
    if (type == QLatin1String("fillVerbs") || type == QLatin1String("match"))
        return QStringLiteral("动词变位");
    if (type == QLatin1String("choose"))
        return item.isGrammer() ? QStringLiteral("语法题") : QStringLiteral("测试卷");
    return {};
}

QString WrongListRules::showText(const ExerciseItem& item) {
    return item.type() == QLatin1String("choose") ? item.title() : item.showStr();
}
