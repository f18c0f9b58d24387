#pragma once
// What the app's microphone recorders share (the recorder of both courses and the three-step
// recorder): the device's default microphone, taken when a recorder is built (none on a
// device without one, or while no microphone service is installed), its capture settings,
// the subscription to its sample blocks, and the appending of every block that arrives while
// a recording runs to the caller's buffer, as 32-bit IEEE-754 floats in big-endian byte order
// (mono, 44,100 Hz, no header). Each recorder holds a subscription of its own (never two), let
// go when it stops listening and when it is destroyed, so two recorders alive at once neither
// take each other's blocks nor stop each other's capture. Without a microphone, or without
// its permission, nothing is appended and the buffer stays usable. The recorders differ in
// when they ask for the permission, what they stop first and how they are released.
#include "core/Value.h"
#include "platform/Microphone.h"

#include <memory>

class MicCapture {
public:
    static constexpr int kRateCode = 44; // 44,100 Hz
    static constexpr double kGain = 60;
    static constexpr double kIdleSilence = 100; // nothing counts as sound: no blocks flow
    static constexpr double kRecordSilence = 0; // everything counts: every block flows

    MicCapture(const MicCapture&) = delete;
    MicCapture& operator=(const MicCapture&) = delete;

    /// True when a microphone exists and its permission is granted.
    bool permissionGranted() const;
    /// True when a microphone exists and its permission was refused.
    bool permissionRefused() const;
    bool hasMicrophone() const { return mic != nullptr; }
    /// Subscribed to the microphone's sample blocks.
    bool handlerAttached() const { return m_subscription != nullptr; }
    /// The buffer of the current or last recording.
    BytesPtr recordByte() const { return m_recordByte; }
    int rateCode() const { return m_rateCode; }

    /// Blocks are appended only while this is true.
    bool canRecord = false;

    /// Appends count samples to buffer as big-endian 32-bit floats.
    static void appendBigEndian(ByteBuffer& buffer, const float* samples, int count);

protected:
    MicCapture();
    ~MicCapture();

    /// Rate code 44, gain 60 and the idle silence level.
    void applyIdleSettings();
    /// Sets the silence level (timeout 0) when there is a microphone.
    void setSilence(double level);
    /// Subscribes to the sample blocks unless subscribed already; nothing when there is no
    /// microphone or capture cannot start (no sound server).
    void attach();
    /// Unsubscribes; the microphone stops when no other recorder listens.
    void detach();
    /// The buffer that receives the blocks from now on.
    void setTarget(const BytesPtr& buffer) { m_recordByte = buffer; }
    /// Unsubscribes and lets the microphone go: this recorder records nothing any more.
    void dropMicrophone();

    Microphone* mic = nullptr;

private:
    void beginRecord(const float* samples, int count);

    BytesPtr m_recordByte;
    std::unique_ptr<Microphone::Subscription> m_subscription;
    int m_rateCode = 0;
};
