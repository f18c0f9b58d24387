/*
 * Runs one video from opening to closing, owning the stream and the timers while a host does the
 * showing. PlayVideo opens the stream, whose notices come back through onMetaData and onStatus,
 * and a repeating tick carries the position to the bar. Taps only pause, resume or seek the
 * stream; the bar's state changes when the notice arrives and setVideoState runs. Reporting
 * progress to the host can end in the video being closed, which is why m_stream is checked again
 * afterwards. cleanAll stores the position and undoes the rest.
 */
#include "lesson/VideoCore.h"

#include "core/Config.h"
#include "core/Store.h"
#include "lesson/VideoBarState.h"
#include "lesson/VideoRules.h"
#include "platform/Platform.h"

#include <QDebug>
#include <cmath>

namespace {
const QString kPlayStart = QStringLiteral("NetStream.Play.Start");
const QString kBufferFull = QStringLiteral("NetStream.Buffer.Full");
const QString kPauseNotify = QStringLiteral("NetStream.Pause.Notify");
const QString kNotFound = QStringLiteral("NetStream.Play.StreamNotFound");
const QString kFailed = QStringLiteral("NetStream.Play.Failed");
const QString kPlayStop = QStringLiteral("NetStream.Play.Stop");
} // namespace

VideoCore::VideoCore(Host& host, Options options) : m_host(host), m_options(options) {}

// The timers and handlers hold this object, so they are taken away before the stream is closed,
// and no late notice can reach a destroyed object. The position is not stored here; that is done
// in cleanAll.
VideoCore::~VideoCore() {
    stopTick();
    stopCountdown();
    listenToResize(false);
    if (m_stream) {
        m_stream->onStatus = nullptr;
        m_stream->onMetaData = nullptr;
        m_stream->onSeekInvalid = nullptr;
        m_stream->close();
    }
    if (m_awake) Platform::keepAwake().setKeepAwake(false);
}

// ---- starting -------------------------------------------------------------------------------

void VideoCore::PlayVideo(const QString& url) {
    Platform::keepAwake().setKeepAwake(true);
    m_awake = true;
    // Kept from before any turn, so that layoutFor can bring back the portrait size later.
    m_top = m_host.topSize();
    m_videoUrl = url;
    m_isFinish = false;
    m_isEnd = false;
    m_hasMeta = false;
    m_meta = Meta();
    m_lastSecondUint = -1;
    m_host.showUnavailable(false);
    m_host.showBusy(true);
    if (VideoRules::isShortName(url)) {
        m_prePlayTime = 0;
        const Value stored = Config::per().getProperty(url);
        const double at = stored.toNumber();
        // A missing, non-finite, zero or negative entry leaves 0, which means from the start. The
        // seek itself waits for onMetaData.
        if (!stored.isNull() && std::isfinite(at) && at > 0) m_prePlayTime = at;
        openShortName();
    } else {
        m_prePlayTime = 0;
        openCloud();
    }
}

void VideoCore::openShortName() {
    if (m_stream) return; // one stream at a time
    const QString address = VideoRules::shortNameAddress(m_videoUrl);
    if (address.isEmpty()) {
        // Only the app's own video folder is looked in: a name that leaves it, or that names
        // no file there, plays nothing and says so.
        qDebug() << "no packaged video for the name" << m_videoUrl;
        m_address.clear();
        m_host.showBusy(false);
        m_host.showUnavailable(true);
        return;
    }
    startTick();
    openStream(address, false);
}

void VideoCore::openCloud() {
    if (m_stream) return;
    openStream(VideoRules::cloudAddress(m_videoUrl), true);
    startTick();
}

void VideoCore::openStream(const QString& address, bool cloud) {
    m_stream = Platform::createVideoStream();
    m_address = address;
    if (cloud) m_stream->setBufferTime(kCloudBufferTime);
    // The handlers are set and the stream is attached before play, so that a notice sent during
    // that call is not lost.
    m_stream->onMetaData = [this](qint64 d, int w, int h) { onMetaData(d, w, h); };
    m_stream->onStatus = [this](const QString& code) { onStatus(code); };
    // A refused seek comes back with a position the stream can reach, and playback goes there
    // instead.
    m_stream->onSeekInvalid = [this](qint64 valid) {
        if (m_stream) m_stream->seek(valid);
    };
    m_host.attachStream(*m_stream);
    m_stream->play(address);
}

// ---- notices --------------------------------------------------------------------------------

