/*
 * Decides what a tap or a host command does to the three pictures and the state text. A tap first
 * puts back the picture of the activity it interrupts, then switches its own button, stores the
 * new state and sends the notice last. That order matters because the host may call setBtnState
 * from within the notice.
 */
#include "phonetics/PhonetciControlState.h"

QString PhonetciControlState::picturePath(const QString& picture) {
    return QStringLiteral("Asset/kana/ControlPhonetic/") + picture + QStringLiteral(".jpg");
}

void PhonetciControlState::set(const QString& play, const QString& record, const QString& own) {
    const bool differs = play != m_play || record != m_record || own != m_own;
    m_play = play;
    m_record = record;
    m_own = own;
    // The handler runs after all three pictures are stored but before the caller updates m_state,
    // so nowState still gives the previous state here.
    if (differs && changed) changed();
}

void PhonetciControlState::send() {
    if (notice) notice(m_state);
}

void PhonetciControlState::tapPlay() {
    QString record = m_record, own = m_own;
    // Interrupting a recording resets only the record picture; the own picture stays as it was, so
    // a first recording cut short this way leaves it at noRecord.
    if (m_state == STATE_RECORDING)
        record = RECORD;
    else if (m_state == STATE_PLAY_RECORDING)
        own = HAS_RECORD;
    if (m_play == PLAY) {
        set(PLAYING, record, own);
        m_state = STATE_PLAYING;
    } else {
        set(PLAY, record, own);
        m_state = STOP_MP3;
    }
    send();
}

void PhonetciControlState::tapRecord(bool permitted) {
    if (!permitted) {
        if (requestPermission) requestPermission();
        return;
    }
    QString play = m_play, own = m_own;
    if (m_state == STATE_PLAYING)
        play = PLAY;
    else if (m_state == STATE_RECORDING)
        own = PLAY_RECORDING;
    else if (m_state == STATE_PLAY_RECORDING)
        own = HAS_RECORD;
    if (m_record == RECORD) {
        set(play, RECORDING, own);
        m_state = STATE_RECORDING;
    } else {
        set(play, RECORD, own);
        m_state = STATE_PLAY_RECORDING;
    }
    send();
}

void PhonetciControlState::tapOwn() {
    if (m_own == NO_RECORD) return;
    QString play = m_play, record = m_record;
    if (m_state == STATE_PLAYING)
        play = PLAY;
    else if (m_state == STATE_RECORDING)
        record = RECORD;
    if (m_own == HAS_RECORD) {
        set(play, record, PLAY_RECORDING);
        m_state = STATE_PLAY_RECORDING;
    } else {
        set(play, record, HAS_RECORD);
        m_state = NORMAL;
    }
    send();
}

void PhonetciControlState::setBtnState(const QString& command) {
    if (command == QLatin1String("normal")) {
        set(PLAY, RECORD, NO_RECORD);
        m_state = NORMAL;
    } else if (command == QLatin1String("normalHasRecord")) {
        set(PLAY, RECORD, HAS_RECORD);
        m_state = NORMAL;
    } else if (command == QLatin1String("mp3Stop")) {
        set(PLAY, m_record, m_own == PLAY_RECORDING ? HAS_RECORD : m_own);
        m_state = NORMAL;
    } else if (command == QLatin1String("playRecordStop")) {
        set(m_play, m_record, HAS_RECORD);
        m_state = NORMAL;
    } else if (command == QLatin1String("recordStop")) {
        set(m_play, m_record, HAS_RECORD);
        m_state = STATE_PLAYING;
    } else if (command == QLatin1String("setPlaying")) {
        const QString record = m_state == STATE_RECORDING ? RECORD : m_record;
        const QString own = m_state == STATE_PLAY_RECORDING ? HAS_RECORD : m_own;
        set(PLAYING, record, own);
        m_state = STATE_PLAYING;
        send();
    }
}
