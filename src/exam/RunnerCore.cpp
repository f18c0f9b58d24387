/*
 * Drives a run through its list with two holders: one shows the current page while the other
 * receives the next. creatOtherExam advances the position and prebuilds, gotoNextExam starts the
 * slide, and slideEnded swaps the holders and presents what arrived. Chat runs go through
 * addNextSound instead, which appends to the shown page and turns to gotoNextExam only past the
 * last item. The flags for sliding, last and disposed guard these steps, so calls that come at the
 * wrong moment are ignored.
 */
#include "exam/RunnerCore.h"

#include "shell/RecordMic.h"

namespace Exam {

namespace {
bool isChat(const QString& t) {
    return t == QLatin1String("listenRecord") || t == QLatin1String("recordListen");
}
} // namespace

RunnerCore::RunnerCore(IRunEngine& engine, IRunnerView& view, IExamRunner& runner, Options options)
    : m_engine(engine), m_view(view), m_runner(runner), m_options(options) {
    controlMic = [](const QString& command) {
        if (command == QLatin1String("stop") && !RecordMic::exists()) return; // nothing to stop
        RecordMic::getInstance().controlMic(command);
    };
}

const char* RunnerCore::labelKey(const QString& nextType) {
    return isChat(nextType) ? "f" : "b";
}

QString RunnerCore::pageTypeOf(const QString& itemType) {
    return itemType == QLatin1String("wordMatch") ? QStringLiteral("match") : itemType;
}

// A "wordMatch" item with a pTtype becomes "matchSound", without one "match"; other types pass
// through unchanged.
QString RunnerCore::pageTypeOf(const ExerciseItem& item) {
    if (item.type() == QLatin1String("wordMatch") && !item.pTtype().isEmpty())
        return QStringLiteral("matchSound");
    return pageTypeOf(item.type());
}

// An index outside the list yields a default item, which matters because m_acNum equals
// itemCount() once the run is past its end.
ExerciseItem RunnerCore::item(int i) const {
    return i >= 0 && i < itemCount() ? ExerciseItem(m_ac->at(i)) : ExerciseItem();
}

void RunnerCore::realStart() {
    if (m_disposed) return;
    // A restart goes on with the runner's own list; a first start takes the engine's.
    if (!m_started) {
        m_started = true;
        const ArrayPtr list = m_engine.runList();
        m_ac = list ? list : Array::create();
        m_isTest = m_engine.runIsTest();
    }
    if (itemCount() == 0) return endAtOnce();
    m_chat = isChat(item(0).type());
    m_view.setProgressMode(m_chat);
    m_engine.startExam(&m_runner);
    // On false, creatExam has already ended the run, so nothing may be presented.
    if (!creatExam(m_center)) return;
    // The grey button reads the first page's label from the start.
    m_view.setButtonText(m_engine.runText(labelKey(m_nextType)));
    present();
    m_view.setProgress(1.0 / itemCount());
}

bool RunnerCore::creatExam(int holder) {
    // Past the end nothing is built and m_nextType keeps the last page's kind, which gotoNextExam
    // hands to the end card.
    if (m_acNum >= itemCount()) return true;
    const ExerciseItem it = item(m_acNum);
    m_nextType = pageTypeOf(it);
    if (!m_view.buildPage(holder, it, m_nextType)) {
        endAtOnce();
        return false;
    }
    m_view.setShowStr(m_engine.runText(labelKey(m_nextType)));
    return true;
}

void RunnerCore::present(bool sound) {
    ExercisePage* page = m_view.pageIn(m_center);
    if (!page) return;
    m_engine.showPage(page, m_nextType);
    // m_canPlayMp3 is false while a streak card covers the page; cardAwayEnded then plays the
    // sound held back here.
    if (sound && m_canPlayMp3) playExamMp3();
}

void RunnerCore::playExamMp3() {
    if (!m_options.pageSounds) return;
    const ExerciseItem it = item(m_acNum);
    const QString type = it.type();
    // The direction "cnToWord" silences the two word types below; "array" items play whatever the
    // direction.
    const bool frenchShown = m_engine.displayDirection() != QLatin1String("cnToWord");
    if (type == QLatin1String("wordPractise")) {
        if (frenchShown && it.rightAc()) m_engine.playSound(Value(it.rightAc()));
    } else if (type == QLatin1String("wordArray")) {
        if (frenchShown) m_engine.playSound(it.mp3());
    } else if (type == QLatin1String("array")) {
        m_engine.playSound(it.value());
    }
}

void RunnerCore::endAtOnce() {
    // Nothing to show: the run is over without a rating or a call-back.
    m_isLast = true;
    m_acNum = itemCount();
    m_view.setShowStr(m_engine.runText("gg"));
    m_view.setButtonText(m_engine.runText("gg"));
    m_view.setBarState(QStringLiteral("select"));
    m_view.dispatchClose();
}

void RunnerCore::creatOtherExam() {
    if (m_disposed || m_isLast) return;
    // The position moves on while the answered page still shows. In a run of 3, the third call
    // makes it 3, creatExam builds nothing, and gotoNextExam reads that as the end.
    ++m_acNum;
    creatExam(otherGroup());
}

void RunnerCore::gotoNextExam() {
    if (m_disposed || m_sliding || m_isLast) return;
    m_canPlayMp3 = true;
    const int spare = otherGroup();
    // A failed break-through run ends here even with items left; in that case runFinished is not
    // called and the end card gets no item type.
    if (m_acNum >= itemCount() || m_engine.runBreakFailed()) {
        m_isLast = true;
        if (!m_engine.runBreakFailed()) m_engine.runFinished();
        m_view.putEndCard(spare, m_isTest, m_engine.runBreakFailed() ? QString() : m_nextType);
    } else if (m_options.streakCards && !m_isTest) {
        const unsigned streak = m_engine.streak();
        // Streaks of 5, 10, 15 and so on bring a card; the test for above 0 is needed because 0 %
        // 5 is also 0.
        if (streak > 0 && streak % 5 == 0) {
            m_view.putStreakCard(spare, streak);
            m_cardShown = true;
            m_view.setShowStr(m_engine.runText("k"));
            m_view.setBarState(QStringLiteral("select"));
            m_canPlayMp3 = false;
        }
    }
    // Set before the slide starts, since slideEnded ignores a call made while this is false.
    m_sliding = true;
    m_view.slideHolders(m_center, spare);
}

void RunnerCore::slideEnded() {
    if (m_disposed || !m_sliding) return;
    m_sliding = false;
    const int out = m_center;
    // The centre must change before present(), which looks for its page in m_center.
    m_center = otherGroup();
    m_view.clearHolder(out);
    if (m_isLast) {
        m_view.setShowStr(m_engine.runText("gg"));
        m_view.setBarState(QStringLiteral("select"));
        m_engine.rateRun();
        if (onRunEnd) onRunEnd();
        return;
    }
    present();
    // creatOtherExam has already advanced m_acNum, so the second page of 4 gives (1 + 1) / 4 =
    // 0.5.
    m_view.setProgress(double(m_acNum + 1) / itemCount());
}

void RunnerCore::removeCelebrate() {
    // The card can be dismissed once it has arrived, and once.
    if (m_disposed || m_sliding || !m_cardShown) return;
    // Blocks a second dismissal and gotoNextExam until the card is gone. m_cardShown stays true
    // because cardAwayEnded requires it.
    m_sliding = true;
    m_view.slideCardAway(m_center);
}

void RunnerCore::cardAwayEnded() {
    if (m_disposed || !m_cardShown) return;
    m_sliding = false;
    m_cardShown = false;
    m_canPlayMp3 = true;
    m_view.removeStreakCard(m_center);
    m_view.setShowStr(m_engine.runText("b"));
    m_view.setBarState(QStringLiteral("disable"));
    playExamMp3();
}

void RunnerCore::addNextSound() {
    if (m_disposed || m_isLast) return;
    ++m_acNum;
    if (m_acNum < itemCount()) {
        const ExerciseItem it = item(m_acNum);
        // When the shown page is missing or is no chat page, nothing is appended, but the position
        // and progress still move on.
        if (auto* chat = dynamic_cast<IChatPage*>(m_view.pageIn(m_center))) chat->addNextSound(it);
        m_engine.showType(it.type());
        m_view.setProgress(double(m_acNum + 1) / itemCount());
        // The closing label appears as the last item is added: with 4 items, when m_acNum becomes
        // 3.
        if (m_acNum == itemCount() - 1) {
            m_view.setButtonText(m_engine.runText("gg"));
            m_view.setShowStr(m_engine.runText("gg"));
        }
        return;
    }
    // Here m_acNum equals itemCount(), so gotoNextExam takes its end-card branch.
    gotoNextExam();
}

void RunnerCore::controlRecordUi(const QString& command) {
    if (m_disposed) return;
    if (command == QLatin1String("stop")) {
        if (controlMic) controlMic(command);
        return;
    }
    // Any command other than "stop" is ignored while items remain, so a restart cannot cut a run
    // short.
    if (m_acNum < itemCount() || itemCount() == 0) return;
    // A chat run past its last item starts again from its first, with its own list.
    m_acNum = 0;
    m_isLast = false;
    // realStart builds into m_center, and resetHolders shows holder 0, so the two must agree.
    m_center = 0;
    m_view.clearHolder(0);
    m_view.clearHolder(1);
    m_view.resetHolders();
    m_view.setBarState(QStringLiteral("disable"));
    m_view.setButtonText(m_engine.runText("f"));
    realStart();
}

void RunnerCore::close() {
    if (!m_disposed) m_view.dispatchClose();
}

void RunnerCore::raiseLeave(bool raised) {
    m_leaveRaised = raised;
    m_view.setLeaveRaised(raised);
}

void RunnerCore::closeExam() {
    if (m_disposed) return;
    if (m_isLast || !m_isTest) return close();
    raiseLeave(true);
}

// A repeated Back toggles the leave panel of an unfinished test, whereas closeExam only raises it.
void RunnerCore::androidBack() {
    if (m_disposed) return;
    if (m_isLast || !m_isTest) return close();
    raiseLeave(!m_leaveRaised);
}

// The order of the checks decides: a finished run closes, a panel not at rest is lowered, and an
// unfinished test asks first unless the break tip is still up. Everything else closes.
void RunnerCore::backClose() {
    if (m_disposed) return;
    if (m_isLast) return close();
    if (!m_view.leaveAtRest()) return raiseLeave(false);
    if (m_isTest && !m_breakTip) return raiseLeave(true);
    close();
}

void RunnerCore::noLeave() {
    if (!m_disposed) raiseLeave(false);
}

void RunnerCore::breakThroughStart() {
    if (m_disposed || !m_breakTip) return;
    m_breakTip = false;
    m_view.removeBreakTip();
}

void RunnerCore::backClean() {
    if (m_disposed) return;
    // Set before the cleaning, so that calls arriving from the view or engine meanwhile return
    // early, as does a second backClean.
    m_disposed = true;
    m_sliding = false;
    m_view.clearHolder(0);
    m_view.clearHolder(1);
    if (m_breakTip) m_view.removeBreakTip();
    m_breakTip = false;
    m_engine.disposeRun(&m_runner);
    onRunEnd = nullptr;
    controlMic = nullptr;
}

} // namespace Exam
