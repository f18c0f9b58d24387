#pragma once
// The older phonetic slide player without its widgets: a list of slides (picture, sound, and
// on the first slide a key tip text and a video) played as a show. It opens paused on slide
// 1; play plays the slide's sound, waits 1200 ms after it ends, slides the next picture in and
// plays on, and stops after the last slide. Repeat plays the same slide's sound again and
// again; swipes move while the show runs; the key tip pauses while it is open (its panel shows
// only on a Chinese system); the video of the first slide replaces the pictures until it ends,
// fails or stalls (a 4000 ms watchdog gives a stream up that makes no progress), and the show
// goes on.
//
// The widgets (PhoneticPlayView, ImageMoveGroup) show this state: the core asks its view to
// run a slide move (Hooks::move) and is told when it has ended (movingOver()); the video
// display comes and goes through Hooks as well.
#include "core/Value.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class SoundOutput;
class VideoStream;

namespace ThreeStep {

class PhoneticPlayCore {
public:
    static constexpr int kNextDelayMs = 1200;
    static constexpr int kRetryMs = 4000;
    static constexpr int kMaxRetries = 3;

    struct Slide {
        QString image, mp3, key, video;
    };
    /// What the widgets do for the core.
    struct Hooks {
        /// Runs a slide move: the waiting holder shows `image` and comes in from the left
        /// ("left") or the right ("right"); the view calls movingOver() at its end.
        std::function<void(const QString& direction, const QString& image)> move;
        /// Stops a running move where it is and clears both pictures (leaving).
        std::function<void()> clearMove;
        /// The video display: shown over everything for a stream, sized to the video.
        std::function<void(VideoStream* stream)> showVideo;
        std::function<void(int width, int height)> sizeVideo;
        std::function<void()> hideVideo;
        /// Anything shown changed.
        std::function<void()> changed;
        /// The device's system language code ("zh-CN", "en-US", ...).
        std::function<QString()> systemLanguage;
    };

    explicit PhoneticPlayCore(Hooks hooks);
    ~PhoneticPlayCore();
    PhoneticPlayCore(const PhoneticPlayCore&) = delete;
    PhoneticPlayCore& operator=(const PhoneticPlayCore&) = delete;

    /// The slide records ({image, mp3, key, video}) of the screen's data.
    void setSlides(const ArrayPtr& records);
    QList<Slide> slides() const { return m_slides; }
    Slide slide(unsigned i) const { return m_slides.value(int(i)); }

    // Inputs.
    void pagerPressed() { isGesture = false; }
    void pagerTapped();
    /// A horizontal swipe: -1 toward the left, +1 toward the right.
    void swiped(int offset);
    void playTapped();
    void rePlayTapped();
    void videoTapped();
    void tipTapped();
    void movingOver();
    /// The screen became active again: a video redraws its picture.
    void activeAgain();
    /// Leaving: everything stops.
    void cleanAll();

    // State (read by the widgets).
    bool isStop = true;
    bool isGesture = false;
    unsigned centerNum = 0;
    bool isMoving = false;
    unsigned imageStateUint = 0; // key tip closed (0) or open (1)
    bool tipButtonVisible = false;
    bool tipPanelVisible = false;
    bool pagerVisible = true;
    unsigned playState = 0;   // play button: 1 running, 0 paused
    unsigned rePlayState = 0; // repeat button: 1 on
    bool playEnabled = true, rePlayEnabled = true, vedioEnabled = false, vedioCanMouse = true;
    bool videoUp() const { return bool(m_stream); }
    bool waiting() const { return m_wait != 0; }
    bool soundPlaying() const;
    /// The sound being loaded or played (tests script it).
    SoundOutput* sound() const { return m_sound.get(); }
    VideoStream* stream() const { return m_stream.get(); }
    bool isStart = false;
    int videoWidth = 0, videoHeight = 0;
    double retryPrevTime = 0;
    int retryCount = 0;
    bool retryRunning() const { return m_retry != 0; }

    bool hasKey() const { return !slide(0).key.isEmpty(); }
    bool hasVideo() const { return !slide(0).video.isEmpty(); }

private:
    void moveToX(const QString& direction);
    void startPlay();
    void stopMp3();
    void soundEnded();
    void playNext();
    void setPlayOrStop();
    void cancelWait();
    void closeTip();
    void toggleTip();
    void startVideo();
    void onStatus(const QString& code);
    void retryTick();
    void retry();
    void clearClass();
    void backToImage();
    void changed();

    Hooks m_hooks;
    QList<Slide> m_slides;
    std::unique_ptr<SoundOutput> m_sound;
    bool m_watchingEnd = false;
    int m_wait = 0;
    std::unique_ptr<VideoStream> m_stream;
    int m_retry = 0;
    bool m_connected = false;
};

} // namespace ThreeStep
