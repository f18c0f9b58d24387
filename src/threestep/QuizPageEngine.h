#pragma once
// The word quiz as the shared exercise widgets (the ordering pool's tiles and their placed
// copies, the option rows) see an engine: its screen metrics come from Config, a tapped tile,
// a taken-back copy and a selected option row go to the quiz judge (ControlExam), and the
// sounds to the word quiz's player. The widgets play nothing by themselves here: tiles carry
// texts, and the settings mark every run as one whose options do not sound on a tap.
#include "exam/IExamEngine.h"

namespace NewPlayer {

class QuizPageEngine : public Exam::IExamEngine {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit QuizPageEngine(Token);
    static QuizPageEngine& getInstance();

    /// The screen metrics and layout class, read from Config at every call.
    Exam::SettingValues& settings() override;

    void bindPage(Exam::ExercisePage*) override {}
    Exam::ExercisePage* boundPage(Exam::PageKind) const override { return nullptr; }
    void cleanAll(Exam::ExercisePage*) override {}
    void clearTypeBtns() override {}
    void addTypeBtn(Exam::IVerbField*) override {}
    unsigned rightNum() const override;
    unsigned wrongNum() const override;
    SoundPlayerCore& player() override;

    /// A selected option row (a ChoiceRow): reported with its answer type.
    void upAnswer(const Value& answer) override;
    void upAnswer(Exam::IOrderTile* tile) override;
    void resetArrayAnswer(Exam::IOrderTile* tile) override;
    void upAnswer(Exam::IPairTile*) override {}
    void setTypebtn(Exam::IVerbField*) override {}
    void showTypeTips(bool) override {}
    void typeIn(const QString&) override {}

private:
    Exam::SettingValues m_settings;
};

} // namespace NewPlayer
