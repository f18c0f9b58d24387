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
#include "lesson/LessonPlayerPanel.h"

#include <QList>

class Dialogue;
class Event;
class TouchScrollArea;
struct LessonPanelRequest;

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
