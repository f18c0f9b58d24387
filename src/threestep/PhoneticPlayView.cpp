/*
 * Builds the screen's widgets and connects them to a PhoneticPlayCore in both directions. Taps,
 * swipes and the pager's end-of-move notice go into the core; the core's hooks run the picture
 * moves, create and remove the video display, and call refresh(), which copies the core's state
 * onto the widgets. The slides arrive in viewActivate(), and leave() stops the core before it pops
 * the screen.
 */
#include "threestep/PhoneticPlayView.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "platform/VideoStream.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "threestep/ImageMoveGroup.h"
#include "threestep/ImageStateButton.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

namespace {
const QString kFolder = QStringLiteral("Asset/phoneticPlay/");
QStringList pictures(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names)
        out.append(kFolder + QString::fromLatin1(n) + QStringLiteral(".png"));
    return out;
}
} // namespace

PhoneticPlayView::PhoneticPlayView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("PhoneticPlayView"));
    imageGroup = new ImageMoveGroup(this);
    // The picture order follows playState: 0 (paused) goes with play, 1 (running) with pause.
    playButton = new ImageStateButton(pictures({"play", "pause"}), this);
    playButton->setObjectName(QStringLiteral("playButton"));
    rePlayButton = new ImageStateButton(pictures({"repeat", "repeatOn"}), this);
    rePlayButton->setObjectName(QStringLiteral("rePlayButton"));
    vedioButton = new ImageStateButton(pictures({"video"}), this);
    vedioButton->setObjectName(QStringLiteral("vedioButton"));
    topNavigator = new TopNavigatorGroup(this);
    topNavigator->setObjectName(QStringLiteral("topNavigator"));
    topNavigator->setBackVisible(true);
    topNavigator->setTitle(QStringLiteral("发音"));
    slideBar = new SlideBar(this);

    PhoneticPlayCore::Hooks hooks;
    hooks.move = [this](const QString& direction, const QString& image) {
        imageGroup->move(direction, image);
    };
    hooks.clearMove = [this] { imageGroup->clearImageMove(); };
    hooks.showVideo = [this](VideoStream* stream) {
        // At most one display exists: one left from an earlier stream is deleted before the new
        // surface is made.
        delete videoDisplay;
        videoDisplay = stream->createSurface(this);
        if (videoDisplay) {
            videoDisplay->setObjectName(QStringLiteral("videoDisplay"));
            videoDisplay->show();
            videoDisplay->raise();
            // The new surface was raised above all its siblings, so the side menu has to be raised
            // again to open over the video.
            slideBar->raise();
        }
        // Does nothing until the stream's size is known, since startVideo() has just reset
        // videoWidth to 0; the sizeVideo hook places the display later.
        sizeVideo();
    };
    hooks.sizeVideo = [this](int, int) { sizeVideo(); };
    hooks.hideVideo = [this] {
        // Hidden at once but deleted later, because this hook can run inside one of the stream's
        // own callbacks.
        if (videoDisplay) videoDisplay->hide();
        if (videoDisplay) videoDisplay->deleteLater();
        videoDisplay = nullptr;
    };
    hooks.changed = [this] { refresh(); };
    hooks.systemLanguage = [] { return Platform::deviceInfo().systemLanguage(); };
    // refresh() dereferences m_core, which is still null while the core is being built; this works
    // because the core's constructor calls no hook.
    m_core = std::make_unique<PhoneticPlayCore>(std::move(hooks));

    imageGroup->onPress = [this] { m_core->pagerPressed(); };
    imageGroup->onTap = [this] { m_core->pagerTapped(); };
    imageGroup->onSwipe = [this](int offset) { m_core->swiped(offset); };
    imageGroup->onMovingOver = [this] { m_core->movingOver(); };
    imageGroup->onTipTap = [this] { m_core->tipTapped(); };
    playButton->onTap = [this] { m_core->playTapped(); };
    rePlayButton->onTap = [this] { m_core->rePlayTapped(); };
    vedioButton->onTap = [this] { m_core->videoTapped(); };
    topNavigator->addEventListener(::TopNavigatorGroup::BACK_EVENT, [this](Event&) { leave(); });
    topNavigator->addEventListener(::TopNavigatorGroup::CALL_OUT_EVENT,
                                   [this](Event&) { slideBar->clickMove(); });
}

// The core goes first, while the child widgets its hooks point to still exist.
PhoneticPlayView::~PhoneticPlayView() {
    m_core.reset();
}

