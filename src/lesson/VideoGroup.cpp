/*
 * Builds the player's widgets, passes operations, taps and bar events to VideoCore, and carries
 * out the calls VideoCore makes back through its Host interface. Control thus runs from a touch
 * into the core and returns as a show, bar or layout call here. Playback state stays in the core;
 * the widget itself remembers only its parts and what layout needs, such as the home parent, the
 * landscape flag and the hidden back button. layoutChildren computes the place of every part from
 * the player's size and the video's metadata.
 */
#include "lesson/VideoGroup.h"

#include "lesson/ControlVideoGroup.h"
#include "lesson/VideoGlyphs.h"
#include "lesson/VideoRules.h"
#include "platform/VideoStream.h"
#include "shell/BusyIndicator.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

VideoGroup::VideoGroup(QWidget* parent) : VideoGroup(parent, VideoCore::Options{}) {}

// The core receives a reference to this object while the child pointers are still null. Host
// methods use those pointers unchecked, so nothing may drive the core into them before
// createChildren has run.
VideoGroup::VideoGroup(QWidget* parent, VideoCore::Options options)
    : DispatcherWidget(parent), m_core(*this, options), m_home(parent) {
    setObjectName(QStringLiteral("VideoGroup"));
    createChildren();
}

VideoGroup::~VideoGroup() = default;

void VideoGroup::createChildren() {
    // From the bottom: (background, painted) the video area, the back button, the bar, the
    // busy indicator and the pause picture.
    m_videoUi = new QWidget(this);
    m_videoUi->setObjectName(QStringLiteral("videoUi"));
    new TapTracker(m_videoUi, [this] { m_core.videoTap(); });

    m_backBtn = new PaintedWidget(this, VideoGlyphs::back);
    m_backBtn->setObjectName(QStringLiteral("backBtn"));
    // The button has to receive the mouse itself for its TapTracker to work; with this attribute
    // on, Qt would deliver the tap to whatever lies beneath.
    m_backBtn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    new TapTracker(m_backBtn, [this] { backEvent(); });

    m_control = new ControlVideoGroup(this);
    m_control->addEventListener(ControlVideoGroup::CONTROL_VIDEO_EVENT, [this](Event& e) {
        e.stopPropagation();
        m_core.controlVideo();
    });
    m_control->addEventListener(ControlVideoGroup::TURN_VIDEO_EVENT, [this](Event&) { m_core.turnVideo(); });
    m_control->addEventListener(ControlVideoGroup::SLIDE_CHANGE_STAR_EVENT,
                                [this](Event&) { m_core.slideChangeStart(); });
    // The event object is ignored: the seek target is read from the bar's state at the moment the
    // drag ends.
    m_control->addEventListener(ControlVideoGroup::SLIDE_CHANGE_END_EVENT,
                                [this](Event&) { m_core.slideChangeEnd(m_control->state().value()); });
    m_control->addEventListener(ControlVideoGroup::VIDEO_FINISH, [this](Event&) { m_core.videoFinish(); });
    m_control->onPointer = [this](bool down) { m_core.barPointer(down); };

    m_busy = new BusyIndicator(this);
    m_busy->setObjectName(QStringLiteral("busyLoading"));
    m_busy->hide();

    m_stopState = new PaintedWidget(this, VideoGlyphs::bigPlay);
    m_stopState->setObjectName(QStringLiteral("videoStopState"));
    m_stopState->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    new TapTracker(m_stopState, [this] { m_core.videoTap(); });
    m_stopState->hide();

    m_unavailable = new QLabel(QStringLiteral("视频暂时无法播放"), this);
    m_unavailable->setObjectName(QStringLiteral("unavailable"));
    m_unavailable->setAlignment(Qt::AlignCenter);
    // The notice covers the whole video rectangle, so it lets taps through to the video area under
    // it.
    m_unavailable->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_unavailable->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_unavailable->hide();
}

// ---- operations -----------------------------------------------------------------------------

void VideoGroup::PlayVideo(const QString& url) {
    m_core.PlayVideo(url);
}

