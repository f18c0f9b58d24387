/*
 * Runs the recorder's life cycle on top of the shared capture class: startRecord() attaches and
 * sets the target buffer, stopRecord() undoes the attachment, and cleanAll() ends the instance.
 */
#include "threestep/CustomMic.h"

#include "core/Singleton.h"
#include "platform/Platform.h"

#include <stdexcept>

CustomMic::CustomMic(const Key* key) {
    if (!key) throw std::logic_error("单例模式");
    if (permissionGranted()) applyIdleSettings();
}

std::shared_ptr<CustomMic> CustomMic::getInstance() {
    return SharedSingleton<CustomMic>::instance([] {
        // The key is only tested for null during construction, so a local one is enough.
        const Key key;
        return std::make_shared<CustomMic>(&key);
    });
}

bool CustomMic::exists() {
    return SharedSingleton<CustomMic>::exists();
}

void CustomMic::resetForTests() {
    if (auto s = SharedSingleton<CustomMic>::current()) s->cleanAll();
}

void CustomMic::permissionAnswered(bool granted) {
    // Every request's answer does the same, so one handler stands for all of them.
    const std::shared_ptr<CustomMic> rec = SharedSingleton<CustomMic>::current();
    if (!granted || !rec) return;
    rec->canRecord = false;
    rec->applyIdleSettings();
}

void CustomMic::startRecord(const BytesPtr& buffer) {
    if (mic && !permissionGranted()) {
        // The handler captures no recorder and looks up the live one when the answer comes, so a
        // late answer cannot reach a destroyed object.
        mic->onPermission = [](Microphone::Permission p) {
            permissionAnswered(p == Microphone::Permission::Granted);
        };
        ++m_requests;
        mic->requestPermission();
    }
    attach();
    setTarget(buffer);
    canRecord = true;
    setSilence(kRecordSilence);
}

void CustomMic::stopRecord() {
    canRecord = false;
    detach();
    setSilence(kIdleSilence);
}

void CustomMic::cleanAll() {
    dropMicrophone();
    // Releasing may drop the last other reference, so this one keeps the object alive to the end
    // of the call.
    const std::shared_ptr<CustomMic> keep =
        SharedSingleton<CustomMic>::release(this); // alive until this returns
}
