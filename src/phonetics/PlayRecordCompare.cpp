#include "phonetics/PlayRecordCompare.h"

#include "core/Singleton.h"
#include "phonetics/PhonetciControlState.h"
#include "shell/CustomPlayMp3.h"

namespace {
CustomPlayMp3& player() {
    return CustomPlayMp3::getStance();
}
} // namespace

PlayRecordCompare::PlayRecordCompare(PhonetciControlState& control, Recorder recorder, Keeper keep)
    : m_control(control), m_recorder(std::move(recorder)), m_keep(std::move(keep)) {}

PlayRecordCompare::~PlayRecordCompare() {
    unlisten();
}

void PlayRecordCompare::listen() {
    if (m_listenId) return;
    m_listenId = player().addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [this](Event&) { ended(); });
}

void PlayRecordCompare::unlisten() {
    if (!m_listenId) return;
    // The player may be gone already (the app ends, a test starts afresh).
    if (Singleton<CustomPlayMp3>::exists())
        player().removeEventListener(CustomPlayMp3::MP3_PLAY_FINISH, m_listenId);
    m_listenId = 0;
}

void PlayRecordCompare::stopRecording() {
    if (!m_isRecord) return;
    m_isRecord = false;
    if (m_recorder.stop) m_recorder.stop();
}

void PlayRecordCompare::onNotice(const QString& state) {
    if (state == PhonetciControlState::STATE_PLAYING) {
        player().playMp3(m_localMp3);
        listen();
        if (m_isRecord) {
            stopRecording();
            if (m_recordByte && m_recordByte->size() > 0) m_control.setBtnState(QStringLiteral("recordStop"));
        }
    } else if (state == PhonetciControlState::STOP_MP3 || state == PhonetciControlState::NORMAL) {
        player().stopMp3Sound();
        unlisten();
    } else if (state == PhonetciControlState::STATE_RECORDING) {
        // The sound that played stops with the recording's start; its end is not followed.
        unlisten();
        if (m_recordByte)
            m_recordByte->clear();
        else
            m_recordByte = ByteBuffer::create();
        m_isRecord = true;
        if (m_recorder.start) m_recorder.start(m_recordByte);
    } else if (state == PhonetciControlState::STATE_PLAY_RECORDING) {
        stopRecording();
        if (m_recordByte && m_recordByte->size() > 0) {
            player().playMp3(Value(m_recordByte));
            listen();
        } else {
            m_control.setBtnState(QStringLiteral("playRecordStop"));
            if (nothingRecorded) nothingRecorded();
        }
    }
}

void PlayRecordCompare::ended() {
    unlisten();
    m_control.setBtnState(QStringLiteral("mp3Stop"));
    // Only a recording with samples is kept, and as a copy of its own: the next recording of
    // this visit empties and refills the visit's buffer, not the level's.
    if (m_keep && m_recordByte && m_recordByte->size() > 0) m_keep(ByteBuffer::create(m_recordByte->data()));
}

void PlayRecordCompare::rest() {
    m_control.setBtnState(m_recordByte ? QStringLiteral("normalHasRecord") : QStringLiteral("normal"));
}

void PlayRecordCompare::restAfterWord() {
    stopRecording();
    unlisten();
    rest();
}

void PlayRecordCompare::fullRest() {
    player().cleanMp3();
    stopRecording();
    unlisten();
    rest();
}

void PlayRecordCompare::backClean() {
    player().stopMp3Sound();
    unlisten();
    stopRecording();
}
