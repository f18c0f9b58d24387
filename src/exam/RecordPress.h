#pragma once
// The hold-to-record button's rules, apart from its drawing. States "normal", "record" and
// "noRecord" (silent reading, entered and left only by the switch). A press with the
// permission granted records into a new buffer, with the engine's player in its record state;
// the end of that press, wherever it comes from (a release over the button or elsewhere, a
// cancel, the button hidden, the page cleaned), ends the recording and the record state. A
// recording that holds samples goes to the engine as the answer; an empty one is dropped. In
// silent reading a tap answers "noRecord". Without a microphone, or with the permission
// refused, nothing is recorded and note() says why.
#include "core/Value.h"

#include <QString>
#include <memory>

class RecordMic;

namespace Exam {

class IExamEngine;

class RecordPress {
public:
    static inline const QString NORMAL = QStringLiteral("normal");
    static inline const QString RECORD = QStringLiteral("record");
    static inline const QString NO_RECORD = QStringLiteral("noRecord");
    /// The switch's captions.
    static inline const QString TO_SILENT = QStringLiteral("现在不方便录音，点击开启默读模式");
    static inline const QString TO_RECORD = QStringLiteral("点击恢复录音模式");
    /// What the page says when nothing can be recorded.
    static inline const QString NO_MICROPHONE = QStringLiteral("没有找到可用的麦克风，无法录音。");
    static inline const QString REFUSED = QStringLiteral("没有获得麦克风权限，无法录音。");

    /// course: the notice shown while the permission is asked ("exam" or "pExam").
    RecordPress(IExamEngine& engine, QString course);
    /// A recording under way ends (not handed on).
    ~RecordPress();
    RecordPress(const RecordPress&) = delete;
    RecordPress& operator=(const RecordPress&) = delete;

    QString state() const { return m_state; }
    bool isDown() const { return m_isDown; }
    BytesPtr recordByte() const { return m_recordByte; }
    /// Empty, NO_MICROPHONE or REFUSED: why the last press recorded nothing.
    QString note() const { return m_note; }

    void press();
    /// The press has ended; deliver: hand a recording that holds samples to the engine.
    void release(bool deliver = true);
    /// A press and release over the button.
    void tap();
    /// The silent-reading switch: the new caption, or empty while recording (nothing changes).
    QString toggleSilent();

private:
    IExamEngine& m_engine;
    QString m_course;
    QString m_state = NORMAL;
    QString m_note;
    bool m_isDown = false;
    BytesPtr m_recordByte;
    std::shared_ptr<RecordMic> m_mic;
};

} // namespace Exam