void VideoCore::onMetaData(qint64 durationMs, int width, int height) {
    // Milliseconds become seconds, 83500 giving 83.5. An unknown length becomes 0, and with it
    // tick leaves the busy sign alone, since no position lies below 0.
    m_meta.duration = durationMs > 0 ? double(durationMs) / 1000.0 : 0;
    m_meta.width = qMax(0, width);
    m_meta.height = qMax(0, height);
    m_hasMeta = true;
    m_host.barTimeMessage(VideoRules::timeText(m_meta.duration), m_meta.duration);
    m_host.fitVideo();
    if (m_prePlayTime > 0 && m_stream) m_stream->seek(qint64(std::llround(m_prePlayTime * 1000)));
}

void VideoCore::onStatus(const QString& code) {
    if (code == kPlayStart) {
        // m_isEnd is cleared when playback starts, but m_isFinish lasts until the next PlayVideo,
        // so cleanAll stores 0 for a video that has once played out.
        m_isEnd = false;
        setVideoState(VideoBarState::PLAY);
    } else if (code == kBufferFull) {
        m_host.showBusy(false);
    } else if (code == kPauseNotify) {
        setVideoState(VideoBarState::STOP);
    } else if (code == kPlayStop) {
        // The stream has played out. Its last position can lie under the whole-second total
        // (a track a little shorter than the file): the bar is taken to the total, so that the
        // end rule holds and the video ends instead of standing there stalled.
        if (m_hasMeta && !m_isEnd) m_host.barProgress(int(std::ceil(m_meta.duration)));
    } else if (code == kNotFound || code == kFailed) {
        m_host.showBusy(false);
        m_host.showUnavailable(true);
    }
}

double VideoCore::positionSeconds() const {
    return m_stream ? double(m_stream->position()) / 1000.0 : 0;
}

void VideoCore::tick() {
    if (!m_stream) return;
    const double position = positionSeconds();
    // Whole seconds, rounded down: 83.9 is reported as 83.
    m_host.barProgress(int(position));
    if (!m_stream) return; // the end rule may have led anywhere
    if (m_hasMeta && position < m_meta.duration) {
        // A position that has not moved since the last tick means the video is waiting for data:
        // 12.4 twice running shows the busy sign, 12.4 and then 12.6 hides it. The starting value
        // of -1 matches no real position.
        m_host.showBusy(position == m_lastSecondUint);
        m_lastSecondUint = position;
    }
}

void VideoCore::startTick() {
    // A handle other than 0 means the timer runs, so repeated calls do not start a second one.
    if (m_tick) return;
    m_tick = Platform::scheduler().repeat(kTickMs, [this] { tick(); });
}

void VideoCore::stopTick() {
    if (m_tick) Platform::scheduler().cancel(m_tick);
    m_tick = 0;
}

// ---- play and pause -------------------------------------------------------------------------

void VideoCore::setVideoState(const QString& state) {
    if (state == VideoBarState::PLAY) {
        startTick();
        m_host.barState(VideoBarState::PLAY);
        m_host.showPausePicture(false);
        if (m_hasTurn) startCountdown(false);
    } else if (state == VideoBarState::STOP) {
        stopTick();
        m_host.showBusy(false); // a paused video is not loading
        m_host.barState(VideoBarState::STOP);
        m_host.showPausePicture(true);
        if (m_hasTurn) {
            stopCountdown();
            m_host.showControls(true);
        }
    }
}

void VideoCore::playFromStart() {
    m_host.barProgress(0);
    if (!m_stream) return;
    m_stream->seek(0);
    m_stream->resume();
}

// The bar has to be switched before this call: "play" showing here is the state wanted, not the
// one the stream is in.
void VideoCore::controlVideo() {
    if (!m_stream) return;
    if (m_host.barPlayShown()) {
        if (m_isEnd)
            playFromStart();
        else
            m_stream->resume();
    } else {
        m_stream->pause();
    }
}

// A tap replays an ended video and resumes a paused one. While it plays, a tap shows or hides the
// controls, but only when turned.
void VideoCore::videoTap() {
    if (!m_stream) return;
    if (m_isEnd) {
        playFromStart();
    } else if (m_host.barIsStop()) {
        m_stream->resume();
    } else if (m_hasTurn) {
        if (m_host.controlsShown()) {
            stopCountdown();
            m_host.showControls(false);
        } else {
            startCountdown(true);
            m_host.showControls(true);
        }
    }
}

// While the thumb is held no tick may run, or the bar would jump back to the playing position.
void VideoCore::slideChangeStart() {
    stopTick();
}

