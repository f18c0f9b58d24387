#pragma once
// The listen-and-record page ("listenRecord", "recordListen"): one chat for the whole run.
// Each item brings a heading when its type differs from the item before, then its bubble
// (the teacher's for "listenRecord", a text-only one for "recordListen"); every recording
// the learner makes with the hold-to-record button adds the learner's bubble, which plays
// it back; in "recordListen" the text bubble then turns into the teacher's and the model
// sound plays. The silent-reading switch lets a learner answer without recording. The chat
// scrolls to the running height of what was added. Without a microphone, or with its
// permission refused, the page says so under the button.
#include "exam/ChatLooks.h"
#include "exam/ExamPage.h"
#include "exam/RecordGroup.h"

#include <QList>
#include <QPointer>

class QLabel;
class QScrollArea;
class TapLabel;

namespace Exam {

class RecordDialogue;
class SoundVGroup;

class DialogueSoundGroup : public ExamPage<IChatPage> {
public:
    DialogueSoundGroup(IExamEngine& engine, const ChatLooks& looks, QWidget* parent = nullptr);
    explicit DialogueSoundGroup(IExamEngine& engine, QWidget* parent = nullptr)
        : DialogueSoundGroup(engine, ChatLooks::textbook(), parent) {}
    ~DialogueSoundGroup() override;

    /// The first item of the run.
    void initArrayExam(const ExerciseItem& item);

    // IChatPage.
    void addNextSound(const ExerciseItem& item) override;
    void addSound(const BytesPtr& recording) override;
    void addPartenSound() override;
    QList<IChatBubble*> soundGroupBubbles() const override;

    SoundVGroup* soundGroup() const { return m_soundGroup; }
    QScrollArea* soundScroller() const { return m_soundScroller; }
    RecordGroup* recordBtn() const { return m_recordBtn.data(); }
    TapLabel* tipLabel() const { return m_tipLabel; }
    QLabel* micNote() const { return m_micNote; }
    QString preType() const { return m_preType; }
    double pWidth() const { return m_pWidth; }
    double pHeight() const { return m_pHeight; }
    double allPHeight() const { return m_allPHeight; }
    RecordDialogue* partentSound() const { return m_partentSound; }

protected:
    void releasePage() override;
    void resizeEvent(QResizeEvent*) override;

private:
    void addItem(const ExerciseItem& item, bool first);
    RecordDialogue* newBubble();
    void caculateHeight(double h);
    void playRecordOver(RecordDialogue* bubble);
    void switchTapped();
    void showMicNote();
    void layoutPage();

    ChatLooks m_looks;
    QScrollArea* m_soundScroller;
    SoundVGroup* m_soundGroup;
    QPointer<RecordGroup> m_recordBtn; // a child, but one that may be removed before this page goes
    TapLabel* m_tipLabel;
    QLabel* m_micNote;
    QString m_preType;
    RecordDialogue* m_partentSound = nullptr;
    double m_pWidth = 0, m_pHeight = 0, m_allPHeight = 0;
};

} // namespace Exam
