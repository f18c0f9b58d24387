#include "lesson/WordLearnView.h"

#include "lesson/ControlBtn.h"
#include "lesson/DialogueLearnView.h"
#include "lesson/WordLearnRender.h"
#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// ---- WordList ------------------------------------------------------------------------------

// Lies under the rows over the whole content: takes the taps that fall between, beside or
// below the rows.
class WordList::Content : public QWidget {
public:
    Content(WordList* list, QWidget* parent) : QWidget(parent), m_list(list) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_down = e->button() == Qt::LeftButton;
        m_at = e->globalPosition().toPoint();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!m_down || e->button() != Qt::LeftButton) return;
        m_down = false;
        if ((e->globalPosition().toPoint() - m_at).manhattanLength() > tapSlop()) return;
        if (m_list->onListTap) m_list->onListTap();
    }

private:
    WordList* m_list;
    bool m_down = false;
    QPoint m_at;
};

WordList::WordList(QWidget* parent) : TouchScrollArea(parent) {
    setObjectName(QStringLiteral("wordList"));
    m_blank = new Content(this, content());
    m_blank->lower();
}

void WordList::setLines(const QList<LessonLine>& lines) {
    qDeleteAll(m_rows);
    m_rows.clear();
    m_selected = -1;
    for (int i = 0; i < lines.size(); ++i) {
        auto* row = new WordLearnRender(content());
        row->setData(lines.at(i), i);
        row->onTap = [this](WordLearnRender* r) { rowTapped(r); };
        row->show();
        m_rows.append(row);
    }
}

void WordList::setSelectedIndex(int index, bool byTap) {
    if (index < -1 || index >= count()) index = -1;
    if (index == m_selected) return;
    const int before = m_selected;
    m_selected = index;
    if (before >= 0) m_rows.at(before)->setSelected(false, false);
    if (index >= 0) m_rows.at(index)->setSelected(true, byTap);
}

void WordList::ensureIndexIsVisible(int index) {
    if (index < 0 || index >= count()) return;
    const QRect r = m_rows.at(index)->geometry();
    QScrollBar* bar = verticalScrollBar();
    const int s = bar->value(), H = viewport()->height();
    const int margin = m_margin; // the row comes to stand as far from the edge as the first row
    if (r.top() - margin < s) bar->setValue(r.top() - margin);
    else if (r.bottom() + margin > s + H) bar->setValue(r.bottom() + margin - H + 1);
}

void WordList::rowTapped(WordLearnRender* row) {
    setSelectedIndex(row->index(), true);
    if (onListTap) onListTap();
}

void WordList::layoutRows(double u) {
    const int W = viewport()->width();
    const int margin = qRound(0.04 * u);
    m_margin = margin;
    const int rowH = qRound(0.17 * u);
    const int gap = qRound(0.022 * u);
    int y = margin;
    for (WordLearnRender* row : m_rows) {
        row->setUnit(u);
        row->setGeometry(margin, y, W - 2 * margin, rowH);
        y += rowH + gap;
    }
    content()->resize(W, qMax(y + margin - gap, viewport()->height()));
    m_blank->setGeometry(content()->rect());
}

// ---- WordLearnView -------------------------------------------------------------------------

WordLearnView::WordLearnView(QWidget* parent) : LessonPanel(parent) {
    setObjectName(QStringLiteral("WordLearnView"));
    createChildren();
}

WordLearnView::~WordLearnView() {
    cancelStep();
    cancelRepeat();
    listenForFinish(false);
}

LessonPanel* WordLearnView::createPanel(const LessonPanelRequest& request, QWidget* parent) {
    auto* view = new WordLearnView(parent);
    view->setTitle(request.type == QLatin1String("preWord") ? QStringLiteral("课前单词") : QStringLiteral("单词表"));
    view->setData(request.data.toArray());
    if (request.size.isValid()) view->resize(request.size);
    view->creationComplete();
    return view;
}

void WordLearnView::createChildren() {
    wordList = new WordList(this);
    wordList->onListTap = [this] { listTapped(); };

    m_chrome = std::make_unique<PlayerChrome>(this, [this] { dispatchEvent(CLOSE_EVENT); });
    closeArea = m_chrome->closeArea;
    closeBtn = m_chrome->closeBtn;
    titleStr = m_chrome->titleStr;
    playBtn = m_chrome->playBtn;
    loopBtn = m_chrome->loopBtn;
    loopSingleBtn = m_chrome->loopSingleBtn;
    practiseBtn = m_chrome->practiseBtn;
    recordBtn = m_chrome->recordBtn;
    for (ControlBtn* b : {playBtn, loopBtn, loopSingleBtn})
        b->addEventListener(ControlBtn::CLICK_CONTROL_BTN, this, &WordLearnView::controBtnEvent);
    practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(false); });
    recordBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(true); });
}

void WordLearnView::setData(const ArrayPtr& lines) { m_data = lines; }

void WordLearnView::setTitle(const QString& title) {
    m_title = title;
    layoutChildren();
}

void WordLearnView::creationComplete() {
    if (m_created) return;
    m_created = true;
    wordList->setLines(recordsOf<LessonLine>(m_data));
    layoutChildren();
}

void WordLearnView::showEvent(QShowEvent*) {
    creationComplete();
    layoutChildren();
}

void WordLearnView::resizeEvent(QResizeEvent*) { layoutChildren(); }

void WordLearnView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

void WordLearnView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0 || !m_chrome) return;
    wordList->setGeometry(m_chrome->layout(size(), 0, m_title));
    wordList->layoutRows(Style::phoneUnit(W, H));
}

