#pragma once
// One sound file or http(s) address, loaded whole and then played.
//
// Loading: a local path (or file: URL) is opened in a QMediaPlayer; an http(s) address is
// first downloaded whole through Platform::http() into a temporary file. onLoaded comes once
// the player has the media and its length is known (read from the file, or found by decoding
// it when the file does not say); onError comes instead for a missing file, a failed download
// or media that cannot be decoded.
//
// Playing: up to volume 1 the QMediaPlayer plays through a QAudioOutput (which caps at 1 and
// plays into a null sink in real time where there is no sound device). Above 1 the file is
// decoded (QAudioDecoder) into stereo float at 44,100 Hz and played through a QtSampleOutput,
// whose gain stage amplifies and clips; raising the volume above 1 during playback moves to
// that path at the current position. Without a sound server that path plays on a clock, so
// the sound still lasts its real length and ends. onEnded comes at the end of the last loop;
// stop() ends playback without it. Notices may destroy this object.
#include "platform/SoundOutput.h"

#include <functional>

class QtSoundOutput : public SoundOutput {
public:
    QtSoundOutput();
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
    /// True while the sound plays (or is about to) through the gain stage.
    bool isAmplified() const;

    /// Sees each block the gain stage hands on while amplified (stereo float at 44,100 Hz).
    std::function<void(const float* interleaved, int frames)> onAmplifiedOutput;

private:
    class Engine;
    Engine* m_engine;
};
