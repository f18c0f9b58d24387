#pragma once
// The word-practise page ("wordPractise"): the asked French word (or "?" when the lesson has
// no Chinese text for it, and the page asks by sound) and its options, judged on the first tap;
// the asked word plays when the page comes to the centre and on a tap on the title area. Its
// result strip stays hidden until the runner shows it after the run's last item.
#include "threestep/WordChoicePage.h"
#include "threestep/WordQuizItem.h"

namespace NewPlayer {

class ChooseWordGroup : public WordChoicePage {
public:
    explicit ChooseWordGroup(QWidget* parent = nullptr);
    void initChooseExam(const WordQuizItem& item);

protected:
    bool promptPlays() const override { return true; }
    int listY() const override;
};

} // namespace NewPlayer
