#pragma once
// What a row of the wrong-answer book shows of an exercise item: the kind label by the item's
// type, and its line (the question of a multiple-choice item, the display line the engine gave
// every other item).
#include "core/records/ExerciseItem.h"

#include <QString>

class WrongListRules {
public:
    WrongListRules() = delete;
    /// "单词排列", "单词消消乐", "单词" (any other word kind), "句子排列", "动词变位", "语法题"
    /// (a question of a grammar exercise file), "测试卷" (a unit-test question); "" for
    /// kinds no label names.
    static QString examType(const ExerciseItem& item);
    /// The line under the label: a "choose" item's title, else its `showStr`.
    static QString showText(const ExerciseItem& item);
};
