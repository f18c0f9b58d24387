#include "lesson/WordLearnView.h"

#include "core/records/EntryType.h"
#include "lesson/WordLearnRender.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"

WordLearnView::WordLearnView(QWidget* parent)
    : LessonPlayerPanel(
          parent, {.loopOneRestartsStep = true, .loopOneOffGoesOnWhenSilent = true, .emptyStepStops = true}) {
    setObjectName(QStringLiteral("WordLearnView"));
    createChildren();
}

WordLearnView::~WordLearnView() = default;

LessonPanel* WordLearnView::createPanel(const LessonPanelRequest& request, QWidget* parent) {
    auto* view = new WordLearnView(parent);
    view->setTitle(headingFor(request.type, request.title));
    view->setData(request.data.toArray());
    if (request.size.isValid()) view->resize(request.size);
    view->creationComplete();
    return view;
}

QString WordLearnView::headingFor(const QString& entryType, const QString& listTitle) {
    if (!listTitle.trimmed().isEmpty()) return listTitle.trimmed();
    return entryType == EntryType::PRE_WORD ? QStringLiteral("课前单词") : QStringLiteral("单词表");
}

void WordLearnView::createChildren() {
    wordList = new WordList(this);
    wordList->onListTap = [this] { listTapped(); };
    createChrome([this] { dispatchEvent(CLOSE_EVENT); });
}

void WordLearnView::setData(const ArrayPtr& lines) {
    m_data = lines;
}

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
    m_chain.setNowPlayNum(unsigned(k));
    playRow(k);
}

void WordLearnView::chainPlay(int k, bool wrapped) {
    if (wrapped) {
        wordList->ensureIndexIsVisible(0);
        // A list of one word has row 0 selected already, and selecting it again would play
        // nothing: the loop would stall.
        if (wordList->selectedIndex() == 0)
            playRow(0);
        else
            wordList->setSelectedIndex(0);
        return;
    }
    // Under loop-one the row is the selected one and plays again; otherwise selecting it plays
    // it, unless it is selected already.
    if (m_chain.isLoopSingle() && wordList->selectedIndex() == k)
        playRow(k);
    else
        wordList->setSelectedIndex(k);
    wordList->ensureIndexIsVisible(k);
}

void WordLearnView::chainStart() {
    if (wordList->count() == 0) return;
    int k = wordList->selectedIndex();
    if (k < 0) {
        k = 0;
        wordList->setSelectedIndex(0); // plays it
    } else {
        playRow(k);
    }
    m_chain.setNowPlayNum(unsigned(k));
    wordList->ensureIndexIsVisible(k);
}

void WordLearnView::backClean() {
    m_chain.playOff();
    CustomPlayMp3::getStance().stopMp3Sound();
}
