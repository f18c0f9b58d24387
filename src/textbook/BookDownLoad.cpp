#include "textbook/BookDownLoad.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "textbook/LessonCache.h"
#include "textbook/LessonFile.h"

namespace {

QStringList range(int from, int to, const QString& prefix = {}) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

QStringList texts(std::initializer_list<const char*> ids) {
    QStringList out;
    for (const char* id : ids)
        out.append(QString::fromLatin1(id));
    return out;
}

QHash<QString, QStringList> makeTables() {
    QHash<QString, QStringList> t;
    // 37 comes before 36; there is no 34 and no 145.
    t.insert(QStringLiteral("bookLearn"), texts({"267", "10"}) + range(20, 33) +
                                              texts({"35", "37", "36", "38"}) + range(134, 144) +
                                              range(146, 156));
    t.insert(QStringLiteral("wordLearn"),
             range(1001, 1011, QStringLiteral("n")) + range(20001, 20006, QStringLiteral("n")) +
                 texts({"n20008", "n20009", "n20010"}) + range(30001, 30011) + range(40001, 40011));
    t.insert(QStringLiteral("preWordLearn"), texts({"11", "735", "736", "737", "739", "740"}));
    t.insert(QStringLiteral("phoneticLearn"), range(901, 914));
    t.insert(QStringLiteral("phoneticPractise"), range(2001, 2014));
    const auto verbs = [](const QString& letter) {
        return QStringList{QString()} + range(101, 111, letter) + range(201, 206, letter) +
               QStringList{letter + QStringLiteral("208"), letter + QStringLiteral("209"),
                           letter + QStringLiteral("210")};
    };
    t.insert(QStringLiteral("verbsLearn"), verbs(QStringLiteral("v")));
    t.insert(QStringLiteral("verbsPractise"), verbs(QStringLiteral("b")));
    t.insert(QStringLiteral("normalPhonetic"), range(372, 414));
    // Grammar pages in the order of the grammar videos; units have two to five parts each.
    t.insert(QStringLiteral("grammer"),
             texts({"g101-1", "g101-2", "g102-1", "g102-2", "g102-3", "g103-1", "g103-2", "g104-1", "g104-2",
                    "g105-1", "g105-2", "g106-1", "g106-2", "g107-1", "g107-2", "g108-1", "g108-2", "g109-1",
                    "g109-2", "g110-1", "g110-2", "g110-3", "g111-1", "g111-2", "g111-3", "g111-4", "g201-1",
                    "g201-2", "g202-1", "g202-2", "g202-3", "g202-4", "g203-1", "g203-2", "g203-3", "g203-4",
                    "g203-5", "g204-1", "g204-2", "g204-3", "g205-1", "g205-2", "g205-3", "g205-4", "g206-1",
                    "g206-2", "g206-3", "g206-4", "g206-5", "g207-1", "g207-2", "g207-3", "g207-4", "g208-1",
                    "g208-2", "g208-3", "g208-4", "g208-5", "g209-1", "g209-2", "g209-3", "g209-4"}));
    t.insert(QStringLiteral("getBook"), texts({"101"}));
    return t;
}

struct KindInfo {
    const char* folder;
    const char* table;
};
constexpr KindInfo kinds[BookDownLoad::kindCount] = {
    {"phonetic/", "normalPhonetic"}, {"book/", "bookLearn"},       {"word/", "wordLearn"},
    {"abc/", "phoneticLearn"},       {"abc/", "phoneticPractise"}, {"verbs/", "verbsLearn"},
    {"verbs/", "verbsPractise"},     {"word/", "preWordLearn"},    {"grammer/", "grammer"},
    {"GetBook/", "getBook"},
};

/// The lesson file of an id, parsed; nothing when it is missing, unreadable or ill-formed.
std::optional<ParsedLesson> readPackagedLesson(const QString& folder, const QString& lessonId,
                                               unsigned kind) {
    if (lessonId.isEmpty()) return std::nullopt;
    const std::optional<QByteArray> text =
        Platform::package().read(BookDownLoad::lessonFilePath(folder, lessonId));
    if (!text) return std::nullopt;
    return LessonFile::parse(*text, lessonId, kind, MediaAddress::mediaBase());
}

} // namespace

BookDownLoad& BookDownLoad::getInstance() {
    return Singleton<BookDownLoad>::get(Token());
}

BookDownLoad::BookDownLoad(Token) {
    m_haveDownArray = Config::per().getProperty(QStringLiteral("haveDownArray"));
    m_queue.onRate = [this](double rate) {
        if (m_rateHandler) m_rateHandler(rate);
    };
    m_queue.onFinish = [this]() { dispatchEvent(LOAD_FINISH); };
    m_queue.onFail = [this]() { dispatchEvent(NET_DISCONNECT); };
}

BookDownLoad::~BookDownLoad() = default;

void BookDownLoad::resetForTests() {
    Singleton<BookDownLoad>::reset();
}

Store& BookDownLoad::per() const {
    return Config::per();
}

QString BookDownLoad::folderOf(unsigned kind) {
    return kind < kindCount ? QString::fromLatin1(kinds[kind].folder) : QString();
}

