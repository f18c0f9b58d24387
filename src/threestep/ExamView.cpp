/*
 * Runs a list of quiz items one page at a time in two holders. start() builds the first page at
 * the centre; gotoNextExam() builds the next in the other holder and slides it in; slideEnded()
 * then empties the holder left behind and gives the new page to the judge, ControlExam. m_acNum is
 * the position in m_ac that page building, progress and the last-item check read, so it has to
 * move before they run. Items whose type has no page are skipped by the search and left out of the
 * progress.
 */
#include "threestep/ExamView.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "exam/ProgressGroup.h"
#include "shell/CloseBtn.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/ViewNavigator.h"
#include "threestep/ArrayExamGroup.h"
#include "threestep/ChooseExamGroup.h"
#include "threestep/ChooseWordGroup.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/SureButton.h"

namespace NewPlayer {

ExamView::ExamView(QWidget* parent)
    : NavigatorView(parent), m_holders(this, [this] { slideEnded(); }),
      m_progress(new Exam::ProgressGroup(this)), m_backArea(new QWidget(this)),
      m_back(new CloseBtn(m_backArea)) {
    m_progress->setCurrentState(QStringLiteral("exam"));
    m_back->setLineColor(Style::text);
    new TapTracker(m_backArea, [this] { backClean(); });
}

ExamView::~ExamView() {
    // Asks exists() first, so a judge is not fetched merely to be told to forget this runner.
    if (Singleton<ControlExam>::exists()) ControlExam::getInstance().forgetRunner(this);
}

void ExamView::viewActivate() {
    // A repeated activation leaves the run where it is.
    if (!m_started) start(data());
}

void ExamView::start(const Value& list) {
    m_started = true;
    m_holders.clearHolder(0);
    m_holders.clearHolder(1);
    m_holders.reset();
    m_ac = list.isArray() ? list.toArray() : Array::create();
    const int first = nextItem(0);
    // Without a usable item first is -1; m_acNum then rests at 0 and no page is built below.
    m_acNum = qMax(0, first);
    // The judge gets its runner before present() hands it the first page.
    ControlExam::getInstance().startExam(this);
    m_progress->setAnswerState(0, 0);
    if (first >= 0) creatExam(m_holders.centerGroup());
    present();
    showProgress();
}

namespace {
bool hasPage(const QString& type) {
    return type == WordQuizItem::WORD_PRACTISE || type == WordQuizItem::WORD_CHOOSE ||
           type == QLatin1String("choose") || type == ControlExam::ARRAY;
}
} // namespace

bool ExamView::hasPageAt(int i) const {
    return hasPage(Record(m_ac->at(i)).text(QStringLiteral("type")));
}

// Returns an index, not a count: when only item 1 of three has a page, nextItem(0) gives 1 and
// nextItem(2) gives -1.
int ExamView::nextItem(int from) const {
    for (int i = qMax(0, from); i < itemCount(); ++i)
        if (hasPageAt(i)) return i;
    return -1;
}

bool ExamView::isLastItem() const {
    return nextItem(m_acNum + 1) < 0;
}

void ExamView::showProgress() {
    // Items of a type without a page are passed over and count for nothing.
    int shown = 0, all = 0;
    // For five items where only item 1 lacks a page, m_acNum 2 gives shown 2 of all 4, so the bar
    // stands at 0.5.
    for (int i = 0; i < itemCount(); ++i) {
        if (!hasPageAt(i)) continue;
        ++all;
        if (i <= m_acNum) ++shown;
    }
    m_progress->setProgress(all > 0 ? double(shown) / all : 0);
}

void ExamView::creatExam(int holder) {
    if (m_acNum < 0 || m_acNum >= itemCount()) return;
    m_holders.clearHolder(holder);
    const Record item(m_ac->at(m_acNum));
    const QString type = item.text(QStringLiteral("type"));
    if (type == WordQuizItem::WORD_PRACTISE) {
        auto* p = new ChooseWordGroup;
        m_holders.putPage(holder, p);
        p->initChooseExam(WordQuizItem(item.object()));
        // isLastItem() looks past m_acNum, which already points at the item being built, so the
        // flag is right for this page as the list stands now.
        if (isLastItem()) p->resultGroup()->sureBtn()->isSureLast = true;
    } else if (type == WordQuizItem::WORD_CHOOSE || type == QLatin1String("choose")) {
        auto* p = new ChooseExamGroup;
        m_holders.putPage(holder, p);
        p->initChooseExam(item);
    } else if (type == ControlExam::ARRAY) {
        auto* p = new ArrayExamGroup;
        m_holders.putPage(holder, p);
        p->initArrayExam(LessonLine(item.object()));
    }
}

void ExamView::present() {
    // An empty centre holder has no page, and the judge is then not called.
    if (IQuizPage* page = m_holders.page(m_holders.centerGroup()))
        ControlExam::getInstance().getPresentExam(page);
}

void ExamView::gotoNextExam(IQuizStrip* strip) {
    // Read at each call: repeat items extend the run.
    if (const int next = nextItem(m_acNum + 1); next >= 0) {
        // m_acNum moves first because creatExam() builds the item it points to. The page goes into
        // the other holder, so the present one stays in place until the slide.
        m_acNum = next;
        creatExam(m_holders.otherGroup());
        m_holders.slide();
    } else if (strip) {
        // The end of a word-practise run: the last page's strip comes into view.
        strip->showStrip();
        strip->setLast(true);
        strip->setCurrentState(QStringLiteral("select"));
    }
}

// The centre has changed over by now, so otherGroup() is the holder whose page slid out.
void ExamView::slideEnded() {
    m_holders.clearHolder(m_holders.otherGroup());
    present();
    showProgress();
}

void ExamView::setBottomBtn(IQuizStrip* strip, const QString& state) {
    if (!strip) return;
    strip->setLast(isLastItem());
    strip->setCurrentState(state);
}

void ExamView::reCreatExam() {
    m_ac = CreatExamData::getInstance().reCreatExamAC();
    // From -1 the search begins at index 0, so the first page of the new list slides in like any
    // later one.
    m_acNum = -1;
    gotoNextExam();
}

void ExamView::setAnswerState(unsigned right, unsigned wrong) {
    m_progress->setAnswerState(right, wrong);
}

// The judge is cleared and the slide stopped before the holders are emptied, so neither is still
// at work when the pages go.
void ExamView::backClean() {
    ControlExam::getInstance().cleanAll();
    m_holders.stopSlide();
    m_holders.clearHolder(0);
    m_holders.clearHolder(1);
    if (ViewNavigator* nav = navigator()) nav->popView();
}

double ExamView::getTopY() const {
    return Config::isPhonType() == QLatin1String("phoneX") ? 0.07 * Config::screenHeight()
                                                           : 0.05 * Config::screenWidth();
}

double ExamView::getExamY() const {
    return Config::isPhonType() == QLatin1String("phoneX") ? 0.13 * Config::screenHeight()
                                                           : 0.12 * Config::screenWidth();
}

void ExamView::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void ExamView::layoutParts() {
    const int w = width(), h = height();
    // The pages are as high as the runner less 0.12 of its width, down to its bottom; the back
    // picture and the bar beside it sit above them, centred at the top measure where it fits.
    const int pageY = qMin(h, qRound(0.12 * w));
    const int back = qMax(24, qRound(0.1 * w));
    // The inner qMax keeps the upper bound from falling below the lower one on narrow widths. At
    // 400 x 800, pageY is 48 and back is 40, so the centre stays between 20 and 28: a top measure
    // of 56 becomes 28.
    const int centreY = qBound(back / 2, qRound(getTopY()), qMax(back / 2, pageY - back / 2));
    m_backArea->setGeometry(qRound(0.02 * w), centreY - back / 2, back, back);
    // The picture fills the middle half of the square, while the whole square takes the tap.
    m_back->setGeometry(back / 4, back / 4, back / 2, back / 2);
    const int barH = qMax(12, qRound(0.045 * w));
    m_progress->setGeometry(back + qRound(0.05 * w), centreY - barH / 2, w - back - qRound(0.08 * w), barH);
    m_holders.setArea(QRect(0, pageY, w, h - pageY));
}

} // namespace NewPlayer
