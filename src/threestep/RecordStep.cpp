/*
 * Runs a listen-and-record exercise over lines grouped by slide. start() opens a lesson and goTo()
 * selects a line and plays its model sound. Progress and Control hold the faces of two button
 * groups and turn gestures into request strings, which onRecordPlayControl() and onRecordControl()
 * carry out. The current slide and line choose the sound, the store key and the reachable
 * neighbours, so they must be set before those are looked up. One player serves both sounds, and
 * m_playing tells whose events are arriving; two timers count the recording's length and its
 * playback.
 */
#include "threestep/RecordStep.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "platform/Platform.h"
#include "threestep/CustomMic.h"

namespace {
const QString kRecordByte = QStringLiteral("recordByte");
const QString kTimes = QStringLiteral("times");

SoundPlayerCore::Rules stepRules() {
    SoundPlayerCore::Rules r;
    r.reportsProgress = true; // the model bar follows every frame
    r.stopCancelsLoading = true;
    return r;
}
} // namespace

// --- Progress ---------------------------------------------------------------------------

QString RecordStep::Progress::pressMusic() {
    // A set flag means the sound counts as playing and the next press stops it. Starting one sound
    // clears the other's flag, so the two are not marked as playing together.
    if (!m_musicStop) {
        m_musicStop = true;
        m_recordStop = false;
        m_playState = QStringLiteral("musicPlay");
    } else {
        m_musicStop = false;
        m_playState = QStringLiteral("musicStop");
    }
    return m_playState;
}

QString RecordStep::Progress::pressRecord() {
    if (!m_recordStop) {
        m_recordStop = true;
        m_musicStop = false;
        m_playState = QStringLiteral("recordPlay");
    } else {
        m_recordStop = false;
        m_playState = QStringLiteral("recordStop");
    }
    return m_playState;
}

void RecordStep::Progress::changeBtnState(const QString& state) {
    // Only after a recording does the recording button show stop: its playback follows.
    m_musicStop = false;
    // Any other state clears both flags, which puts both buttons back to offering play.
    m_recordStop = state == QLatin1String("recordOver");
}

void RecordStep::Progress::cleanAll() {
    m_recordVisible = false;
    // The model button starts as playing because goTo() starts the line's sound itself.
    m_musicStop = true;
    m_recordStop = false;
    playNum = 0;
    recordNum = 0;
}

// --- Control ----------------------------------------------------------------------------

QString RecordStep::Control::press() {
    m_picture = Picture::Recording;
    m_controlState = QStringLiteral("recordDown");
    return m_controlState;
}

QString RecordStep::Control::up() {
    // Both release and leave end here; whichever comes first changes the state, so the second
    // returns an empty request and the recording ends once.
    if (m_controlState != QLatin1String("recordDown")) return {};
    m_picture = Picture::ReRecord;
    m_controlState = QStringLiteral("recordUp");
    return m_controlState;
}

QString RecordStep::Control::release() {
    return up();
}

QString RecordStep::Control::leave() {
    return up();
}

QString RecordStep::Control::tapPre() {
    m_picture = Picture::Ready;
    return QStringLiteral("preRecord");
}

QString RecordStep::Control::tapNext() {
    m_picture = Picture::Ready;
    return QStringLiteral("nextRecord");
}

void RecordStep::Control::setControlVisible(const QString& state) {
    m_visibleState = state;
    // The state names the line's place: "last" leaves only the previous button, "frist" only the
    // next one, "normal" both, and another value such as "only" neither.
    m_preVisible = state == QLatin1String("last") || state == QLatin1String("normal");
    m_nextVisible = state == QLatin1String("frist") || state == QLatin1String("normal");
}

QString RecordStep::Control::picturePath() const {
    switch (m_picture) {
    case Picture::Recording:
        return RECORDING_PNG;
    case Picture::ReRecord:
        return RE_RECORD_PNG;
    case Picture::Ready:
        break;
    }
    return START_RECORD_PNG;
}

// --- The step ---------------------------------------------------------------------------

RecordStep::RecordStep() : m_player(stepRules()) {
    m_player.addEventListener(SoundPlayerCore::MP3_PROGRESS, [this](Event&) { onPlayerProgress(); });
    m_player.addEventListener(SoundPlayerCore::MP3_PLAY_FINISH, [this](Event&) { onPlayerFinish(); });
    m_progress.cleanAll();
}

RecordStep::~RecordStep() {
    *m_alive = false;
    // The timer callbacks capture this, so they are cancelled here; the cleared alive flag also
    // makes a late tick do nothing.
    cancelTimer(m_time);
    cancelTimer(m_progressTime);
    if (m_mic) m_mic->stopRecord();
}

