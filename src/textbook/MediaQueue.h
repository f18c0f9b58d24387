#pragma once
// The media download queue of one textbook lesson: its sounds, then its pictures, fetched
// from the course media server one request at a time into "OrlinBrellyFrench/" in private
// storage. After every file written the lesson's bookkeeping (the shortened queue, the count
// of files done, the record marked fetched) is kept in the store at once and saved at most
// every saveIntervalMs, and always when the lesson finishes, fails, is cancelled or left.
// The files themselves say what a run stopped before its save had done: a resumed lesson
// (resumeFromFiles()) counts the files at the front of its queues that are already in place as
// fetched, without a request, and so goes on with its first missing file.
//
// A file counts as fetched only when a 2xx reply brought a complete, non-empty body of the
// kind asked for and the file has been written in full under its final name; until then the
// record stays first in its queue and unmarked. Its first bytes must be those of a sound
// (MP3, MP4) or a picture (JPEG, PNG), a declared text/html is never media, and it may not pass
// its announced length nor the configured maximum: a reply that breaks one of these rules is
// a failed file. About heldBytes of a body at most are in memory: a small file is written once it is
// complete, a larger one goes to its file as it arrives.
//
// Queue entries are the lesson's own records (LessonLine, SlidePicture): a sound is fetched
// from its mp3Server to the place of its saveUrl, a picture from its pictureServer to the
// place its picture address names.
//
// A record the queue cannot fetch at all (a path that would leave the media folder, no valid
// address, an entry that is no record) is dropped from its queue, counted as done and left unmarked with its
// server address cleared, so that it plays or shows nothing and the files behind it still come.
//
// One request is open at a time. When a file arrives, the request for the next one is sent
// before the arrived file is put in place and the bookkeeping saved, so that the next file
// travels meanwhile; if that fails, the request is dropped with the rest of the queue's work.
#include "core/Value.h"
#include "platform/HttpClient.h"
#include "platform/MediaFiles.h"

#include <QString>
#include <functional>
#include <memory>

class MediaQueue {
public:
    MediaQueue() = default;
    ~MediaQueue();
    MediaQueue(const MediaQueue&) = delete;
    MediaQueue& operator=(const MediaQueue&) = delete;

    /// Progress, 0 to 1: files done share plus the current file's share of bytes (folded into
    /// thirds above examRate while a unit test is assembled).
    std::function<void(double rate)> onRate;
    /// The last file has been written; "finish" is stored and saved.
    std::function<void()> onFinish;
    /// A request failed; the queue has been cancelled (cleanAll) before this is called.
    std::function<void()> onFail;

    /// Takes the queues of a lesson (the very arrays stored under its keys) and the counts
    /// that set the progress base.
    void setLesson(const QString& lessonId, ArrayPtr mp3Array, ArrayPtr pictureArray, unsigned allDownLoadNum,
                   unsigned haveDownLoadNum);
    /// The lesson's queues are those of an earlier run: the files at their front that are
    /// already in place count as fetched at the next start() (see the top of this file).
    void resumeFromFiles() { m_resumed = true; }
    /// Saves the bookkeeping, then forgets the lesson and drops its request: start() then
    /// does nothing. examRate stays.
    void clearLesson();
    /// Fetches the next file, or finishes the lesson. Does nothing without a lesson.
    void start();
    /// Drops the request in flight (nothing it still delivers is heard), saves the bookkeeping
    /// and zeroes the counters and examRate. The queues stay, in memory and in the store.
    void cleanAll();

    bool isFetching() const { return bool(m_reply); }
    bool hasLesson() const { return bool(m_mp3); }
    /// "mp3" while a sound is fetched, "picture" while a picture is fetched.
    QString currentKind() const { return m_kind; }
    unsigned haveDownLoadNum() const { return m_have; }
    unsigned allDownLoadNum() const { return m_all; }
    double examRate() const { return m_examRate; }
    void setExamRate(double rate) { m_examRate = rate; }
    double downLoadRate() const { return m_rate; }

    /// The most bytes one file may have: env PARLINO_MEDIA_MAX_BYTES, else the build setting.
    static qint64 maxFileBytes();
    /// How many first bytes of a body looksLike() needs at most.
    static constexpr int sniffLength = 12;
    /// A body up to this size is held and written once complete, after the next file has been
    /// asked for; a larger one goes to its file as it arrives.
    static constexpr qint64 heldBytes = 1 << 20;
    /// The bookkeeping of files done is saved at most this often while a lesson is fetched.
    static constexpr qint64 saveIntervalMs = 500;
    /// True when the first bytes of a body are those of a sound (an MP3 with an ID3 tag or an
    /// MPEG audio frame first, or an MP4) or, for a picture, of a JPEG or a PNG.
    static bool looksLike(bool sound, const QByteArray& head);

private:
    struct Target {
        QString url;
        QString path; // storage-relative, "" when refused
    };
    Target targetOf(const Value& item, bool sound) const;
    /// Sends the request for one queued item; false when the item cannot be fetched at all.
    bool request(const Value& item, bool sound);
    /// Drops the record at the front of a queue that request() refused.
    void dropHead(bool sound);
    /// Removes the front record of a queue and counts it done; the bookkeeping is saved when
    /// saveIntervalMs have passed since its last save.
    void headDone(bool sound);
    /// Marks the front record of a queue fetched, then headDone().
    void headFetched(bool sound);
    /// True when the file of a queue entry is already in place.
    bool inPlace(const Value& item, bool sound) const;
    /// Saves what headDone() kept since the last save.
    void saveBookkeeping();
    void headArrived(const HttpHead& head);
    /// Takes a piece of the body; false when it broke a rule and the queue failed.
    bool take(const QByteArray& piece);
    /// Creates the file and writes what was held; false when the queue failed.
    bool openFile();
    void progress(qint64 received, qint64 total);
    void arrived(const QByteArray& body);
    void fail();
    void finish();
    void dropRequest();

    QString m_lessonId;
    ArrayPtr m_mp3;
    ArrayPtr m_pictures;
    unsigned m_all = 0;
    unsigned m_have = 0;
    double m_doneShare = 0;
    double m_fileShare = 0;
    double m_examRate = 0;
    double m_rate = 0;
    QString m_kind;
    bool m_resumed = false; // the front files already in place count as fetched
    bool m_unsaved = false; // files done since the last save
    qint64 m_savedAt = 0;   // scheduler time of the last save
    // The file in flight.
    Target m_current;
    bool m_currentSound = false;
    qint64 m_announced = -1; // total bytes announced, -1 when unknown
    qint64 m_received = 0;
    qint64 m_maxBytes = 0;
    QByteArray m_pending; // the body so far, until it outgrows heldBytes
    std::unique_ptr<MediaFileWriter> m_writer;
    HttpReplyPtr m_reply;
    quint64 m_generation = 0; // bumped whenever a request is dropped
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
