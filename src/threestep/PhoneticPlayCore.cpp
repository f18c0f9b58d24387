/*
 * Runs the slide show from timers, sound callbacks and stream status codes. A slide's sound leads
 * through soundEnded() and a wait to playNext() and moveToX(); when the view reports the end of
 * the move, movingOver() starts the next sound and closes the loop. Taps and swipes break into it,
 * and a video takes its place until backToImage() and startPlay() pick it up again. The state lies
 * in public fields, and changed() tells the view to read them again.
 */
#include "threestep/PhoneticPlayCore.h"

#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "shell/CustomAdvertise.h"
#include "shell/SoundPlayerCore.h"

#include <QUrl>

using namespace ThreeStep;

namespace {

/// Releases an output once the notice under way has returned (it may be the output's own).
template <class T> void dropLater(std::unique_ptr<T>& owned) {
    if (!owned) return;
    // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not. The move
    // leaves `owned` null at once, so the identity checks in late callbacks already fail while the
    // object still lives.
    std::shared_ptr<T> dying(std::move(owned));
    Platform::scheduler().singleShot(0, [dying] {});
}

bool isChinese(const QString& code) {
    return code == QLatin1String("zh-CN") || code == QLatin1String("zh-TW");
}

} // namespace

PhoneticPlayCore::PhoneticPlayCore(Hooks hooks) : m_hooks(std::move(hooks)) {}

// Both timers call back into this object, so they are cancelled before its members go.
PhoneticPlayCore::~PhoneticPlayCore() {
    cancelWait();
    if (m_retry) Platform::scheduler().cancel(m_retry);
    if (m_sound) m_sound->stop();
    if (m_stream) m_stream->close();
}

// Entries that are not objects are skipped, so slide numbers count the kept records. A null or
// empty array leaves slide(0) with empty texts, which turns the tip and video buttons off.
void PhoneticPlayCore::setSlides(const ArrayPtr& records) {
    m_slides.clear();
    if (records)
        for (const Value& v : records->items())
            if (const ObjectPtr o = v.toObject())
                m_slides.append(
                    {o->get(QStringLiteral("image")).toText(), o->get(QStringLiteral("mp3")).toText(),
                     o->get(QStringLiteral("key")).toText(), o->get(QStringLiteral("video")).toText()});
    centerNum = 0;
    tipButtonVisible = hasKey();
    vedioEnabled = hasVideo();
    changed();
}

void PhoneticPlayCore::changed() {
    if (m_hooks.changed) m_hooks.changed();
}

// m_watchingEnd is set when the sound has loaded and cleared at its end, so a sound still loading
// does not count as playing.
bool PhoneticPlayCore::soundPlaying() const {
    return m_sound && m_watchingEnd && !isStop;
}

void PhoneticPlayCore::cancelWait() {
    if (m_wait) Platform::scheduler().cancel(m_wait);
    m_wait = 0;
}

// ---------------------------------------------------------------------------------------------
// The pager

void PhoneticPlayCore::moveToX(const QString& direction) {
    // One move at a time: a request made during a move is dropped, so each movingOver() belongs to
    // the slide centerNum already names.
    if (isMoving || m_slides.isEmpty()) return;
    tipButtonVisible = false;
    tipPanelVisible = false;
    if (direction == QLatin1String("left")) {
        if (centerNum == 0) return changed();
        --centerNum;
    } else {
        // Going right wraps: with five slides, centerNum 4 goes to 0 and 2 goes to 3. Going left
        // stops at 0.
        centerNum = centerNum + 1 >= unsigned(m_slides.size()) ? 0 : centerNum + 1;
    }
    // A move replaces any advance still pending.
    cancelWait();
    // Set before the hook is called, because movingOver() ignores a notice while isMoving is
    // false, and without a move hook it runs right here.
    isMoving = true;
    changed();
    if (m_hooks.move)
        m_hooks.move(direction, slide(centerNum).image);
    else
        movingOver();
}

// An end notice that arrives after cleanAll() has cleared isMoving is ignored, so it starts no
// sound on a screen being left.
void PhoneticPlayCore::movingOver() {
    if (!isMoving) return;
    isMoving = false;
    tipButtonVisible = hasKey();
    cancelWait();
    vedioCanMouse = true;
    vedioEnabled = hasVideo();
    startPlay();
}

// ---------------------------------------------------------------------------------------------
// Sound

void PhoneticPlayCore::startPlay() {
    // stopMp3() sets isStop, so the flag can be cleared only after this call.
    stopMp3();
    isStop = false;
    changed();
    const QString mp3 = slide(centerNum).mp3;
    // Without a sound there is no end to wait for: the show counts as running but stays on this
    // slide until a tap or swipe.
    if (mp3.isEmpty()) return;
    m_sound = Platform::createSoundOutput();
    SoundOutput* s = m_sound.get();
    s->onLoaded = [this, s] {
        // A callback of a sound that has since been replaced or dropped fails this test and does
        // nothing.
        if (s != m_sound.get()) return;
        m_watchingEnd = true;
        s->play(1);
    };
    s->onEnded = [this, s] {
        if (s != m_sound.get() || !m_watchingEnd) return;
        m_watchingEnd = false;
        soundEnded();
    };
    // A sound that cannot be loaded leaves the show on its slide, silent and running.
    s->onError = [](const QString&) {};
    s->load(SoundPlayerCore::resolveAddress(mp3));
}

