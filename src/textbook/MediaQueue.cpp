#include "textbook/MediaQueue.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "textbook/LessonCache.h"

#include <QUrl>
#include <algorithm>

MediaQueue::~MediaQueue() {
    dropRequest();
}

void MediaQueue::setLesson(const QString& lessonId, ArrayPtr mp3Array, ArrayPtr pictureArray, unsigned all,
                           unsigned have) {
    m_lessonId = lessonId;
    m_mp3 = mp3Array ? std::move(mp3Array) : Array::create();
    m_pictures = pictureArray ? std::move(pictureArray) : Array::create();
    m_all = all;
    m_have = have;
    m_doneShare = all ? double(have) / all : 0;
    m_fileShare = all ? 1.0 / all : 0;
}

void MediaQueue::clearLesson() {
    dropRequest();
    m_mp3.reset();
    m_pictures.reset();
    m_lessonId.clear();
    m_have = m_all = 0;
    m_doneShare = m_fileShare = 0;
}

MediaQueue::Target MediaQueue::targetOf(const Value& item, bool sound) const {
    Target t;
    if (ObjectPtr o = item.toObject()) {
        if (sound) {
            const LessonLine line(o);
            t.url = line.mp3Server();
            t.path = MediaAddress::storagePath(line.saveUrl());
        } else {
            const SlidePicture picture(o);
            t.url = picture.pictureServer();
            t.path = MediaAddress::storagePath(picture.pictureName());
        }
    } else if (item.isText()) {
        // The three-step loader shares these cache keys and keeps its queues as plain paths
        // ("/" + lesson id + file path): such an entry is fetched from below the media base.
        t.url = MediaAddress::mediaBase() + item.toText();
        t.path = MediaAddress::storagePath(item.toText());
    }
    return t;
}

void MediaQueue::start() {
    if (!m_mp3 || m_reply) return;
    bool sound;
    if (!m_mp3->isEmpty())
        sound = true;
    else if (m_pictures && !m_pictures->isEmpty())
        sound = false;
    else {
        finish();
        return;
    }
    if (!request(sound ? m_mp3->at(0) : m_pictures->at(0), sound)) fail();
}

bool MediaQueue::request(const Value& item, bool sound) {
    const Target target = targetOf(item, sound);
    const QUrl url(target.url);
    if (target.path.isEmpty() || target.url.isEmpty() || !url.isValid()) return false;
    m_kind = sound ? QStringLiteral("mp3") : QStringLiteral("picture");
    m_current = target;
    m_announced = -1;
    const quint64 generation = ++m_generation;
    const std::weak_ptr<bool> alive = m_alive;
    // Each handler checks that this queue still exists and that its request is still the
    // current one: a dropped request may deliver nothing.
    auto current = [this, alive, generation]() { return !alive.expired() && generation == m_generation; };
    m_reply = Platform::http().get(url);
    m_reply->onProgress = [this, current](qint64 received, qint64 total) {
        if (current()) progress(received, total);
    };
    m_reply->onFinished = [this, current](const QByteArray& body) {
        if (current()) arrived(body);
    };
    m_reply->onError = [this, current](int, const QString&) {
        if (current()) fail();
    };
    return true;
}

void MediaQueue::progress(qint64 received, qint64 total) {
    if (total > 0) m_announced = total;
    const double fraction = total > 0 ? std::clamp(double(received) / double(total), 0.0, 1.0) : 0.0;
    double rate = fraction * m_fileShare + m_doneShare;
    if (m_examRate > 0) rate = rate / 3 + m_examRate;
    rate = std::clamp(rate, 0.0, 1.0);
    m_rate = rate;
    if (onRate) onRate(rate);
}

void MediaQueue::arrived(const QByteArray& body) {
    // A reply without a body, or with less than it announced, brought no file.
    if (body.isEmpty() || (m_announced > 0 && body.size() < m_announced)) {
        fail();
        return;
    }
    const bool sound = m_kind == QLatin1String("mp3");
    const Target arrivedTarget = m_current;
    ArrayPtr queue = sound ? m_mp3 : m_pictures;
    m_reply.reset();
    // The next file is asked for at once, so that it travels while this one is written and
    // the bookkeeping saved. It is not counted, marked or stored before its own turn, and it
    // is dropped if this file cannot be written.
    bool nextRequested = false;
    if (queue->size() > 1)
        nextRequested = request(queue->at(1), sound);
    else if (sound && m_pictures && !m_pictures->isEmpty())
        nextRequested = request(m_pictures->at(0), false);
    if (!Platform::mediaFiles().write(arrivedTarget.path, body)) {
        fail();
        return;
    }
    if (ObjectPtr o = queue->at(0).toObject()) o->set(QStringLiteral("isLoad"), true);
    queue->removeAt(0);
    ++m_have;
    Store& store = Config::per();
    const LessonCache k(m_lessonId);
    store.setProperty(k.key(LessonCache::haveDownLoadNum), m_have);
    store.setProperty(k.key(sound ? LessonCache::mp3Array : LessonCache::pictureArray), Value(queue));
    store.save();
    m_doneShare = m_all ? double(m_have) / m_all : 0;
    m_fileShare = m_all ? 1.0 / m_all : 0;
    if (!nextRequested) start();
}

void MediaQueue::fail() {
    cleanAll();
    if (onFail) onFail();
}

void MediaQueue::finish() {
    Store& store = Config::per();
    store.setProperty(LessonCache(m_lessonId).key(LessonCache::loadFinish), LessonCache::finish);
    store.save();
    // A finished lesson is never fetched again; only a new setLesson() starts anything.
    m_mp3.reset();
    m_pictures.reset();
    if (onFinish) onFinish();
}

void MediaQueue::dropRequest() {
    ++m_generation;
    if (!m_reply) return;
    HttpReplyPtr reply = std::move(m_reply);
    m_reply.reset();
    // The handlers are left in place (this may run inside one of them); the generation
    // check silences them.
    reply->abort();
}

void MediaQueue::cleanAll() {
    dropRequest();
    m_examRate = 0;
    m_have = 0;
    m_all = 0;
    m_doneShare = 0;
    m_fileShare = 0;
}
