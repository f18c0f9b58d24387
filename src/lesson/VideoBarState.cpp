/*
 * Keeps the position, the time text and the play state of a video bar in step, with both playback
 * and dragging passing through the same limits.
 */
#include "lesson/VideoBarState.h"

#include "lesson/VideoRules.h"

#include <cmath>

double VideoBarState::clamp(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return seconds > m_maximum ? m_maximum : seconds;
}

void VideoBarState::setTimeMessage(const QString& totalText, double totalSeconds) {
    m_allTime = totalText;
    m_text = QStringLiteral("00:00 / ") + totalText;
    m_maximum = std::isfinite(totalSeconds) && totalSeconds > 0 ? totalSeconds : 0;
    // A shorter total pulls the kept value down: 90 under a new maximum of 60 becomes 60.
    m_value = clamp(m_value);
}

bool VideoBarState::setProgress(int seconds) {
    m_value = clamp(seconds);
    m_localTime = VideoRules::timeText(m_value);
    m_text = m_localTime + QStringLiteral(" / ") + m_allTime;
    // The end is judged on the two texts, not on the seconds, so m_localTime has to be renewed
    // first.
    return VideoRules::reachedEnd(m_localTime, m_allTime);
}

void VideoBarState::setState(const QString& state) {
    if (state == PLAY) {
        m_playShown = true;
        m_isStop = false;
    } else if (state == STOP) {
        m_playShown = false;
        m_isStop = true;
    }
}

void VideoBarState::toggle() {
    setState(m_playShown ? STOP : PLAY);
}

void VideoBarState::dragTo(double seconds) {
    m_value = clamp(seconds);
    m_localTime = VideoRules::timeText(m_value);
    m_text = m_localTime + QStringLiteral(" /") + m_allTime;
}