// A sound still loading is not stopped, only dropped: m_sound becomes null, so its onLoaded no
// longer starts it.
void PhoneticPlayCore::stopMp3() {
    isStop = true;
    if (m_sound && m_watchingEnd) m_sound->stop();
    m_watchingEnd = false;
    dropLater(m_sound);
}

void PhoneticPlayCore::soundEnded() {
    if (isStop) return;
    // Repeat starts the same slide again at once, without the wait that comes before an advance.
    if (rePlayState == 1) {
        startPlay();
        return;
    }
    cancelWait();
    m_wait = Platform::scheduler().singleShot(kNextDelayMs, [this] {
        // The timer has fired, so its handle is cleared first; moveToX() would otherwise cancel a
        // handle that is already spent.
        m_wait = 0;
        playNext();
    });
}

void PhoneticPlayCore::playNext() {
    // The automatic advance does not wrap: with three slides it moves from 1 to 2, and at 2 it
    // ends the show with the play button back on paused.
    if (centerNum + 1 >= unsigned(m_slides.size())) {
        isStop = true;
        playState = 0;
        changed();
        return;
    }
    // The video button takes no tap while the automatic advance moves (until its end).
    vedioCanMouse = false;
    moveToX(QStringLiteral("right"));
    changed();
}

// ---------------------------------------------------------------------------------------------
// Taps and swipes

void PhoneticPlayCore::setPlayOrStop() {
    if (videoUp() || tipPanelVisible || isMoving || m_slides.isEmpty()) return;
    if (playState == 1) {
        cancelWait();
        playState = 0;
        stopMp3();
        changed();
        return;
    }
    playState = 1;
    // Play on the last slide starts the show over: moveToX() wraps to slide 0, and movingOver()
    // starts the sound once the move has ended.
    if (centerNum + 1 >= unsigned(m_slides.size()))
        moveToX(QStringLiteral("right"));
    else
        startPlay();
    changed();
}

// pagerPressed() clears isGesture and swiped() sets it, so the release that ends a swipe does not
// also pause or start the show.
void PhoneticPlayCore::pagerTapped() {
    if (isGesture) return;
    setPlayOrStop();
}

void PhoneticPlayCore::swiped(int offset) {
    if (videoUp()) return;
    // Set before the pause check, so a swipe that moves nothing is still not taken for a tap.
    isGesture = true;
    if (isStop) return; // while the show is paused a swipe moves nothing
    if (offset > 0) {
        moveToX(QStringLiteral("left"));
    } else if (offset < 0) {
        // A swipe onward from the last slide ends the show here, before moveToX() could wrap it to
        // the first.
        if (centerNum + 1 >= unsigned(m_slides.size())) {
            cancelWait();
            isStop = true;
            playState = 0;
            stopMp3();
            changed();
        } else {
            moveToX(QStringLiteral("right"));
        }
    }
}

void PhoneticPlayCore::closeTip() {
    imageStateUint = 0;
    tipPanelVisible = false;
}

void PhoneticPlayCore::toggleTip() {
    if (imageStateUint == 0) {
        imageStateUint = 1;
        const QString language = m_hooks.systemLanguage ? m_hooks.systemLanguage() : QString();
        // The button's state changes in any language, but the panel needs a Chinese code. Without
        // the language hook the code is empty and the panel stays hidden.
        tipPanelVisible = isChinese(language);
    } else {
        closeTip();
    }
}

void PhoneticPlayCore::tipTapped() {
    if (isMoving) return;
    if (!isGesture) {
        // imageStateUint still holds the state before this tap: 0 means the tip is about to open,
        // so the show pauses; 1 means it is about to close, so the slide's sound starts from the
        // beginning.
        if (imageStateUint == 0) {
            playState = 0;
            cancelWait();
            stopMp3();
        } else {
            playState = 1;
            startPlay();
        }
    }
    toggleTip();
    changed();
}

void PhoneticPlayCore::playTapped() {
    if (videoUp() || isMoving) return;
    // The tip is closed first, because setPlayOrStop() refuses to act while its panel is visible.
    if (playState == 0 && imageStateUint == 1) closeTip();
    setPlayOrStop();
    changed();
}

void PhoneticPlayCore::rePlayTapped() {
    if (isMoving) return;
    if (imageStateUint == 1) closeTip();
    // While a video is up only the repeat flag flips; it takes effect when the slide sounds
    // resume.
    if (videoUp()) {
        rePlayState = rePlayState ? 0 : 1;
        return changed();
    }
    if (playState == 0) playState = 1;
    rePlayState = rePlayState ? 0 : 1;
    startPlay();
    changed();
}

