/*
 * Builds a tabbed lesson screen from up to three steps made by name, and routes tab choices, Back
 * and the rating gate's callbacks to them. The first activation starts the learn step; after that
 * a tab event cleans the step named by m_preChoose, stores the new name and starts the new step on
 * the loader's current data. The record tab goes through the gate, which lets it open at once or
 * calls back through onUnlock later. A step pointer is null when its name has no factory, so the
 * code tests it before use.
 */
#include "threestep/LessonTabsView.h"

#include "core/Config.h"
#include "shell/PictureBox.h"
#include "shell/PromptPanel.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/ScreenChrome.h"
#include "threestep/ControlData.h"
#include "threestep/CustomEvent.h"
#include "threestep/DownLoad.h"
#include "threestep/StepTabBar.h"

#include <QPainter>
#include <QWidget>

using namespace ThreeStep;

LessonTabsView::LessonTabsView(Options options, QWidget* parent)
    : NavigatorView(parent), m_options(std::move(options)) {
    // Reads m_options, not the parameter, which was moved from in the initializer list.
    setObjectName(m_options.name);
    // Drawing order, lowest first: the steps, the tab bar, the top bar, the prompt, the menu.
    learn = LessonSteps::create(m_options.learnStep, this);
    list = LessonSteps::create(m_options.listStep, this);
    record = LessonSteps::create(m_options.recordStep, this);
    // The steps stay hidden until viewActivate() or a tab choice shows one of them.
    for (LessonStep* step : {learn, list, record})
        if (step) step->stepView()->hide();

    topBtn = new StepTabBar(this);
    topBtn->addEventListener(CustomEvent::TOP_CHOOSE, [this](Event& e) {
        if (auto* c = dynamic_cast<CustomEvent*>(&e)) onTopChoose(c->chooseName);
    });

    topNavigator = new TopNavigatorGroup(this);
    topNavigator->setObjectName(QStringLiteral("topNavigator"));
    topNavigator->setBackVisible(true);
    topNavigator->addEventListener(::TopNavigatorGroup::BACK_EVENT, [this](Event&) { backClean(); });
    // The side menu is created last in this constructor, so the pointer is read when the event
    // arrives.
    topNavigator->addEventListener(::TopNavigatorGroup::CALL_OUT_EVENT, [this](Event&) {
        if (slideBar) slideBar->clickMove();
    });

    estimateView = new PromptPanel(this);
    estimateView->setObjectName(QStringLiteral("estimateView"));
    estimateView->setTitle(QStringLiteral("给我们评个分吧"));
    estimateView->setMessage(QStringLiteral("去应用市场给我们评个分，十秒后就能使用“读一读”了。"));
    // The buttons only report to the gate; the prompt's visibility changes through onShownChange
    // below.
    estimateView->addButton(QStringLiteral("cancel"), QStringLiteral("取消"), false,
                            [this] { m_gate.cancel(); });
    estimateView->addButton(QStringLiteral("sure"), QStringLiteral("去评分"), true,
                            [this] { m_gate.confirm(); });
    if (!m_options.promptPicture.isEmpty()) {
        estimatePicture = new PictureBox(estimateView);
        estimatePicture->setObjectName(QStringLiteral("estimatePicture"));
        estimatePicture->setSource(m_options.promptPicture);
    }
    estimateView->hide();
    // The widget follows the gate's state. The prompt is raised over the steps, then the side menu
    // over the prompt, so the menu stays on top.
    m_gate.onShownChange = [this](bool shown) {
        estimateView->setVisible(shown);
        if (shown) {
            placeEstimatePicture();
            estimateView->raise();
            if (slideBar) slideBar->raise();
        }
    };
    // The unlock can arrive after the learner has chosen another tab or another view has become
    // active, so the record step opens only if its tab is still on show here.
    m_gate.onUnlock = [this] {
        if (isShownOn(QStringLiteral("record"))) openRecord(true);
    };

    slideBar = new SlideBar(this);
}

LessonTabsView::~LessonTabsView() = default;

QColor LessonTabsView::layoutColor() {
    return Config::screenHeight() / Config::screenWidth() >= 2.15 ? QColor(0, 0, 0)
                                                                  : QColor(0x1F, 0x96, 0xD8);
}

// Fetches the lists at each start instead of keeping them, so a step started later gets what the
// loader holds at that moment.
StepLesson LessonTabsView::lesson() const {
    const DownLoad& loader = DownLoad::getInstance();
    return {loader.pvArray(), loader.msArray(), loader.allSubArray()};
}

LessonStep* LessonTabsView::stepOf(const QString& name) const {
    if (name == QLatin1String("learn")) return learn;
    if (name == QLatin1String("list")) return list;
    if (name == QLatin1String("record")) return record;
    return nullptr;
}

// Starts the learn step on the first activation only. Later ones refresh the title, the list mode
// and the layout, and leave the step on show running.
void LessonTabsView::viewActivate() {
    const DownLoad& loader = DownLoad::getInstance();
    if (m_isFristCome) {
        m_isFristCome = false;
        showOnly(learn);
        if (learn) learn->startStep(lesson());
    }
    if (m_options.listModeByLesson) setTabState(ControlData::tabStateOf(loader.jsonStr()));
    setTopTitle(loader.title());
    layoutAll();
}

