/*
 * Decides what an option row says and how its button moves between states. writeOption works on
 * the caller's record, so the option it had is replaced. SelectButtonState keeps the press, the
 * selection, the shown state and the sunken face apart, because the pointer may leave while the
 * press goes on; press saves the earlier state, and rollOut and cancel bring it back.
 */
#include "exam/ChoiceRules.h"

namespace Exam {

namespace ChoiceRules {

QString writeOption(const ObjectPtr& record, const QString& direction, int row) {
    const QString key = QStringLiteral("option");
    if (!record || record->keys().isEmpty()) return record ? record->text(key) : QString();
    // For the sound directions the range check keeps the letter within A to Z: row 2 gives "C.",
    // while row 26 leaves the option unchanged.
    if (direction == QLatin1String("cnToWord") || direction == QLatin1String("soundToWord"))
        record->set(key, record->text(QStringLiteral("eSub")));
    else if (direction == QLatin1String("wordToCn") || direction == QLatin1String("soundToCn"))
        record->set(key, record->text(QStringLiteral("cSub")));
    else if ((direction == QLatin1String("cnToSound") || direction == QLatin1String("wordToSound")) &&
             row >= 0 && row < 26)
        record->set(key, QString(QChar(u'A' + row)) + u'.');
    return record->text(key);
}

double listGap(const SettingValues& s) {
    return s.isPhonType == QLatin1String("phoneX") ? 0.04 * s.screenHeight : 0.06 * s.screenWidth;
}

double buttonWidth(const SettingValues& s) {
    return 0.8 * s.screenWidth;
}

} // namespace ChoiceRules

void SelectButtonState::setHasSelect(bool on) {
    m_hasSelect = on;
    if (!on) m_state = QStringLiteral("noSelect");
}

void SelectButtonState::press() {
    // From noSelect, press gives noSelectDown, rollOut shows noSelect again, and a release still
    // gives selectUp because rollOut keeps m_down.
    m_remembered = m_state;
    m_state = m_hasSelect ? QStringLiteral("selectDown") : QStringLiteral("noSelectDown");
    m_down = true;
    m_faceDown = true;
}

void SelectButtonState::release() {
    // Without a press under way, an unselected button keeps its state.
    if (m_down) m_hasSelect = true;
    if (m_hasSelect) m_state = QStringLiteral("selectUp");
    m_down = false;
    m_faceDown = false;
}

void SelectButtonState::rollOut() {
    if (m_down) m_state = m_remembered;
    m_faceDown = false;
}

void SelectButtonState::cancel() {
    if (m_down) m_state = m_remembered;
    m_down = false;
    m_faceDown = false;
}

ButtonColours SelectButtonState::colours(const QString& state) {
    if (state == QLatin1String("selectUp")) return {0x90D9EC, 0xE0F4FF, 0x90D9EC, 0x60ADFD};
    if (state == QLatin1String("selectDown")) return {0, 0xE0F4FF, 0x90D9EC, 0x60ADFD};
    if (state == QLatin1String("noSelectDown")) return {0, 0xFFFFFF, 0xE6E6E6, 0x4D4D4D};
    if (state == QLatin1String("noSelectUp")) return {};
    return {0xE6E6E6, 0xFFFFFF, 0xE6E6E6, 0x4D4D4D}; // "noSelect"
}

} // namespace Exam