void PhoneticPlayCore::videoTapped() {
    if (videoUp() || isMoving || !vedioEnabled || !vedioCanMouse || !CustomAdvertise::isCanNet) return;
    cancelWait();
    rePlayEnabled = false;
    playState = 0;
    stopMp3();
    startVideo();
    pagerVisible = false;
    if (hasKey() && imageStateUint == 1) closeTip();
    playEnabled = false;
    vedioEnabled = false;
    changed();
}

void PhoneticPlayCore::activeAgain() {
    if (m_stream) m_stream->seek(m_stream->position());
}

// ---------------------------------------------------------------------------------------------
// Video

void PhoneticPlayCore::startVideo() {
    isStart = false;
    videoWidth = videoHeight = 0;
    // The connection opens without a server (no streaming server is set): it is made at once
    // and the stream plays the address directly.
    clearClass();
    // Set after clearClass(), which clears it along with any earlier stream and watchdog.
    m_connected = true;
    m_stream = Platform::createVideoStream();
    VideoStream* stream = m_stream.get();
    stream->setBufferTime(1);
    stream->onStatus = [this, stream](const QString& code) {
        if (stream == m_stream.get()) onStatus(code);
    };
    stream->onMetaData = [this, stream](qint64, int width, int height) {
        if (stream != m_stream.get()) return;
        videoWidth = width;
        videoHeight = height;
        if (videoWidth > 0 && m_hooks.sizeVideo) m_hooks.sizeVideo(videoWidth, videoHeight);
    };
    if (m_hooks.showVideo) m_hooks.showVideo(stream);
    // The video comes from slide 0 whichever slide is in the centre, matching hasVideo().
    const QString address = slide(0).video;
    const QUrl url = MediaAddress::toUrl(address);
    // An address that gives no URL is passed to the stream as it stands.
    stream->play(url.isEmpty() ? address : url.toString());
}

void PhoneticPlayCore::onStatus(const QString& code) {
    if (code == QLatin1String("NetStream.Play.Start")) {
        if (videoWidth > 0 && m_hooks.sizeVideo) m_hooks.sizeVideo(videoWidth, videoHeight);
    } else if (code == QLatin1String("NetStream.Buffer.Flush")) {
        // After a flush no more data is to come, so the next empty buffer means the end; before
        // it, an empty buffer means a stall.
        isStart = true;
    } else if (code == QLatin1String("NetStream.Buffer.Empty") && !isStart) {
        // Stalled: the watchdog looks at its progress.
        if (!m_retry) m_retry = Platform::scheduler().repeat(kRetryMs, [this] { retryTick(); });
    } else if (code == QLatin1String("NetStream.Buffer.Empty") ||
               code == QLatin1String("NetStream.Play.Stop")) {
        // Played out: the show goes on from the slide in the centre.
        clearClass();
        backToImage();
        startPlay();
    } else if (code == QLatin1String("NetStream.Play.StreamNotFound") ||
               code == QLatin1String("NetStream.Play.Failed")) {
        clearClass();
        backToImage();
    }
    changed();
}

void PhoneticPlayCore::retryTick() {
    if (!m_stream) return retry();
    const double time = double(m_stream->position());
    // No progress since the stored position ends the video: 1500 at one tick and 1500 at the next
    // calls retry(), while 1500 and then 3200 lets it go on.
    if (time == retryPrevTime) return retry();
    retryPrevTime = time;
    if (!m_connected) {
        if (++retryCount > kMaxRetries) {
            retryCount = 0;
            retry();
        }
    } else {
        retryCount = 0;
    }
}

// Does not open the stream again: it gives the video up, brings the pictures back and plays the
// centre slide's sound.
void PhoneticPlayCore::retry() {
    clearClass();
    backToImage();
    startPlay();
    changed();
}

void PhoneticPlayCore::clearClass() {
    if (m_retry) Platform::scheduler().cancel(m_retry);
    m_retry = 0;
    m_connected = false;
    // With no stream up the hook is not called, so this can run before a first video as well.
    // dropLater() empties m_stream first, so videoUp() is already false inside hideVideo.
    if (m_stream) {
        m_stream->close();
        dropLater(m_stream);
        if (m_hooks.hideVideo) m_hooks.hideVideo();
    }
}

// Reverses the button and pager state set by videoTapped(). It starts no sound itself; that is
// left to the caller.
void PhoneticPlayCore::backToImage() {
    playState = 1;
    pagerVisible = true;
    playEnabled = true;
    vedioEnabled = hasVideo();
    rePlayEnabled = true;
}

// Shuts each source of a later callback: the wait, the running move, the sound, and the stream
// with its watchdog.
void PhoneticPlayCore::cleanAll() {
    cancelWait();
    if (m_hooks.clearMove) m_hooks.clearMove();
    isMoving = false;
    stopMp3();
    clearClass();
    changed();
}
