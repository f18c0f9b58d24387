/*
 * Shows one HomeSection on two tabs, card rows in imageList and video rows in list, with the
 * player, the download pop-up and the side menu laid over them. viewActivate() builds both sets of
 * rows from data(); layoutAll() gives them their places and must therefore run after rows are
 * built. Taps come back through the rows' callbacks to cardTapped(), which hands over to
 * ControlData, or videoTapped(), which plays or opens the address. m_state alone decides which tab
 * shows. backClean() deals with one open layer per call before it lets the screen go.
 */
#include "threestep/FrenchPhoneticView.h"

#include "core/Config.h"
#include "core/records/VideoEntry.h"
#include "lesson/VideoGroup.h"
#include "shell/CustomAdvertise.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"
#include "threestep/CardGroup.h"
#include "threestep/ControlData.h"
#include "threestep/CustomIconItemRenderer.h"
#include "threestep/PhoneticRowRender.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

FrenchPhoneticView::FrenchPhoneticView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("FrenchPhoneticView"));
    imageList = new TouchScrollArea(this);
    imageList->setObjectName(QStringLiteral("imageList"));
    list = new TouchScrollArea(this);
    list->setObjectName(QStringLiteral("list"));

    // The label comes by reference so that the lambda fills the member itself. The id has a second
    // use: chooseTab() appends "Select" to it to form the state. The label lets mouse events
    // through, so the press reaches the tab's tracker.
    const auto makeTab = [this](const QString& id, const QString& caption, QLabel*& label) {
        auto* tab = new QWidget(this);
        tab->setObjectName(id);
        tab->setCursor(Qt::PointingHandCursor);
        label = new QLabel(caption, tab);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* tap = new TapTracker(tab);
        // The tab changes on the press.
        tap->onPress = [this, id] { chooseTab(id); };
        return tab;
    };
    frist = makeTab(QStringLiteral("frist"), QStringLiteral("发音表"), m_fristLabel);
    second = makeTab(QStringLiteral("second"), QStringLiteral("发音视频"), m_secondLabel);

    topNavigator = new TopNavigatorGroup(this);
    topNavigator->setObjectName(QStringLiteral("topNavigator"));
    topNavigator->setBackVisible(true);
    topNavigator->setTitle(QStringLiteral("法语发音"));
    topNavigator->addEventListener(::TopNavigatorGroup::BACK_EVENT, [this](Event&) { backClean(); });
    // slideBar is created further down; the lambda reads the member only when the event arrives,
    // so this order works.
    topNavigator->addEventListener(::TopNavigatorGroup::CALL_OUT_EVENT,
                                   [this](Event&) { slideBar->clickMove(); });

    videoUi = new VideoGroup(this);
    videoUi->setObjectName(QStringLiteral("videoUi"));
    videoUi->hide();
    downLoadGroup = new DownLoadGroup(this);
    downLoadGroup->setObjectName(QStringLiteral("popUpProgress"));
    downLoadGroup->hide();
    m_popUp.setGroup(downLoadGroup);
    // Created after its siblings, so it starts on top of them. applyTabState() comes last because
    // it needs both lists and both labels.
    slideBar = new SlideBar(this);
    applyTabState();
}

FrenchPhoneticView::~FrenchPhoneticView() = default;

// refresh() lays out before the video rows exist, and not at all without a section, so a layout of
// its own follows here.
void FrenchPhoneticView::viewActivate() {
    refresh();
    buildVideoRows();
    layoutAll();
}

// Deletes the old rows at once, so pointers taken earlier from chartRows() are dead afterwards.
// Without a section the chart stays empty.
void FrenchPhoneticView::refresh() {
    qDeleteAll(m_chartRows);
    m_chartRows.clear();
    const HomeSection section(data());
    if (section.isNull()) return;
    for (const PhoneticCardRow& record : recordsOf<PhoneticCardRow>(section.ac())) {
        PhoneticRowRender* row = nullptr;
        switch (PhoneticRowRender::cardsFor(record)) {
        case 3:
            row = new ThreeRender(imageList->content());
            break;
        case 2:
            row = new TwoRender(imageList->content());
            break;
        // Any count other than 3 or 2 gets the one-card row.
        default:
            row = new OneRender(imageList->content());
            break;
        }
        row->setData(record);
        row->onCardTap = [this](PhoneticRowRender* r, CardGroup* c) { cardTapped(r, c); };
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_chartRows.append(row);
    }
    layoutAll();
}

// Gives the rows no geometry; the caller has to run layoutAll() afterwards.
void FrenchPhoneticView::buildVideoRows() {
    qDeleteAll(m_videoRows);
    m_videoRows.clear();
    const HomeSection section(data());
    if (section.isNull()) return;
    for (const VideoEntry& entry : recordsOf<VideoEntry>(section.videoAc())) {
        auto* row = new CustomIconItemRenderer(list->content());
        row->setData(entry);
        // The cast holds because this callback is set only on a CustomIconItemRenderer.
        row->onTap = [this](GrammarVideoRender* r) { videoTapped(static_cast<CustomIconItemRenderer*>(r)); };
        row->show();
        m_videoRows.append(row);
    }
}

// Updates the rows whose record equals this one in place, so row pointers stay valid, unlike after
// refresh().
void FrenchPhoneticView::rowChanged(const PhoneticCardRow& record) {
    for (PhoneticRowRender* row : m_chartRows)
        if (row->row() == record) row->setData(record);
}

