/*
 * Runs a lesson's word-ordering items one after another on two page holders, one at the centre and
 * one waiting. Each line that qualifies becomes an item in m_ac, and m_acNum is the index of the
 * next item to get a page, so it runs ahead of the item on show. ControlExam is given this view as
 * its runner and then each page as it reaches the centre. Moving on slides the waiting page in;
 * when the slide ends, the old page is dropped and the next one is built.
 */
#include "threestep/WordExamView.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "exam/ProgressGroup.h"
#include "threestep/ArrayExamGroup.h"
#include "threestep/ControlExam.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/WordOrderItem.h"

namespace NewPlayer {

WordExamView::WordExamView(QWidget* parent)
    : DispatcherWidget(parent), m_holders(this, [this] { slideEnded(); }),
      m_progress(new Exam::ProgressGroup(this)) {
    m_progress->setCurrentState(QStringLiteral("exam"));
}

WordExamView::~WordExamView() {
    // Asks exists() first, so that destroying the view does not call getInstance() when there is
    // no judge to tell.
    if (Singleton<ControlExam>::exists()) ControlExam::getInstance().forgetRunner(this);
}

void WordExamView::start(const ArrayPtr& lines) {
    if (m_started) return; // the run goes on where it was left
    m_started = true;
    m_ac = Array::create();
    // Lines for which fromLine() gives nothing are left out, so item numbers can differ from line
    // numbers.
    if (lines)
        for (const LessonLine& line : recordsOf<LessonLine>(lines))
            if (const auto item = WordOrderItem::fromLine(line)) m_ac->append(item->value());
    m_acNum = 0;
    ControlExam::getInstance().startExam(this);
    m_holders.reset();
    // The centre must be filled first: each call takes the item at m_acNum and moves it on, so the
    // centre gets item 0 and the waiting holder item 1.
    creatExam(m_holders.centerGroup());
    creatExam(m_holders.otherGroup());
    present();
    setProgress(1);
}

void WordExamView::creatExam(int holder) {
    const unsigned n = unsigned(m_ac->size());
    // With no items left the holder stays empty, which gotoNextExam() reads as the end of the run.
    // It also keeps n - 1 below from wrapping at zero.
    if (m_acNum >= n) return;
    const LessonLine item(m_ac->at(int(m_acNum)));
    item.set(QStringLiteral("type"), ControlExam::ARRAY);
    auto* page = new ArrayExamGroup;
    m_holders.putPage(holder, page);
    // The second argument marks the last item: with 5 items it is true when m_acNum is 4, before
    // the increment.
    page->initArrayExam(item, m_acNum == n - 1);
    ++m_acNum;
}

void WordExamView::present() {
    if (IQuizPage* page = m_holders.page(m_holders.centerGroup()))
        ControlExam::getInstance().getPresentExam(page);
}

void WordExamView::setProgress(unsigned position) {
    const int n = m_ac->size();
    m_progress->setProgress(n > 0 ? double(position) / n : 0);
}

void WordExamView::gotoNextExam(IQuizStrip*) {
    if (!m_holders.page(m_holders.otherGroup())) return; // no item left to bring in
    m_holders.slide();
}

void WordExamView::slideEnded() {
    m_holders.clearHolder(m_holders.otherGroup());
    present();
    // Must run before creatExam(): at this point m_acNum equals the position of the page now at
    // the centre, counted from 1. After the first slide of 5 items it is 2, so the bar shows 0.4;
    // creatExam() then raises it to 3.
    setProgress(m_acNum);
    creatExam(m_holders.otherGroup());
}

void WordExamView::reCreatExam() {
    // A running slide is stopped before the holders are emptied, as its pages are about to go. The
    // items in m_ac are used again, not rebuilt.
    m_holders.stopSlide();
    m_holders.clearHolder(m_holders.centerGroup());
    m_holders.clearHolder(m_holders.otherGroup());
    m_acNum = 0;
    ControlExam::getInstance().startExam(this);
    creatExam(m_holders.centerGroup());
    creatExam(m_holders.otherGroup());
    present();
    setProgress(1);
}

void WordExamView::setBottomBtn(IQuizStrip* strip, const QString& state) {
    if (strip) strip->setCurrentState(state);
}

void WordExamView::setAnswerState(unsigned right, unsigned wrong) {
    m_progress->setAnswerState(right, wrong);
}

// Items, pages and m_acNum are left alone, so start() can return early and the run continues.
void WordExamView::backEvent() {
    CustomPlayMp3::getStance().stopMp3Sound();
    m_holders.stopSlide();
}

void WordExamView::cleanAll() {
    ControlExam::getInstance().cleanAll();
    m_holders.clearHolder(0);
    m_holders.clearHolder(1);
}

ArrayExamGroup* WordExamView::centerPage() const {
    return dynamic_cast<ArrayExamGroup*>(m_holders.pageWidget(m_holders.centerGroup()));
}

double WordExamView::getTopY() const {
    return Config::isPhonType() == QLatin1String("phoneX") ? 0.12 * Config::screenHeight()
                                                           : 0.25 * Config::screenWidth();
}

double WordExamView::getExamY() const {
    return Config::isPhonType() == QLatin1String("phoneX") ? 0.16 * Config::screenHeight()
                                                           : 0.32 * Config::screenWidth();
}

void WordExamView::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void WordExamView::layoutParts() {
    const int w = width(), h = height();
    const int examY = qMin(h, qRound(getExamY()));
    // The bar in the band between the top measure and the pages.
    const int topY = qMin(examY, qRound(getTopY()));
    const int barH = qMax(12, qRound(0.045 * w));
    // Centres the bar in its band: with examY 128, topY 100 and a bar 18 high, its y is 100 + (28
    // - 18) / 2 = 105.
    m_progress->setGeometry(qRound(0.05 * w), topY + (examY - topY - barH) / 2, qRound(0.9 * w), barH);
    m_holders.setArea(QRect(0, examY, w, h - examY));
}

} // namespace NewPlayer
