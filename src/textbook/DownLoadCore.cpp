#include "textbook/DownLoadCore.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "textbook/LessonCache.h"

DownLoadCore::DownLoadCore(Params params) : m_params(std::move(params)) {
    m_haveDownArray = Config::per().getProperty(QStringLiteral("haveDownArray"));
    m_queue.onRate = [this](double rate) { reportRate(rate); };
    m_queue.onFinish = [this]() {
        lessonComplete();
        dispatchEvent(LOAD_FINISH);
    };
    m_queue.onFail = [this]() { dispatchEvent(NET_DISCONNECT); };
}

// A pending delayed finish checks that its loader still exists.
DownLoadCore::~DownLoadCore() = default;

QStringList DownLoadCore::idList(std::initializer_list<const char*> ids) {
    QStringList out;
    for (const char* id : ids)
        out.append(QString::fromLatin1(id));
    return out;
}

Store& DownLoadCore::per() const {
    return Config::per();
}

QString DownLoadCore::folder() const {
    return m_params.folders.value(int(m_kind));
}

void DownLoadCore::setNowClassNum(unsigned kind) {
    // A kind the loader lacks keeps the current kind but makes the next loadClass() name no
    // lesson: none of the current kind's lessons may open in its place.
    m_kindAsked = hasKind(kind);
    if (m_kindAsked) m_kind = kind;
}

void DownLoadCore::startDownLoad(unsigned num, unsigned kind, unsigned classNum) {
    setNowClassNum(kind);
    m_classNum = classNum;
    m_temJsonNum = num;
    dispatchEvent(DECIDE_DOWN);
}

void DownLoadCore::loadClass() {
    const QStringList ids = m_kindAsked ? idsOf(m_kind) : QStringList();
    const QString id = m_temJsonNum < unsigned(ids.size()) ? ids.at(int(m_temJsonNum)) : QString();
    // No id (a position past the list, or an empty entry) gives no key: nothing can be read.
    setLesson(id.isEmpty() ? QString() : keyOf(id));
    if (id.isEmpty() && m_params.quietWithoutLesson) {
        // Whatever the previous request still had running goes, and nothing else happens.
        ++m_request;
        m_queue.clearLesson();
        cancelFinishTimer();
        return;
    }
    loadLesson();
}

void DownLoadCore::setLesson(const QString& key) {
    m_jsonStr = key;
    m_lessonId = key.startsWith(m_params.keyPrefix) ? key.mid(m_params.keyPrefix.size()) : key;
}

void DownLoadCore::loadLesson() {
    // One lesson at a time: whatever the previous lesson still had running is dropped, so
    // none of its replies or its delayed finish can land on this one. examRate stays.
    ++m_request;
    m_queue.clearLesson();
    cancelFinishTimer();
    Store& store = per();
    const LessonCache k(m_jsonStr);
    if (m_jsonStr.isEmpty() || !store.hasProperty(k.key(LessonCache::msArray))) {
        readLessonFile();
        return;
    }
    m_workMs = store.getProperty(k.key(LessonCache::msArray)).toArray();
    m_workPv = store.getProperty(k.key(LessonCache::pvArray)).toArray();
    m_workAllSub = store.getProperty(k.key(LessonCache::allSubArray)).toArray();
    setTexts(store.getProperty(k.key(LessonCache::title)).toText(),
             store.getProperty(k.key(LessonCache::important)).toText());
    m_uiArray = store.getProperty(k.key(LessonCache::uiArray)).toArray();
    restoreLesson(store, k);
    if (store.hasProperty(k.key(LessonCache::loadFinish))) {
        dispatchEvent(LOAD_FINISH);
        return;
    }
    if (m_params.rereadWithoutQueues && !store.hasProperty(k.key(LessonCache::pictureArray))) {
        readLessonFile();
        return;
    }
    resumeQueues(store, k);
    dispatchEvent(START_LOAD);
    m_queue.start();
}