void LessonTabsView::setTopTitle(const QString& title) {
    topNavigator->setTitle(title);
}

void LessonTabsView::setTabState(const QString& state) {
    if (m_options.listModeByLesson) topBtn->setControlState(state);
}

void LessonTabsView::onTopChoose(const QString& name) {
    // Choosing the current tab again neither cleans nor restarts its step.
    if (name == m_preChoose) return;
    // The old step is cleaned before m_preChoose is overwritten, and the new name is stored before
    // chooseWhat(), because an unlock from the gate compares against it.
    cleanStep(m_preChoose);
    m_preChoose = name;
    chooseWhat(name);
}

void LessonTabsView::cleanStep(const QString& name) {
    if (LessonStep* step = stepOf(name)) step->cleanStep();
}

void LessonTabsView::showOnly(LessonStep* shown) {
    for (LessonStep* step : {learn, list, record})
        if (step) step->stepView()->setVisible(step == shown);
}

// Neither cleans the previous step nor updates m_preChoose; onTopChoose() does both before calling
// this.
void LessonTabsView::chooseWhat(const QString& name) {
    if (name == QLatin1String("record")) {
        // With null nothing matches, so every step is hidden and the sheet is empty while the gate
        // asks.
        showOnly(nullptr);
        if (StepRatingGate::opensAtOnce())
            openRecord(false);
        else
            m_gate.ask();
        return;
    }
    LessonStep* step = stepOf(name);
    // An unknown name changes nothing. A known tab whose step is missing goes on and hides the
    // other steps.
    if (!step && name != QLatin1String("learn") && name != QLatin1String("list")) return;
    showOnly(step);
    if (step) step->startStep(lesson());
}

void LessonTabsView::openRecord(bool afterPrompt) {
    showOnly(record);
    if (!record) return;
    record->startStep(lesson());
    if (afterPrompt) record->fristCome();
}

// Under a navigator the active view decides; without one, the widget's own visibility does.
bool LessonTabsView::isShownOn(const QString& tab) const {
    if (m_preChoose != tab) return false;
    if (ViewNavigator* nav = navigator()) return nav->activeView() == this;
    return isVisible();
}

// Each branch closes one thing and returns, so one press of Back never also leaves the screen
// while something was open.
void LessonTabsView::backClean() {
    if (ScreenChrome::sideMenuBack(slideBar)) return;
    if (DownLoadGroup* popUp = learn ? learn->downLoadPopUp() : nullptr; ScreenChrome::isShown(popUp)) {
        popUp->closePopUp();
        return;
    }
    if (m_options.backClosesVideoAndPrompt) {
        if (learn && learn->closeVideo()) return;
        if (m_gate.showEstimate()) {
            m_gate.cancel();
            return;
        }
    }
    cleanStep(m_preChoose);
    if (slideBar) slideBar->cleanEvent();
    // Pops only while this view is the active one, so a repeated Back cannot remove another
    // screen.
    if (ViewNavigator* nav = navigator(); nav && nav->activeView() == this) nav->popView();
}

void LessonTabsView::placeEstimatePicture() {
    if (!estimatePicture) return;
    // Over the card, standing on its top edge.
    estimateView->relayout();
    // The card's geometry is read after relayout(), so it matches the current size. A card 200
    // wide with its top at 300 gives a side of 100 and y = 238: 62 pixels stand above the card and
    // 38 overlap it.
    const QRect card = estimateView->card()->geometry();
    const int side = int(0.5 * card.width());
    estimatePicture->setGeometry(card.center().x() - side / 2, card.top() - int(0.62 * side), side, side);
    estimatePicture->raise();
}

void LessonTabsView::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void LessonTabsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    // The steps stand on a light sheet below the tab bar.
    const int top = topBtn->geometry().bottom() + 1;
    p.fillRect(QRect(0, top, width(), height() - top), Style::background);
}

void LessonTabsView::layoutAll() {
    const int w = width(), h = height();
    const int barH = Style::topBarHeight(w);
    topNavigator->setGeometry(0, 0, w, barH);
    // A phone unit of 400 gives tabs 60 pixels high.
    const int tabsH = int(0.075 * Style::phoneUnit(w, h) * 2);
    topBtn->setGeometry(0, barH, w, tabsH);
    const QRect content(0, barH + tabsH, w, h - barH - tabsH);
    for (LessonStep* step : {learn, list, record})
        if (step) step->stepView()->setGeometry(content);
    estimateView->setGeometry(rect());
    if (estimatePicture) {
        const int side = int(0.3 * estimateView->card()->width());
        estimatePicture->setGeometry((estimateView->card()->width() - side) / 2, int(0.04 * side), side,
                                     side);
    }
    // The side menu covers the whole screen and is raised again after each layout.
    slideBar->setGeometry(rect());
    slideBar->raise();
}
