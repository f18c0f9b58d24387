#include "shell/RecordMic.h"

#include "core/Singleton.h"
#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"

#include <stdexcept>

namespace {
// The type of the latest request, for an answer that comes after its recorder was released.
QString& lastRequestType() {
    static QString type;
    return type;
}
} // namespace

RecordMic::RecordMic(const Key* key) {
    if (!key) throw std::logic_error("单例模式");
    if (permissionGranted()) applyIdleSettings();
}

QHash<QString, RecordMic::Notice>& RecordMic::notices() {
    // Never destroyed: a course controller that goes at exit still takes its notice away.
    static auto* n = new QHash<QString, Notice>;
    return *n;
}

std::shared_ptr<RecordMic> RecordMic::getShared() {
    return SharedSingleton<RecordMic>::instance([] {
        const Key key;
        return std::make_shared<RecordMic>(&key);
    });
}

RecordMic& RecordMic::getInstance() {
    return *getShared();
}

bool RecordMic::exists() {
    return SharedSingleton<RecordMic>::exists();
}

void RecordMic::resetForTests() {
    if (auto s = SharedSingleton<RecordMic>::current()) s->cleanAll();
    lastRequestType().clear();
}

void RecordMic::setNotice(const QString& type, Notice notice) {
    if (notice)
        notices().insert(type, std::move(notice));
    else
        notices().remove(type);
}

void RecordMic::showNotice(const QString& type, bool visible) {
    const auto it = notices().constFind(type);
    if (it != notices().constEnd() && *it) (*it)(visible);
}

void RecordMic::getMicRequese(const QString& type) {
    // 1. The course's notice; a course without a screen for it ends the request here.
    if (type == P_EXAM || type == EXAM) {
        const auto it = notices().constFind(type);
        if (it != notices().constEnd() && *it && !(*it)(true)) return;
    }
    // 2.
    m_nowType = type;
    lastRequestType() = type;
    // 3. Without a microphone nothing can be asked: the notice goes away again.
    if (!mic) {
        showNotice(type, false);
        return;
    }
    // 4. One answer handler does what any number of them would.
    mic->onPermission = [](Microphone::Permission p) {
        permissionAnswered(p == Microphone::Permission::Granted);
    };
    mic->requestPermission();
}

void RecordMic::permissionAnswered(bool granted) {
    const std::shared_ptr<RecordMic> rec = SharedSingleton<RecordMic>::current();
    if (granted && rec) {
        rec->canRecord = false;
        rec->applyIdleSettings();
    }
    showNotice(rec ? rec->m_nowType : lastRequestType(), false);
}

void RecordMic::initRecord() {
    if (permissionGranted() && !handlerAttached()) attach();
}

void RecordMic::startRecord(const BytesPtr& buffer) {
    CustomPlayMp3::getStance().stopMp3Sound();
    setSilence(kRecordSilence);
    attach();
    canRecord = true;
    setTarget(buffer);
}

void RecordMic::stopRecord() {
    canRecord = false;
    if (!mic) return;
    setSilence(kIdleSilence);
    detach();
}

void RecordMic::controlMic(const QString& command) {
    if (m_isNoRecord) return;
    if (command == QLatin1String("stop")) {
        if (mic && handlerAttached()) detach();
        return;
    }
    initRecord();
}

void RecordMic::cleanAll(bool flag) {
    m_isNoRecord = flag;
    dropMicrophone(); // a pending answer still hides the notice of the latest request
    const std::shared_ptr<RecordMic> keep =
        SharedSingleton<RecordMic>::release(this); // alive until this returns
}