namespace {

/// A queue entry the media queue can fetch: a lesson record (a line or a slide picture).
bool isQueueRecord(const Value& entry) {
    return bool(entry.toObject());
}

bool readable(const ArrayPtr& queue) {
    if (!queue) return false;
    for (const Value& v : queue->items())
        if (!isQueueRecord(v)) return false;
    return true;
}

/// Not yet in private storage: never marked fetched, or its file has gone.
bool missing(bool isLoad, const QString& address) {
    if (!isLoad) return true;
    const QString path = MediaAddress::storagePathOfAddress(address);
    return !path.isEmpty() && !Platform::mediaFiles().exists(path);
}

} // namespace

void DownLoadCore::resumeQueues(Store& store, const LessonCache& k) {
    ArrayPtr mp3 = store.getProperty(k.key(LessonCache::mp3Array)).toArray();
    ArrayPtr pictures = store.getProperty(k.key(LessonCache::pictureArray)).toArray();
    unsigned all = unsigned(qMax(0.0, store.getProperty(k.key(LessonCache::allDownLoadNum)).toNumber()));
    unsigned have = unsigned(qMax(0.0, store.getProperty(k.key(LessonCache::haveDownLoadNum)).toNumber()));
    if (!readable(mp3) || !readable(pictures)) {
        // The records say what the lesson has; whatever of it is not here yet is fetched, in
        // the order a lesson file gives: nested lines before their line, sounds before pictures.
        mp3 = Array::create();
        pictures = Array::create();
        for (const LessonLine& line : recordsOf<LessonLine>(m_workAllSub)) {
            for (const LessonLine& child : recordsOf<LessonLine>(line.childAc()))
                if (!child.mp3Server().isEmpty() && missing(child.isLoad(), child.mp3()))
                    mp3->append(child.value());
            if (!line.mp3Server().isEmpty() && missing(line.isLoad(), line.mp3())) mp3->append(line.value());
        }
        for (const SlidePicture& picture : recordsOf<SlidePicture>(m_workPv))
            if (!picture.pictureName().isEmpty() && !picture.pictureServer().isEmpty() &&
                missing(picture.isLoad(), picture.picture()))
                pictures->append(picture.value());
        const unsigned queued = unsigned(mp3->size() + pictures->size());
        all = qMax(all, queued);
        have = all - queued;
        store.setProperty(k.key(LessonCache::mp3Array), Value(mp3));
        store.setProperty(k.key(LessonCache::pictureArray), Value(pictures));
        store.setProperty(k.key(LessonCache::allDownLoadNum), all);
        store.setProperty(k.key(LessonCache::haveDownLoadNum), have);
        store.save();
    }
    // Counts that cannot hold the queued files (a zero count, more done than there are files)
    // are widened to them, so the progress moves from where the lesson stands to 1.
    const unsigned queued = unsigned(mp3->size() + pictures->size());
    have = qMin(have, all);
    if (all - have < queued) all = have + queued;
    m_queue.setLesson(m_jsonStr, mp3, pictures, all, have);
    // A run may have put files in place after its last save of the bookkeeping.
    m_queue.resumeFromFiles();
}

void DownLoadCore::readLessonFile() {
    m_workMs = Array::create();
    m_workPv = Array::create();
    m_workAllSub = Array::create();
    // The file is read before "startLoad", so that its listeners can tell what follows: a
    // download (the queue holds the lesson), a finish with nothing to fetch (a pending
    // finish), or nothing at all (no lesson could be read).
    const unsigned request = m_request;
    std::optional<ParsedLesson> lesson;
    if (!m_lessonId.isEmpty()) {
        if (const std::optional<QByteArray> text = Platform::package().read(filePathOf(m_kind, m_lessonId)))
            lesson = buildLesson(*text, m_kind, m_lessonId);
    }
    if (lesson) {
        lesson->lessonId = m_jsonStr;
        Store& store = per();
        storeLesson(store, *lesson);
        m_workMs = lesson->msArray;
        m_workPv = lesson->pvArray;
        m_workAllSub = lesson->allSubArray;
        setTexts(lesson->title, lesson->important);
        m_uiArray = lesson->uiArray;
        if (finishesWithoutDownload(*lesson)) {
            store.setProperty(LessonCache(m_jsonStr).key(LessonCache::loadFinish), LessonCache::finish);
            store.save();
            finishLater();
        } else {
            store.save();
            m_queue.setLesson(m_jsonStr, lesson->mp3Array, lesson->pictureArray, lesson->allDownLoadNum, 0);
        }
    }
    const std::weak_ptr<bool> alive = m_alive;
    dispatchEvent(START_LOAD);
    // A listener may have dropped the loader or asked for another lesson meanwhile.
    if (alive.expired() || request != m_request) return;
    if (!lesson && m_params.announceUnreadable) {
        dispatchEvent(LOAD_FAIL);
        return;
    }
    m_queue.start();
}

