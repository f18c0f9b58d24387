/*
 * Connects shared exercise widgets to the word quiz. Answers and counts pass through to
 * ControlExam and sounds to CustomPlayMp3's core, so the only state held here is the settings
 * object. That object is handed out by reference and its screen values are refreshed on each
 * settings() call.
 */
#include "threestep/QuizPageEngine.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "threestep/ControlExam.h"
#include "threestep/CustomPlayMp3.h"

namespace NewPlayer {

QuizPageEngine::QuizPageEngine(Token) {
    // Options sound only where a page says so (Exam::ChooseItemRender plays in practice runs).
    m_settings.isExam = true;
}

QuizPageEngine& QuizPageEngine::getInstance() {
    return Singleton<QuizPageEngine>::get(Token{});
}

Exam::SettingValues& QuizPageEngine::settings() {
    m_settings.screenWidth = Config::screenWidth();
    m_settings.screenHeight = Config::screenHeight();
    m_settings.isPhonType = Config::isPhonType();
    return m_settings;
}

unsigned QuizPageEngine::rightNum() const {
    return ControlExam::getInstance().rightNum();
}

unsigned QuizPageEngine::wrongNum() const {
    return ControlExam::getInstance().wrongNum();
}

SoundPlayerCore& QuizPageEngine::player() {
    return CustomPlayMp3::getStance().core();
}

void QuizPageEngine::upAnswer(const Value& answer) {
    const ChoiceRow row(answer.toObject());
    // A value that gives no row is dropped; otherwise the row's own type tells the judge how to
    // take it, while tiles go in as ARRAY.
    if (!row.isNull()) ControlExam::getInstance().upAnswer(row, row.examType());
}

void QuizPageEngine::upAnswer(Exam::IOrderTile* tile) {
    ControlExam::getInstance().upAnswer(tile, ControlExam::ARRAY);
}

void QuizPageEngine::resetArrayAnswer(Exam::IOrderTile* tile) {
    ControlExam::getInstance().resetArrayAnswer(tile);
}

} // namespace NewPlayer
