#pragma once
// Capture of 32-bit float mono samples at 44,100 Hz.
#include <functional>

class Microphone {
public:
    enum class Permission { Unknown, Granted, Denied };
    virtual ~Microphone() = default;
    std::function<void(const float* samples, int count)> onSamples;
    std::function<void(Permission)> onPermission;
    virtual bool isSupported() const = 0;
    virtual Permission permission() const = 0;
    virtual void requestPermission() = 0;
    virtual bool start() = 0; // false when capture cannot start
    virtual void stop() = 0;
    virtual void setGain(double gain) = 0;
    virtual void setSilenceLevel(double level) = 0;
};
