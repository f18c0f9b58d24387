#include "textbook/MediaQueue.h"

#include "BuildSettings.h"
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "textbook/LessonCache.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <utility>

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
    m_resumed = false;
    m_unsaved = false;
    m_savedAt = Platform::scheduler().now();
}

void MediaQueue::clearLesson() {
    dropRequest();
    saveBookkeeping();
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
            // A picture goes where its record says it lies: each loader has its own layout
            // (the textbook's under the picture's path alone, the three-step one's under the
            // lesson id too).
            const SlidePicture picture(o);
            t.url = picture.pictureServer();
            t.path = MediaAddress::storagePathOfAddress(picture.picture());
        }
    }
    return t;
}

void MediaQueue::start() {
    if (!m_mp3 || m_reply) return;
    for (;;) {
        const bool sound = !m_mp3->isEmpty();
        const ArrayPtr& queue = sound ? m_mp3 : m_pictures;
        if (!queue || queue->isEmpty()) {
            finish();
            return;
        }
        const Value head = queue->at(0);
        if (m_resumed && inPlace(head, sound)) {
            headFetched(sound);
            continue;
        }
        if (request(head, sound)) {
            // From here on every file comes through a request; what the files in place
            // showed is kept at once.
            if (std::exchange(m_resumed, false)) saveBookkeeping();
            return;
        }
        dropHead(sound);
    }
}

bool MediaQueue::inPlace(const Value& item, bool sound) const {
    // Files are only ever put in place whole (MediaFiles writes under a temporary name, then
    // renames). An empty one is what a power cut may leave of a file whose bytes had not yet
    // reached the disk: the queue never writes one.
    const Target target = targetOf(item, sound);
    if (target.path.isEmpty() || target.url.isEmpty()) return false;
    const QFileInfo local(Platform::mediaFiles().localPath(target.path));
    return local.isFile() && local.size() > 0;
}

void MediaQueue::dropHead(bool sound) {
    const ArrayPtr& queue = sound ? m_mp3 : m_pictures;
    if (ObjectPtr o = queue->at(0).toObject())
        o->set(sound ? QStringLiteral("mp3Server") : QStringLiteral("pictureServer"), QString());
    headDone(sound);
}

void MediaQueue::headDone(bool sound) {
    ArrayPtr queue = sound ? m_mp3 : m_pictures;
    queue->removeAt(0);
    ++m_have;
    Store& store = Config::per();
    const LessonCache k(m_lessonId);
    store.setProperty(k.key(LessonCache::haveDownLoadNum), m_have);
    store.setProperty(k.key(sound ? LessonCache::mp3Array : LessonCache::pictureArray), Value(queue));
    m_unsaved = true;
    if (Platform::scheduler().now() - m_savedAt >= saveIntervalMs) saveBookkeeping();
    m_doneShare = m_all ? double(m_have) / m_all : 0;
    m_fileShare = m_all ? 1.0 / m_all : 0;
}

void MediaQueue::headFetched(bool sound) {
    const ArrayPtr& queue = sound ? m_mp3 : m_pictures;
    if (ObjectPtr o = queue->at(0).toObject()) o->set(QStringLiteral("isLoad"), true);
    headDone(sound);
}

void MediaQueue::saveBookkeeping() {
    if (!m_unsaved) return;
    m_unsaved = false;
    m_savedAt = Platform::scheduler().now();
    Config::per().save();
}

qint64 MediaQueue::maxFileBytes() {
    bool ok = false;
    const qint64 env = qEnvironmentVariable("PARLINO_MEDIA_MAX_BYTES").toLongLong(&ok);
    return ok && env > 0 ? env : BuildSettings::mediaMaxBytes;
}

bool MediaQueue::looksLike(bool sound, const QByteArray& head) {
    if (!sound) return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n");
    if (head.startsWith("ID3")) return true;
    // An MPEG audio frame: 11 sync bits, then a version and a layer that are not "reserved".
    if (head.size() >= 2) {
        const auto b0 = quint8(head[0]), b1 = quint8(head[1]);
        if (b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x18) != 0x08 && (b1 & 0x06) != 0) return true;
    }
    // An MP4 file opens with its "ftyp" box.
    return head.size() >= 8 && head.mid(4, 4) == "ftyp";
}

