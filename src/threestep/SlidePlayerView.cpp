/*
 * Turns component events into SlidePlayerCore calls, and the core's Host calls back into changes
 * of the components, so the lesson rules stay out of the widgets. The constructor builds the
 * components and listen() connects them; from then on a tap goes from a component to the core,
 * which answers through the Host methods. The covers start hidden and are raised when shown.
 * backClean() and hasOpenLayer() test the same layers, so a change to one needs the same change in
 * the other.
 */
#include "threestep/SlidePlayerView.h"

#include "shell/CloseBtn.h"
#include "shell/TapTracker.h"
#include "textbook/DownLoadGroup.h"
#include "threestep/ChangeSubGroup.h"
#include "threestep/ContolButtonView.h"
#include "threestep/ControlData.h"
#include "threestep/DownLoad.h"
#include "threestep/EndControlButtonGroup.h"
#include "threestep/MoreClassMessage.h"
#include "threestep/ProgressGroup.h"
#include "threestep/SubGroup.h"
#include "threestep/VideoCustomUi.h"
#include "threestep/customMovePicture.h"

#include <QPainter>

namespace ThreeStep {

namespace {
/// A layer that covers the player in a colour and keeps taps from what lies under it.
class Cover : public QWidget {
public:
    Cover(QWidget* parent, const char* name, const QColor& colour) : QWidget(parent), m_colour(colour) {
        setObjectName(QLatin1String(name));
        // Hidden explicitly, so that showing the player does not show the cover with it.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};
} // namespace

// The core gets its Host before the components exist, which works because its constructor only
// stores the reference and listens to its own sound. Members are initialised in the order the
// class declares them, so m_playOverGroup, m_videoGroup and m_popUpGroup must stay declared before
// the members built from them.
SlidePlayerView::SlidePlayerView(QWidget* parent, ContolButtonView* controlBar)
    : DispatcherWidget(parent), m_core(*this), m_pager(new customMovePicture(this)),
      m_progress(new ProgressGroup(this)), m_subGroup(new SubGroup(this)), m_controlBtn(controlBar),
      m_controlSub(new ChangeSubGroup(this)),
      m_playOverGroup(new Cover(this, "playOverGroup", QColor(0, 0, 0, 110))),
      m_endGroup(new EndControlButtonGroup(m_playOverGroup)), m_playOverClose(new CloseBtn(m_playOverGroup)),
      m_messageBack(new Cover(this, "messageBackGroup", QColor(0, 0, 0, 120))),
      m_messageGroup(new MoreClassMessage(this)), m_videoGroup(new Cover(this, "videoGroup", Qt::black)),
      m_videoUi(new ExtendVideoCustomUi(m_videoGroup)), m_popUpGroup(new DownLoadGroup(this)),
      m_popUp(m_popUpGroup) {
    m_controlBtn->setParent(this);
    m_controlBtn->setObjectName(QStringLiteral("controlBtn"));
    m_pager->setObjectName(QStringLiteral("movePictureGroup"));
    m_progress->setObjectName(QStringLiteral("progressGroup"));
    m_subGroup->setObjectName(QStringLiteral("subGroup"));
    m_controlSub->setObjectName(QStringLiteral("controlSub"));
    m_messageGroup->setObjectName(QStringLiteral("messageGroup"));
    m_videoUi->setObjectName(QStringLiteral("videoUi"));
    m_popUpGroup->setObjectName(QStringLiteral("popUpProgress"));
    m_playOverClose->setObjectName(QStringLiteral("playOverClose"));
    static_cast<CloseBtn*>(m_playOverClose)->setLineColor(Qt::white);
    // The cross takes its own taps here.
    m_playOverClose->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* closeTap = new TapTracker(m_playOverClose);
    closeTap->onTap = [this] { m_core.closePlayOver(); };
    m_popUpGroup->setVisible(false);
    listen();
}

SlidePlayerView::~SlidePlayerView() {
    // m_core is destroyed before the base widget deletes its children, so a video event in between
    // would reach a dead core through a listener that holds this.
    m_videoUi->removeListenersOf(this);
}

void SlidePlayerView::listen() {
    m_pager->addEventListener(CustomEvent::MOVE_END, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.moveEnd(ce->localPlayNum, ce->localPlayRate);
    });
    m_pager->onSwipe = [this](int offset) { m_core.swipe(offset); };
    m_controlBtn->addEventListener(CustomEvent::CONTROL_PLAY, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.control(ce->controlWhat);
    });
    m_endGroup->addEventListener(CustomEvent::END_CONTROL_PLAY, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.endControl(ce->endControlWhat);
    });
    m_controlSub->addEventListener(CustomEvent::CHANGE_SUB, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.changeSub(ce->showSubNum);
    });
    m_subGroup->addEventListener(CustomEvent::SUB_ITEM_CLICK, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.subItemClick(ce->subItemNum);
    });
    m_messageGroup->addEventListener(MoreClassMessage::STOP_OUT_MP3, [this](Event&) { m_core.stopOutMp3(); });
    // The backdrop is a sibling of the pop-up, not its parent, so it does not vanish with it.
    m_messageGroup->onClosed = [this] { m_messageBack->hide(); };
}

