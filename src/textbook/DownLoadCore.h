#pragma once
// What the lesson loaders have in common (the textbook loader, the sound lesson loader and the
// three-step loader). A loader is asked for one lesson at a time by a kind and a position; the
// kind's id list turns the pair into a lesson id, and the lesson's key (a prefix, then the id)
// begins every store key of the lesson. The loader gives the lesson back from the app-wide
// store when it is cached there, resumes a lesson whose media are incomplete at its first
// missing file, and otherwise reads the packaged lesson file, has the loader's record builder
// turn it into lesson records, stores them and fetches the lesson's media (MediaQueue).
//
// Handshake: startDownLoad() records the request and dispatches "decideDown" inside the call;
// the listener answers with loadClass(). A lesson the store holds complete dispatches
// "loadFinish" inside loadClass(); one that must be read, or still misses files, dispatches
// "startLoad" first. A lesson file that cannot be read (or a request for a kind or a position
// the loader does not have) stores nothing and produces nothing after "startLoad", or
// "loadFail" where the loader says so. Listeners are attached before startDownLoad().
//
// A resumed lesson whose stored queues hold an entry that is no lesson record (a queue
// written in another form, or damaged) has its queues made again from its records whose
// files are not there yet.
//
// Progress, 0 to 1 at every progress notice of a media file, goes to the handler registered
// with setRateHandler() and, where the loader says so, out as "loadProgress".
//
// Each loader gives its differences as Params (kinds, key prefix, its finish and resume and
// progress rules) and through the hooks below (id lists, file names, the record builder and
// what it stores and restores besides the common keys, the end of a lesson).
#include "core/Event.h"
#include "core/Value.h"
#include "textbook/LessonFile.h"
#include "textbook/MediaQueue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class LessonCache;
class Store;

class DownLoadCore : public EventDispatcher {
public:
    static inline const QString DECIDE_DOWN = QStringLiteral("decideDown");
    static inline const QString START_LOAD = QStringLiteral("startLoad");
    static inline const QString LOAD_PROGRESS = QStringLiteral("loadProgress");
    static inline const QString LOAD_FINISH = QStringLiteral("loadFinish");
    static inline const QString NET_DISCONNECT = QStringLiteral("netDisconnect");
    static inline const QString STOP_DOWN_LOAD = QStringLiteral("stopDownLoad");
    /// No lesson could be read for the request (announced after "startLoad").
    static inline const QString LOAD_FAIL = QStringLiteral("loadFail");

    /// What sets one loader apart.
    struct Params {
        /// The folder of each kind's lesson files, by kind number: the kinds the loader has
        /// ("" where the file-name rule needs no folder).
        QStringList folders;
        /// Put before a lesson id to make its key ("cn" for the sound lessons).
        QString keyPrefix;
        /// Milliseconds from reading a lesson that finishes without download to its
        /// "loadFinish" (dispatched from the scheduler, also for 0).
        int finishDelayMs = 0;
        /// Progress also goes out as "loadProgress", and each value is stored under the
        /// lesson's "downLoadRate" key and saved.
        bool progressEvents = false;
        /// A cached, unfinished lesson whose picture queue is not stored is read again from
        /// its file instead of resumed.
        bool rereadWithoutQueues = false;
        /// Publishing: true, hasNext is false at the last position, else hasPrivious false at
        /// 0 (a one-id list keeps hasPrivious); false, each end clears its own flag.
        bool exclusiveEnds = true;
        /// A request that names no lesson (a kind the loader lacks, a position past its list)
        /// dispatches nothing at all; otherwise it dispatches "startLoad" and reads nothing.
        bool quietWithoutLesson = false;
        /// A request that gives no lesson (unknown kind or position, a lesson file missing or
        /// unreadable) announces "loadFail" after its "startLoad".
        bool announceUnreadable = false;
        /// The new lesson's title and key points are published by loadFinish() with its lists;
        /// otherwise they change as soon as the lesson is restored or read.
        bool publishTextsWithLists = false;
    };

    ~DownLoadCore() override;
    DownLoadCore(const DownLoadCore&) = delete;
    DownLoadCore& operator=(const DownLoadCore&) = delete;

    // Requests.
    /// A kind the loader does not have keeps the current kind and makes the request one that
    /// loads nothing.
    void startDownLoad(unsigned num, unsigned kind, unsigned classNum = 0);
    /// Takes the lesson id at temJsonNum of the kind's list and loads the lesson.
    void loadClass();
    /// Publishes the lesson's slides, pictures and lines and sets hasNext / hasPrivious.
    void loadFinish();
    /// Cancels the media queue (and a pending delayed "loadFinish"); the lesson's keys stay.
    void cleanAll();
    /// cleanAll(), then "stopDownLoad".
    void stopDownLoad();
    /// Ask for the position after / before the last published one, with "decideDown".
    void playNext();
    void playPrivious();
    /// Loads the key after the current one in this kind's list of "haveDownArray".
    void loopPlayAll();

    /// An id list written out as literals.
    static QStringList idList(std::initializer_list<const char*> ids);