// A value of 12.5 seeks to 12500 ms. A paused video let go before its end is resumed; one let go
// at the end stays paused and gets no tick.
void VideoCore::slideChangeEnd(double value) {
    if (!m_stream) return;
    if (!std::isfinite(value) || value < 0) value = 0;
    m_stream->seek(qint64(std::llround(value * 1000)));
    if (m_hasMeta && value < m_meta.duration && m_host.barIsStop())
        m_stream->resume();
    else if (!m_host.barIsStop())
        startTick(); // still playing: the bar follows the video again
}

void VideoCore::videoFinish() {
    if (m_isEnd || !m_stream) return;
    // Set before the pause, so that a further report of the end returns at once.
    m_isEnd = true;
    m_stream->pause();
    m_isFinish = true;
}

// ---- orientation ----------------------------------------------------------------------------

void VideoCore::listenToResize(bool on) {
    if (on == m_listeningResize) return;
    m_listeningResize = on;
    Orientation& o = Platform::orientation();
    if (on)
        o.onResized = [this] { onStageResized(); };
    else
        o.onResized = nullptr;
}

// The listener and m_hasTurn are in place before the screen is told to turn, as onStageResized
// reads the flag to choose the layout. On the way back the listener stays until the portrait size
// has arrived.
void VideoCore::turnVideo() {
    Orientation& o = Platform::orientation();
    if (!o.canTurn()) return;
    if (!m_hasTurn) {
        listenToResize(true);
        m_hasTurn = true;
        o.setLandscape(true);
    } else {
        m_hasTurn = false;
        stopCountdown();
        o.setLandscape(false);
    }
}

void VideoCore::onStageResized() {
    if (m_hasTurn) {
        m_host.layoutFor(true, m_top);
        startCountdown(true);
    } else {
        listenToResize(false);
        m_host.layoutFor(false, m_top);
        stopCountdown();
        m_host.showControls(true);
    }
}

void VideoCore::startCountdown(bool afresh) {
    // Without afresh a running countdown keeps its remaining time; with it the full time starts
    // again.
    if (m_countdown && !afresh) return;
    stopCountdown();
    m_countdown = Platform::scheduler().singleShot(kControlHideMs, [this] {
        // The timer has fired, so its handle is dropped; otherwise startCountdown(false) would
        // take it for running.
        m_countdown = 0;
        m_host.showControls(false);
    });
}

void VideoCore::stopCountdown() {
    if (m_countdown) Platform::scheduler().cancel(m_countdown);
    m_countdown = 0;
}

void VideoCore::barPointer(bool down) {
    if (!m_hasTurn) return;
    // The controls must not vanish under a finger, so the time to hide them counts from the
    // release.
    if (down)
        stopCountdown();
    else
        startCountdown(true);
}

// ---- closing --------------------------------------------------------------------------------

void VideoCore::backEvent() {
    // In landscape the first back only returns to portrait, and the next one closes.
    if (m_hasTurn)
        turnVideo();
    else
        cleanAll();
}

void VideoCore::navigatorClean() {
    cleanAll();
}

void VideoCore::grammerControl(const QString& command, const QString& url) {
    if (command == QLatin1String("stop")) {
        if (m_stream) m_stream->pause();
    } else if (command == QLatin1String("play")) {
        if (!m_videoUrl.isEmpty()) {
            if (m_stream) m_stream->resume();
        } else {
            PlayVideo(url);
        }
    }
}

void VideoCore::cleanAll() {
    stopTick();
    // A turn back to portrait whose resize has not come yet, or a close straight from
    // landscape: the player and the screen take the portrait size now, so that nothing stays
    // turned once the player is gone.
    const bool restore = m_hasTurn || m_listeningResize;
    const bool turned = m_hasTurn;
    m_hasTurn = false;
    stopCountdown();
    listenToResize(false);
    if (turned) Platform::orientation().setLandscape(false);
    if (restore) m_host.layoutFor(false, m_top);
    if (m_stream) {
        Store& store = Config::per();
        // The position is read while m_stream is still set, as positionSeconds gives 0 without it.
        // A finished video stores 0 and so starts from the beginning next time.
        store.setProperty(m_videoUrl, m_isFinish ? Value(0) : Value(positionSeconds()));
        if (m_options.saveOnClose) store.save();
        // Moved out first, so that anything called back during the close finds m_stream empty and
        // returns.
        std::unique_ptr<VideoStream> stream = std::move(m_stream);
        stream->onStatus = nullptr;
        stream->onMetaData = nullptr;
        stream->onSeekInvalid = nullptr;
        stream->close();
    }
    m_host.detachStream();
    m_host.hidePlayer();
    m_host.barProgress(0);
    Platform::keepAwake().setKeepAwake(false);
    m_awake = false;
    // Comes last, when this object has nothing left to change, since the listeners may do as they
    // like with the player.
    m_host.dispatchClose();
}
