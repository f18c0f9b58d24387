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

QHash<QString, QStringList> makeTables() {
    QHash<QString, QStringList> t;
    t.insert(QStringLiteral("bookLearn"), QStringList{QStringLiteral("267"), QStringLiteral("10")} +
                                              range(20, 33) +
                                              QStringList{QStringLiteral("35"), QStringLiteral("37"),
                                                          QStringLiteral("36"), QStringLiteral("38")} +
                                              range(134, 144) + range(146, 156));
    t.insert(QStringLiteral("wordLearn"),
             range(1001, 1011, QStringLiteral("n")) + range(20001, 20006, QStringLiteral("n")) +
                 QStringList{QStringLiteral("n20008"), QStringLiteral("n20009"), QStringLiteral("n20010")} +
                 range(30001, 30011) + range(40001, 40011));
    t.insert(QStringLiteral("preWordLearn"),
             QStringList{QStringLiteral("11"), QStringLiteral("735"), QStringLiteral("736"),
                         QStringLiteral("737"), QStringLiteral("739"), QStringLiteral("740")});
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
    QStringList grammer;
    // Lessons per grammar unit: units 101 to 111, then 201 to 209.
    const int parts1[] = {2, 2, 3, 2, 2, 2, 2, 2, 2, 3, 4};
    const int parts2[] = {2, 4, 5, 3, 4, 5, 4, 5, 4};
    for (int u = 0; u < 11; ++u)
        for (int p = 1; p <= parts1[u]; ++p)
            grammer.append(QStringLiteral("g%1-%2").arg(101 + u).arg(p));
    for (int u = 0; u < 9; ++u)
        for (int p = 1; p <= parts2[u]; ++p)
            grammer.append(QStringLiteral("g%1-%2").arg(201 + u).arg(p));
    t.insert(QStringLiteral("grammer"), grammer);
    t.insert(QStringLiteral("getBook"), QStringList{QStringLiteral("101")});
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
    const std::weak_ptr<bool> alive = m_alive;
    dispatchEvent(START_LOAD);
    if (alive.expired()) return;

    // An unreadable or ill-formed file ends the request here: nothing is stored, no event.
    if (m_jsonStr.isEmpty()) return;
    const std::optional<QByteArray> text = Platform::package().read(lessonFilePath(folder(), m_jsonStr));
    if (!text) return;
    std::optional<ParsedLesson> lesson =
        LessonFile::parse(*text, m_jsonStr, m_kind, MediaAddress::mediaBase());
    if (!lesson) return;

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
        return;
    }
    store.save();
    m_queue.setLesson(m_jsonStr, lesson->mp3Array, lesson->pictureArray, lesson->allDownLoadNum, 0);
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
