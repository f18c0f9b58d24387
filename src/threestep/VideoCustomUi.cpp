/*
 * Carries out with widgets what the slide video core decides. Taps and visibility changes go into
 * m_core, which answers through the Host methods: they show or hide parts, place them, and attach
 * the stream's surface or the camera's frames. Each layout, whether from a resize or asked for by
 * the core, goes through the virtual layoutPass(), so the extended player can swap the sides in
 * one place. The camera's frame callback is set on the platform's camera object and must be
 * cleared when the picture goes off or the widget dies.
 */
#include "threestep/VideoCustomUi.h"

#include "platform/Platform.h"
#include "platform/VideoStream.h"
#include "shell/BusyIndicator.h"
#include "threestep/CustomButton.h"

#include <QPainter>

namespace ThreeStep {

/// The holder of the camera picture: the camera's last frame, turned by 270 degrees.
class VideoCustomUi::Mirror : public QWidget {
public:
    explicit Mirror(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setFrame(const QImage& frame) {
        m_frame = frame;
        update();
    }
    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent*) override {
        // With no frame nothing is painted, so whatever lies behind the holder shows.
        if (m_frame.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The frame is drawn height() wide and width() high, then turned into the holder.
        p.translate(0, height());
        // The turned x axis runs up and the y axis runs right. In a holder 100 wide and 200 high
        // the frame is drawn 200 by 100 from the bottom left corner, and its top edge ends along
        // the left side.
        p.rotate(270);
        p.drawImage(QRectF(0, 0, height(), width()), m_frame);
    }

private:
    QImage m_frame;
};

namespace {
// A plain coloured rectangle that lets touches through and starts hidden; the core's show calls
// bring it up.
QWidget* shape(QWidget* parent, const char* name, const QColor& colour) {
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
    return w;
}
} // namespace

// Qt stacks a later child above its earlier siblings, and members are initialised in the order the
// header declares them, so reordering those declarations changes which part covers which.
VideoCustomUi::VideoCustomUi(QWidget* parent)
    : DispatcherWidget(parent), m_core(*this), m_video(new QWidget(this)),
      m_cameraBack(shape(this, "openCameraBackShape", QColor(0xBDB9B8))),
      m_cameraBtn(new CustomButton(this, {ASSET + "openVideoBtn.png"})), m_videoGroup(new Mirror(this)),
      m_replayBack(shape(this, "refeshBackShape", QColor(0x999999))),
      m_replayBtn(new CustomButton(this, {ASSET + "refeshBtn.png"})), m_busy(new BusyIndicator(this, 200)),
      m_closeImg(new CustomButton(this, {ASSET + "videoSmallClose.png"})) {
    m_video->setObjectName(QStringLiteral("video"));
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cameraBtn->setObjectName(QStringLiteral("openCameraBtn"));
    m_cameraBtn->hide();
    m_videoGroup->setObjectName(QStringLiteral("videoGroup"));
    m_replayBtn->setObjectName(QStringLiteral("refeshBtn"));
    m_replayBtn->hide();
    m_busy->setObjectName(QStringLiteral("busy"));
    m_closeImg->setObjectName(QStringLiteral("closeImg"));
    m_cameraBtn->onTap = [this] { m_core.cameraTap(); };
    m_replayBtn->onTap = [this] { m_core.replayTap(); };
    m_closeImg->onTap = [this] { cleanVideo(); };
    // The base version is named so that the player starts hidden without a setShown() call to the
    // core.
    QWidget::setVisible(false);
}

VideoCustomUi::~VideoCustomUi() {
    // A camera still held is released with the widget. The callback goes first, so no frame is
    // delivered through it while the camera detaches.
    if (m_core.holdsCamera()) {
        Camera& cam = Platform::camera();
        cam.onFrame = nullptr;
        if (cam.isAttached()) cam.detach();
    }
}

// Qt's show() and hide() call this virtual too, so the core hears of those changes as well.
void VideoCustomUi::setVisible(bool visible) {
    QWidget::setVisible(visible);
    m_core.setShown(visible);
}

QWidget* VideoCustomUi::videoGroup() const {
    return m_videoGroup;
}

QImage VideoCustomUi::cameraFrame() const {
    return m_videoGroup->frame();
}

void VideoCustomUi::resizeEvent(QResizeEvent*) {
    layoutPass(width(), height());
}

// Reuses the present size, as the core can need a new layout without any resize.
void VideoCustomUi::requestLayout() {
    layoutPass(width(), height());
}

void VideoCustomUi::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void VideoCustomUi::attachStream(VideoStream& stream) {
    // Any earlier surface goes first, so at most one is held; deleting null does nothing.
    delete m_display;
    m_display = stream.createSurface(m_video);
    if (m_display) {
        m_display->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_display->setGeometry(m_video->rect());
        m_display->show();
    }
}

void VideoCustomUi::detachStream() {
    // m_display is a QPointer and turns null by itself, which the check in place() relies on.
    delete m_display;
}

void VideoCustomUi::showBusy(bool visible) {
    m_busy->setVisible(visible);
}

void VideoCustomUi::showReplay(bool visible) {
    m_replayBack->setVisible(visible);
    m_replayBtn->setVisible(visible);
}

void VideoCustomUi::showCameraArea(bool visible) {
    m_cameraBack->setVisible(visible);
    m_cameraBtn->setVisible(visible);
}

void VideoCustomUi::showCamera(bool on) {
    Camera& cam = Platform::camera();
    if (on) {
        // The callback holds a guarded pointer to the mirror, so a frame that arrives after the
        // mirror is destroyed is dropped.
        cam.onFrame = [mirror = QPointer<Mirror>(m_videoGroup)](const QImage& frame) {
            if (mirror) mirror->setFrame(frame);
        };
    } else {
        cam.onFrame = nullptr;
        // A null image blanks the mirror; otherwise the last frame would stay on show.
        m_videoGroup->setFrame(QImage());
    }
}

void VideoCustomUi::place(SlideVideoCore::Part part, const QRectF& r) {
    const QRect g = r.toRect();
    switch (part) {
    case SlideVideoCore::Part::Video:
        m_video->setGeometry(g);
        // The surface is positioned inside m_video, so it takes that widget's own rectangle, which
        // starts at 0,0, and not g.
        if (m_display) m_display->setGeometry(m_video->rect());
        break;
    case SlideVideoCore::Part::Busy:
        m_busy->setGeometry(g);
        break;
    case SlideVideoCore::Part::Close:
        m_closeImg->setGeometry(g);
        // Host has no separate call for showing the close button, so placing it also shows it.
        m_closeImg->show();
        break;
    case SlideVideoCore::Part::Replay:
        m_replayBtn->setGeometry(g);
        break;
    case SlideVideoCore::Part::ReplayBack:
        m_replayBack->setGeometry(g);
        break;
    case SlideVideoCore::Part::CameraBack:
        m_cameraBack->setGeometry(g);
        break;
    case SlideVideoCore::Part::CameraBtn:
        m_cameraBtn->setGeometry(g);
        break;
    case SlideVideoCore::Part::CameraPicture:
        m_videoGroup->setGeometry(g);
        break;
    }
}

void VideoCustomUi::ncWrong() {
    dispatchEvent(NC_WRONG);
}

void ExtendVideoCustomUi::layoutPass(double width, double height) {
    // The smaller side is always passed as the width: 800 by 400 is laid out as 400 by 800.
    VideoCustomUi::layoutPass(qMin(width, height), qMax(width, height));
}

void ExtendVideoCustomUi::closed() {
    if (Platform::orientation().isLandscape()) Platform::orientation().setLandscape(false);
    // Hidden before the event is sent, so a listener finds the player already off the screen.
    setVisible(false);
    dispatchEvent(VIDEO_CLOSE);
}

} // namespace ThreeStep
