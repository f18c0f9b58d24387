/*
 * Decides which line plays next from three switches and the index m_nowPlayNum. When a sound
 * finishes, finishEvent() starts the step timer with the index moved on, or the repeat timer with
 * it unchanged. Both timers end in step(), which has the client play a line, wraps to the first or
 * switches play off.
 */
#include "lesson/LessonPlayChain.h"

#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"

LessonPlayChain::LessonPlayChain(Client& client, Rules rules) : m_client(client), m_rules(rules) {}

LessonPlayChain::~LessonPlayChain() {
    // The timers and the listener point to this object, so they have to go before it does.
    cancelStep();
    cancelRepeat();
    listenForFinish(false);
}

void LessonPlayChain::toggle(Switch which) {
    // Noted before the switch, because the cases below cancel timers.
    const bool stepWasPending = isStepPending(), repeatWasPending = isRepeatPending();
    switch (which) {
    case Switch::Play:
        if (m_isStop)
            playOn();
        else
            playOff();
        break;
    case Switch::Loop:
        m_isLoop = !m_isLoop;
        if (m_isLoop && m_isLoopSingle) {
            cancelRepeat();
            m_isLoopSingle = false;
            m_client.chainSwitchShown(Switch::LoopSingle, false);
        }
        if (!m_isLoop) cancelStep();
        if (m_isLoop && m_isStop) playOn();
        break;
    case Switch::LoopSingle:
        if (m_rules.loopOneRestartsStep) cancelStep();
        m_isLoopSingle = !m_isLoopSingle;
        if (m_isLoopSingle && m_isLoop) {
            m_isLoop = false;
            m_client.chainSwitchShown(Switch::Loop, false);
            cancelStep();
        }
        if (!m_isLoopSingle) {
            cancelRepeat();
            // One rule goes on whenever play is on and nothing sounds, the other only if a repeat
            // was waiting.
            const bool goOn = m_rules.loopOneOffGoesOnWhenSilent ? !m_isStop && !CustomPlayMp3::isPlaying()
                                                                 : repeatWasPending;
            if (goOn) {
                ++m_nowPlayNum;
                scheduleStep();
            }
        }
        if (m_isLoopSingle && m_isStop) playOn();
        break;
    }
    if (!m_isStop && (stepWasPending || repeatWasPending) && !isStepPending() && !isRepeatPending()) {
        if (!stepWasPending) ++m_nowPlayNum;
        scheduleStep();
    }
}

void LessonPlayChain::playOn() {
    m_isStop = false;
    listenForFinish(true);
    m_client.chainSwitchShown(Switch::Play, true);
    // Last, so play counts as on and the finish listener is in place when the first line starts.
    m_client.chainStart();
}

void LessonPlayChain::playOff() {
    m_isStop = true;
    CustomPlayMp3::getStance().stopMp3Sound();
    listenForFinish(false);
    m_client.chainSwitchShown(Switch::Play, false);
    cancelStep();
    cancelRepeat();
}

void LessonPlayChain::finishEvent() {
    if (m_isStop) return;
    if (m_isLoopSingle) {
        scheduleRepeat();
        return;
    }
    ++m_nowPlayNum;
    scheduleStep();
}

void LessonPlayChain::step() {
    if (m_isStop) return;
    const int n = m_client.chainCount();
    if (n == 0 && !m_rules.emptyStepStops) return;
    // With 5 lines, index 4 still plays; index 5 wraps to 0 under loop-all and otherwise ends
    // play.
    if (m_nowPlayNum < unsigned(n)) {
        m_client.chainPlay(int(m_nowPlayNum), false);
    } else if (m_isLoop && n > 0) {
        m_nowPlayNum = 0;
        m_client.chainPlay(0, true);
    } else {
        playOff();
    }
}

void LessonPlayChain::scheduleStep() {
    // Keeps at most one step waiting.
    cancelStep();
    m_delay = Platform::scheduler().singleShot(kPauseMs, [this] {
        m_delay = 0;
        step();
    });
}

void LessonPlayChain::scheduleRepeat() {
    cancelRepeat();
    m_delaySingle = Platform::scheduler().singleShot(kPauseMs, [this] {
        m_delaySingle = 0;
        step();
    });
}

void LessonPlayChain::cancelStep() {
    if (m_delay) Platform::scheduler().cancel(m_delay);
    m_delay = 0;
}

void LessonPlayChain::cancelRepeat() {
    if (m_delaySingle) Platform::scheduler().cancel(m_delaySingle);
    m_delaySingle = 0;
}

void LessonPlayChain::listenForFinish(bool on) {
    // Keeps the listener from being added twice.
    if (on == m_listening) return;
    m_listening = on;
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    if (on)
        player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, this, &LessonPlayChain::finishEvent);
    else
        player.removeEventListener(CustomPlayMp3::MP3_PLAY_FINISH, this, &LessonPlayChain::finishEvent);
}
