/*
 * Keeps the button's state and pairs each recording's start with its end. press() puts the player
 * into its record state and starts the microphone on a fresh buffer; release() undoes both and may
 * hand the buffer to the engine.
 */
#include "exam/RecordPress.h"

#include "exam/IExamEngine.h"
#include "shell/RecordMic.h"
#include "shell/SoundPlayerCore.h"

namespace Exam {

RecordPress::RecordPress(IExamEngine& engine, QString course)
    : m_engine(engine), m_course(std::move(course)) {}

RecordPress::~RecordPress() {
    release(false);
}

void RecordPress::press() {
    RecordMic& rec = RecordMic::getInstance();
    // This press only asks: m_isDown stays false, so its release does nothing.
    if (!rec.permissionGranted()) {
        m_note = !rec.hasMicrophone()      ? NO_MICROPHONE
                 : rec.permissionRefused() ? REFUSED
                                           : QString(); // the system asks now
        rec.getMicRequese(m_course);
        return;
    }
    if (m_state == NO_RECORD) return;
    m_note.clear();
    m_engine.player().intoRecordState(true);
    m_isDown = true;
    // The shared pointer keeps the microphone alive for release(), which the destructor also
    // calls.
    m_mic = RecordMic::getShared();
    m_recordByte = ByteBuffer::create();
    m_mic->startRecord(m_recordByte);
    if (!m_mic->handlerAttached()) m_note = NO_MICROPHONE; // capture could not start
    m_state = RECORD;
}

void RecordPress::release(bool deliver) {
    if (!m_isDown) return;
    m_engine.player().intoRecordState(false);
    // The state is reset before the answer goes out, so an engine that calls back finds the button
    // at rest, and a second release returns at once.
    m_isDown = false;
    m_state = NORMAL;
    if (m_mic) m_mic->stopRecord();
    const BytesPtr recording = m_recordByte;
    if (!recording || recording->size() == 0 || !deliver) return;
    m_engine.upAnswer(Value(recording));
}

void RecordPress::tap() {
    if (m_state == NO_RECORD) m_engine.upAnswer(Value(NO_RECORD));
}

QString RecordPress::toggleSilent() {
    if (m_state == RECORD) return QString();
    if (m_state == NO_RECORD) {
        m_state = NORMAL;
        RecordMic::getInstance().initRecord();
        return TO_SILENT;
    }
    m_state = NO_RECORD;
    m_note.clear();
    RecordMic::getInstance().cleanAll(true);
    return TO_RECORD;
}

} // namespace Exam
