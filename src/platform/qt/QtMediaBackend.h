#pragma once
// The device services that play, show and capture: sound, generated sound, video, the
// microphone and the camera, made on Qt Multimedia.
//
// The app does not link Qt Multimedia: it loads these from the media module
// (libparlino_media, QtMediaModule.cpp) at their first use, so that a start pays neither for
// Qt Multimedia nor for the sound server and codec libraries it brings. QtMediaSource
// (QtMediaLoader.h) does the loading, or calls the maker handed to QtPlatform::install().
// Tests that use the device classes themselves link them (parlino_platform_media).
#include "platform/Microphone.h"
#include "platform/SoundOutput.h"
#include "platform/VideoStream.h"

#include <memory>

class HttpClient;

class QtMediaBackend {
public:
    virtual ~QtMediaBackend() = default;
    /// Looks for a sound output once (QtSoundDevice::checkSoundDevice()); true when there is one.
    virtual bool checkSoundDevice() = 0;
    virtual std::unique_ptr<SoundOutput> makeSoundOutput() = 0;
    virtual std::unique_ptr<SampleOutput> makeSampleOutput() = 0;
    virtual std::unique_ptr<VideoStream> makeVideoStream() = 0;
    virtual std::unique_ptr<Microphone> makeMicrophone() = 0;
    virtual std::unique_ptr<Camera> makeCamera() = 0;
};

/// What the back end uses of its host: the HTTP client of the installed services (sounds
/// given by address are downloaded through it).
struct QtMediaHost {
    HttpClient& (*http)() = nullptr;
};

/// Makes the back end for a host.
using QtMediaMaker = std::unique_ptr<QtMediaBackend> (*)(const QtMediaHost& host);

/// The media module's one exported function: a new back end, owned by the caller. Its C name
/// is kMediaEntry.
using QtMediaEntry = QtMediaBackend* (*)(const QtMediaHost* host);
inline constexpr const char* kMediaEntry = "parlinoMediaBackend";
