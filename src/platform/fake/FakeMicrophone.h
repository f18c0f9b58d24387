#pragma once
// A scriptable microphone: a test says whether the device has one and what the permission
// is, answers requests with grant() or deny(), and feeds blocks of samples, which reach
// the listeners only while the microphone is started.
#include "platform/Microphone.h"

#include <QList>
#include <vector>

class FakeMicrophone : public Microphone {
public:
    bool supported = true;
    Permission granted = Permission::Granted;
    /// start() fails (as without a sound server) while this is set.
    bool failStart = false;

    int requests = 0;       // requestPermission() calls
    int pendingAnswers = 0; // requests not answered yet
    int starts = 0;
    bool running = false;
    double gain = -1;
    double silenceLevel = -1;
    /// Every gain and silence level set, in order.
    QList<double> gains, silenceLevels;

    bool isSupported() const override { return supported; }
    Permission permission() const override { return granted; }
    void requestPermission() override {
        ++requests;
        ++pendingAnswers;
    }
    void setGain(double g) override {
        gain = g;
        gains.append(g);
    }
    void setSilenceLevel(double level) override {
        silenceLevel = level;
        silenceLevels.append(level);
    }

    /// Answers the pending requests (one answer, as a system dialog gives).
    void grant() { answer(Permission::Granted); }
    void deny() { answer(Permission::Denied); }
    void answer(Permission p) {
        granted = p;
        pendingAnswers = 0;
        if (auto a = onPermission) a(p);
    }
    /// Delivers a block as the device would: only while started. True when it was delivered.
    bool feed(const std::vector<float>& samples) {
        if (!running || samples.empty()) return false;
        deliver(samples.data(), int(samples.size()));
        return true;
    }

protected:
    bool start() override {
        if (!supported || failStart) return false;
        ++starts;
        running = true;
        return true;
    }
    void stop() override { running = false; }
};
