#pragma once
// Capture of 32-bit float mono samples at 44,100 Hz.
#include <functional>

class Microphone {
public:
    enum class Permission { Unknown, Granted, Denied };
    static constexpr int kRate = 44100;

    virtual ~Microphone() = default;
    /// Every block captured while started, in order, samples in [-1, 1].
    std::function<void(const float* samples, int count)> onSamples;
    /// The answer to a requestPermission(), from the event loop.
    std::function<void(Permission)> onPermission;
    /// False on a device without a microphone.
    virtual bool isSupported() const = 0;
    virtual Permission permission() const = 0;
    virtual void requestPermission() = 0;
    virtual bool start() = 0; // false when capture cannot start
    virtual void stop() = 0;
    /// 0 to 100.
    virtual void setGain(double gain) = 0;
    /// The level below which sound counts as silence (0 to 100; 100: nothing counts).
    virtual void setSilenceLevel(double level) = 0;
};