void DownLoadCore::finishLater() {
    cancelFinishTimer();
    const std::weak_ptr<bool> alive = m_alive;
    m_finishTimer = Platform::scheduler().singleShot(m_params.finishDelayMs, [this, alive]() {
        if (alive.expired()) return;
        m_finishTimer = 0;
        lessonComplete();
        dispatchEvent(LOAD_FINISH);
    });
}

void DownLoadCore::cancelFinishTimer() {
    if (!m_finishTimer) return;
    Platform::scheduler().cancel(m_finishTimer);
    m_finishTimer = 0;
}

void DownLoadCore::reportRate(double rate) {
    if (m_rateHandler) m_rateHandler(rate);
    if (!m_params.progressEvents) return;
    // Kept at every tick, written with the next file's bookkeeping: a rate between two files
    // is not worth a write of its own (after a kill the download resumes file by file anyway).
    per().setProperty(LessonCache(m_jsonStr).key(LessonCache::downLoadRate), rate);
    dispatchEvent(LOAD_PROGRESS);
}

void DownLoadCore::setTexts(const QString& title, const QString& important) {
    m_workTitle = title;
    m_workImportant = important;
    if (m_params.publishTextsWithLists) return;
    m_title = title;
    m_important = important;
}

void DownLoadCore::loadFinish() {
    m_title = m_workTitle;
    m_important = m_workImportant;
    m_msArray = m_workMs;
    m_pvArray = m_workPv;
    m_allSubArray = m_workAllSub;
    m_publishedNum = m_temJsonNum;
    m_hasNext = true;
    m_hasPrivious = true;
    const int size = int(idsOf(m_kind).size());
    const bool last = size > 0 && m_publishedNum == unsigned(size - 1);
    if (last) m_hasNext = false;
    if (m_publishedNum == 0 && (!last || !m_params.exclusiveEnds)) m_hasPrivious = false;
}

void DownLoadCore::cleanAll() {
    m_queue.cleanAll();
    cancelFinishTimer();
}

void DownLoadCore::stopDownLoad() {
    cleanAll();
    dispatchEvent(STOP_DOWN_LOAD);
}

void DownLoadCore::playNext() {
    m_kindAsked = true;
    m_temJsonNum = m_publishedNum + 1;
    dispatchEvent(DECIDE_DOWN);
}

void DownLoadCore::playPrivious() {
    m_kindAsked = true;
    // Before position 0 lies no lesson: the request then names a position no list has.
    m_temJsonNum = m_publishedNum - 1;
    dispatchEvent(DECIDE_DOWN);
}

void DownLoadCore::loopPlayAll() {
    ArrayPtr list;
    if (ArrayPtr perKind = m_haveDownArray.toArray())
        list = perKind->at(int(m_kind)).toArray();
    else if (ObjectPtr byKind = m_haveDownArray.toObject())
        list = byKind->get(QString::number(m_kind)).toArray();
    if (!list || list->isEmpty()) return;
    int at = -1;
    for (int i = 0; i < list->size(); ++i)
        if (list->at(i).toText() == m_jsonStr) {
            at = i;
            break;
        }
    setLesson(list->at((at + 1) % list->size()).toText());
    loadLesson();
}
