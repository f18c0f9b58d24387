#pragma once
// The dialogue player: a text lesson as an illustrated conversation. Each slide shows its
// picture and then one speech bubble per line, the bubbles of a slide alternating right and
// left. A tapped bubble plays its line. Three toggles drive the chain: play (the lines one
// after another, 500 ms apart), loop-all (start over after the last line) and loop-one
// (repeat the current line); loop-all and loop-one exclude each other. Two caption buttons
// open the lesson's practice run and its listen-and-record run through the textbook
// controller, after stopping the player's own sound.
//
// The player follows the shared sound player's "mp3PlayFinsih" only while play is on. It
// closes by sending "closeEvent" (close area, backClose()); its owner then slides it away and
// calls backClean(), which releases everything it holds.
#include "core/records/DialogueData.h"
#include "textbook/LessonPanel.h"

#include <QList>
#include <functional>
#include <QPixmap>
#include <memory>

class CloseBtn;
class ControlBtn;
class Dialogue;
class NewButton;
class QLabel;
class TouchScrollArea;
struct LessonPanelRequest;

/// The picture of one slide: its local file (packaged or downloaded) or, when the picture is
/// not local, its server address fetched once. A picture that cannot be had leaves the space
/// empty.
class SlidePictureView : public QWidget {
public:
    explicit SlidePictureView(QWidget* parent = nullptr);
    ~SlidePictureView() override;
    /// Shows the picture at an address (local, package or server).
    void setSource(const QString& address);
    QString source() const { return m_source; }
    bool hasPicture() const { return !m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_source;
    QPixmap m_pixmap;
    std::shared_ptr<class HttpReply> m_reply;
};

/// The bars both players carry: a title bar with the close area and the title, and a bottom
/// bar with the toggles `playBtn`, `loopBtn`, `loopSingleBtn` and the practice and
/// listen-and-record caption buttons. The widgets belong to the owner.
class PlayerChrome {
public:
    PlayerChrome(QWidget* owner, std::function<void()> onCloseTap);
    /// Lays the bars out over an owner of the given size and returns the space between them.
    /// titleSize 0: the default size.
    QRect layout(QSize size, double titleSize, const QString& title) const;

    QWidget* topBar;
    QWidget* closeArea;
    CloseBtn* closeBtn;
    QLabel* titleStr;
    QWidget* bottomBar;
    ControlBtn* playBtn;
    ControlBtn* loopBtn;
    ControlBtn* loopSingleBtn;
    NewButton* practiseBtn;
    NewButton* recordBtn;
};

class DialogueLearnView : public LessonPanel {
public:
    /// Pause between two lines, and before a repeat.
    static constexpr int kPauseMs = 500;
    static inline const QString MOVE_VISIBLE = QStringLiteral("visible");
    static inline const QString MOVE_CENTER = QStringLiteral("center");

    explicit DialogueLearnView(QWidget* parent = nullptr);
    ~DialogueLearnView() override;

    /// The panel of an entry of type "book": data is a DialogueData record.
    static LessonPanel* createPanel(const LessonPanelRequest& request, QWidget* parent);

    /// Keeps the lesson's pictures, lines and title; the content is built by
    /// creationComplete() (or at the first show).
    void setData(const DialogueData& data);
    DialogueData data() const { return m_data; }
    /// Builds the pictures and bubbles once.
    void creationComplete();
    bool isCreated() const { return m_created; }

    void backClean() override;

    // Player state.
    bool isStop() const { return m_isStop; }
    bool isLoop() const { return m_isLoop; }
    bool isLoopSingle() const { return m_isLoopSingle; }
    unsigned nowPlayNum() const { return m_nowPlayNum; }
    Dialogue* preDialogue() const { return m_preDialogue; }
    QList<Dialogue*> dialogueAc() const { return m_dialogueAc; }
    /// The scroll mode: "visible" (the only one selected) or "center".
    QString moveType = MOVE_VISIBLE;
    bool isStepPending() const { return m_delay != 0; }
    bool isRepeatPending() const { return m_delaySingle != 0; }

    // Named parts (null after backClean()).
    QWidget* closeArea = nullptr;
    CloseBtn* closeBtn = nullptr;
    QLabel* titleStr = nullptr;
    TouchScrollArea* dialogueScoller = nullptr;
    QWidget* dialogueList = nullptr;
    ControlBtn* playBtn = nullptr;
    ControlBtn* loopBtn = nullptr;
    ControlBtn* loopSingleBtn = nullptr;
    NewButton* practiseBtn = nullptr;
    NewButton* recordBtn = nullptr;
    /// The slide pictures, in slide order.
    QList<QWidget*> pictures() const { return m_pictures; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct BubbleListener {
        Dialogue* bubble;
        QString type;
        int id;
    };
    void createChildren();
    void layoutChildren();
    void layoutList();

    void playDialogueEvent(Event& event);
    void finishEvent();
    void playLoopMp3();
    void controBtnEvent(Event& event);
    void playOff();
    void playOn();
    void scrollIntoView(Dialogue* bubble);
    void openRun(bool record);
    void closeAreaTapped();

    void scheduleStep();
    void scheduleRepeat();
    void cancelStep();
    void cancelRepeat();
    void listenForFinish(bool on);

    DialogueData m_data;
    bool m_created = false;
    bool m_cleaned = false;
    bool m_listening = false; // on the shared player's "mp3PlayFinsih"
    bool m_isStop = true;
    bool m_isLoop = false;
    bool m_isLoopSingle = false;
    unsigned m_nowPlayNum = 0;
    Dialogue* m_preDialogue = nullptr;
    QList<Dialogue*> m_dialogueAc;
    QList<BubbleListener> m_listeners;
    QList<QWidget*> m_pictures;
    QList<QWidget*> m_stack; // the pictures and bubbles of dialogueList, top to bottom
    int m_delay = 0;
    int m_delaySingle = 0;
    std::unique_ptr<PlayerChrome> m_chrome;
};