void VideoGroup::backEvent() {
    m_core.backEvent();
}

void VideoGroup::grammerControl(const QString& command, const QString& url) {
    m_core.grammerControl(command, url);
}

void VideoGroup::navigatorClean() {
    m_core.navigatorClean();
}

void VideoGroup::setVideoState(const QString& state) {
    m_core.setVideoState(state);
}

// ---- what the rules show --------------------------------------------------------------------

void VideoGroup::showBusy(bool visible) {
    m_busy->setVisible(visible);
    // Raising on show means that of the busy indicator, the pause picture and the notice, the one
    // shown last lies on top.
    if (visible) m_busy->raise();
}

void VideoGroup::showPausePicture(bool visible) {
    m_stopState->setVisible(visible);
    if (visible) m_stopState->raise();
}

void VideoGroup::showControls(bool visible) {
    m_control->setVisible(visible);
    m_backBtn->setVisible(visible && !m_backHidden);
}

void VideoGroup::setBackButtonHidden(bool hidden) {
    m_backHidden = hidden;
    // Applied at once, but un-hiding brings the button back only if the bar is showing; otherwise
    // it waits for the next showControls(true).
    m_backBtn->setVisible(!hidden && !m_control->isHidden());
}

bool VideoGroup::controlsShown() const {
    // isHidden reads the bar's own flag. isVisible would also be false whenever the player or one
    // of its parents is hidden, and the core would get the wrong answer.
    return !m_control->isHidden();
}

void VideoGroup::showUnavailable(bool visible) {
    m_unavailable->setVisible(visible);
    if (visible) m_unavailable->raise();
}

void VideoGroup::barTimeMessage(const QString& totalText, double totalSeconds) {
    m_control->setTimeMessage(totalText, totalSeconds);
}

void VideoGroup::barProgress(int seconds) {
    m_control->setProgress(seconds);
}

void VideoGroup::barState(const QString& state) {
    m_control->setState(state);
}

bool VideoGroup::barIsStop() const {
    return m_control->isStop();
}

bool VideoGroup::barPlayShown() const {
    return m_control->state().playShown();
}

QSize VideoGroup::topSize() const {
    const QWidget* top = window();
    return top ? top->size() : size();
}

void VideoGroup::attachStream(VideoStream& stream) {
    // A surface left from an earlier stream goes first. m_display is a QPointer, so it turns null
    // on deletion, and deleting null does nothing; that also makes repeated detachStream calls
    // harmless.
    delete m_display;
    m_display = stream.createSurface(m_videoUi);
    // Without a surface the video area simply stays empty, and layoutChildren makes the same null
    // check.
    if (m_display) {
        m_display->setAttribute(Qt::WA_TransparentForMouseEvents); // taps go to the video area
        m_display->setGeometry(m_videoUi->rect());
        m_display->show();
    }
}

void VideoGroup::detachStream() {
    delete m_display;
}

void VideoGroup::hidePlayer() {
    hide();
}

void VideoGroup::dispatchClose() {
    dispatchEvent(CLOSE_EVENT);
}

// ---- layout ---------------------------------------------------------------------------------

void VideoGroup::fitVideo() {
    layoutChildren();
}

// Moves the player between its host and the top-level window. The window is looked up before any
// reparenting, and is left alone when the player is itself the window.
void VideoGroup::layoutFor(bool landscape, QSize portrait) {
    QWidget* top = window();
    if (landscape) {
        // The player covers the whole turned screen, above everything its host shows.
        m_landscapeLayout = true;
        // Only needed when the player was built without a parent and given one later; it must be
        // noted before setParent(top) replaces it.
        if (!m_home) m_home = parentWidget();
        // A portrait size of 400 x 800 becomes 800 x 400.
        const QSize turned(portrait.height(), portrait.width());
        if (top && top != this && parentWidget() != top) {
            // setParent hides a widget, so show() has to follow or the player would vanish on
            // turning.
            setParent(top);
            show();
        }
        if (top && top != this) top->resize(turned);
        setGeometry(0, 0, turned.width(), turned.height());
        raise();
    } else {
        // Set before any resizing, because a geometry change can call resizeEvent and so
        // layoutChildren, which reads this flag.
        m_landscapeLayout = false;
        if (top && top != this) top->resize(portrait);
        // m_home turns null if the host is destroyed; the player then stays under its present
        // parent.
        if (m_home && parentWidget() != m_home) {
            // Read before setParent, which hides the widget: a player that was already hidden must
            // not reappear on going home.
            const bool shown = !isHidden();
            setParent(m_home);
            if (shown) show();
        }
        if (QWidget* home = parentWidget())
            setGeometry(home->rect());
        else
            resize(portrait);
        raise();
    }
    // An unchanged size brings no resize event, so the parts are placed explicitly for the new
    // orientation.
    layoutChildren();
}