bool MediaQueue::request(const Value& item, bool sound) {
    const Target target = targetOf(item, sound);
    const QUrl url(target.url);
    if (target.path.isEmpty() || target.url.isEmpty() || !url.isValid()) return false;
    m_kind = sound ? QStringLiteral("mp3") : QStringLiteral("picture");
    m_current = target;
    m_currentSound = sound;
    m_announced = -1;
    m_received = 0;
    m_maxBytes = maxFileBytes();
    m_pending.clear();
    m_writer.reset();
    const quint64 generation = ++m_generation;
    const std::weak_ptr<bool> alive = m_alive;
    // Each handler checks that this queue still exists and that its request is still the
    // current one: a dropped request may deliver nothing.
    auto current = [this, alive, generation]() { return !alive.expired() && generation == m_generation; };
    m_reply = Platform::http().get(url);
    m_reply->onHead = [this, current](const HttpHead& head) {
        if (current()) headArrived(head);
    };
    m_reply->onData = [this, current](const QByteArray& piece) {
        if (current()) take(piece);
    };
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

void MediaQueue::headArrived(const HttpHead& head) {
    // A page (an error page served as 200, a portal's log-in page) is never a lesson file.
    if (head.contentType.split(';').value(0).trimmed().toLower() == "text/html" || head.length > m_maxBytes) {
        fail();
        return;
    }
    if (head.length >= 0) m_announced = head.length;
}

bool MediaQueue::take(const QByteArray& piece) {
    m_received += piece.size();
    if (m_received > m_maxBytes || (m_announced >= 0 && m_received > m_announced)) {
        fail();
        return false;
    }
    if (m_writer) {
        if (m_writer->append(piece)) return true;
        fail();
        return false;
    }
    const bool checked = m_pending.size() >= sniffLength;
    m_pending += piece;
    if (!checked && m_pending.size() >= sniffLength && !looksLike(m_currentSound, m_pending)) {
        fail();
        return false;
    }
    return m_pending.size() <= heldBytes || openFile();
}

bool MediaQueue::openFile() {
    m_writer = Platform::mediaFiles().beginWrite(m_current.path);
    if (m_writer && m_writer->append(m_pending)) {
        m_pending.clear();
        return true;
    }
    fail();
    return false;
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
    // A client that does not stream hands the body over whole here.
    if (!body.isEmpty() && !take(body)) return;
    // A reply without a body, or with less than it announced, brought no file.
    if (m_received == 0 || (m_announced > 0 && m_received < m_announced)) {
        fail();
        return;
    }
    if (!m_writer && !looksLike(m_currentSound, m_pending)) { // a body shorter than sniffLength
        fail();
        return;
    }
    const bool sound = m_currentSound;
    const Target target = m_current;
    std::unique_ptr<MediaFileWriter> writer = std::move(m_writer);
    const QByteArray held = std::exchange(m_pending, QByteArray());
    ArrayPtr queue = sound ? m_mp3 : m_pictures;
    m_reply.reset();
    // The next file is asked for at once, so that it travels while this one is put in place
    // and the bookkeeping saved. It is not counted, marked or stored before its own turn, and
    // it is dropped if this file cannot be put in place.
    bool nextRequested = false;
    if (queue->size() > 1)
        nextRequested = request(queue->at(1), sound);
    else if (sound && m_pictures && !m_pictures->isEmpty())
        nextRequested = request(m_pictures->at(0), false);
    if (writer ? !writer->commit() : !Platform::mediaFiles().write(target.path, held)) {
        fail();
        return;
    }
    headFetched(sound);
    if (!nextRequested) start();
}

void MediaQueue::fail() {
    cleanAll();
    if (onFail) onFail();
}

void MediaQueue::finish() {
    m_unsaved = false; // saved with "finish"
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
    m_writer.reset(); // removes what it wrote
    m_pending.clear();
    if (!m_reply) return;
    HttpReplyPtr reply = std::move(m_reply);
    m_reply.reset();
    // The handlers are left in place (this may run inside one of them); the generation
    // check silences them.
    reply->abort();
}

void MediaQueue::cleanAll() {
    dropRequest();
    saveBookkeeping();
    m_examRate = 0;
    m_have = 0;
    m_all = 0;
    m_doneShare = 0;
    m_fileShare = 0;
}
