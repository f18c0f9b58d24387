#include "shell/RecordMic.h"

#include "core/Singleton.h"
#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"

#include <QtEndian>
#include <cstring>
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
    if (Platform::hasMicrophone() && Platform::microphone().isSupported()) mic = &Platform::microphone();
    if (permissionGranted()) applyIdleSettings();
}

RecordMic::~RecordMic() {
    detach();
}

std::shared_ptr<RecordMic>& RecordMic::slot() {
    static std::shared_ptr<RecordMic> s;
    return s;
}

QHash<QString, RecordMic::Notice>& RecordMic::notices() {
    // Never destroyed: a course controller that goes at exit still takes its notice away.
    static auto* n = new QHash<QString, Notice>;
    return *n;
}

std::shared_ptr<RecordMic> RecordMic::getShared() {
    auto& s = slot();
    if (!s) {
        const Key key;
        s = std::make_shared<RecordMic>(&key);
        Singletons::created(&RecordMic::resetForTests);
    }
    return s;
}

RecordMic& RecordMic::getInstance() {
    return *getShared();
}

bool RecordMic::exists() {
    return slot() != nullptr;
}

void RecordMic::resetForTests() {
    if (auto s = slot()) s->cleanAll();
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

bool RecordMic::permissionGranted() const {
    return mic && mic->permission() == Microphone::Permission::Granted;
}

bool RecordMic::permissionRefused() const {
    return mic && mic->permission() == Microphone::Permission::Denied;
}

void RecordMic::applyIdleSettings() {
    if (!mic) return;
    mic->setSilenceLevel(kIdleSilence);
    m_rateCode = kRateCode;
    mic->setGain(kGain);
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
    const std::shared_ptr<RecordMic> rec = slot();
    if (granted && rec) {
        rec->canRecord = false;
        rec->applyIdleSettings();
    }
    showNotice(rec ? rec->m_nowType : lastRequestType(), false);
}

void RecordMic::attach() {
    if (!mic || m_attached) return;
    mic->onSamples = [this](const float* samples, int count) { beginRecord(samples, count); };
    if (!mic->start()) { // no capture (no sound server): nothing will be appended
        mic->onSamples = nullptr;
        return;
    }
    m_attached = true;
}

void RecordMic::detach() {
    if (!m_attached) return;
    m_attached = false;
    if (!mic) return;
    mic->stop();
    mic->onSamples = nullptr;
}

void RecordMic::initRecord() {
    if (permissionGranted() && !m_attached) attach();
}

void RecordMic::startRecord(const BytesPtr& buffer) {
    CustomPlayMp3::getStance().stopMp3Sound();
    if (mic) mic->setSilenceLevel(kRecordSilence);
    attach();
    canRecord = true;
    m_recordByte = buffer;
}

void RecordMic::stopRecord() {
    canRecord = false;
    if (!mic) return;
    mic->setSilenceLevel(kIdleSilence);
    detach();
}

void RecordMic::controlMic(const QString& command) {
    if (m_isNoRecord) return;
    if (command == QLatin1String("stop")) {
        if (mic && m_attached) detach();
        return;
    }
    initRecord();
}

void RecordMic::cleanAll(bool flag) {
    m_isNoRecord = flag;
    canRecord = false;
    detach();
    mic = nullptr; // a pending answer still hides the notice of the latest request
    if (slot().get() == this) {
        Singletons::dropped(&RecordMic::resetForTests);
        std::shared_ptr<RecordMic> keep = std::move(slot()); // alive until this returns
        slot().reset();
    }
}

void RecordMic::beginRecord(const float* samples, int count) {
    if (!canRecord || !m_recordByte || count <= 0) return;
    appendBigEndian(*m_recordByte, samples, count);
}

void RecordMic::appendBigEndian(ByteBuffer& buffer, const float* samples, int count) {
    if (count <= 0) return;
    QByteArray bytes(qsizetype(count) * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        quint32 bits;
        std::memcpy(&bits, &samples[i], sizeof bits);
        qToBigEndian(bits, bytes.data() + qsizetype(i) * 4);
    }
    buffer.append(bytes);
}
