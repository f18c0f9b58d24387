#pragma once
// The microphone recorder of the three-step record step: one instance of its own, apart from
// the courses' recorder, filling buffers of the same form (big-endian 32-bit floats, mono,
// 44,100 Hz, no header). The caller owns the buffer: startRecord() appends the microphone's
// blocks to it until stopRecord(); the recorder never clears it.
//
// Between recordings the microphone is quiet (silence level 100, not subscribed). While its
// permission is missing, every startRecord() asks for it again; a grant applies the idle
// settings, so the press during which it came records nothing. Refused, or on a device
// without a microphone, recordings stay empty. cleanAll() lets the microphone go and forgets
// the instance: the next getInstance() builds a new recorder, which takes the microphone again.
#include "shell/MicCapture.h"

#include <memory>

class CustomMic : public MicCapture {
public:
    /// Only getInstance() has one.
    class Key {
        friend class CustomMic;
        Key() = default;
    };

    /// Throws std::logic_error("单例模式") without the key: use getInstance().
    explicit CustomMic(const Key* key);

    /// The recorder, built on first use and again after cleanAll(). A caller may keep it; once
    /// released it records nothing.
    static std::shared_ptr<CustomMic> getInstance();
    static bool exists();
    /// Releases the live recorder, as cleanAll() does.
    static void resetForTests();

    /// Asks for the permission while it is missing, subscribes to the microphone (never
    /// twice) and appends every block to buffer from now on.
    void startRecord(const BytesPtr& buffer);
    /// Nothing more is appended; the buffer keeps what it has; the microphone goes quiet.
    void stopRecord();
    /// Lets the microphone go and forgets the instance.
    void cleanAll();
    /// Permission requests made so far by this recorder.
    int requests() const { return m_requests; }

private:
    static void permissionAnswered(bool granted);

    int m_requests = 0;
};
