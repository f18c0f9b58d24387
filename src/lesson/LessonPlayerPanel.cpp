/*
 * Connects the buttons of a player's bars to its play chain. A tap on one of the three switches
 * goes to m_chain.toggle(), and the chain answers through chainSwitchShown(), which sets the
 * button's look. The two caption buttons end play and then open a run. The named part pointers are
 * borrowed from m_chrome: createChrome() fills them and forgetChrome() clears them.
 */
#include "lesson/LessonPlayerPanel.h"

#include "lesson/ControlBtn.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"

#include <QPainter>

LessonPlayerPanel::LessonPlayerPanel(QWidget* parent, LessonPlayChain::Rules rules)
    : LessonPanel(parent), m_chain(*this, rules) {}

void LessonPlayerPanel::createChrome(std::function<void()> onCloseTap) {
    m_chrome = std::make_unique<PlayerChrome>(this, std::move(onCloseTap));
    closeArea = m_chrome->closeArea;
    closeBtn = m_chrome->closeBtn;
    titleStr = m_chrome->titleStr;
    playBtn = m_chrome->playBtn;
    loopBtn = m_chrome->loopBtn;
    loopSingleBtn = m_chrome->loopSingleBtn;
    practiseBtn = m_chrome->practiseBtn;
    recordBtn = m_chrome->recordBtn;
    for (ControlBtn* b : {playBtn, loopBtn, loopSingleBtn})
        b->addEventListener(ControlBtn::CLICK_CONTROL_BTN, this, &LessonPlayerPanel::controBtnEvent);
    practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(false); });
    recordBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(true); });
}

// Runs at each show, so creationComplete() has to cope with repeated calls. It comes before the
// layout, which needs the parts it makes.
void LessonPlayerPanel::showEvent(QShowEvent*) {
    creationComplete();
    layoutChildren();
}

void LessonPlayerPanel::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void LessonPlayerPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

// The pointers are cleared before the bars are destroyed, so a switch change that arrives later
// finds null in chainSwitchShown() and is ignored there.
void LessonPlayerPanel::forgetChrome() {
    closeArea = nullptr;
    closeBtn = nullptr;
    titleStr = nullptr;
    playBtn = loopBtn = loopSingleBtn = nullptr;
    practiseBtn = recordBtn = nullptr;
    m_chrome.reset();
}

void LessonPlayerPanel::chainSwitchShown(LessonPlayChain::Switch which, bool on) {
    using S = LessonPlayChain::Switch;
    ControlBtn* btn = which == S::Play ? playBtn : which == S::Loop ? loopBtn : loopSingleBtn;
    if (btn) btn->setCurrentState(on ? ControlBtn::BTN_ON : ControlBtn::BTN_OFF);
}

void LessonPlayerPanel::controBtnEvent(Event& event) {
    auto* btn = dynamic_cast<ControlBtn*>(event.target());
    if (!btn) return;
    // The switch is recognised by its object name; a button renamed elsewhere would be ignored
    // here without any error.
    const QString id = btn->objectName();
    if (id == QLatin1String("playBtn"))
        m_chain.toggle(LessonPlayChain::Switch::Play);
    else if (id == QLatin1String("loopBtn"))
        m_chain.toggle(LessonPlayChain::Switch::Loop);
    else if (id == QLatin1String("loopSingleBtn"))
        m_chain.toggle(LessonPlayChain::Switch::LoopSingle);
}

void LessonPlayerPanel::openRun(bool record) {
    // Play goes off before the run opens, so that no pending pause can start another item behind
    // it.
    m_chain.playOff();
    CustomPlayMp3::getStance().stopMp3Sound();
    if (record)
        BookControlData::getInstance().openRecordGroup();
    else
        BookControlData::getInstance().openPractiseGroup();
}
