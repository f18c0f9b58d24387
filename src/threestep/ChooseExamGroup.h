#pragma once
// The choice page: a "wordChoose" item asked in one of six modes drawn at random (from the
// Chinese or the French text or the sound, to the word, its meaning or its sound), with four
// options lettered "A" to "D" and judged on confirm; or a fixed question ("choose") whose
// options are shown as they come. It writes into a "wordChoose" item the explanation its
// strip shows after a wrong answer.
#include "threestep/WordChoicePage.h"
#include "threestep/WordQuizItem.h"

namespace NewPlayer {

class ChooseExamGroup : public WordChoicePage {
public:
    explicit ChooseExamGroup(QWidget* parent = nullptr);
    void initChooseExam(const Record& item);
    /// The top of the option list: 0.28 of the screen height.
    int getListY() const;

protected:
    bool promptPlays() const override;
    int listY() const override { return getListY(); }
};

} // namespace NewPlayer
