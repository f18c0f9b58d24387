/*
 * Runs a lesson as a chain of timed steps: a line sounds, its end schedules a step, and that step
 * plays the next line, asks the pager for a slide move or ends the lesson. A move breaks the chain
 * until moveEnd() brings the new slide index and starts the sound again. The slide index, the line
 * index and the stopped flag are shared by these steps and by the user's actions. Until start()
 * fills the slide list, playMp3() does nothing.
 */
#include "threestep/SlidePlayerCore.h"

#include "platform/Platform.h"
#include "threestep/DownLoad.h"

namespace ThreeStep {

SoundPlayerCore::Rules SlidePlayerCore::lineRules() {
    SoundPlayerCore::Rules r;
    r.lineNeedsMp3 = true;
    r.reportsProgress = false;
    r.stopCancelsLoading = true;
    return r;
}

SlidePlayerCore::SlidePlayerCore(Host& host) : m_host(host), m_sound(lineRules()) {
    m_sound.addEventListener(SoundPlayerCore::MP3_PLAY_FINISH, [this](Event&) { lineEnded(); });
}

SlidePlayerCore::~SlidePlayerCore() {
    // Both timer callbacks hold this, so neither may still be waiting when the player goes away.
    cancelTimer(m_clearTime);
    cancelTimer(m_delayPlayNum);
}

QList<LessonLine> SlidePlayerCore::linesOf(quint32 slide) const {
    if (!m_msArray || slide >= quint32(m_msArray->size())) return {};
    return recordsOf<LessonLine>(m_msArray->at(int(slide)).toArray());
}

QString SlidePlayerCore::videoOf(quint32 slide) const {
    if (slide >= quint32(m_slides.size())) return {};
    return SlidePicture(m_slides.at(int(slide))).video();
}

// ---- starting and stopping ------------------------------------------------------------------

void SlidePlayerCore::start(const ArrayPtr& pvArray, const ArrayPtr& msArray) {
    DownLoad& loader = DownLoad::getInstance();
    m_slides.clear();
    if (pvArray)
        for (const Value& v : pvArray->items())
            if (ObjectPtr o = v.toObject()) m_slides.append(o);
    m_msArray = msArray;
    m_host.messageSetSubArray(loader.important(), loader.allSubArray());
    m_host.endSetBtnVisible(loader.hasPrivious(), loader.hasNext());

    m_pictures.clear();
    for (const ObjectPtr& o : m_slides)
        m_pictures.append(SlidePicture(o).picture());
    m_host.pagerSetImages(m_pictures);
    m_host.barSetVideo(videoOf(0));

    stopMp3();
    m_progressNum = 0;
    m_playDialogueNum = 0;
    m_over = false;
    setStop(false);
    const bool any = !m_slides.isEmpty();
    m_host.barSetEnabled(any);
    if (!any) {
        m_host.setProgress(0);
        m_host.subClean();
        return;
    }
    // Follows the pager's rule, (index + 1) / pictures, for index 0: four slides give 0.25.
    m_host.setProgress(1.0 / double(m_slides.size()));
    m_host.subSetAc(linesOf(0), m_subNum);
    m_host.subSetPlay(0);
    m_delayPlayNum = Platform::scheduler().singleShot(kFirstLineMs, [this] {
        m_delayPlayNum = 0;
        playMp3();
    });
}

void SlidePlayerCore::cleanAll() {
    stopMp3();
    m_pictures.clear();
    m_host.subClean();
    setStop(false);
    m_over = false;
    m_host.showPlayOver(false);
}

void SlidePlayerCore::stopAllMp3() {
    setStop(true);
    stopMp3();
}

void SlidePlayerCore::stopMp3() {
    cancelTimer(m_clearTime);
    cancelTimer(m_delayPlayNum);
    m_sound.cleanMp3();
}

void SlidePlayerCore::setStop(bool stopped) {
    m_stop = stopped;
    m_host.barSetStop(stopped);
}

void SlidePlayerCore::cancelTimer(int& id) {
    if (id) Platform::scheduler().cancel(id);
    id = 0;
}

void SlidePlayerCore::schedule(int ms, void (SlidePlayerCore::*step)()) {
    cancelTimer(m_clearTime);
    m_clearTime = Platform::scheduler().singleShot(ms, [this, step] {
        // Cleared before the step runs, because the step may schedule another: nextLine() can
        // reach lineEnded() through playMp3(). Clearing afterwards would lose the new id, and
        // stopMp3() could no longer cancel that timer.
        m_clearTime = 0;
        (this->*step)();
    });
}

// ---- lines ----------------------------------------------------------------------------------

void SlidePlayerCore::playMp3() {
    if (m_stop || m_progressNum >= allLength()) return;
    m_sound.cleanMp3();
    const QList<LessonLine> lines = linesOf(m_progressNum);
    if (m_playDialogueNum >= quint32(lines.size())) {
        // A slide without lines (or a line index past them) is passed in silence.
        lineEnded();
        return;
    }
    m_sound.playMp3(lines.at(int(m_playDialogueNum)).mp3());
}

void SlidePlayerCore::lineEnded() {
    const quint32 lineCount = quint32(linesOf(m_progressNum).size());
    if (m_loop && m_playDialogueNum < lineCount)
        schedule(kGapMs, &SlidePlayerCore::playMp3);
    else if (m_playDialogueNum + 1 >= lineCount && m_progressNum + 1 >= allLength())
        schedule(kEndMs, &SlidePlayerCore::classOver);
    else
        schedule(kGapMs, &SlidePlayerCore::nextLine);
}

void SlidePlayerCore::nextLine() {
    ++m_playDialogueNum;
    if (m_playDialogueNum < quint32(linesOf(m_progressNum).size())) {
        m_host.subSetPlay(int(m_playDialogueNum));
        playMp3();
        return;
    }
    // Reset before the pager is asked, because the move may end inside that call and moveEnd()
    // reads this index to select and play the line.
    m_playDialogueNum = 0;
    m_host.pagerGoTo(QStringLiteral("next"));
}

void SlidePlayerCore::classOver() {
    stopMp3();
    setStop(true);
    m_over = true;
    m_host.subClean();
    m_host.showPlayOver(true);
    m_host.barSetEnabled(false);
}

// ---- notices --------------------------------------------------------------------------------

void SlidePlayerCore::moveEnd(quint32 index, double rate) {
    if (index >= allLength()) return;
    m_progressNum = index;
    m_host.setProgress(rate);
    m_host.subSetAc(linesOf(index), m_subNum);
    m_host.subSetPlay(int(m_playDialogueNum));
    m_host.barSetVideo(videoOf(index));
    // A swipe made while paused changes the slide and its subtitles but stays silent.
    if (!m_stop) playMp3();
}

void SlidePlayerCore::swipe(int offset) {
    if (m_slides.isEmpty()) return;
    if (offset < 0) {
        stopMp3();
        if (m_progressNum + 1 >= allLength()) {
            classOver();
            return;
        }
        m_host.pagerGoTo(QStringLiteral("next"));
        m_playDialogueNum = 0;
    } else if (offset > 0 && m_progressNum > 0) {
        stopMp3();
        m_host.pagerGoTo(QStringLiteral("previous"));
        m_playDialogueNum = 0;
    }
}

void SlidePlayerCore::subItemClick(quint32 row) {
    // Until the move ends, the slide index still names the outgoing slide, so clicks are dropped
    // meanwhile.
    if (m_host.pagerIsMoving() || row >= quint32(linesOf(m_progressNum).size())) return;
    if (row == m_playDialogueNum) {
        if (m_stop) return;
        stopMp3();
        playMp3();
        return;
    }
    stopMp3();
    // While stopped, another row is only selected: playMp3() returns early, and a later "play"
    // starts from it.
    m_playDialogueNum = row;
    m_host.subSetPlay(int(row));
    playMp3();
}

void SlidePlayerCore::control(const QString& what) {
    if (what == QLatin1String("pause")) {
        stopMp3();
        setStop(true);
    } else if (what == QLatin1String("play")) {
        stopMp3();
        setStop(false);
        playMp3();
    } else if (what == QLatin1String("loop")) {
        m_loop = !m_loop;
        // Switching loop on restarts the current line at once; switching it off leaves the
        // sounding line alone.
        if (m_loop) {
            stopMp3();
            playMp3();
        }
    } else if (what == QLatin1String("key")) {
        m_host.showMessage();
    } else if (what == QLatin1String("subBtn")) {
        m_host.toggleChooser();
    } else if (what == QLatin1String("video")) {
        if (videoOf(m_progressNum).isEmpty()) return;
        setStop(true);
        stopMp3();
        m_videoOpen = true;
        m_host.openVideo(videoOf(m_progressNum));
    }
}

void SlidePlayerCore::videoClosed() {
    // Closing the video clears the stopped flag even if the lesson was paused before it opened,
    // and the current line is played anew.
    if (!m_videoOpen) return;
    m_videoOpen = false;
    stopMp3();
    setStop(false);
    playMp3();
}

void SlidePlayerCore::endControl(const QString& what) {
    if (what == QLatin1String("replay")) {
        if (m_slides.isEmpty()) return;
        m_host.showPlayOver(false);
        m_over = false;
        m_host.barSetEnabled(true);
        m_playDialogueNum = 0;
        // Must come before the restart: moveEnd() plays the first line only when the flag is off.
        // The slide index also returns to 0 through that report, not here.
        setStop(false);
        m_host.pagerReStart();
    } else if (what == QLatin1String("next") || what == QLatin1String("previous")) {
        m_host.askNeighbour(what == QLatin1String("next"));
    }
}

// Refills the subtitles that classOver() cleared. The stopped flag it set stays, so nothing sounds
// until a later action clears it.
void SlidePlayerCore::closePlayOver() {
    m_host.subSetAc(linesOf(m_progressNum), m_subNum);
    m_host.subSetPlay(int(m_playDialogueNum));
    m_host.showPlayOver(false);
    m_over = false;
    m_host.barSetEnabled(!m_slides.isEmpty());
}

void SlidePlayerCore::changeSub(quint32 mode) {
    if (mode > 2) return;
    m_subNum = mode;
    m_host.subSetAc(linesOf(m_progressNum), mode);
}

} // namespace ThreeStep
