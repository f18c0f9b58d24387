/*
 * Builds the widgets of a run and moves them as m_core decides. Taps on the close area, ends of
 * moves and several of the engine's calls go to m_core, which works back through the view methods
 * here to build pages, slide holders, show cards and raise the leave panel. The holder that
 * m_core.centerGroup() names rests at x 0 and the other waits one panel width to the right.
 * backClean() ends the panel's use, because it drops handlers that only the constructor sets.
 */
#include "exam/ExamGroup.h"

#include "exam/CelebrateGroup.h"
#include "exam/ExamAs.h"
#include "exam/ExamStateGroup.h"
#include "exam/LeaveTipGroup.h"
#include "exam/ProgressGroup.h"
#include "shell/CloseBtn.h"
#include "shell/MoveEffect.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QMouseEvent>
#include <QPainter>

namespace Exam {

namespace {
/// Eats every tap on the page area while shown.
class Blocker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // An accepted event is not passed on to the parent widget, so the tap ends here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

/// The runner's background.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Style::card); }
};

// Gives null when there are not enough children. raise() moves a widget to the end of its parent's
// child list, so an index is stable only for children that are not raised.
QWidget* firstChild(QWidget* holder, int index = 0) {
    const auto kids = holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return index < kids.size() ? kids.at(index) : nullptr;
}
} // namespace

ExamGroup::ExamGroup(QWidget* parent)
    : ExamGroup(ExamAs::getInstance(), PageFactory::textbook(), Options{}, parent) {}

// The engine and the page factory are kept as references, so both must outlive the panel.
ExamGroup::ExamGroup(IRunEngine& engine, const PageFactory& pages, Options options, QWidget* parent)
    : DispatcherWidget(parent), m_engine(engine), m_pages(pages), m_options(options),
      m_core(engine, *this, *this, options.core) {
    // Has to be the first child: it is painted behind the others, and layoutParts() finds it by
    // that position.
    new Backdrop(this);
    m_group1 = new QWidget(this);
    m_group2 = new QWidget(this);
    m_progress = new ProgressGroup(this);
    m_noClickRect = new Blocker(this);
    m_noClickRect->hide();
    m_resultGroup = new ExamStateGroup(engine.pageEngine().settings(), this);
    if (options.phoneticBar) m_resultGroup->usePhoneticForm();
    m_resultGroup->sureBtn()->onPress = [this](const QString& label) { m_engine.confirm(label); };
    // The tappable area around the close cross.
    m_closeArea = new QWidget(this);
    new TapTracker(m_closeArea, [this] { m_core.closeExam(); });
    m_cross = new CloseBtn(m_closeArea);
    // Taps on the cross fall through to m_closeArea, whose tracker handles them.
    m_cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leaveGroup = new LeaveTipGroup(engine.pageEngine().settings(), this);
    m_leaveGroup->addEventListener(
        LeaveTipGroup::NO_LEAVE, [this](Event&) { m_core.noLeave(); }, this);
    m_leaveGroup->addEventListener(
        LeaveTipGroup::SURE_LEAVE, [this](Event&) { dispatchClose(); }, this);
    m_move1 = std::make_unique<MoveEffect>(m_group1, 300);
    m_move2 = std::make_unique<MoveEffect>(m_group2, 300);
    m_leaveMove = std::make_unique<MoveEffect>(m_leaveGroup, 250);
    // Both holders move in a slide, but only the incoming one reports its end, so the core hears
    // of each slide once.
    m_move2->addEventListener(
        MoveEffect::EFFECT_END, [this](Event&) { m_core.slideEnded(); }, this);
    if (options.fixedBreakTip) {
        makeBreakTip();
        m_breakTip->hide();
    }
}

// The effects are members and go before the base class deletes the child widgets, so their targets
// still exist at that point.
ExamGroup::~ExamGroup() {
    // Nothing of a runner going away is called again: its effects, the engine's hold.
    m_move1->removeAllListeners();
    m_move2->removeAllListeners();
    m_leaveMove->removeAllListeners();
    if (!m_core.isDisposed()) m_engine.releaseRunner(this);
}

