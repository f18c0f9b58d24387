/*
 * Makes the Qt Multimedia objects behind the back end interface, with the sound device check run
 * ahead of each one. Only the host is kept here; every object made belongs to the caller, and
 * repeated calls give separate objects.
 */
#include "platform/qt/QtMultimediaBackend.h"

#include "platform/qt/QtCamera.h"
#include "platform/qt/QtMicrophone.h"
#include "platform/qt/QtSampleOutput.h"
#include "platform/qt/QtSoundDevice.h"
#include "platform/qt/QtSoundOutput.h"
#include "platform/qt/QtVideoStream.h"

namespace {
class QtMultimediaBackend : public QtMediaBackend {
public:
    // The host is copied because QtMediaSource::backend() passes a local one that is gone after
    // the call.
    explicit QtMultimediaBackend(const QtMediaHost& host) : m_host(host) {}

    // Only here does the caller learn the result. The makers ignore it and return an object even
    // when no device was found.
    bool checkSoundDevice() override { return QtSoundDevice::checkSoundDevice(); }

    // Every maker looks for the device first: without one, sound must be made quiet before
    // Qt Multimedia's player is first used.
    std::unique_ptr<SoundOutput> makeSoundOutput() override {
        QtSoundDevice::checkSoundDevice();
        return std::make_unique<QtSoundOutput>(m_host.http);
    }
    std::unique_ptr<SampleOutput> makeSampleOutput() override {
        QtSoundDevice::checkSoundDevice();
        return std::make_unique<QtSampleOutput>();
    }
    std::unique_ptr<VideoStream> makeVideoStream() override {
        QtSoundDevice::checkSoundDevice();
        return std::make_unique<QtVideoStream>();
    }
    std::unique_ptr<Microphone> makeMicrophone() override {
        QtSoundDevice::checkSoundDevice();
        return std::make_unique<QtMicrophone>();
    }
    std::unique_ptr<Camera> makeCamera() override {
        QtSoundDevice::checkSoundDevice();
        return std::make_unique<QtCamera>();
    }

private:
    QtMediaHost m_host;
};
} // namespace

std::unique_ptr<QtMediaBackend> QtMedia::makeBackend(const QtMediaHost& host) {
    return std::make_unique<QtMultimediaBackend>(host);
}