    using RateHandler = std::function<void(double rate)>;
    void setRateHandler(RateHandler handler) { m_rateHandler = std::move(handler); }

    // Fields.
    unsigned nowClassNum() const { return m_kind; }
    /// Sets the kind; a kind the loader does not have changes nothing.
    void setNowClassNum(unsigned kind);
    /// A kind the loader has (its folder list reaches it).
    bool hasKind(unsigned kind) const { return kind < unsigned(m_params.folders.size()); }
    /// The folder of the current kind.
    QString folder() const;
    unsigned temJsonNum() const { return m_temJsonNum; }
    unsigned classNum() const { return m_classNum; }
    /// The key of the current lesson: the prefix, then the lesson id.
    QString jsonStr() const { return m_jsonStr; }
    /// The key of a lesson id.
    QString keyOf(const QString& lessonId) const { return m_params.keyPrefix + lessonId; }
    QString title() const { return m_title; }
    QString important() const { return m_important; }
    ArrayPtr uiArray() const { return m_uiArray; }
    ArrayPtr msArray() const { return m_msArray; }
    ArrayPtr pvArray() const { return m_pvArray; }
    ArrayPtr allSubArray() const { return m_allSubArray; }
    bool hasNext() const { return m_hasNext; }
    bool hasPrivious() const { return m_hasPrivious; }
    double examRate() const { return m_queue.examRate(); }
    void setExamRate(double rate) { m_queue.setExamRate(rate); }
    double downLoadRate() const { return m_queue.downLoadRate(); }
    Store& per() const;
    /// The media queue of the current lesson (read-only use).
    const MediaQueue& queue() const { return m_queue; }
    /// A lesson that finishes without download waits for its delayed "loadFinish" (already
    /// so when its "startLoad" is dispatched).
    bool isFinishPending() const { return m_finishTimer != 0; }
    /// The value of "haveDownArray" as the loader holds it (read when it was created).
    const Value& haveDownArray() const { return m_haveDownArray; }

protected:
    explicit DownLoadCore(Params params);

    // Hooks.
    /// The id list of a kind, indexed from 0.
    virtual QStringList idsOf(unsigned kind) const = 0;
    /// The packaged file of a lesson id of a kind.
    virtual QString filePathOf(unsigned kind, const QString& lessonId) const = 0;
    /// The record builder: a lesson file turned into the lesson's records and media queues;
    /// nothing when it cannot be read. The records are stored under the lesson's key (the
    /// core sets `lessonId` to it).
    virtual std::optional<ParsedLesson> buildLesson(const QByteArray& fileText, unsigned kind,
                                                    const QString& lessonId) = 0;
    /// A lesson that is complete once read, with nothing fetched.
    virtual bool finishesWithoutDownload(const ParsedLesson& lesson) const { return lesson.packaged; }
    /// Puts a lesson just read into the store (no save): the common keys; a loader whose
    /// records have more adds them.
    virtual void storeLesson(Store& store, const ParsedLesson& lesson) { LessonFile::store(store, lesson); }
    /// A cached lesson has been restored (the common fields); a loader restores its own.
    virtual void restoreLesson(Store& store, const LessonCache& keys) {
        Q_UNUSED(store);
        Q_UNUSED(keys);
    }
    /// The lesson has become complete ("finish" is stored), just before its "loadFinish".
    virtual void lessonComplete() {}

    /// Replaces the loader's "haveDownArray" value (a loader that keeps the list itself).
    void setHaveDownArray(const Value& value) { m_haveDownArray = value; }
    /// Hands a progress value to the rate handler (and out as an event where the loader says so).
    void reportRate(double rate);

private:
    void setLesson(const QString& key);
    /// The title and key points of the lesson being loaded (published now or by loadFinish()).
    void setTexts(const QString& title, const QString& important);
    void loadLesson();
    void readLessonFile();
    void finishLater();
    void cancelFinishTimer();
    /// The stored queues of the current lesson, made again from its records when an entry of
    /// them is no lesson record.
    void resumeQueues(Store& store, const LessonCache& keys);

    Params m_params;
    unsigned m_kind = 0;
    bool m_kindAsked = true; // false: the last request named a kind the loader lacks
    unsigned m_temJsonNum = 0;
    unsigned m_publishedNum = 0;
    unsigned m_classNum = 0;
    QString m_jsonStr;
    QString m_lessonId; // the key without its prefix
    QString m_title;
    QString m_important;
    ArrayPtr m_uiArray;
    ArrayPtr m_msArray;
    ArrayPtr m_pvArray;
    ArrayPtr m_allSubArray;
    bool m_hasNext = true;
    bool m_hasPrivious = true;
    // Working copies, published by loadFinish().
    ArrayPtr m_workMs;
    ArrayPtr m_workPv;
    ArrayPtr m_workAllSub;
    QString m_workTitle;
    QString m_workImportant;
    Value m_haveDownArray;
    MediaQueue m_queue;
    RateHandler m_rateHandler;
    int m_finishTimer = 0;
    unsigned m_request = 0; // counts the lessons asked for; a newer one ends an older read
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