// ---- the player's operations ----------------------------------------------------------------

void SlidePlayerView::cleanAll() {
    // The video goes first: should its closing send VIDEO_CLOSE, videoClosed() starts a line,
    // which the core's clean then stops. The pager needs its own call because the core's clean
    // makes none.
    if (m_videoUi->isVisible()) m_videoUi->cleanVideo();
    m_core.cleanAll();
    m_pager->cleanAll();
}

// The video is tested with isVisible() because the close handler hides only its parent group. The
// pop-ups are tested with isHidden(), which ignores parents, so an open one counts even while the
// player itself is off screen.
bool SlidePlayerView::hasOpenLayer() const {
    return m_videoUi->isVisible() || !m_popUpGroup->isHidden() || !m_messageGroup->isHidden();
}

void SlidePlayerView::backClean() {
    if (m_videoUi->isVisible())
        m_videoUi->cleanVideo();
    else if (!m_popUpGroup->isHidden())
        m_popUpGroup->closePopUp();
    else if (!m_messageGroup->isHidden())
        hideMessage();
}

// Only the layer goes: unlike closePlayOver(), this leaves the core's over flag and the disabled
// bar as they are.
void SlidePlayerView::hidePlayOverLayer() {
    showPlayOver(false);
}

void SlidePlayerView::resetPagerNow() {
    m_pager->cleanAll();
}

// ---- SlidePlayerCore::Host ------------------------------------------------------------------

void SlidePlayerView::pagerSetImages(const QStringList& pictures) {
    m_pager->setImageAc(pictures);
}

void SlidePlayerView::pagerGoTo(const QString& direction) {
    m_pager->goToX(direction);
}

void SlidePlayerView::pagerReStart() {
    m_pager->reStart();
}

bool SlidePlayerView::pagerIsMoving() const {
    return m_pager->isMoving();
}

void SlidePlayerView::setProgress(double rate) {
    m_progress->setProgress(rate);
}

void SlidePlayerView::subSetAc(const QList<LessonLine>& lines, quint32 mode) {
    m_subGroup->setAc(lines, mode);
}

void SlidePlayerView::subSetPlay(int index) {
    m_subGroup->setPlay(index);
}

void SlidePlayerView::subClean() {
    m_subGroup->clean();
}

void SlidePlayerView::barSetStop(bool stopped) {
    m_controlBtn->setIsStop(stopped);
}

void SlidePlayerView::barSetVideo(const QString& video) {
    m_controlBtn->setVideo(video);
}

void SlidePlayerView::barSetEnabled(bool enabled) {
    m_controlBtn->setEnabled(enabled);
}

void SlidePlayerView::toggleChooser() {
    m_controlSub->setVisible(!m_controlSub->state().isVisible());
    m_controlSub->raise();
}

void SlidePlayerView::endSetBtnVisible(bool hasPrevious, bool hasNext) {
    m_endGroup->setBtnVisible(hasPrevious, hasNext);
}

void SlidePlayerView::showPlayOver(bool visible) {
    m_playOverGroup->setVisible(visible);
    if (visible) m_playOverGroup->raise();
}

