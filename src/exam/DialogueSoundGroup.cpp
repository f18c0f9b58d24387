/*
 * Builds one scrolling chat out of headings and bubbles. An item sets the page's current item,
 * adds its bubble and leaves that bubble's size behind, which the learner's bubbles for the same
 * item then take. When a recording has been played back, the page turns the item's text bubble, if
 * there is one, and plays the item's line. The running height is counted beside the real layout
 * and drives the scroll position, so each added element must also be counted.
 */
#include "exam/DialogueSoundGroup.h"

#include "exam/ChatRules.h"
#include "exam/RecordDialogue.h"
#include "exam/RecordGroup.h"
#include "exam/SoundVGroup.h"
#include "shell/RecordMic.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace Exam {

DialogueSoundGroup::DialogueSoundGroup(IExamEngine& engine, const ChatLooks& looks, QWidget* parent)
    : ExamPage<IChatPage>(engine, PageKind::Chat, parent), m_looks(looks),
      m_soundScroller(new QScrollArea(this)), m_soundGroup(new SoundVGroup),
      m_recordBtn(new RecordGroup(engine, looks.micCourse, this)),
      m_tipLabel(new TapLabel(RecordPress::TO_SILENT, this, [this] { switchTapped(); })),
      m_micNote(plainLabel(this)) {
    m_soundScroller->setFrameShape(QFrame::NoFrame);
    m_soundScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_soundScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chat keeps its own size inside the scroller; layoutPage sets its width.
    m_soundScroller->setWidgetResizable(false);
    // The chat was made without a parent; the scroll area owns it from here.
    m_soundScroller->setWidget(m_soundGroup);
    m_soundScroller->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns background filling on for the widget it receives.
    m_soundGroup->setAutoFillBackground(false);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primary)));
    m_micNote->setAlignment(Qt::AlignCenter);
    m_micNote->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::wrong)));
    m_micNote->hide();
    m_recordBtn->onChanged = [this] { showMicNote(); };
}

DialogueSoundGroup::~DialogueSoundGroup() {
    // The button is a child and so outlives this destructor's body; without this, a late change
    // would call into a half-destroyed page. The pointer is null if the button went first.
    if (m_recordBtn) m_recordBtn->onChanged = nullptr;
}

void DialogueSoundGroup::initArrayExam(const ExerciseItem& item) {
    addItem(item, true);
}

void DialogueSoundGroup::addNextSound(const ExerciseItem& item) {
    addItem(item, false);
}

// Both entry points end here; `first` only affects which heading ChatRules picks.
void DialogueSoundGroup::addItem(const ExerciseItem& item, bool first) {
    const int W = width(), H = height();
    // Stored for later: playRecordOver and addPartenSound read the item back from the page.
    setExamAc(item);
    const QString type = item.type();
    if (type != m_preType) {
        m_preType = type;
        const ChatRules::Heading h =
            ChatRules::heading(type, first, settings().startExamType, settings().language);
        QLabel* label = plainLabel(nullptr, h.text);
        label->setWordWrap(false);
        // 0.04 H, smaller when the heading would not fit on one line within 0.9 W.
        QFont font = h.lessonFont ? Style::lessonFont(0.04 * H) : Style::font(0.04 * H);
        const double room = (0.9 - h.leftPadding) * W;
        const double wide = QFontMetricsF(font).horizontalAdvance(h.text);
        // Shrinks the font in proportion to the room. With W 600 and left padding 0.05 the room is
        // 510; a 40 px heading 680 wide becomes 40 * 510 / 680 = 30 px. The result is cut to a
        // whole pixel and never falls below 1, as a pixel size must be positive.
        if (wide > room && wide > 0) font.setPixelSize(qMax(1, int(font.pixelSize() * room / wide)));
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: #000000;"));
        label->setContentsMargins(qRound(h.leftPadding * W), qRound(h.topPadding * H), 0, 0);
        label->setMaximumWidth(qRound(0.9 * W));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->resize(qRound(0.9 * W), qRound(h.height * H));
        // The running height takes the heading's `counted` share, which is a separate figure from
        // the `height` given to the label.
        caculateHeight(h.counted * H);
        m_soundGroup->addElement(label);
    }
    RecordDialogue* bubble = newBubble();
    const bool listen = type == ChatRules::LISTEN_RECORD;
    bubble->setCurrentState(listen ? QStringLiteral("leftSound") : QStringLiteral("labelShow"));
    // Null for a listening item, so that the end of a playback can't turn a bubble left from an
    // earlier item.
    m_partentSound = listen ? nullptr : bubble;
    bubble->setFontSize(0.03 * H);
    bubble->setAcData(item);
    // Laid out at once: the learner's bubbles of this item take its sizes.
    bubble->layoutBubble();
    m_pWidth = bubble->soundGroup()->width();
    m_pHeight = bubble->soundGroup()->height();
    caculateHeight(m_pHeight);
    m_soundGroup->addElement(bubble);
}