QString RecordStep::recordObjKey(const QString& lessonKey, int slide, int line) {
    return Config::localClassStr + QStringLiteral("recordObj") + lessonKey + u':' + QString::number(slide) +
           u'_' + QString::number(line);
}

QString RecordStep::recordArrayKey(const QString& lessonKey) {
    return Config::localClassStr + QStringLiteral("recordArray") + lessonKey;
}

int RecordStep::slideCount() const {
    return m_mp3Array ? m_mp3Array->size() : 0;
}

int RecordStep::lineCount(int slide) const {
    if (!m_mp3Array) return 0;
    const ArrayPtr lines = m_mp3Array->at(slide).toArray();
    return lines ? lines->size() : 0;
}

RecordStep::Position RecordStep::firstPosition() const {
    for (int s = 0; s < slideCount(); ++s)
        if (lineCount(s) > 0) return {s, 0};
    return {};
}

RecordStep::Position RecordStep::nextPosition(Position from) const {
    if (!from.valid()) return {};
    // Stays on the slide while it has lines left, then skips slides without lines. With 2, 0 and 3
    // lines, {0, 1} is followed by {2, 0}.
    if (from.line + 1 < lineCount(from.slide)) return {from.slide, from.line + 1};
    for (int s = from.slide + 1; s < slideCount(); ++s)
        if (lineCount(s) > 0) return {s, 0};
    return {};
}

RecordStep::Position RecordStep::previousPosition(Position from) const {
    if (!from.valid()) return {};
    // The reverse walk enters an earlier slide at its last line: with 2, 0 and 3 lines, {2, 0}
    // goes back to {0, 1}.
    if (from.line > 0 && from.line - 1 < lineCount(from.slide)) return {from.slide, from.line - 1};
    for (int s = from.slide - 1; s >= 0; --s)
        if (const int n = lineCount(s); n > 0) return {s, n - 1};
    return {};
}

void RecordStep::start(const ArrayPtr& pictures, const ArrayPtr& lines, const QString& lessonKey) {
    // 1.
    m_hasStart = true;
    m_pictureArray = pictures;
    m_mp3Array = lines;
    m_lessonKey = lessonKey;
    if (!m_mic) m_mic = CustomMic::getInstance();
    stopMp3();
    const Position first = firstPosition();
    // Slide and line are set ahead of takeStoredRecording(), which builds its store key from them.
    m_progressNum = first.valid() ? quint32(first.slide) : 0;
    m_playDialogueNum = first.line;
    // 2.
    takeStoredRecording();
    // 3.
    Store& per = Config::per();
    m_recordArray = per.getProperty(recordArrayKey(m_lessonKey)).toArray();
    if (!m_recordArray) {
        m_recordArray = Array::create();
        per.setProperty(recordArrayKey(m_lessonKey), Value(m_recordArray));
    }
    // 4.
    m_allLength = m_pictureArray ? quint32(m_pictureArray->size()) : 0;
    // Must come before updateControlState(), which works out the neighbours from the current
    // position.
    goTo(first);
    updateControlState();
    changed();
}

void RecordStep::setProgressNum(int slide) {
    m_progressNum = quint32(qMax(0, slide));
    const ObjectPtr picture = m_pictureArray ? m_pictureArray->at(slide).toObject() : nullptr;
    m_picture = SlidePicture(picture).picture();
}

void RecordStep::goTo(Position p) {
    m_overVisible = false;
    setProgressNum(p.valid() ? p.slide : 0);
    m_playDialogueNum = p.line;
    playMp3();
}

void RecordStep::playMp3() {
    // 1.
    m_player.cleanMp3();
    m_playing = Playing::Nothing;
    // 2.
    const ArrayPtr lines = m_mp3Array ? m_mp3Array->at(int(m_progressNum)).toArray() : nullptr;
    const LessonLine line(lines ? lines->at(m_playDialogueNum).toObject() : nullptr);
    m_subText = hasLine() ? line.eSub() + u'\n' + line.cSub() : QString();
    // 3. An address that leads outside the lesson's media plays nothing.
    const QString address = line.mp3();
    // The subtitle is already set, so a line without a playable sound still shows its text, and
    // m_playing stays at Nothing.
    if (address.isEmpty() || !MediaAddress::isLessonAddress(address)) return;
    m_progress.playNum = 0;
    // Set before the player starts, so progress and finish events are credited to the model sound.
    m_playing = Playing::Model;
    m_player.playMp3(address);
}

