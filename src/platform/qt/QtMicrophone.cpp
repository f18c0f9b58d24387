/*
 * Captures the default input and turns it into mono float blocks for the listeners. start() opens
 * the source and connects its device to readBlock(), which adds the new bytes to those left over,
 * converts the whole frames with toMono() and hands the block to deliver(). A non-null m_source
 * marks a running capture, and stop() alone takes it down, after a failed start or a lost device
 * too.
 */
#include "platform/qt/QtMicrophone.h"

#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

QtMicrophone::QtMicrophone() = default;

QtMicrophone::~QtMicrophone() {
    onPermission = nullptr;
    stop();
}

bool QtMicrophone::isSupported() const {
    QtSoundDevice::checkSoundDevice(); // before the media back end starts
    return !QMediaDevices::defaultAudioInput().isNull();
}

Microphone::Permission QtMicrophone::permission() const {
    return isSupported() ? Permission::Granted : Permission::Denied;
}

void QtMicrophone::requestPermission() {
    QTimer::singleShot(0, &m_context, [this] {
        if (auto answer = onPermission) answer(permission());
    });
}

bool QtMicrophone::start() {
    if (m_source) return true;
    QtSoundDevice::checkSoundDevice();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    m_format = QtSoundDevice::chooseFormat(device, 1, QAudioFormat::Float);
    m_source = new QAudioSource(device, m_format);
    m_source->setVolume(std::clamp(m_gain / 100.0, 0.0, 1.0));
    m_pending.clear();
    m_io = m_source->start();
    if (!m_io || m_source->error() != QAudio::NoError) {
        stop();
        return false;
    }
    QObject::connect(m_io, &QIODevice::readyRead, &m_context, [this] { readBlock(); });
    // The stop is put off to the event loop because stop() deletes the source, which is still
    // emitting this signal.
    QObject::connect(m_source, &QAudioSource::stateChanged, &m_context, [this](QAudio::State state) {
        // A device that goes away ends the capture; a later start() tries again.
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
            QTimer::singleShot(0, &m_context, [this] { stop(); });
    });
    return true;
}

void QtMicrophone::stop() {
    if (!m_source) return;
    QAudioSource* source = m_source;
    // m_source is cleared and the signals are cut before source->stop(), whose state change would
    // otherwise call back into a capture half taken down.
    m_source = nullptr;
    if (m_io) QObject::disconnect(m_io, nullptr, &m_context, nullptr);
    QObject::disconnect(source, nullptr, &m_context, nullptr);
    source->stop();
    delete source;
    m_io = nullptr;
    m_pending.clear();
}

void QtMicrophone::setGain(double gain) {
    // std::clamp lets NaN through, so a gain that is not finite is ignored and the last one stays.
    if (!std::isfinite(gain)) return;
    m_gain = std::clamp(gain, 0.0, 100.0);
    if (m_source) m_source->setVolume(m_gain / 100.0);
}

void QtMicrophone::setSilenceLevel(double level) {
    m_silenceLevel = level;
}

void QtMicrophone::readBlock() {
    if (!m_io || !m_source) return;
    m_pending += m_io->readAll();
    if (m_pending.isEmpty()) return;
    m_block.clear();
    const qsizetype used = toMono(m_pending.constData(), m_pending.size(), m_format, m_block);
    // Keeps the tail for the next read: with 4-byte frames, 10 pending bytes give two frames, 8
    // bytes are removed and 2 wait for the rest of their frame.
    m_pending.remove(0, used);
    if (!m_block.empty()) deliver(m_block.data(), int(m_block.size()));
}

qsizetype QtMicrophone::toMono(const char* data, qsizetype bytes, const QAudioFormat& format,
                               std::vector<float>& out) {
    const int frameBytes = format.bytesPerFrame();
    if (frameBytes <= 0 || bytes < frameBytes) return 0;
    const qsizetype frames = bytes / frameBytes;
    out.reserve(out.size() + size_t(frames));
    for (qsizetype i = 0; i < frames; ++i) {
        const char* frame = data + i * frameBytes;
        float v = 0;
        // Float samples are copied out bytewise, as data need not be aligned for a float. Only the
        // start of the frame is read, which is its first channel.
        if (format.sampleFormat() == QAudioFormat::Float)
            std::memcpy(&v, frame, sizeof v);
        else
            v = format.normalizedSampleValue(frame);
        out.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
    }
    return frames * frameBytes;
}
