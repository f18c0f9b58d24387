#pragma once
// Playback of one sound file or address: load it whole, then play. A volume above 1 amplifies.
#include <QString>
#include <functional>
#include <memory>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    std::function<void()> onLoaded;
    std::function<void()> onEnded;
    std::function<void(const QString& message)> onError;
    virtual void load(const QString& pathOrUrl) = 0;
    virtual void play(double volume, int loops = 1) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void stop() = 0;
    virtual bool isLoaded() const = 0;
    virtual qint64 position() const = 0; // ms
    virtual qint64 length() const = 0;   // ms, 0 until known
};

/// Generated sound: stereo float frames at 44,100 Hz pulled in requests of at most 8192
/// frames; an answer shorter than asked ends the sound.
class SampleOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxFrames = 8192;
    virtual ~SampleOutput() = default;
    /// Fills up to frames stereo frames (2 floats each) and returns how many it wrote.
    std::function<int(float* interleaved, int frames)> onSamples;
    std::function<void()> onEnded;
    virtual void start(double volume) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void stop() = 0;
};
