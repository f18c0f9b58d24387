#pragma once
// The word-meaning page ("wordPractise"): a French word and three Chinese meanings. A tap on
// the word plays it and, in practice runs, opens or closes the meaning bubble; a tap elsewhere
// in the title area plays it and closes the bubble.
#include "core/records/LessonLine.h"
#include "exam/ChoicePage.h"

class TapTracker;

namespace Exam {

class WordTipGroup;

class ChooseWordGroup : public ChoicePage {
public:
    explicit ChooseWordGroup(IExamEngine& engine, QWidget* parent = nullptr);
    void initChooseExam(const ExerciseItem& item);
    /// Plays the asked word on the engine's player.
    void playMp3();
    /// A tap on the title.
    void showWordTip();
    /// A tap on the title area outside the title.
    void titleAreaTapped();

    LessonLine rightObj() const { return m_rightObj; }
    WordTipGroup* wordTip() const { return m_wordTip; }
    /// Computed at the first call and kept.
    double getListGap() override;

protected:
    void layoutPage() override;

private:
    LessonLine m_rightObj;
    WordTipGroup* m_wordTip;
    double m_listGap = 0;
};

} // namespace Exam
