#pragma once
// The word quiz's builder: one word-choice item per source line, each line asked once, in an
// order drawn at random, each item with the asked line first and distinct other lines as its
// distractors (two for "wordPractise", three for "wordChoose"; fewer when the lesson has too
// few lines). The current item list is shared with the runner that received it: a repeat item
// after a wrong answer is appended to it, and a new start empties it before building anew.
// The builder never changes the source lines.
#include "core/Value.h"
#include "threestep/WordQuizItem.h"

class CreatExamData {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit CreatExamData(Token) {}
    static CreatExamData& getInstance();

    /// One item of `type` per line of `lines` (LessonLine records); the list becomes the current
    /// item list.
    ArrayPtr creatWordExam(const ArrayPtr& lines, const QString& type = WordQuizItem::WORD_CHOOSE);
    /// Appends a new item for the line at `examNum`, of the current type, with distractors drawn
    /// afresh.
    void addNewPractise(unsigned examNum);
    /// Empties the current item list and returns a new one from the same lines and type.
    ArrayPtr reCreatExamAC();

    ArrayPtr currentList() const { return m_current; }
    QString type() const { return m_type; }

    /// A position in a list of `length`: the whole number nearest to random x (length - 1),
    /// halves up; 0 for an empty list. Never `length` itself.
    static int drawPosition(int length);
    static int distractorCount(const QString& type) { return type == WordQuizItem::WORD_CHOOSE ? 3 : 2; }

private:
    WordQuizItem makeItem(int line) const;
    void build();

    ArrayPtr m_lines;
    QString m_type = WordQuizItem::WORD_CHOOSE;
    ArrayPtr m_current = Array::create();
};
