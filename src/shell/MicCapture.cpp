/*
 * Carries sample blocks from the microphone into a caller's buffer. attach() registers a callback
 * that leads to beginRecord(), and each block passes the checks there before appendBigEndian()
 * converts it. Being subscribed is not yet recording: a target buffer, canRecord and the
 * permission are needed as well.
 */
#include "shell/MicCapture.h"

#include "platform/Platform.h"

#include <QtEndian>
#include <cstring>

MicCapture::MicCapture() {
    if (Platform::hasMicrophone() && Platform::microphone().isSupported()) mic = &Platform::microphone();
}

MicCapture::~MicCapture() {
    detach();
}

bool MicCapture::permissionGranted() const {
    return mic && mic->permission() == Microphone::Permission::Granted;
}

bool MicCapture::permissionRefused() const {
    return mic && mic->permission() == Microphone::Permission::Denied;
}

void MicCapture::applyIdleSettings() {
    if (!mic) return;
    mic->setSilenceLevel(kIdleSilence);
    m_rateCode = kRateCode;
    mic->setGain(kGain);
}

void MicCapture::setSilence(double level) {
    if (mic) mic->setSilenceLevel(level);
}

// The callback holds a bare this, so the subscription must not outlive the object; the destructor
// detaches for that reason.
void MicCapture::attach() {
    if (!mic || m_subscription) return;
    // Null without capture (no sound server): nothing will be appended.
    m_subscription = mic->subscribe([this](const float* samples, int count) { beginRecord(samples, count); });
}

void MicCapture::detach() {
    m_subscription.reset();
}

void MicCapture::dropMicrophone() {
    canRecord = false;
    detach();
    mic = nullptr;
}

void MicCapture::beginRecord(const float* samples, int count) {
    // A device gives no sound without the permission; a block that comes anyway is dropped.
    if (!canRecord || !m_recordByte || count <= 0 || !permissionGranted()) return;
    appendBigEndian(*m_recordByte, samples, count);
}

// Four bytes per sample, copied as a bit pattern and not converted as a number: 1.0f is 0x3F800000
// and is stored as 3F 80 00 00 on a machine of either byte order.
void MicCapture::appendBigEndian(ByteBuffer& buffer, const float* samples, int count) {
    if (count <= 0) return;
    QByteArray bytes(qsizetype(count) * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        quint32 bits;
        std::memcpy(&bits, &samples[i], sizeof bits);
        qToBigEndian(bits, bytes.data() + qsizetype(i) * 4);
    }
    buffer.append(bytes);
}
