#pragma once
// The registry of the current device services. main() installs the Qt implementations,
// tests install doubles. Factories make one object per use (players, streams); the other
// services are shared.
#include "platform/DeviceInfo.h"
#include "platform/HttpClient.h"
#include "platform/MediaFiles.h"
#include "platform/Microphone.h"
#include "platform/NativeExtension.h"
#include "platform/Package.h"
#include "platform/Scheduler.h"
#include "platform/SoundOutput.h"
#include "platform/VideoStream.h"

#include <functional>
#include <memory>

namespace Platform {
Scheduler& scheduler();
HttpClient& http();
Package& package();
MediaFiles& mediaFiles();
DeviceInfo& deviceInfo();
NativeExtension& nativeExtension();
Microphone& microphone();
/// False while no microphone service is installed.
bool hasMicrophone();
Camera& camera();
Orientation& orientation();
KeepAwake& keepAwake();
SoftKeyboard& softKeyboard();
std::unique_ptr<SoundOutput> createSoundOutput();
std::unique_ptr<SampleOutput> createSampleOutput();
std::unique_ptr<VideoStream> createVideoStream();

struct Services {
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<Package> package;
    std::shared_ptr<MediaFiles> mediaFiles;
    std::shared_ptr<DeviceInfo> deviceInfo;
    std::shared_ptr<NativeExtension> nativeExtension;
    std::shared_ptr<Microphone> microphone;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<Orientation> orientation;
    std::shared_ptr<KeepAwake> keepAwake;
    std::shared_ptr<SoftKeyboard> softKeyboard;
    std::function<std::unique_ptr<SoundOutput>()> soundOutputFactory;
    std::function<std::unique_ptr<SampleOutput>()> sampleOutputFactory;
    std::function<std::unique_ptr<VideoStream>()> videoStreamFactory;
};
/// Replaces the given services; members left empty keep what was installed before.
void install(const Services& services);
/// Drops every service (tests call it between cases).
void reset();
/// The folder of private storage: PARLINO_DATA_DIR, else the app data location.
QString dataDir();
} // namespace Platform
