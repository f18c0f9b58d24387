/*
 * Drives a showing as a small state machine: setVisible() picks the key points or the list, and
 * taps and the sound's finish event both lead to playRow(), which starts a line. Taps count only
 * while m_shown holds rows, so the key-points panel ignores them. The widget is reached through
 * Host alone, and m_playNum carries the chosen row between pauses, tabs and showings.
 */
#include "threestep/MoreClassCore.h"

#include "threestep/SlidePlayerCore.h"

namespace ThreeStep {

MoreClassCore::MoreClassCore(Host& host) : m_host(host), m_sound(SlidePlayerCore::lineRules()) {
    m_sound.addEventListener(SoundPlayerCore::MP3_PLAY_FINISH, [this](Event&) { lineEnded(); });
}

QString MoreClassCore::rowText(const LessonLine& line) {
    return line.eSub() + u'\n' + line.cSub();
}

// Emptying m_shown disables taps until fillList() runs again. With no lines the test is 0 >= 0, so
// the row also goes back to 0.
void MoreClassCore::setSubMessageArray(const QString& important, const ArrayPtr& lines) {
    m_shown.clear();
    m_subMessage = important;
    m_lines = lines;
    if (m_playNum >= quint32(recordsOf<LessonLine>(lines).size())) m_playNum = 0;
}

void MoreClassCore::setVisible(bool visible) {
    m_visible = visible;
    if (visible) {
        chooseMode();
        return;
    }
    setIsStop(true);
    m_fristStopOut = true;
}

void MoreClassCore::chooseMode() {
    if (!m_subMessage.isEmpty()) {
        m_host.setCaption(KEY_CAPTION);
        m_keyMode = true;
        m_host.showKeyPoints(m_subMessage);
    } else {
        m_host.setCaption(SUB_CAPTION);
        fillList();
    }
}

void MoreClassCore::fillList() {
    m_keyMode = false;
    m_shown = recordsOf<LessonLine>(m_lines);
    // The row's text stays on the loader's record, as the rows have always written it.
    for (const LessonLine& line : m_shown)
        line.set(QStringLiteral("sub"), rowText(line));
    m_host.showLineList(m_shown);
}

// m_isStop is stored first because playRow() does nothing while it is true. stopOut() comes before
// the line starts, so the host is told to fall silent before this sound begins.
void MoreClassCore::setIsStop(bool stop) {
    m_isStop = stop;
    if (stop) {
        m_host.setPlayState(0);
        m_sound.cleanMp3();
        return;
    }
    if (m_fristStopOut) {
        m_fristStopOut = false;
        m_host.stopOut();
    }
    m_host.setPlayState(1);
    playRow(m_playNum);
}

// While playing, a change of mode restarts the current line from its beginning; while stopped,
// playRow() returns and only the flag changes.
void MoreClassCore::setIsAllLoop(bool loop) {
    m_isAllLoop = loop;
    playRow(m_playNum);
}

void MoreClassCore::playRow(quint32 row) {
    if (m_shown.isEmpty() || m_isStop) return;
    if (row >= quint32(m_shown.size())) row = 0;
    m_playNum = row;
    m_sound.cleanMp3();
    m_host.selectRow(int(row));
    m_sound.playMp3(m_shown.at(int(row)).mp3());
}

// With three rows, row 1 is followed by 2, and after row 2 the test 3 >= 3 gives 0.
void MoreClassCore::lineEnded() {
    if (!m_isAllLoop) {
        setIsStop(true);
        return;
    }
    playRow(m_playNum + 1 >= quint32(m_shown.size()) ? 0 : m_playNum + 1);
}

void MoreClassCore::playTap() {
    if (m_shown.isEmpty()) return;
    setIsStop(!m_isStop);
}

void MoreClassCore::loopTap() {
    if (m_shown.isEmpty()) return;
    setIsAllLoop(!m_isAllLoop);
}

// The row is stored before setIsStop(false), which plays whatever m_playNum holds.
void MoreClassCore::rowTap(quint32 row) {
    if (row >= quint32(m_shown.size())) return;
    m_playNum = row;
    if (m_isStop)
        setIsStop(false);
    else
        playRow(row);
}

void MoreClassCore::topChoose(const QString& tab) {
    if (tab == QLatin1String("key")) {
        setIsStop(true);
        m_keyMode = true;
        m_shown.clear();
        m_host.showKeyPoints(m_subMessage);
    } else if (tab == QLatin1String("sub")) {
        setIsStop(true);
        fillList();
    } else if (tab == QLatin1String("collect")) {
        // The first tab shows what the showing chose.
        setIsStop(true);
        chooseMode();
    }
}

} // namespace ThreeStep
