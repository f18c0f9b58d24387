#pragma once
// One sound file or http(s) address, loaded whole and then played.
//
// Loading: an http(s) address is first downloaded whole through the HTTP client given (the
// installed services' Platform::http()) into a temporary file. A sound file is then decoded
// whole (QAudioDecoder) into stereo float at 44,100 Hz, and onLoaded comes with its length. A sound longer
// than a minute, or one the decoder cannot read, is opened in a QMediaPlayer instead, and onLoaded comes once
// the player has it and its length is known (read from the file, or found by decoding it when the file does
// not say). onError comes instead for a missing file, a failed download or media that cannot be decoded.
//
// Playing: decoded samples play through a QtSampleOutput, whose gain stage applies the volume
// (above 1 it amplifies and clips), so the sound reaches the device whole from its first
// sample; without a sound server that path plays on a clock, so the sound still lasts its
// real length and ends. A sound in the QMediaPlayer plays through a QAudioOutput up to volume
// 1 (which plays into a null sink in real time where there is no sound device); above 1 it
// is decoded and moves to the sample output, also when the volume is raised during playback,
// at the current position. onEnded comes at the end of the last loop; stop() ends playback
// without it. Notices may destroy this object.
#include "platform/SoundOutput.h"

#include <functional>

class HttpClient;

class QtSoundOutput : public SoundOutput {
public:
    /// http: where the client for sounds given by address comes from, asked at each download.
    explicit QtSoundOutput(HttpClient& (*http)());
    ~QtSoundOutput() override;

    void load(const QString& pathOrUrl) override;
    /// Plays from the start; called before the load has completed, it plays once it has.
    void play(double volume, int loops = 1) override;
    void setVolume(double volume) override;
    void stop() override;
    bool isLoaded() const override;
    qint64 position() const override;
    qint64 length() const override;

    bool isPlaying() const;
    /// True while the sound plays (or is about to) amplified: above volume 1, through the
    /// gain stage.
    bool isAmplified() const;
    /// True while the sound plays from its decoded samples, at any volume.
    bool playsFromSamples() const;

    /// Sees each block the gain stage hands on while amplified (stereo float at 44,100 Hz).
    std::function<void(const float* interleaved, int frames)> onAmplifiedOutput;

private:
    class Engine;
    Engine* m_engine;
};
