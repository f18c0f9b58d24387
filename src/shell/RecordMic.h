#pragma once
// The one microphone recorder of both courses. A caller owns the recording buffer: it makes
// an empty one, hands it to startRecord(), and reads it after stopRecord(). The recorder
// appends every sample that the microphone delivers while a recording runs, as a 32-bit
// IEEE-754 float in big-endian byte order (mono, 44,100 Hz, no header), and nothing else.
//
// States: idle (the sample handler detached), listening (attached, blocks discarded) and
// recording (attached, blocks appended). cleanAll() releases the recorder: the next
// getInstance() builds a new one, which reads the microphone and its permission again. A
// caller may keep the released one (getInstance() hands out shared ownership); it then
// writes nowhere, and with cleanAll(true) its controlMic() does nothing.
//
// Permission: getMicRequese(type) shows the notice of the course ("exam" the textbook
// course, "pExam" the phonetics course; the courses register their notices with setNotice)
// while the system asks, and hides it at the answer. A grant applies the idle settings.
#include "shell/MicCapture.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class RecordMic : public MicCapture {
public:
    /// Only getInstance() has one.
    class Key {
        friend class RecordMic;
        Key() = default;
    };
    static inline const QString EXAM = QStringLiteral("exam");
    static inline const QString P_EXAM = QStringLiteral("pExam");

    /// Throws std::logic_error("单例模式") without the key: use getInstance().
    explicit RecordMic(const Key* key);

    /// The recorder, built on first use (and again after cleanAll()).
    static RecordMic& getInstance();
    /// Shared ownership of the recorder, for a caller that keeps it across a cleanAll().
    static std::shared_ptr<RecordMic> getShared();
    static bool exists();
    /// Drops the recorder as cleanAll() does (tests; the notices stay with their courses).
    static void resetForTests();

    /// A course's microphone notice: shows or hides it, false when the course has no screen
    /// to show it on (the request then ends before the system is asked). An empty function
    /// removes the notice of that type.
    using Notice = std::function<bool(bool visible)>;
    static void setNotice(const QString& type, Notice notice);

    /// Asks for the microphone permission; failures are swallowed.
    void getMicRequese(const QString& type = {});
    /// Attaches the sample handler ahead of a recording (blocks are discarded until
    /// startRecord), when the permission is granted and there is a microphone.
    void initRecord();
    /// Starts a recording into buffer: stops the shared player's sound, sets silence level 0,
    /// attaches the sample handler, and appends from now on.
    void startRecord(const BytesPtr& buffer);
    /// Ends the recording: nothing more is appended; the buffer keeps what it has.
    void stopRecord();
    /// "stop" detaches the sample handler; anything else does what initRecord() does. Does
    /// nothing on a recorder released by cleanAll(true).
    void controlMic(const QString& command);
    /// Releases this recorder (see the header comment); isNoRecord takes the flag.
    void cleanAll(bool flag = false);

    bool isNoRecord() const { return m_isNoRecord; }
    QString nowType() const { return m_nowType; }

private:
    static void permissionAnswered(bool granted);
    static void showNotice(const QString& type, bool visible);
    static QHash<QString, Notice>& notices();

    QString m_nowType;
    bool m_isNoRecord = false;
};
