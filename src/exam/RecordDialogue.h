#pragma once
// One bubble of the listen-and-record chat: a teacher's bubble on the left ("leftSound") that
// shows the item's text and plays its model sound, a text-only bubble ("labelShow"), the
// learner's bubble on the right ("rightSound") that plays the learner's recording, or the red
// bubble on the right ("noRecord") that stands for a recording in silent reading and plays
// the model sound. It slides in when the chat adds it (movePlay), plays its sound at the end
// of the slide-in, and again when its body is tapped. In a "recordListen" item the learner's
// bubble sends "playRecordOver" at the next end of a sound of the engine's player after its
// recording started.
#include "core/records/ExerciseItem.h"
#include "exam/ChatLooks.h"
#include "exam/ExamSeams.h"
#include "shell/DispatcherWidget.h"

#include <memory>

class MoveEffect;
class PictureBox;
class QLabel;

namespace Exam {

class IExamEngine;

class RecordDialogue : public DispatcherWidget, public IChatBubble {
public:
    static inline const QString PLAY_RECORD_OVER = QStringLiteral("playRecordOver");

    RecordDialogue(IExamEngine& engine, const ChatLooks& looks, QWidget* parent = nullptr);
    ~RecordDialogue() override;

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    ExerciseItem acData() const { return m_acData; }
    void setAcData(const ExerciseItem& item);
    double fontSize() const { return m_fontSize; }
    /// Also sets the tail's path by the state of the moment.
    void setFontSize(double px);
    QString patchStr() const { return m_patchStr; }

    /// The inner group (avatar and body) whose size the page copies onto learner bubbles.
    QWidget* soundGroup() const { return m_soundGroup; }
    /// The body, which takes taps.
    QWidget* labelGroup() const { return m_labelGroup; }
    /// Learner bubbles take the model bubble's sizes: inner group width, body height.
    void setSoundGroupWidth(int w);
    void setLabelGroupHeight(int h);
    /// Lays the bubble out at its width; the inner group then has its size.
    void layoutBubble();
    QString eSubText() const;
    PictureBox* avatar() const { return m_avatar; }
    PictureBox* soundIcon() const { return m_soundIcon; }
    quint32 strokeColour() const;

    /// Starts the slide-in.
    void movePlay();
    MoveEffect* mSound() const { return m_mSound.get(); }
    MoveEffect* pSound() const { return m_pSound.get(); }

    // IChatBubble.
    BytesPtr recordBtype() const override { return m_recordBtype; }
    void setRecordBtype(const BytesPtr& recording) override { m_recordBtype = recording; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void slideEnded(bool right);
    void play();
    void followRecording();
    void stopFollowing();
    void paintBody(QPainter& p, const QWidget& body) const;

    IExamEngine& m_engine;
    ChatLooks m_looks;
    QString m_state = QStringLiteral("leftSound");
    ExerciseItem m_acData;
    BytesPtr m_recordBtype;
    double m_fontSize = 0;
    QString m_patchStr;
    QString m_measured;     // the text as it shows, for its size
    int m_groupWidth = -1;  // set by the page for learner bubbles
    int m_labelHeight = -1; // ditto
    QWidget* m_soundGroup;
    PictureBox* m_avatar;
    QWidget* m_labelGroup;
    QLabel* m_eSub;
    QLabel* m_cSub;
    PictureBox* m_soundIcon;
    std::unique_ptr<MoveEffect> m_mSound;
    std::unique_ptr<MoveEffect> m_pSound;
    int m_finishListener = -1;
};

} // namespace Exam