void RecordStep::onPlayerProgress() {
    if (m_playing != Playing::Model) return;
    m_progress.playNum = qBound(0.0, m_player.mp3ProgressRate(), 1.0);
    changed();
}

void RecordStep::onPlayerFinish() {
    // The end of a recording's sound changes nothing: its bar follows the tenths it lasted.
    if (m_playing != Playing::Model) return;
    m_playing = Playing::Nothing;
    m_progress.playNum = 1;
    m_progress.changeBtnState(QStringLiteral("musicPlayOver"));
    changed();
}

void RecordStep::cancelTimer(int& id) {
    // An id of 0 stands for no timer, so cancelling twice is harmless.
    if (id) Platform::scheduler().cancel(id);
    id = 0;
}

void RecordStep::stopMp3() {
    m_player.cleanMp3();
    m_playing = Playing::Nothing;
    // Both counters stop with the sound: the playback bar's timer and the one measuring a
    // recording.
    cancelTimer(m_progressTime);
    cancelTimer(m_time);
}

void RecordStep::fristCome() {
    stopMp3();
    m_progress.changeBtnState(QStringLiteral("musicPlayOver"));
    changed();
}

void RecordStep::cleanAll() {
    // Does nothing unless start() has run since the last clean-up.
    if (!m_hasStart) return;
    // 1.
    m_hasStart = false;
    stopMp3();
    // 2.
    m_control.clean();
    m_progress.cleanAll();
    m_picture.clear();
    // 3.
    if (m_mic) m_mic->cleanAll();
    m_control.setControlVisible(QStringLiteral("frist"));
    // Drops this step's hold on the microphone after cleaning it; the next start() fetches it
    // again.
    m_mic.reset();
    changed();
}

void RecordStep::onRecordControl(const QString& what) {
    if (!m_hasStart) return;
    if (what == QLatin1String("recordDown"))
        recordDown();
    else if (what == QLatin1String("recordUp"))
        recordUp();
    else if (what == QLatin1String("nextRecord"))
        move(true);
    else if (what == QLatin1String("preRecord"))
        move(false);
    else
        return;
    changed();
}

void RecordStep::onRecordPlayControl(const QString& what) {
    if (!m_hasStart) return;
    if (what == QLatin1String("musicPlay")) {
        // playMp3() clears the player but not the timers, so without this the recording's bar
        // would go on advancing under the model sound.
        stopMp3();
        playMp3();
    } else if (what == QLatin1String("recordPlay")) {
        stopMp3();
        recordSoundPlay();
    } else if (what == QLatin1String("musicStop") || what == QLatin1String("recordStop")) {
        stopMp3();
    } else {
        return;
    }
    changed();
}

void RecordStep::recordDown() {
    if (!hasLine()) return; // nothing to record for
    // 1.
    stopMp3();
    // 2. The kept recording stays in the store until a recording replaces it.
    m_times = 0;
    // A fresh buffer, because m_recordByte may be the stored recording itself, which the
    // microphone must not write into.
    m_recordByte = ByteBuffer::create();
    // 3.
    std::weak_ptr<bool> alive = m_alive;
    m_time = Platform::scheduler().repeat(kTickMs, [this, alive] {
        // The weak pointer is checked before any member is touched, so a tick after destruction
        // has no effect.
        if (auto a = alive.lock(); a && *a) {
            ++m_times;
            changed();
        }
    });
    // 4.
    if (m_mic) m_mic->startRecord(m_recordByte);
    // 5.
    m_progress.changeBtnState(QStringLiteral("recordStart"));
    m_progress.setRecordVisiable(true);
}

void RecordStep::recordUp() {
    // 1.
    if (m_mic) m_mic->stopRecord();
    cancelTimer(m_time);
    if (!hasLine()) return;
    // 2. Nothing was recorded: the line's kept recording stays, and stays current.
    if (m_times == 0 || !m_recordByte || m_recordByte->size() == 0) {
        // recordDown() replaced the buffer and zeroed the count, so the earlier recording has to
        // be read back from the store.
        takeStoredRecording();
        return;
    }
    // 3.
    const BytesPtr copy = ByteBuffer::create(m_recordByte->data());
    const ObjectPtr record = Object::create();
    // The store gets a copy, so later changes to the live buffer do not reach it. The tick count
    // is saved along with it because playback needs it to scale the bar.
    record->set(kRecordByte, Value(copy));
    record->set(kTimes, Value(m_times));
    Store& per = Config::per();
    per.setProperty(recordObjKey(m_lessonKey, int(m_progressNum), m_playDialogueNum), Value(record));
    if (m_recordArray) {
        ArrayPtr slide = m_recordArray->at(int(m_progressNum)).toArray();
        // A slide's list is created when its first line is recorded.
        if (!slide) {
            slide = Array::create();
            m_recordArray->set(int(m_progressNum), Value(slide));
        }
        slide->set(m_playDialogueNum, Value(copy));
    }
    per.save();
    // 4.
    m_progress.changeBtnState(QStringLiteral("recordOver"));
    // A successful recording is played back at once, while its button already shows stop.
    recordSoundPlay();
}