void SlidePlayerView::messageSetSubArray(const QString& important, const ArrayPtr& lines) {
    m_messageGroup->setSubMessageArray(important, lines);
}

void SlidePlayerView::showMessage() {
    m_popUpGroup->setVisible(false);
    // Raised before the pop-up, which must end up above its backdrop.
    m_messageBack->show();
    m_messageBack->raise();
    m_messageGroup->setVisible(true);
    m_messageGroup->raise();
}

void SlidePlayerView::hideMessage() {
    m_messageGroup->setVisible(false);
    m_messageBack->hide();
}

void SlidePlayerView::openVideo(const QString& path) {
    m_videoGroup->show();
    m_videoGroup->raise();
    m_videoUi->setVisible(true);
    // Registered for each opening and removed when it fires, so handlers do not pile up from one
    // video to the next. It is in place before startPlayVideo(), so a close sent during that call
    // is still heard. The layer is hidden before videoClosed() lets the lesson sound again.
    m_videoCloseId = m_videoUi->addEventListener(ExtendVideoCustomUi::VIDEO_CLOSE, [this](Event&) {
        m_videoUi->removeEventListener(ExtendVideoCustomUi::VIDEO_CLOSE, m_videoCloseId);
        m_videoCloseId = 0;
        m_videoGroup->hide();
        m_core.videoClosed();
    });
    m_videoUi->startPlayVideo(path);
}

void SlidePlayerView::askNeighbour(bool next) {
    // Registered before the request, so the controller already knows this player if the loader
    // answers inside the call.
    ControlData::getInstance().addParent({this});
    if (next)
        DownLoad::getInstance().playNext();
    else
        DownLoad::getInstance().playPrivious();
}

// ---- layout ---------------------------------------------------------------------------------

void SlidePlayerView::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    // The picture keeps 4:3 but leaves at least 45% of the player to the subtitles and the bar.
    const int picH = qMin(qRound(w * 0.75), qRound(h * 0.55));
    // On a player 400 wide and 800 high the bar is 64 high: 16% of the width, which lies between
    // 52 and 12% of the height, 96.
    const int barH = qRound(qBound(52.0, w * 0.16, h * 0.12));
    m_pager->setGeometry(0, 0, w, picH);
    m_progress->setGeometry(0, picH, w, qMax(3, qRound(h * 0.005)));
    // QRect::bottom() is the last row inside, hence the + 1. At 400 by 800 the progress bar fills
    // rows 300 to 303, so the list starts at 304 and gets 800 - 64 - 304 = 432.
    const int subTop = m_progress->geometry().bottom() + 1;
    m_subGroup->setGeometry(0, subTop, w, h - barH - subTop);
    m_controlBtn->setGeometry(0, h - barH, w, barH);
    const int chooserW = qRound(barH * 0.95);
    const int chooserH = chooserW * 3;
    m_controlSub->setGeometry(w - chooserW - qRound(w * 0.03), h - barH - chooserH - 6, chooserW, chooserH);
    m_playOverGroup->setGeometry(rect());
    const int endW = qRound(w * 0.86), endH = qRound(qMin(w * 0.36, h * 0.3));
    m_endGroup->setGeometry((w - endW) / 2, (h - endH) / 2, endW, endH);
    const int closeSide = qRound(w * 0.08);
    // The position is relative to the cover, which fills the player. The cross stands 10 above the
    // end buttons with its right edge on theirs: at 400 wide the buttons span 28 to 372 and the
    // cross 340 to 372.
    m_playOverClose->setGeometry((w + endW) / 2 - closeSide, (h - endH) / 2 - closeSide - 10, closeSide,
                                 closeSide);
    m_messageBack->setGeometry(rect());
    const int mw = qRound(w * 0.9), mh = qRound(h * 0.8);
    m_messageGroup->setGeometry((w - mw) / 2, (h - mh) / 2, mw, mh);
    m_videoGroup->setGeometry(rect());
    m_videoUi->setGeometry(m_videoGroup->rect());
    m_popUpGroup->setGeometry(rect());
}

void SlidePlayerView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}

} // namespace ThreeStep