// ---- the chain -----------------------------------------------------------------------------

void WordLearnView::playRow(int index) {
    if (index < 0 || index >= wordList->count()) return;
    CustomPlayMp3::getStance().playMp3(wordList->rows().at(index)->data());
}

void WordLearnView::listTapped() {
    // The tap has selected its row already (without playing it); a tap beside the rows keeps
    // the selection. Either way the selected row plays; pending timers stay.
    const int k = wordList->selectedIndex();
    if (k < 0) return;
    m_nowPlayNum = unsigned(k);
    playRow(k);
}

void WordLearnView::finishEvent() {
    if (m_isStop) return;
    if (m_isLoopSingle) {
        scheduleRepeat();
        return;
    }
    ++m_nowPlayNum;
    scheduleStep();
}

void WordLearnView::playLoopMp3() {
    if (m_isStop) return;
    const int n = wordList->count();
    if (m_nowPlayNum < unsigned(n)) {
        const int k = int(m_nowPlayNum);
        // Under loop-one the row is the selected one and plays again; otherwise selecting it
        // plays it, unless it is selected already.
        if (m_isLoopSingle && wordList->selectedIndex() == k) playRow(k);
        else wordList->setSelectedIndex(k);
        wordList->ensureIndexIsVisible(k);
    } else if (m_isLoop && n > 0) {
        m_nowPlayNum = 0;
        wordList->ensureIndexIsVisible(0);
        // A list of one word has row 0 selected already, and selecting it again would play
        // nothing: the loop would stall.
        if (wordList->selectedIndex() == 0) playRow(0);
        else wordList->setSelectedIndex(0);
    } else {
        playOff();
    }
}

void WordLearnView::controBtnEvent(Event& event) {
    auto* btn = dynamic_cast<ControlBtn*>(event.target());
    if (!btn) return;
    const QString id = btn->objectName();
    const bool stepWasPending = isStepPending(), repeatWasPending = isRepeatPending();
    if (id == QLatin1String("playBtn")) {
        if (m_isStop) playOn();
        else playOff();
    } else if (id == QLatin1String("loopBtn")) {
        m_isLoop = !m_isLoop;
        if (m_isLoop && m_isLoopSingle) {
            cancelRepeat();
            m_isLoopSingle = false;
            loopSingleBtn->setCurrentState(ControlBtn::BTN_OFF);
        }
        if (!m_isLoop) cancelStep();
        if (m_isLoop && m_isStop) playOn();
    } else if (id == QLatin1String("loopSingleBtn")) {
        cancelStep();
        m_isLoopSingle = !m_isLoopSingle;
        if (m_isLoopSingle && m_isLoop) {
            m_isLoop = false;
            loopBtn->setCurrentState(ControlBtn::BTN_OFF);
        }
        if (!m_isLoopSingle) {
            cancelRepeat();
            if (!m_isStop && !CustomPlayMp3::isPlaying()) {
                ++m_nowPlayNum;
                scheduleStep();
            }
        }
        if (m_isLoopSingle && m_isStop) playOn();
    }
    // A switch that cancelled the pause between two lines would leave the chain waiting for
    // nothing with play on: the chain goes on instead, 500 ms after the switch (after a
    // cancelled repeat, with the next line).
    if (!m_isStop && (stepWasPending || repeatWasPending) && !isStepPending() && !isRepeatPending()) {
        if (!stepWasPending) ++m_nowPlayNum;
        scheduleStep();
    }
}

void WordLearnView::playOff() {
    m_isStop = true;
    CustomPlayMp3::getStance().stopMp3Sound();
    listenForFinish(false);
    playBtn->setCurrentState(ControlBtn::BTN_OFF);
    cancelStep();
    cancelRepeat();
}

void WordLearnView::playOn() {
    m_isStop = false;
    listenForFinish(true);
    playBtn->setCurrentState(ControlBtn::BTN_ON);
    if (wordList->count() == 0) return;
    int k = wordList->selectedIndex();
    if (k < 0) {
        k = 0;
        wordList->setSelectedIndex(0); // plays it
    } else {
        playRow(k);
    }
    m_nowPlayNum = unsigned(k);
    wordList->ensureIndexIsVisible(k);
}

void WordLearnView::openRun(bool record) {
    playOff();
    CustomPlayMp3::getStance().stopMp3Sound();
    if (record) BookControlData::getInstance().openRecordGroup();
    else BookControlData::getInstance().openPractiseGroup();
}

void WordLearnView::backClean() {
    playOff();
    CustomPlayMp3::getStance().stopMp3Sound();
    cancelStep();
    cancelRepeat();
}

// ---- timers and the shared player ------------------------------------------------------------

void WordLearnView::scheduleStep() {
    cancelStep();
    m_delay = Platform::scheduler().singleShot(kPauseMs, [this] {
        m_delay = 0;
        playLoopMp3();
    });
}

void WordLearnView::scheduleRepeat() {
    cancelRepeat();
    m_delaySingle = Platform::scheduler().singleShot(kPauseMs, [this] {
        m_delaySingle = 0;
        playLoopMp3();
    });
}

void WordLearnView::cancelStep() {
    if (m_delay) Platform::scheduler().cancel(m_delay);
    m_delay = 0;
}

void WordLearnView::cancelRepeat() {
    if (m_delaySingle) Platform::scheduler().cancel(m_delaySingle);
    m_delaySingle = 0;
}

void WordLearnView::listenForFinish(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    if (on) player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, this, &WordLearnView::finishEvent);
    else player.removeEventListener(CustomPlayMp3::MP3_PLAY_FINISH, this, &WordLearnView::finishEvent);
}