void RecordStep::recordSoundPlay() {
    // 1.
    m_progressTimes = 0;
    cancelTimer(m_progressTime);
    // Only an earlier playback of the recording is cut off here; callers stop the model sound
    // themselves beforehand.
    if (m_playing == Playing::Recording) {
        m_player.cleanMp3();
        m_playing = Playing::Nothing;
    }
    // 2.
    if (m_times == 0 || !m_recordByte || m_recordByte->size() == 0) {
        // With nothing to play, the button goes back to offering play instead of staying on stop.
        m_progress.changeBtnState(QStringLiteral("recordPlayOver"));
        return;
    }
    // 3. Read in place from its first sample, every sample to both channels.
    m_playing = Playing::Recording;
    m_player.playMp3(Value(m_recordByte));
    // 4. The bar follows the tenths counted while recording.
    m_progress.recordNum = 0;
    std::weak_ptr<bool> alive = m_alive;
    m_progressTime = Platform::scheduler().repeat(kTickMs, [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        ++m_progressTimes;
        // m_times cannot be 0 here, as that case returned above. For a recording of 30 ticks, the
        // 12th tick gives 12 / 30 = 0.4.
        m_progress.recordNum = double(m_progressTimes) / double(m_times);
        // The tick count, not the player's finish event, ends the bar and resets the button.
        if (m_progressTimes >= m_times) {
            cancelTimer(m_progressTime);
            m_progress.changeBtnState(QStringLiteral("recordPlayOver"));
        }
        changed();
    });
}

void RecordStep::takeStoredRecording() {
    const ObjectPtr record =
        hasLine() ? Config::per()
                        .getProperty(recordObjKey(m_lessonKey, int(m_progressNum), m_playDialogueNum))
                        .toObject()
                  : nullptr;
    const BytesPtr bytes = record ? record->get(kRecordByte).toBytes() : nullptr;
    const double times = record ? record->number(kTimes) : 0;
    // Both bytes and at least one tick are required: a count of 0 would leave the bar without a
    // length to divide by.
    if (bytes && bytes->size() > 0 && times >= 1) {
        m_recordByte = bytes;
        // Capped at the largest quint32 before the conversion, which also drops a fraction: 12.7
        // becomes 12.
        m_times = quint32(qMin(times, 4294967295.0));
        m_progress.setRecordVisiable(true);
        // A kept recording shows a full bar until it is played again.
        m_progress.recordNum = 1;
    } else {
        m_recordByte = ByteBuffer::create();
        m_times = 0;
        m_progress.setRecordVisiable(false);
    }
}

void RecordStep::move(bool next) {
    // The target is worked out before anything is stopped, so a request at either end leaves sound
    // and recording as they are.
    const Position to = next ? nextPosition(current()) : previousPosition(current());
    if (!to.valid()) return; // past the first or the last line: nowhere to go
    // 1.
    if (m_mic) m_mic->stopRecord();
    // Comes before takeStoredRecording(), which may show the recording button and fill its bar
    // again for the new line.
    m_progress.cleanAll();
    stopMp3();
    // 2.
    m_clickWhat = next ? QStringLiteral("Next") : QStringLiteral("Pre");
    // Sets the new position first, so that the stored recording looked up next is the new line's
    // and not the old one's.
    goTo(to);
    // 3.
    takeStoredRecording();
    // 4.
    updateControlState();
}

void RecordStep::updateControlState() {
    const bool hasPrevious = previousPosition(current()).valid();
    const bool hasNext = nextPosition(current()).valid();
    QString state = QStringLiteral("normal");
    // Tested first, since a single line has neither neighbour and would otherwise match "frist".
    if (!hasPrevious && !hasNext)
        state = QStringLiteral("only");
    else if (!hasPrevious)
        state = QStringLiteral("frist");
    else if (!hasNext)
        state = QStringLiteral("last");
    m_control.setControlVisible(state);
}

void RecordStep::changed() {
    // Calls a copy, so the handler can replace or clear onChanged while it is running.
    if (auto notify = onChanged) notify();
}