QString BookDownLoad::tableNameOf(unsigned kind) {
    return kind < kindCount ? QString::fromLatin1(kinds[kind].table) : QString();
}

const QHash<QString, QStringList>& BookDownLoad::classJsonObj() {
    static const QHash<QString, QStringList> tables = makeTables();
    return tables;
}

QString BookDownLoad::lessonIdAt(unsigned kind, unsigned position) {
    const QStringList table = classJsonObj().value(tableNameOf(kind));
    return position < unsigned(table.size()) ? table.at(int(position)) : QString();
}

QString BookDownLoad::lessonFilePath(const QString& folder, const QString& lessonId) {
    QString fileId = lessonId;
    if (folder == QLatin1String("word/") && !fileId.isEmpty()) {
        const QChar c = fileId.at(0);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) fileId.remove(0, 1);
    }
    return QStringLiteral("BookXML/") + folder + fileId + QStringLiteral(".xml");
}

void BookDownLoad::setNowClassNum(unsigned kind) {
    if (kind < kindCount) m_kind = kind;
}

void BookDownLoad::startDownLoad(unsigned num, unsigned kind, unsigned classNum) {
    setNowClassNum(kind);
    m_classNum = classNum;
    m_temJsonNum = num;
    dispatchEvent(DECIDE_DOWN);
}

void BookDownLoad::loadClass() {
    m_jsonStr = lessonIdAt(m_kind, m_temJsonNum);
    loadLesson();
}

void BookDownLoad::loadLesson() {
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
    m_important = store.getProperty(k.key(LessonCache::important)).toText();
    m_title = store.getProperty(k.key(LessonCache::title)).toText();
    m_uiArray = store.getProperty(k.key(LessonCache::uiArray)).toArray();
    if (store.hasProperty(k.key(LessonCache::loadFinish))) {
        dispatchEvent(LOAD_FINISH);
        return;
    }
    m_queue.setLesson(m_jsonStr, store.getProperty(k.key(LessonCache::mp3Array)).toArray(),
                      store.getProperty(k.key(LessonCache::pictureArray)).toArray(),
                      unsigned(store.getProperty(k.key(LessonCache::allDownLoadNum)).toNumber()),
                      unsigned(store.getProperty(k.key(LessonCache::haveDownLoadNum)).toNumber()));
    dispatchEvent(START_LOAD);
    m_queue.start();
}

void BookDownLoad::readLessonFile() {
    m_workMs = Array::create();
    m_workPv = Array::create();
    m_workAllSub = Array::create();
    // The file is read before "startLoad", so that its listeners can tell what follows: a
    // download (the queue holds the lesson), a finish with nothing to fetch (a pending
    // finish), or nothing at all (no lesson could be read).
    const unsigned request = m_request;
    if (std::optional<ParsedLesson> lesson = readPackagedLesson(folder(), m_jsonStr, m_kind)) {
        Store& store = per();
        LessonFile::store(store, *lesson);
        m_workMs = lesson->msArray;
        m_workPv = lesson->pvArray;
        m_workAllSub = lesson->allSubArray;
        m_important = lesson->important;
        m_title = lesson->title;
        m_uiArray = lesson->uiArray;
        if (lesson->packaged || lesson->mp3Array->isEmpty()) {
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
    m_queue.start();
}

void BookDownLoad::finishLater() {
    cancelFinishTimer();
    const std::weak_ptr<bool> alive = m_alive;
    m_finishTimer = Platform::scheduler().singleShot(finishDelayMs, [this, alive]() {
        if (alive.expired()) return;
        m_finishTimer = 0;
        dispatchEvent(LOAD_FINISH);
    });
}

void BookDownLoad::cancelFinishTimer() {
    if (!m_finishTimer) return;
    Platform::scheduler().cancel(m_finishTimer);
    m_finishTimer = 0;
}

void BookDownLoad::loadFinish() {
    m_msArray = m_workMs;
    m_pvArray = m_workPv;
    m_allSubArray = m_workAllSub;
    m_publishedNum = m_temJsonNum;
    m_hasNext = true;
    m_hasPrivious = true;
    const int size = int(classJsonObj().value(tableName()).size());
    if (size > 0 && m_publishedNum == unsigned(size - 1))
        m_hasNext = false;
    else if (m_publishedNum == 0)
        m_hasPrivious = false;
}

void BookDownLoad::cleanAll() {
    m_queue.cleanAll();
    cancelFinishTimer();
}

void BookDownLoad::stopDownLoad() {
    cleanAll();
    dispatchEvent(STOP_DOWN_LOAD);
}

void BookDownLoad::playNext() {
    m_temJsonNum = m_publishedNum + 1;
    dispatchEvent(DECIDE_DOWN);
}

void BookDownLoad::playPrivious() {
    // Before position 0 lies no lesson: the request then names a position no table has.
    m_temJsonNum = m_publishedNum - 1;
    dispatchEvent(DECIDE_DOWN);
}

void BookDownLoad::loopPlayAll() {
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
    m_jsonStr = list->at((at + 1) % list->size()).toText();
    loadLesson();
}
