#pragma once
// The dialogue player: a text lesson as an illustrated conversation. Each slide shows its
// picture and then one speech bubble per line, the bubbles of a slide alternating right and
// left. A tapped bubble plays its line. Three toggles drive the chain (LessonPlayChain): play
// (the lines one after another, 500 ms apart), loop-all (start over after the last line) and
// loop-one (repeat the current line); loop-all and loop-one exclude each other. Two caption
// buttons open the lesson's practice run and its listen-and-record run through the textbook
// controller, after stopping the player's own sound.
//
// The player follows the shared sound player's "mp3PlayFinsih" only while play is on. It
// closes by sending "closeEvent" (close area, backClose()); its owner then slides it away and
// calls backClean(), which releases everything it holds.
#include "core/records/DialogueData.h"
#include "lesson/LessonPlayChain.h"
#include "textbook/LessonPanel.h"

#include <QList>
#include <QPixmap>
#include <functional>
#include <memory>

class CloseBtn;
class ControlBtn;
class Dialogue;
class Event;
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

/// What both players share: the bars and their named parts, the play chain behind the
/// toggles, and the runs the caption buttons open (each stops the player first).
class LessonPlayerPanel : public LessonPanel, protected LessonPlayChain::Client {
public:
    /// Pause between two lines, and before a repeat.
    static constexpr int kPauseMs = LessonPlayChain::kPauseMs;

    // Player state.
    bool isStop() const { return m_chain.isStop(); }
    bool isLoop() const { return m_chain.isLoop(); }
    bool isLoopSingle() const { return m_chain.isLoopSingle(); }
    unsigned nowPlayNum() const { return m_chain.nowPlayNum(); }
    bool isStepPending() const { return m_chain.isStepPending(); }
    bool isRepeatPending() const { return m_chain.isRepeatPending(); }

    // Named parts of the bars.
    QWidget* closeArea = nullptr;
    CloseBtn* closeBtn = nullptr;
    QLabel* titleStr = nullptr;
    ControlBtn* playBtn = nullptr;
    ControlBtn* loopBtn = nullptr;
    ControlBtn* loopSingleBtn = nullptr;
    NewButton* practiseBtn = nullptr;
    NewButton* recordBtn = nullptr;

    /// Builds the content once (at the latest at the first show).
    virtual void creationComplete() = 0;

protected:
    LessonPlayerPanel(QWidget* parent, LessonPlayChain::Rules rules);
    /// Lays the bars and the content out at the panel's size.
    virtual void layoutChildren() = 0;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    /// Makes the bars (above the children made before them) and wires their buttons.
    void createChrome(std::function<void()> onCloseTap);
    /// Forgets the bars: the named parts read null from here on.
    void forgetChrome();
    void chainSwitchShown(LessonPlayChain::Switch which, bool on) override;

    LessonPlayChain m_chain;
    std::unique_ptr<PlayerChrome> m_chrome;

private:
    void controBtnEvent(Event& event);
    void openRun(bool record);
};

class DialogueLearnView : public LessonPlayerPanel {
public:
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
    void creationComplete() override;
    bool isCreated() const { return m_created; }

    void backClean() override;

    Dialogue* preDialogue() const { return m_preDialogue; }
    QList<Dialogue*> dialogueAc() const { return m_dialogueAc; }
    /// The scroll mode: "visible" (the only one selected) or "center".
    QString moveType = MOVE_VISIBLE;

    // Named parts (null after backClean(), as those of the bars).
    TouchScrollArea* dialogueScoller = nullptr;
    QWidget* dialogueList = nullptr;
    /// The slide pictures, in slide order.
    QList<QWidget*> pictures() const { return m_pictures; }

private:
    struct BubbleListener {
        Dialogue* bubble;
        QString type;
        int id;
    };
    void createChildren();
    void layoutChildren() override;
    void layoutList();

    void playDialogueEvent(Event& event);
    void scrollIntoView(Dialogue* bubble);
    void closeAreaTapped();

    int chainCount() const override { return int(m_dialogueAc.size()); }
    void chainPlay(int index, bool wrapped) override;
    void chainStart() override;

    DialogueData m_data;
    bool m_created = false;
    bool m_cleaned = false;
    Dialogue* m_preDialogue = nullptr;
    QList<Dialogue*> m_dialogueAc;
    QList<BubbleListener> m_listeners;
    QList<QWidget*> m_pictures;
    QList<QWidget*> m_stack; // the pictures and bubbles of dialogueList, top to bottom
};