void VideoGroup::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void VideoGroup::layoutChildren() {
    const double W = width(), H = height();
    // Nothing can be placed in an empty player, and the proportions below would have no meaning.
    if (W <= 0 || H <= 0) return;
    // The video's size: fitted to its metadata, else a 16:9 frame of the player's width.
    const VideoCore::Meta& meta = m_core.videoMessage();
    // A 400 x 800 player without metadata gets a 400 x 225 frame, whose top lands at 288 after
    // rounding.
    QSizeF video = m_core.hasMeta() ? VideoRules::fit(QSizeF(W, H), QSizeF(meta.width, meta.height))
                                    : VideoRules::fit(QSizeF(W, H), QSizeF(16, 9));
    const QRect videoRect(qRound((W - video.width()) / 2), qRound((H - video.height()) / 2),
                          qRound(video.width()), qRound(video.height()));
    m_videoUi->setGeometry(videoRect);
    if (m_display) m_display->setGeometry(m_videoUi->rect());

    // A tenth of the width in portrait and of the height in landscape, so the button keeps its
    // size when the screen turns: 40 for 400 x 800 and for 800 x 400.
    const double back = 0.1 * (m_landscapeLayout ? H : W);
    if (m_landscapeLayout) {
        const int barH = qRound(0.08 * W);
        // In landscape the bar lies along the bottom edge, over the video if that fills the
        // height. At 800 x 400 it is 64 high and starts at 336.
        m_control->setGeometry(0, qRound(H) - barH, qRound(W), barH);
        m_backBtn->setGeometry(qRound(0.02 * W), 0, qRound(back), qRound(back));
    } else {
        const int barH = qRound(0.09 * W);
        // In portrait the bar hangs directly under the video: with the 225 high frame in a 400 x
        // 800 player it starts at 513, where the frame ends.
        m_control->setGeometry(0, qRound(H / 2 + videoRect.height() / 2.0), qRound(W), barH);
        // Measured from the middle of the player by its width, not from the video's edge: 400 -
        // 190 = 210 in the same example, above the frame.
        m_backBtn->setGeometry(qRound(0.03 * W), qRound(H / 2 - 0.475 * W), qRound(back), qRound(back));
    }
    const int big = qRound(0.2 * qMin(W, H));
    m_stopState->setGeometry(videoRect.center().x() - big / 2, videoRect.center().y() - big / 2, big, big);
    const int busy = qRound(0.12 * qMin(W, H));
    m_busy->setGeometry(videoRect.center().x() - busy / 2, videoRect.center().y() - busy / 2, busy, busy);
    m_unavailable->setFont(Style::font(qMax(12.0, 0.04 * qMin(W, H))));
    m_unavailable->setGeometry(videoRect);
}

void VideoGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The black shows wherever the fitted video leaves part of the player uncovered.
    p.fillRect(rect(), Qt::black);
}

// ---- the twin -------------------------------------------------------------------------------

PVideoGroup::PVideoGroup(QWidget* parent) : VideoGroup(parent, VideoCore::Options{false}) {
    // Replaces the name the base constructor has just set, so the twins can be told apart by
    // object name.
    setObjectName(QStringLiteral("PVideoGroup"));
}
