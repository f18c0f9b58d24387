#pragma once
// The lesson loader of the textbook course. The controller asks it for one lesson at a time by
// a loader kind and a position; the loader turns the pair into a lesson id through fixed id
// tables, gives the lesson back from the app-wide store when it is cached, and otherwise reads
// the packaged lesson file, stores its records and fetches its media (MediaQueue).
//
// Handshake: startDownLoad() records the request and dispatches "decideDown" inside the call;
// the listener answers with loadClass(). A lesson the store holds complete dispatches
// "loadFinish" inside loadClass(); one that must be read, or still misses files, dispatches
// "startLoad" first. Listeners are attached before startDownLoad().
//
// Progress goes to the handler registered with setRateHandler() (the textbook controller's
// setRate), with a value from 0 to 1 at every progress notice of a media file.
#include "core/Event.h"
#include "core/Value.h"
#include "textbook/MediaQueue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Store;

class BookDownLoad : public EventDispatcher {
    struct Token {
    private:
        Token() = default;
        friend class BookDownLoad;
    };

public:
    static inline const QString DECIDE_DOWN = QStringLiteral("decideDown");
    static inline const QString START_LOAD = QStringLiteral("startLoad");
    static inline const QString LOAD_FINISH = QStringLiteral("loadFinish");
    static inline const QString NET_DISCONNECT = QStringLiteral("netDisconnect");
    static inline const QString STOP_DOWN_LOAD = QStringLiteral("stopDownLoad");

    /// Milliseconds from parsing a lesson with nothing to fetch to its "loadFinish".
    static constexpr int finishDelayMs = 500;

    static BookDownLoad& getInstance();
    explicit BookDownLoad(Token);
    ~BookDownLoad() override;
    /// Drops the loader and all its state (tests; the next getInstance() makes a new one).
    static void resetForTests();

    // Loader kinds and id tables.
    static constexpr unsigned kindCount = 10;
    /// "phonetic/", "book/", "word/", "abc/", "abc/", "verbs/", "verbs/", "word/", "grammer/", "GetBook/".
    static QString folderOf(unsigned kind);
    /// "normalPhonetic", "bookLearn", "wordLearn", ... "getBook".
    static QString tableNameOf(unsigned kind);
    /// The id tables by name, each indexed from 0.
    static const QHash<QString, QStringList>& classJsonObj();
    /// The lesson id at a position of a kind's table; "" for none (also the empty first ids
    /// of the verbs tables).
    static QString lessonIdAt(unsigned kind, unsigned position);
    /// The lesson file of an id in a folder: "BookXML/" + folder + file id + ".xml", where in
    /// "word/" one leading letter of the id is dropped.
    static QString lessonFilePath(const QString& folder, const QString& lessonId);

    // Requests.
    void startDownLoad(unsigned num, unsigned kind, unsigned classNum = 0);
    void loadClass();
    /// Publishes the lesson's slides, pictures and lines and sets hasNext / hasPrivious.
    void loadFinish();
    /// Cancels the media queue (and a pending delayed "loadFinish"); the lesson's keys stay.
    void cleanAll();
    /// cleanAll(), then "stopDownLoad".
    void stopDownLoad();
    void playNext();
    void playPrivious();
    /// Loads the id after the current one in this kind's list of "haveDownArray".
    void loopPlayAll();

    /// The progress seam: the controller registers its setRate here.
    using RateHandler = std::function<void(double rate)>;
    void setRateHandler(RateHandler handler) { m_rateHandler = std::move(handler); }

    // Fields.
    unsigned nowClassNum() const { return m_kind; }
    /// Sets the kind with its folder and table; a kind outside 0 to 9 changes nothing.
    void setNowClassNum(unsigned kind);
    QString folder() const { return folderOf(m_kind); }
    QString tableName() const { return tableNameOf(m_kind); }
    unsigned temJsonNum() const { return m_temJsonNum; }
    unsigned classNum() const { return m_classNum; }
    QString jsonStr() const { return m_jsonStr; }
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
    /// A lesson with nothing to fetch waits for its delayed "loadFinish" (already so when
    /// its "startLoad" is dispatched).
    bool isFinishPending() const { return m_finishTimer != 0; }

private:
    void loadLesson();
    void readLessonFile();
    void finishLater();
    void cancelFinishTimer();

    unsigned m_kind = 0;
    unsigned m_temJsonNum = 0;
    unsigned m_publishedNum = 0;
    unsigned m_classNum = 0;
    QString m_jsonStr;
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
    Value m_haveDownArray;
    MediaQueue m_queue;
    RateHandler m_rateHandler;
    int m_finishTimer = 0;
    unsigned m_request = 0; // counts the lessons asked for; a newer one ends an older read
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
