#pragma once
// Generated sound through a QAudioSink in pull mode. The sink reads from a small queue that is
// refilled by requests of exactly kMaxFrames stereo float frames; a shorter answer ends the
// sound once everything before it has been played. Samples pass a gain stage (any volume,
// clipped to [-1, 1]) and are converted to the sink's sample format when it takes no floats.
//
// Without a sound server (no output device, or the sink fails to open or dies) the sound is
// played on a clock instead: the queue is drained at the real rate and discarded, so callers
// see the same requests, and the same end, at the same moments as with a device.
#include "platform/SoundOutput.h"

#include <QAudioFormat>
#include <functional>

class QtSampleOutput : public SampleOutput {
public:
    QtSampleOutput();
    ~QtSampleOutput() override;

    /// Starts pulling from the first request on; a running sound is dropped first.
    void start(double volume) override;
    void setVolume(double volume) override;
    /// Stops at once; no request and no onEnded come after it.
    void stop() override;

    /// Frames handed on to the device (or to the clock) since start.
    qint64 playedFrames() const;
    bool isRunning() const;
    /// True while a sound device plays the sound; false when it is played on the clock.
    bool hasDevice() const;

    /// Sees every block as it leaves the gain stage (stereo float, before conversion to the
    /// device's format). For diagnostics and tests.
    std::function<void(const float* interleaved, int frames)> onOutput;

    /// The gain stage: multiplies count samples by gain and clips them to [-1, 1]. Samples that
    /// are not numbers become silence; a negative or non-number gain counts as 0.
    static void applyGain(float* samples, qsizetype count, double gain);
    /// Writes stereo float frames in the layout of format (its sample format and channel
    /// count: mono takes the mean of both channels, extra channels are silent). out must hold
    /// frames * format.bytesPerFrame() bytes. Samples are expected within [-1, 1].
    static void convertFrames(const float* interleaved, qsizetype frames, const QAudioFormat& format,
                              char* out);

private:
    class Feed;
    Feed* m_feed = nullptr;
};
