/*
 * Routes taps and hint requests to the engine, reading isCheck() at each tap, so one handler
 * serves both phases; without line data nothing is played.
 */
#include "exam/FillVerbsButton.h"

#include "exam/IExamEngine.h"
#include "shell/SoundPlayerCore.h"

namespace Exam {

FillVerbsButton::FillVerbsButton(IExamEngine& engine, QWidget* parent)
    : FillButton(true, parent), m_engine(engine) {
    onTap = [this] {
        if (!isCheck())
            m_engine.setTypebtn(this);
        else if (m_btnData)
            m_engine.player().playMp3(Value(m_btnData));
    };
}

void FillVerbsButton::controlTips(bool show) {
    setTipShown(show);
    if (show && m_btnData) m_engine.player().playMp3(Value(m_btnData));
}

} // namespace Exam
