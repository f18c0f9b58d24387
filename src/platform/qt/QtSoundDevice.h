#pragma once
// Whether there is a sound device, found out once at start. Without one the app plays on as
// before (sounds and videos keep their real length and end), but every sound or video that
// goes through the media player would print the audio libraries' failed attempts to open a
// device: Qt Multimedia's warnings, and the ALSA and OpenAL output sinks of GStreamer, which
// print on their own. checkSoundDevice() keeps them quiet and says once that sound is off.
#include <QAudioFormat>
#include <QString>
#include <QtGlobal>

class QAudioDevice;

namespace QtSoundDevice {
/// The line printed once when there is no sound device.
inline constexpr const char* kSoundOffLine = "Sound is off: no sound device was found.";

/// Looks for a sound output. Without one: GStreamer is kept from trying the ALSA and OpenAL
/// sinks (it plays into its fake sink in real time instead; this takes effect when nothing
/// has used Qt Multimedia's player yet), the audio messages that follow are dropped, and
/// kSoundOffLine is printed. Returns true when there is a device. Later calls return the
/// first answer.
bool checkSoundDevice();

/// A sample format and channel count at 44,100 Hz.
QAudioFormat formatAt(QAudioFormat::SampleFormat sampleFormat, int channels);
/// The format a device is opened with, with `channels` channels at 44,100 Hz: float when the
/// device takes it, else the first integer format it takes, else its preferred sample format
/// and channel count at that rate; `fallback` when it takes none of them (the device then
/// refuses to start).
QAudioFormat chooseFormat(const QAudioDevice& device, int channels, QAudioFormat::SampleFormat fallback);

/// True for the messages about a missing device that are dropped while sound is off: those
/// of the Qt Multimedia categories and of its PulseAudio connection.
bool isDeviceNoise(const char* category, const QString& message);
} // namespace QtSoundDevice