bool ExamGroup::initExam(const ExamRequest& request, const ExamSource& source) {
    layoutParts(); // the pages are sized to the holders
    // The engine may call back after the panel is gone; the QPointer is null then and the call
    // does nothing.
    const bool ok = m_engine.generate(request, source, [guard = QPointer<ExamGroup>(this)] {
        if (guard) guard->m_core.realStart();
    });
    if (!ok) m_core.refused();
    return ok;
}

void ExamGroup::makeBreakTip() {
    m_breakTip = new BreakThroughTip(m_engine.pageEngine().settings(), this);
    m_breakTip->setGeometry(rect());
    m_breakTip->addEventListener(
        BreakThroughTip::BREAK_THROUGH, [this](Event&) { m_core.breakThroughStart(); }, this);
    m_breakTip->addEventListener(
        BreakThroughTip::CLOSE_EXAM,
        [this](Event&) {
            // Drops both listeners of the tip, so after a close neither a second close nor a start
            // can reach the core.
            m_breakTip->removeListenersOf(this);
            m_core.breakThroughLeave();
        },
        this);
}

void ExamGroup::addBreakThroughGroup() {
    if (m_core.breakTipShown()) return;
    if (!m_breakTip) {
        if (m_options.fixedBreakTip) return; // started once already: removed for good
        makeBreakTip();
    }
    m_breakTip->show();
    m_breakTip->raise();
    // Raises the other parts and then the tip, which keeps it on top of them.
    layoutParts();
    m_core.addBreakThroughGroup();
}

// The effects lose their listeners before the core cleans up, so no end of a move can call into a
// core that is being disposed.
void ExamGroup::backClean() {
    m_move1->stop();
    m_move2->stop();
    m_leaveMove->stop();
    m_move1->removeAllListeners();
    m_move2->removeAllListeners();
    m_leaveMove->removeAllListeners();
    m_resultGroup->sureBtn()->onPress = nullptr;
    m_core.backClean();
}

IExamResultBar* ExamGroup::resultGroup() {
    return m_resultGroup;
}

void ExamGroup::setAnswerState(unsigned rightNum, unsigned wrongNum) {
    m_progress->setAnswerState(rightNum, wrongNum);
}

// The blocker has two users, the engine and the leave panel. The engine's wish is kept in
// m_engineBlock, so that lowering the leave panel does not lift a block the engine still wants,
// and the engine cannot uncover the page while the leave panel needs it covered.
void ExamGroup::setNoClickRectVisible(bool visible) {
    m_engineBlock = visible;
    m_noClickRect->setVisible(visible || m_core.blockerShown());
}

double ExamGroup::getTopY() const {
    const SettingValues& s = m_engine.pageEngine().settings();
    return s.isPhonType == QLatin1String("phoneX") ? 0.07 * s.screenHeight : 0.05 * s.screenWidth;
}

// Top of the page area. With a screen of 400 by 800 it is 104 for "phoneX" (0.13 of the height)
// and 48 otherwise (0.12 of the width).
double ExamGroup::getExamY() const {
    const SettingValues& s = m_engine.pageEngine().settings();
    return s.isPhonType == QLatin1String("phoneX") ? 0.13 * s.screenHeight : 0.12 * s.screenWidth;
}

void ExamGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void ExamGroup::layoutParts() {
    const int w = width(), h = height();
    if (auto* back = firstChild(this)) back->setGeometry(rect());
    const int examY = qRound(getExamY());
    // The page area ends at 0.907 of the height: with h 800 and examY 48 the holder is 726 - 48 =
    // 678 high. A very low panel gives 0, not a negative height.
    const int holderH = qMax(0, qRound(0.907 * h) - examY);
    const int center = m_core.centerGroup();
    holder(center)->setGeometry(0, examY, w, holderH);
    holder(1 - center)->setGeometry(w, examY, w, holderH);
    const double unit = Style::phoneUnit(w, h);
    const int barH = qRound(0.045 * unit);
    const int topY = qRound(getTopY());
    // Three bar heights tall and starting one above the progress bar, so the cross is centred on
    // the bar's line.
    m_closeArea->setGeometry(0, topY - barH, qRound(0.13 * w), 3 * barH);
    const int cs = qRound(0.4 * m_closeArea->height());
    m_cross->setGeometry((m_closeArea->width() - cs) / 2, (m_closeArea->height() - cs) / 2, cs, cs);
    m_cross->setLineColor(Style::textMuted);
    m_progress->setGeometry(qRound(0.13 * w), topY, qRound(0.85 * w), barH);
    const int resultH = qRound(0.2 * h);
    m_resultGroup->setGeometry(0, h - resultH, w, resultH);
    m_noClickRect->setGeometry(0, examY, w, holderH);
    // Uses the same two places as setLeaveRaised(), so a resize keeps the panel up or down: with h
    // 800 its top is at 432 when raised and at 800, just out of sight, when not.
    m_leaveGroup->setGeometry(0, m_core.blockerShown() ? qRound(0.54 * h) : h, w, h - qRound(0.54 * h));
    if (m_breakTip) m_breakTip->setGeometry(rect());
    // The order of these calls is the stacking order: each part raised covers those before it. The
    // blocker must lie above the pages but below the leave panel, whose buttons stay usable.
    m_resultGroup->raise();
    m_noClickRect->raise();
    m_leaveGroup->raise();
    if (m_breakTip) m_breakTip->raise();
    layoutExtras();
}

// Reckoned from the holder's y, which gives the same height as layoutParts() gives the holder.
QSize ExamGroup::pageSize(QWidget* h) const {
    return QSize(width(), qMax(0, qRound(0.907 * height()) - h->y()));
}

