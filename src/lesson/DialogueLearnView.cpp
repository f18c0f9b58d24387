/*
 * Builds a scrolling column of pictures and bubbles from the lesson data and connects the bubbles
 * to the play chain. Taps and chain steps share one path: both end in Dialogue::playDialogue(),
 * whose event reaches playDialogueEvent(), where the current bubble is marked, the chain's index
 * set and the list scrolled. setData() has to come before creationComplete(), which builds the
 * content a single time. backClean() empties the lists and pointers, after which nothing is built
 * again.
 */
#include "lesson/DialogueLearnView.h"

#include "core/Config.h"
#include "lesson/Dialogue.h"
#include "shell/CustomPlayMp3.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "textbook/TouchScrollArea.h"

#include <QScrollBar>

DialogueLearnView::DialogueLearnView(QWidget* parent) : LessonPlayerPanel(parent, {}) {
    setObjectName(QStringLiteral("DialogueLearnView"));
    createChildren();
}

DialogueLearnView::~DialogueLearnView() = default;

LessonPanel* DialogueLearnView::createPanel(const LessonPanelRequest& request, QWidget* parent) {
    auto* view = new DialogueLearnView(parent);
    view->setData(DialogueData(request.data));
    // Sized before the content is built, so the first layout of the bubbles already uses the
    // requested size.
    if (request.size.isValid()) view->resize(request.size);
    view->creationComplete();
    return view;
}

void DialogueLearnView::createChildren() {
    dialogueScoller = new TouchScrollArea(this);
    dialogueScoller->setObjectName(QStringLiteral("dialogueScoller"));
    dialogueList = dialogueScoller->content();
    dialogueList->setObjectName(QStringLiteral("dialogueList"));
    createChrome([this] { closeAreaTapped(); });
}

void DialogueLearnView::setData(const DialogueData& data) {
    m_data = data;
    layoutChildren();
}

void DialogueLearnView::creationComplete() {
    // A repeated call, or one after backClean(), builds nothing.
    if (m_created || m_cleaned) return;
    m_created = true;
    const QList<SlidePicture> pictures = m_data.pictures();
    for (int i = 0; i < pictures.size(); ++i) {
        const SlidePicture& pic = pictures.at(i);
        auto* box = new PictureBox(dialogueList);
        box->setObjectName(QStringLiteral("slidePicture"));
        box->setCornerShare(0.05);
        box->setAddress(pic.isLoad() ? pic.picture() : pic.pictureServer());
        box->show();
        m_pictures.append(box);
        m_stack.append(box);
        const QList<LessonLine> lines = m_data.linesOf(i);
        for (int j = 0; j < lines.size(); ++j) {
            auto* bubble = new Dialogue(dialogueList);
            // Read before the append, so num equals the bubble's index in m_dialogueAc and runs on
            // across slides: after a slide of 3 lines the next one starts at 3. The chain relies
            // on this match.
            bubble->num = unsigned(m_dialogueAc.size());
            bubble->setCurrentState(j % 2 == 0 ? Dialogue::STATE_RIGHT : Dialogue::STATE_LEFT);
            bubble->setData(lines.at(j));
            const int id = bubble->addEventListener(Dialogue::CLICK_DIALOGUE, this,
                                                    &DialogueLearnView::playDialogueEvent);
            m_listeners.append({bubble, Dialogue::CLICK_DIALOGUE, id});
            // A child added to a parent that is already visible stays hidden until shown.
            bubble->show();
            m_dialogueAc.append(bubble);
            m_stack.append(bubble);
        }
    }
    layoutChildren();
}

void DialogueLearnView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0 || !m_chrome) return;
    const QRect middle = m_chrome->layout(size(), Config::isForeign ? 0.025 * H : 0.0, m_data.title());
    dialogueScoller->setGeometry(middle);
    layoutList();
}