RecordDialogue* DialogueSoundGroup::newBubble() {
    auto* bubble = new RecordDialogue(engine(), m_looks);
    bubble->resize(width(), 1);
    return bubble;
}

// Adds one element's height to the running total and scrolls there. The scroll bar limits the
// value to its range, so a total beyond the end simply shows the bottom.
void DialogueSoundGroup::caculateHeight(double h) {
    m_allPHeight = ChatRules::grow(m_allPHeight, h, height());
    m_soundGroup->relayout();
    m_soundScroller->verticalScrollBar()->setValue(qRound(m_allPHeight));
}

// The engine calls this from upAnswer when the answer is a recording. The bubble has no content
// size of its own to go by, so it takes the width and height saved by addItem.
void DialogueSoundGroup::addSound(const BytesPtr& recording) {
    RecordDialogue* bubble = newBubble();
    bubble->addEventListener(
        RecordDialogue::PLAY_RECORD_OVER, [this, bubble](Event&) { playRecordOver(bubble); }, this);
    bubble->setRecordBtype(recording);
    bubble->setSoundGroupWidth(qRound(m_pWidth));
    bubble->setLabelGroupHeight(qRound(m_pHeight));
    bubble->setCurrentState(QStringLiteral("rightSound"));
    bubble->setFontSize(0.03 * height());
    caculateHeight(m_pHeight);
    m_soundGroup->addElement(bubble);
}

// Runs once per recording: the listeners go first, so replaying the bubble doesn't start the model
// line again. The text bubble and the item are those current now, not those from when the
// recording was made.
void DialogueSoundGroup::playRecordOver(RecordDialogue* bubble) {
    bubble->removeAllListeners();
    if (m_partentSound) m_partentSound->setCurrentState(QStringLiteral("leftSound"));
    const ExerciseItem item = examAc();
    if (!item.isNull()) engine().player().playMp3(Value(item.object()));
}

// The engine calls this for an answer without a recording. The answer itself isn't passed on, so
// the button's state decides how the bubble looks.
void DialogueSoundGroup::addPartenSound() {
    RecordDialogue* bubble = newBubble();
    bubble->setSoundGroupWidth(qRound(m_pWidth));
    bubble->setLabelGroupHeight(qRound(m_pHeight));
    bubble->setCurrentState(m_recordBtn->currentState() == RecordPress::NO_RECORD
                                ? QStringLiteral("noRecord")
                                : QStringLiteral("leftSound"));
    bubble->setFontSize(0.03 * height());
    bubble->setAcData(examAc());
    caculateHeight(m_pHeight);
    m_soundGroup->addElement(bubble);
}

// Keeps one entry per chat element, null for a heading. The engine skips nulls when it lets
// recordings go and spares the last entry.
QList<IChatBubble*> DialogueSoundGroup::soundGroupBubbles() const {
    QList<IChatBubble*> out;
    for (QWidget* e : m_soundGroup->elements())
        out << dynamic_cast<IChatBubble*>(e);
    return out;
}

void DialogueSoundGroup::switchTapped() {
    const QString caption = m_recordBtn->press().toggleSilent();
    if (caption.isEmpty()) return; // held: nothing changes
    m_tipLabel->setText(caption);
    m_recordBtn->refresh();
}

void DialogueSoundGroup::showMicNote() {
    const QString note = m_recordBtn->press().note();
    m_micNote->setText(note);
    m_micNote->setVisible(!note.isEmpty());
}

// Recording ends before the chat is taken apart. Dropping the listeners keeps a playback that ends
// later from reaching playRecordOver.
void DialogueSoundGroup::releasePage() {
    m_recordBtn->endRecording();
    if (m_looks.stopRecordOnClean) RecordMic::getInstance().stopRecord();
    for (QWidget* e : m_soundGroup->elements())
        if (auto* b = dynamic_cast<RecordDialogue*>(e)) b->removeAllListeners();
    m_partentSound = nullptr;
}

void DialogueSoundGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

// Shares out the height from top to bottom. At h = 1000 the chat takes 0 to 720, the button 740 to
// 880, the microphone note 885 to 930 and the switch 930 to 990. The button's side comes from the
// height alone, so it stays square.
void DialogueSoundGroup::layoutPage() {
    const int w = width(), h = height();
    m_soundScroller->setGeometry(0, 0, w, qRound(0.72 * h));
    m_soundGroup->resize(w, m_soundGroup->height());
    m_soundGroup->setGap(qRound(0.01 * h)); // the 0.01 H that the running height adds per element
    const int d = qRound(0.14 * h);
    m_recordBtn->setGeometry((w - d) / 2, qRound(0.74 * h), d, d);
    m_micNote->setFont(Style::font(0.028 * h));
    m_micNote->setGeometry(qRound(0.05 * w), qRound(0.885 * h), qRound(0.9 * w), qRound(0.045 * h));
    m_tipLabel->setFont(Style::font(0.03 * h));
    m_tipLabel->setGeometry(qRound(0.05 * w), qRound(0.93 * h), qRound(0.9 * w), qRound(0.06 * h));
}

} // namespace Exam