// "second" becomes "secondSelect"; choosing the tab that already shows changes nothing.
void FrenchPhoneticView::chooseTab(const QString& id) {
    const QString state = id + QStringLiteral("Select");
    if (state == m_state) return;
    m_state = state;
    applyTabState();
}

void FrenchPhoneticView::applyTabState() {
    const bool chart = m_state == QLatin1String("fristSelect");
    imageList->setVisible(chart);
    list->setVisible(!chart);
    for (QLabel* l : {m_fristLabel, m_secondLabel}) {
        // True for the first label while the chart shows, and for the second while it does not,
        // since false == false.
        const bool selected = (l == m_fristLabel) == chart;
        l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px;")
                             .arg(Style::css(selected ? QColor(Qt::white) : Style::textMuted),
                                  selected ? Style::css(kTabSelected) : QStringLiteral("transparent")));
    }
}

void FrenchPhoneticView::cardTapped(PhoneticRowRender* row, CardGroup* cell) {
    const PhoneticCardRow record = row->row();
    // A card that carries a video instead of a lesson number asks for no lesson.
    if (!record.hasName(cell->slot())) return;
    if (CustomAdvertise::exists()) CustomAdvertise::getInstance().setAdPosition(QStringLiteral("bottom"));
    ControlData::getInstance().addParent({row, cell, this});
}

void FrenchPhoneticView::videoTapped(CustomIconItemRenderer* row) {
    const VideoEntry entry = row->data();
    // Both conditions must hold for the address to go to the side menu; otherwise the built-in
    // player takes the video.
    if (CustomAdvertise::htmlVideo && CustomAdvertise::showWeb()) {
        slideBar->outOpenVideoWeb(entry.url());
    } else {
        videoUi->show();
        videoUi->raise();
        // The player was just raised over everything, so the side menu has to be lifted above it
        // again.
        slideBar->raise();
        // redUrl() is preferred, and url() steps in when it is empty.
        videoUi->PlayVideo(entry.redUrl().isEmpty() ? entry.url() : entry.redUrl());
    }
    // Reached on both paths, so the star does not depend on how the video was opened. The entry is
    // marked before the row is told to add its icon.
    entry.setImg(Style::starFullPicture);
    row->addIco();
}

void FrenchPhoneticView::cleanEvent() {
    slideBar->cleanEvent();
}

// Each return ends the call after one layer: the pop-up, then the player, then the side menu. With
// pop-up and player both showing, the first call touches only the pop-up.
void FrenchPhoneticView::backClean() {
    if (ScreenChrome::isShown(downLoadGroup)) {
        downLoadGroup->closePopUp();
        return;
    }
    if (ScreenChrome::isShown(videoUi)) {
        videoUi->backEvent();
        return;
    }
    if (ScreenChrome::sideMenuBack(slideBar)) return;
    cleanEvent();
    // The active-view check keeps a call from popping another screen that lies on top of this one.
    if (ViewNavigator* nav = navigator(); nav && nav->activeView() == this) nav->popView();
}

void FrenchPhoneticView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

void FrenchPhoneticView::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void FrenchPhoneticView::layoutAll() {
    const int w = width(), h = height();
    const int barH = Style::topBarHeight(w);
    topNavigator->setGeometry(0, 0, w, barH);
    const double unit = Style::phoneUnit(w, h);
    const int tabH = int(0.1 * unit);
    const int tabW = int(0.3 * w);
    const int tabY = barH + int(0.02 * unit);
    // The tabs stand on either side of the middle. At w 1000 the first spans 180 to 480 and the
    // second starts at 520, a gap of 40.
    frist->setGeometry(w / 2 - tabW - int(0.02 * w), tabY, tabW, tabH);
    second->setGeometry(w / 2 + int(0.02 * w), tabY, tabW, tabH);
    for (QLabel* l : {m_fristLabel, m_secondLabel}) {
        l->setFont(Style::font(0.045 * unit));
        l->setGeometry(l->parentWidget()->rect());
    }
    const int listTop = tabY + tabH + int(0.02 * unit);
    for (TouchScrollArea* area : {imageList, list})
        area->setGeometry(0, listTop, w, h - listTop);
    // Measured after the areas are placed. The width serves the video list too, because both areas
    // have the same geometry.
    const int vw = imageList->viewport()->width();
    const int rowH = int(0.4 * vw);
    int y = 0;
    for (PhoneticRowRender* row : m_chartRows) {
        row->setGeometry(0, y, vw, rowH);
        y += rowH;
    }
    // The content is as wide as the viewport, so rows scroll only vertically. With vw 500 a row is
    // 200 high and three rows make 600; an empty chart still gets a height of 1.
    imageList->content()->setFixedSize(vw, qMax(y, 1));
    const int side = int(0.022 * w);
    const int videoH = int(0.15 * unit);
    // y starts again here, as the video rows are placed in their own content widget.
    y = int(0.01 * unit);
    for (CustomIconItemRenderer* row : m_videoRows) {
        row->setDecoratorWidth(0.45 * videoH);
        row->setDecoratorHeight(0.45 * videoH);
        row->setGeometry(side, y, vw - 2 * side, videoH);
        y += videoH + int(0.015 * unit);
    }
    list->content()->setFixedSize(vw, qMax(y, 1));
    // The three overlays cover the whole screen, top bar included, and the side menu is kept
    // uppermost.
    videoUi->setGeometry(rect());
    downLoadGroup->setGeometry(rect());
    slideBar->setGeometry(rect());
    slideBar->raise();
}
