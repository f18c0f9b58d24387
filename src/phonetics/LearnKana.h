#pragma once
// The lesson for one French sound: the sound's explanation, the teaching video, the rows that
// play the model sound and the second sound, the play, record and compare control, the
// example words with the letters of the sound marked, and the buttons of the practice run and
// the listen-and-record test. The explanation's area and the video's area are left out when
// the lesson has none. The panel asks to be closed with "closeEvent" (close cross, Back) and
// is released with backClean().
//
// What the panel asks of its owner goes through Hooks: keeping a recording with the level,
// opening the runs and the microphone. The panel's rating prompt takes the test tap while
// it is due.
#include "core/records/SoundLesson.h"
#include "phonetics/PlayRecordCompare.h"
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QList>
#include <functional>
#include <memory>

class CloseBtn;
class NewButton;
class PhonetciControl;
class PhoneticVideoGroup;
class QLabel;
class TouchScrollArea;
class WordRender;

class LearnKana : public DispatcherWidget, public IBackClean, public IAndroidBack, public IBackClose {
public:
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");
    /// Sent (not bubbling) once the panel has set itself up for its lesson.
    static inline const QString CREATION_COMPLETE = QStringLiteral("creationComplete");
    /// Colours of the chosen and the other sound row of a lesson with two sounds.
    static inline const QColor chosenRow{0x5F, 0xBC, 0x9F};
    static inline const QColor otherRow{0x30, 0x30, 0x30};

    struct Hooks {
        PlayRecordCompare::Keeper keep;
        PlayRecordCompare::Recorder recorder;
        /// The microphone permission is granted.
        std::function<bool()> permitted;
        std::function<void()> requestPermission;
        /// Releases the microphone (the panel's last step).
        std::function<void()> releaseRecorder;
        std::function<void(const SoundLesson& lesson)> openPractise;
        std::function<void(const ArrayPtr& words)> openTest;
        /// True when the rating prompt shows itself instead of the test; unset, the panel's
        /// own prompt (estimateGroup) decides.
        std::function<bool()> promptTakesTest;
    };

    explicit LearnKana(Hooks hooks, QWidget* parent = nullptr);
    ~LearnKana() override;

    /// The lesson shown; set before creationComplete().
    SoundLesson phoneticData;
    /// Sets the panel up for phoneticData (once) and sends "creationComplete".
    void creationComplete();

    /// Back dismisses the rating prompt while it shows, else closes the panel.
    void androidBack() override;
    void backClose() override { dispatchEvent(CLOSE_EVENT); }
    void backClean() override;

    // Named parts.
    QWidget* closeArea = nullptr;
    CloseBtn* closeBtn = nullptr;
    QLabel* titleLabel = nullptr;
    TouchScrollArea* uiScroller = nullptr;
    QWidget* uiList = nullptr;
    QWidget* describeGroup = nullptr; // null once removed
    QLabel* describeHead = nullptr;
    QLabel* describeLabel = nullptr;
    QWidget* videoGroup = nullptr; // null once removed
    QLabel* videoHead = nullptr;
    PhoneticVideoGroup* videoUi = nullptr;
    QWidget* pRow = nullptr;
    QLabel* pSub = nullptr;
    QWidget* dRow = nullptr;
    QLabel* dSub = nullptr;
    PhonetciControl* controlPhonetic = nullptr;
    QLabel* wordHead = nullptr;
    QList<WordRender*> words;
    NewButton* practiseBtn = nullptr;
    NewButton* testBtn = nullptr;
    /// The rating prompt that guards the test, above everything else (hidden until due).
    QWidget* estimateGroup = nullptr;

    PlayRecordCompare& host() { return *m_host; }
    /// The selected example word (-1: none).
    int selectedWord() const { return m_selected; }

    /// Taps, as the parts take them.
    void modelRowTapped();
    void secondRowTapped();
    void wordTapped(int index);
    void videoTapped();
    void practiseTapped();
    void testTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* heading(const QString& text, QWidget* parent);
    void layoutChildren();
    void setRowColours(QLabel* chosen, QLabel* other);

    Hooks m_hooks;
    std::unique_ptr<PlayRecordCompare> m_host;
    bool m_created = false;
    bool m_bigSecondRow = false;
    int m_selected = -1;
};