QColor PhoneticPlayView::layoutColor() {
    return Config::screenHeight() / Config::screenWidth() >= 2.15 ? QColor(0, 0, 0)
                                                                  : QColor(0x1F, 0x96, 0xD8);
}

void PhoneticPlayView::viewActivate() {
    m_activated = true;
    // setSlides() puts the show on slide 0 and refreshes the buttons, so that slide's picture is
    // the one to show. Nothing plays until a tap.
    m_core->setSlides(data().toArray());
    imageGroup->showCentre(m_core->slide(0).image);
    layoutAll();
}

void PhoneticPlayView::viewDeactivate() {
    // Remembered until the next showEvent(), so the very first showing does not make the core
    // seek.
    m_wasDeactivated = true;
}

void PhoneticPlayView::showEvent(QShowEvent* event) {
    NavigatorView::showEvent(event);
    // Active again over a video: the stream redraws its picture.
    if (m_wasDeactivated) {
        m_wasDeactivated = false;
        m_core->activeAgain();
    }
}

// Runs on each changed() of the core and sets the widgets from its fields, so a handler need not
// say what it changed.
void PhoneticPlayView::refresh() {
    const PhoneticPlayCore& c = *m_core;
    imageGroup->setVisible(c.pagerVisible);
    // The tip parts also depend on pagerVisible, so they stay hidden during a video even when
    // their own flags are set.
    imageGroup->tipButton->setVisible(c.tipButtonVisible && c.pagerVisible);
    imageGroup->tipButton->setImageState(c.imageStateUint);
    imageGroup->tipGroup->setVisible(c.tipPanelVisible && c.pagerVisible);
    if (c.tipPanelVisible) {
        imageGroup->tipLable->setText(c.slide(0).key);
        imageGroup->tipGroup->raise();
    }
    playButton->setImageState(c.playState);
    playButton->setEnabled(c.playEnabled);
    rePlayButton->setImageState(c.rePlayState);
    rePlayButton->setEnabled(c.rePlayEnabled);
    vedioButton->setEnabled(c.vedioEnabled);
    vedioButton->setCanMouse(c.vedioCanMouse);
}

void PhoneticPlayView::cleanAll() {
    slideBar->cleanEvent();
    m_core->cleanAll();
}

void PhoneticPlayView::leave() {
    cleanAll();
    // Pops only while this view is the active one; otherwise the pop would remove whichever screen
    // is on top.
    if (ViewNavigator* nav = navigator(); nav && nav->activeView() == this) nav->popView();
}

void PhoneticPlayView::androidBack() {
    // The key goes on to the navigator's own handling; the app's routing pops no screen, so
    // leaving here is that handling.
    leave();
}

void PhoneticPlayView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}

void PhoneticPlayView::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void PhoneticPlayView::sizeVideo() {
    // A width of 0 means no size has been reported yet, and it would be the divisor below.
    if (!videoDisplay || m_core->videoWidth <= 0) return;
    // The video takes 90% of the width, keeps its proportions and is centred. In a 400 x 800 view
    // a 640 x 480 video becomes 360 x 270 at (20, 265).
    const double w = 0.9 * width();
    const double h = w * m_core->videoHeight / m_core->videoWidth;
    videoDisplay->setGeometry(int((width() - w) / 2), int((height() - h) / 2), int(w), int(h));
}

void PhoneticPlayView::layoutAll() {
    const int w = width(), h = height();
    const int barH = Style::topBarHeight(w);
    topNavigator->setGeometry(0, 0, w, barH);
    // The pager is never wider than the screen, and its height is three quarters of its width: 400
    // gives 300.
    const int pw = qMin(w, int(ImageMoveGroup::pagerWidth(w, h)));
    const int ph = int(0.75 * pw);
    imageGroup->setGeometry((w - pw) / 2, barH + int(0.08 * h), pw, ph);
    // Three square buttons with equal gaps, the play button in the middle. For w = 400, b is 64
    // and the left edges are 79, 168 and 257, which leaves 25 between neighbours.
    const int b = int(0.16 * w);
    const int by = imageGroup->geometry().bottom() + int(0.08 * h);
    rePlayButton->setGeometry(w / 2 - b / 2 - int(1.4 * b), by, b, b);
    playButton->setGeometry(w / 2 - b / 2, by, b, b);
    vedioButton->setGeometry(w / 2 + b / 2 + int(0.4 * b), by, b, b);
    // A video on show has to be fitted again, as its box depends on the view's size.
    sizeVideo();
    slideBar->setGeometry(rect());
    slideBar->raise();
}