// The last match wins, which is the card on top if there are several.
CelebrateGroup* ExamGroup::cardIn(int i) const {
    CelebrateGroup* card = nullptr;
    for (QWidget* kid : holder(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* c = dynamic_cast<CelebrateGroup*>(kid)) card = c;
    return card;
}

void ExamGroup::clearHolder(int i) {
    QWidget* h = holder(i);
    const auto kids = h->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Each child is cleaned while it is still in the holder. Detaching it at once keeps pageIn()
    // and cardIn() from finding it, while deleteLater() lets a child whose own tap led here finish
    // its call.
    for (QWidget* kid : kids) {
        if (auto* clean = dynamic_cast<IBackClean*>(kid)) clean->backClean();
        kid->hide();
        kid->deleteLater();
        kid->setParent(nullptr);
    }
}

ExercisePage* ExamGroup::buildPage(int i, const ExerciseItem& item, const QString& nextType) {
    clearHolder(i);
    QWidget* h = holder(i);
    QWidget* page = m_pages.make(h, pageSize(h), item, nextType, m_engine.pageEngine());
    auto* asPage = dynamic_cast<ExercisePage*>(page);
    // A widget that is no exercise page is deleted, and the caller gets null with the holder left
    // empty.
    if (!asPage) {
        delete page;
        return nullptr;
    }
    // setParent() hides a widget, so show() has to come after it.
    if (page->parentWidget() != h) page->setParent(h);
    page->move(0, 0);
    page->show();
    return asPage;
}

ExercisePage* ExamGroup::pageIn(int i) const {
    for (QWidget* kid : holder(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* page = dynamic_cast<ExercisePage*>(kid)) return page;
    return nullptr;
}

CelebrateGroup* ExamGroup::makeCard(QWidget* h, int cardHeight) {
    auto* card = new CelebrateGroup(m_engine.pageEngine().settings(), m_engine.runRate(),
                                    m_engine.runBreakFailed(), h);
    card->setGeometry(0, 0, width(), qMax(1, cardHeight));
    card->show();
    card->raise();
    return card;
}

// Covers the full page height. With test set the card takes no item type; otherwise itemType is
// passed on to it.
void ExamGroup::putEndCard(int i, bool test, const QString& itemType) {
    QWidget* h = holder(i);
    CelebrateGroup* card = makeCard(h, pageSize(h).height());
    if (test)
        card->setExamLast();
    else
        card->setTestLast(itemType);
}

void ExamGroup::putStreakCard(int i, unsigned streak) {
    QWidget* h = holder(i);
    // The page waits one width to the right inside the holder, ready for slideCardAway().
    if (QWidget* page = dynamic_cast<QWidget*>(pageIn(i))) page->move(width(), 0);
    CelebrateGroup* card = makeCard(h, m_resultGroup->y() - qRound(getExamY()));
    // Whole fives of the streak: 5 gives 1, 12 gives 2.
    card->setLevel(streak, streak / 5);
}

void ExamGroup::removeStreakCard(int i) {
    if (CelebrateGroup* card = cardIn(i)) {
        card->backClean();
        card->hide();
        card->deleteLater();
        card->setParent(nullptr);
    }
    // After slideCardAway() with a width of 400 the holder is at -400 and the page at 400 in it,
    // so the page shows at 0. Setting both to 0 keeps it in the same place, so nothing jumps.
    QWidget* h = holder(i);
    h->move(0, h->y());
    if (QWidget* page = dynamic_cast<QWidget*>(pageIn(i))) page->move(0, 0);
}

void ExamGroup::slideHolders(int out, int in) {
    const int w = width();
    holder(out)->move(0, holder(out)->y());
    holder(in)->move(w, holder(in)->y());
    holder(in)->show();
    // The targets are set on every slide, since the holders swap roles and slideCardAway() uses
    // m_move1 too.
    m_move1->setTarget(holder(out));
    m_move1->setXTo(-w);
    m_move2->setTarget(holder(in));
    m_move2->setXTo(0);
    m_move1->play();
    m_move2->play();
}

void ExamGroup::slideCardAway(int i) {
    // The card leaves to the left and the page, waiting at x W in the holder, comes in.
    auto* guard = new QObject(this);
    m_move1->setTarget(holder(i));
    m_move1->setXTo(-width());
    // The guard marks this one listener, which removes itself at the first end; otherwise later
    // slides with m_move1 would report a card too. As a child of the panel the guard is freed with
    // it if the move never ends.
    m_move1->addEventListener(
        MoveEffect::EFFECT_END,
        [this, guard](Event&) {
            m_move1->removeListenersOf(guard);
            guard->deleteLater();
            m_core.cardAwayEnded();
        },
        guard);
    m_move1->play();
}

void ExamGroup::resetHolders() {
    // Stopped first, or a running move would shift the holders again after the layout.
    m_move1->stop();
    m_move2->stop();
    layoutParts();
}

void ExamGroup::setShowStr(const QString& text) {
    m_resultGroup->sureBtn()->showStr = text;
}

void ExamGroup::setButtonText(const QString& text) {
    m_resultGroup->sureBtn()->setButtonText(text);
}

void ExamGroup::setBarState(const QString& state) {
    m_resultGroup->setCurrentState(state);
}

void ExamGroup::setProgressMode(bool chat) {
    m_chatBar = chat;
    m_progress->setCurrentState(chat ? QStringLiteral("normal") : QStringLiteral("exam"));
}

void ExamGroup::setProgress(double fraction) {
    m_progress->setProgress(fraction);
}

void ExamGroup::setLeaveRaised(bool raised) {
    m_noClickRect->setVisible(raised || m_engineBlock);
    m_leaveMove->setYTo(raised ? qRound(0.54 * height()) : height());
    m_leaveGroup->raise();
    // Raising the leave panel has put it above the fixed tip, so the tip and the extras are
    // brought back over it.
    if (m_options.fixedBreakTip && m_breakTip) {
        m_breakTip->raise();
        layoutExtras();
    }
    m_leaveMove->play();
}

// The place alone is not enough: when a raise has just begun, the panel is still at the bottom
// while its move plays.
bool ExamGroup::leaveAtRest() const {
    return m_leaveGroup->y() == height() && !m_leaveMove->isPlaying();
}

void ExamGroup::removeBreakTip() {
    if (!m_breakTip) return;
    m_breakTip->removeListenersOf(this);
    m_breakTip->hide();
    m_breakTip->deleteLater();
    // Cleared at once, as deletion comes later, so that layoutParts() no longer touches the tip.
    m_breakTip = nullptr;
}

// The panel does not close itself; whoever listens for CLOSE_EVENT has to do it.
void ExamGroup::dispatchClose() {
    dispatchEvent(CLOSE_EVENT);
}

} // namespace Exam
