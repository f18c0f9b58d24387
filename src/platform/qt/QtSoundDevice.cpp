#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {
// Set while the device is looked for, and for good once it is known that there is none.
std::atomic<bool> s_quiet{false};
QtMessageHandler s_next = nullptr;
std::once_flag s_checked;
bool s_hasDevice = true;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (s_quiet && type != QtFatalMsg && QtSoundDevice::isDeviceNoise(context.category, message)) return;
    s_next(type, context, message);
}

// The GStreamer output sinks that report a missing device by printing themselves, rather than
// through the pipeline (and so through Qt's messages).
void rankDownPrintingSinks() {
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    for (const char* sink : {"alsasink", "openalsink"}) {
        if (ranks.contains(sink)) continue; // the user's own ranking stands
        if (!ranks.isEmpty()) ranks += ',';
        ranks += sink;
        ranks += ":NONE";
    }
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
}
} // namespace

namespace QtSoundDevice {

bool isDeviceNoise(const char* category, const QString& message) {
    if (category && std::strncmp(category, "qt.multimedia", 13) == 0) return true;
    return message.startsWith(QLatin1String("PulseAudioService:"));
}

bool checkSoundDevice() {
    std::call_once(s_checked, [] {
        s_next = qInstallMessageHandler(handler);
        s_quiet = true; // the failed connection to a sound server is reported while looking
        s_hasDevice = !QMediaDevices::audioOutputs().isEmpty();
        s_quiet = !s_hasDevice;
        if (s_hasDevice) return;
        rankDownPrintingSinks();
        qInfo("%s", kSoundOffLine);
    });
    return s_hasDevice;
}

QAudioFormat formatAt(QAudioFormat::SampleFormat sampleFormat, int channels) {
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

QAudioFormat chooseFormat(const QAudioDevice& device, int channels, QAudioFormat::SampleFormat fallback) {
    for (auto sf : {QAudioFormat::Float, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::UInt8}) {
        const QAudioFormat f = formatAt(sf, channels);
        if (device.isFormatSupported(f)) return f;
    }
    const QAudioFormat preferred = device.preferredFormat();
    if (preferred.isValid()) {
        const QAudioFormat f = formatAt(preferred.sampleFormat(), qMax(1, preferred.channelCount()));
        if (device.isFormatSupported(f)) return f;
    }
    return formatAt(fallback, channels);
}

} // namespace QtSoundDevice