// Stacks everything by a running y. With a unit and screen width of 400, the first picture starts
// at 18 and is 180 high; 12 more puts the first bubble at 210.
void DialogueLearnView::layoutList() {
    if (!dialogueScoller) return;
    const int W = width(), H = height();
    const double u = Style::phoneUnit(W, H);
    const int pictureW = qRound(0.6 * Config::screenWidth());
    const int pictureH = qRound(0.45 * Config::screenWidth());
    int y = qRound(0.045 * u);
    for (int i = 0; i < m_stack.size(); ++i) {
        QWidget* w = m_stack.at(i);
        if (auto* bubble = dynamic_cast<Dialogue*>(w)) {
            bubble->setUnit(u);
            const int h = bubble->heightForWidth(W);
            bubble->setGeometry(0, y, W, h);
            y += h;
            const bool lastOfSlide = i + 1 == m_stack.size() || !dynamic_cast<Dialogue*>(m_stack.at(i + 1));
            if (lastOfSlide) y += qRound(0.05 * u);
        } else {
            // A slide without lines has no last bubble to add the space between slides, so the
            // next picture adds it.
            if (i > 0 && dynamic_cast<Dialogue*>(m_stack.at(i - 1)) == nullptr) y += qRound(0.05 * u);
            w->setGeometry((W - pictureW) / 2, y, pictureW, pictureH);
            y += pictureH + qRound(0.03 * u);
        }
    }
    y += qRound(0.02 * u);
    // Never lower than the viewport, so a short lesson still fills it.
    dialogueList->resize(W, qMax(y, dialogueScoller->viewport()->height()));
}

// ---- the chain -----------------------------------------------------------------------------

void DialogueLearnView::playDialogueEvent(Event& event) {
    auto* bubble = dynamic_cast<Dialogue*>(event.target());
    if (!bubble) return;
    // A tap during the pause replaces the waiting step or repeat; otherwise that timer would start
    // another line over the tapped one.
    m_chain.cancelStep();
    m_chain.cancelRepeat();
    // Silences what sounded before; the bubble's own line is still loading and starts once
    // loaded.
    CustomPlayMp3::getStance().stopMp3Sound();
    // A bubble played twice running keeps its mark, which playDialogue() has just shown.
    if (m_preDialogue && m_preDialogue != bubble) m_preDialogue->soundBtn->hide();
    m_preDialogue = bubble;
    // The chain goes on from here: after a tap on bubble 4, the next step plays 5.
    m_chain.setNowPlayNum(bubble->num);
    if (m_chain.isStop()) return;
    scrollIntoView(bubble);
}

// Positions are in list coordinates, with s the top of the visible part. For a view 600 high and a
// bubble 80 high at 900, s = 0 scrolls to 400, leaving 20 below the bubble. A bubble above the
// view ends up 100 below its top, or less near the start of the list.
void DialogueLearnView::scrollIntoView(Dialogue* bubble) {
    if (!dialogueScoller) return;
    QScrollBar* bar = dialogueScoller->verticalScrollBar();
    const int s = bar->value();
    const int y = bubble->y();
    const int hb = bubble->height();
    const int H = dialogueScoller->viewport()->height();
    if (moveType == MOVE_CENTER) {
        if (y - s > (H - hb) / 2) bar->setValue(y - (H - hb) / 2);
        return;
    }
    if (s > y)
        bar->setValue(y - 100);
    else if (H - (y - s) < hb + 20)
        bar->setValue(y - (H - hb - 20));
}

void DialogueLearnView::chainPlay(int index, bool wrapped) {
    // Going to the top first brings the first picture back; scrolling up to the first bubble alone
    // could cut it off.
    if (wrapped && dialogueScoller) dialogueScoller->verticalScrollBar()->setValue(0);
    m_dialogueAc.at(index)->playDialogue(); // the bubble's click event marks it and scrolls
}

// Switching play on resumes with the bubble played last, and an empty lesson starts nothing.
void DialogueLearnView::chainStart() {
    if (m_preDialogue)
        m_preDialogue->playDialogue();
    else if (!m_dialogueAc.isEmpty())
        m_dialogueAc.first()->playDialogue();
}

void DialogueLearnView::closeAreaTapped() {
    m_chain.cancelStep();
    dispatchEvent(CLOSE_EVENT); // the owner may release the player from here on
}

void DialogueLearnView::backClean() {
    CustomPlayMp3::getStance().stopMp3Sound();
    // Has to run while the bubbles still exist, before their deletion is queued below.
    for (const BubbleListener& l : m_listeners)
        l.bubble->removeEventListener(l.type, l.id);
    // Cancels both timers, so no step can index the lists emptied next.
    m_chain.playOff();
    m_listeners.clear();
    m_dialogueAc.clear();
    m_preDialogue = nullptr;
    m_stack.clear();
    m_pictures.clear();
    m_cleaned = true;
    // Children go at the next turn of the event loop: a tap inside one of them may have led
    // here.
    for (QObject* child : children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            w->deleteLater();
        }
    }
    // layoutList() and scrollIntoView() test this pointer and return once it is null.
    dialogueScoller = nullptr;
    dialogueList = nullptr;
    forgetChrome();
}
