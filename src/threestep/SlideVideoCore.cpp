/*
 * Drives one video stream and the front camera for a player widget, and tells that widget through
 * Host what to show and where. startPlayVideo() opens a stream, whose metadata arrive later in
 * onMetaData(); that asks the host for a layout pass, and only with usable metadata does layout()
 * place the video and the camera area. While shown, tick() compares stream positions to switch the
 * busy indicator and the replay button. The host is handed the stream by reference, so
 * openStream(), replayTap() and cleanVideo() detach it before they close it.
 */
#include "threestep/SlideVideoCore.h"

#include "core/Config.h"
#include "core/Store.h"
#include "lesson/VideoRules.h"
#include "platform/Platform.h"

#include <cmath>

namespace ThreeStep {

SlideVideoCore::SlideVideoCore(Host& host) : m_host(host) {}

// The tick and the stream handlers capture this, so they are cancelled and cleared before the
// members go. The host is not called from here.
SlideVideoCore::~SlideVideoCore() {
    stopTick();
    if (m_stream) {
        m_stream->onStatus = nullptr;
        m_stream->onMetaData = nullptr;
        m_stream->close();
    }
}

void SlideVideoCore::setShown(bool shown) {
    m_active = shown;
    if (!shown) {
        stopTick();
        return;
    }
    // The id test keeps a second setShown(true) from starting another tick beside the running one.
    if (!m_tick) m_tick = Platform::scheduler().repeat(kTickMs, [this] { tick(); });
}

void SlideVideoCore::stopTick() {
    if (m_tick) Platform::scheduler().cancel(m_tick);
    m_tick = 0;
}

// ---- sources --------------------------------------------------------------------------------

void SlideVideoCore::startPlayVideo(const QString& path) {
    m_videoUrl = path;
    if (VideoRules::isShortName(path)) {
        if (m_stream) return;
        const QString address = VideoRules::shortNameAddress(path);
        if (address.isEmpty()) {
            // No file of that name in the video folder: the connection fails.
            m_address.clear();
            // cleanVideo() runs first, so the host hears closed() before ncWrong(), with stream
            // and metadata already dropped.
            cleanVideo();
            m_host.ncWrong();
            return;
        }
        openStream(address, false);
    } else {
        openStream(VideoRules::cloudAddress(path), true);
        // cleanVideo() stops the tick, so a cloud video started after it needs the tick again
        // here; a running one is kept.
        if (!m_tick) m_tick = Platform::scheduler().repeat(kTickMs, [this] { tick(); });
    }
}

void SlideVideoCore::openStream(const QString& address, bool cloud) {
    // The old stream loses its handlers before close(), so nothing it still reports can reach this
    // object as if it came from the new stream.
    if (m_stream) {
        m_host.detachStream();
        m_stream->onStatus = nullptr;
        m_stream->onMetaData = nullptr;
        m_stream->close();
    }
    m_stream = Platform::createVideoStream();
    m_address = address;
    if (cloud) m_stream->setBufferTime(kCloudBufferTime);
    // The handler is set before play(), so metadata that come early are not missed.
    listen(*m_stream);
    m_host.attachStream(*m_stream);
    m_stream->play(address);
}

void SlideVideoCore::listen(VideoStream& stream) {
    stream.onMetaData = [this](qint64 d, int w, int h) { onMetaData(d, w, h); };
}

// Turns milliseconds into seconds, so 12500 becomes 12.5. A duration of 0 stands for unknown:
// tick() then skips its end test and getVideoMessage() its division. m_hasMeta is set before
// requestLayout(), because layout() takes its short path without it.
void SlideVideoCore::onMetaData(qint64 durationMs, int width, int height) {
    m_meta.duration = durationMs > 0 ? double(durationMs) / 1000.0 : 0;
    m_meta.width = qMax(0, width);
    m_meta.height = qMax(0, height);
    m_hasMeta = true;
    m_host.requestLayout();
}

double SlideVideoCore::streamTime() const {
    return m_stream ? double(m_stream->position()) / 1000.0 : 0;
}

void SlideVideoCore::tick() {
    if (!m_stream || !m_hasMeta) return;
    const double time = streamTime();
    // With a duration of 60 s the replay button shows from 59.8 s on. The early return matters: a
    // finished video stands still, and the test below would take that for buffering.
    if (m_meta.duration > 0 && time + 0.2 >= m_meta.duration) {
        m_host.showReplay(true);
        return;
    }
    // Positions come in whole milliseconds, so an exact comparison is enough: equal values mean no
    // movement since the last tick. The member starts at 0, so a video that has not left its
    // beginning counts as busy too.
    if (time == m_lastSecondUint) {
        m_host.showBusy(true);
    } else {
        m_host.showBusy(false);
        m_host.showReplay(false);
    }
    m_lastSecondUint = time;
}

// Starts again with a fresh stream on the same address. The old metadata stay in force until the
// new stream reports its own, so the layout does not fall back in between.
void SlideVideoCore::replayTap() {
    if (!m_active) return;
    m_host.showReplay(false);
    if (!m_stream) return;
    m_host.detachStream();
    m_stream->onMetaData = nullptr;
    m_stream->close();
    m_stream = Platform::createVideoStream();
    listen(*m_stream);
    m_stream->play(m_address);
    m_host.attachStream(*m_stream);
}

// ---- layout ---------------------------------------------------------------------------------

void SlideVideoCore::layout(double width, double height) {
    const double busy = 0.1 * Config::screenWidth();
    m_host.place(Part::Busy, QRectF((width - busy) / 2, (height - busy) / 2, busy, busy));
    // Without a usable picture size there is no ratio to lay the video out by, and the height
    // would be a divisor of 0. The close button then sits at the right edge, half way down.
    if (!m_hasMeta || m_meta.height <= 0 || m_meta.width <= 0) {
        const double side = 0.1 * Config::screenWidth();
        m_host.place(Part::Close, QRectF(width - side, (height - side) / 2, side, side));
        return;
    }
    layoutContents(width, height);
    const double side = 0.1 * m_w;
    m_host.place(Part::Close, QRectF(width - side, m_videoY - side / 2, side, side));
}

// Everything derives from the height and the picture's ratio. For a player 320 wide and 400 high
// and a 640 x 480 video, m_h is 180, m_w 240, m_videoX 40 and m_videoY 210. The camera area takes
// the same 240 x 180 at the top, the replay button is 60 wide and the camera button 72. layout()
// then puts a close button of 24 at (296, 198), centred on the video's top edge.
void SlideVideoCore::layoutContents(double width, double height) {
    if (m_hasLayOut && height == m_preHeight) return;
    m_h = 0.45 * height;
    m_w = m_h * m_meta.width / m_meta.height;
    m_videoX = (width - m_w) / 2;
    m_videoY = 0.525 * height;
    const QRectF video(m_videoX, m_videoY, m_w, m_h);
    m_host.place(Part::Video, video);
    const double replay = m_w / 4;
    m_host.place(Part::Replay,
                 QRectF(video.center().x() - replay / 2, video.center().y() - replay / 2, replay, replay));
    m_host.place(Part::ReplayBack, video);
    const QRectF cameraArea(m_videoX, 0, m_w, m_h);
    m_host.place(Part::CameraBack, cameraArea);
    const double btn = 0.3 * m_w;
    m_host.place(Part::CameraBtn,
                 QRectF(cameraArea.center().x() - btn / 2, cameraArea.center().y() - btn / 2, btn, btn));
    m_hasSetPosition = true;
    m_host.showCameraArea(true);
    // A camera already held must follow the new picture size. Height and width are swapped because
    // the picture is shown turned.
    if (m_camHeld) Platform::camera().setMode(int(m_h), int(m_w), kCameraFps);
    // The camera's picture, h wide and w high, turned by 270 degrees: it covers w by h from the
    // player's top-left corner.
    m_host.place(Part::CameraPicture, QRectF(0, 0, m_w, m_h));
    m_preHeight = height;
    m_hasLayOut = true;
}

double SlideVideoCore::getVideoMessage(const QString& key) const {
    if (!m_hasMeta) return 0;
    if (key == VIDEO_WIDTH) return m_w;
    if (key == VIDEO_HEIGHT) return m_h;
    if (key == VIDEO_ALL_TIME) return m_meta.duration;
    if (key == VIDEO_TIME) return streamTime();
    // The played share: 15 s of a 60 s video give 0.25. An unknown duration gives 0 instead of a
    // division by zero.
    if (key == VIDEO_PLAY_RATE) return m_meta.duration > 0 ? streamTime() / m_meta.duration : 0;
    if (key == VIDEO_X) return m_videoX;
    if (key == VIDEO_Y) return m_videoY;
    return 0;
}

// ---- camera ---------------------------------------------------------------------------------

void SlideVideoCore::cameraTap() {
    if (!m_active) return;
    Camera& cam = Platform::camera();
    if (!m_camHeld) {
        // A host without a camera has nothing to take: the button does nothing.
        if (!cam.select(FRONT_CAMERA)) return;
        // Set before the permission is known, so the request is made on the first successful take
        // only. After a refusal, later taps just connect once the permission has been granted.
        m_camHeld = true;
        if (cam.permission() != Camera::Permission::Granted) {
            // The answer may come after this object is gone or the player is hidden. The weak
            // pointer is tested first, because m_active may be read only while the object lives.
            std::weak_ptr<bool> alive = m_alive;
            cam.requestPermission([this, alive](bool granted) {
                if (alive.lock() && granted && m_active) connectCamera(true);
            });
            return;
        }
    }
    if (cam.permission() == Camera::Permission::Granted) connectCamera(false);
}

void SlideVideoCore::connectCamera(bool watchActivity) {
    Camera& cam = Platform::camera();
    cam.setMode(int(m_h), int(m_w), kCameraFps);
    if (watchActivity) {
        std::weak_ptr<bool> alive = m_alive;
        // Captures no this, only the life token, as the camera outlives the player. The handler
        // removes itself on the first activity, so the setting is stored once per request.
        cam.onActivity = [alive] {
            if (!alive.lock()) return;
            Platform::camera().onActivity = nullptr;
            Config::per().setProperty(OPEN_CAMERA, true);
            Config::per().save();
        };
    }
    cam.setQuality(0, 100);
    m_host.showCamera(true);
    cam.attach();
}

// ---- closing --------------------------------------------------------------------------------

void SlideVideoCore::cleanVideo() {
    // The host lets go of the stream first, since m_stream.reset() below destroys the object it
    // refers to.
    m_host.detachStream();
    if (m_camHeld) {
        Camera& cam = Platform::camera();
        // The camera stops capturing with the video; it stays held for the next one.
        if (cam.isAttached()) cam.detach();
        m_host.showCamera(false);
    }
    if (m_stream) {
        m_stream->onStatus = nullptr;
        m_stream->onMetaData = nullptr;
        m_stream->close();
        m_stream.reset();
    }
    stopTick();
    // The buttons stay dead until setShown(true) is called again.
    m_active = false;
    m_host.showReplay(false);
    // Back to the start value, so the next video is not compared with the last position of this
    // one.
    m_lastSecondUint = 0;
    m_host.showBusy(true);
    m_hasMeta = false;
    m_meta = Meta();
    // Comes last, so a host that reads the state or starts another video from closed() finds
    // everything reset.
    m_host.closed();
}

} // namespace ThreeStep
