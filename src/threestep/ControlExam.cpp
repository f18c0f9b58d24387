/*
 * Judges one quiz page at a time and reports to the runner that started the run. startExam() sets
 * the runner, and getPresentExam() makes a page's strip and item current. The upAnswer() overloads
 * then record a selection, or judge it at once for word practise, and estimateExam() handles the
 * confirm button. The verdict goes to the strip, the counts to the runner and the sound to the
 * shared player. Runner, pages and strip are plain pointers that are not owned, so forgetPage()
 * and forgetRunner() must be called before those objects go away.
 */
#include "threestep/ControlExam.h"

#include "core/Singleton.h"
#include "exam/OrderJudge.h"
#include "platform/Platform.h"
#include "threestep/CreatExamData.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/WordQuizItem.h"

using namespace NewPlayer;

ControlExam& ControlExam::getInstance() {
    return Singleton<ControlExam>::get(Token{});
}

void ControlExam::startExam(IQuizRunner* runner) {
    m_rightNum = m_wrongNum = 0;
    m_runner = runner;
}

void ControlExam::getPresentExam(IQuizPage* page) {
    if (!page) return;
    m_page = page;
    m_strip = page->quizStrip();
    m_item = page->quizItem();
    // The selection of the former page is cleared, so that confirming on the new page cannot judge
    // an old answer.
    m_answerRow = ChoiceRow();
    m_lastTileText.clear();
    // Only the pointer for the page's own kind is replaced; the others keep their last page. The
    // ordering and choice code therefore compares its pointer with m_page before acting on it.
    switch (page->quizKind()) {
    case QuizPageKind::Ordering: {
        auto* order = dynamic_cast<IWordOrderPage*>(page);
        m_arrayNum = 0;
        m_orderPage = order;
        m_arrayAc = order ? order->arrayAc() : QStringList();
        m_allArrayNum = unsigned(m_arrayAc.size());
        m_lastAnswer = m_arrayAc.isEmpty() ? QString() : m_arrayAc.last();
        break;
    }
    case QuizPageKind::Choice:
        m_choicePage = dynamic_cast<IWordChoicePage*>(page);
        if (m_choicePage) m_choicePage->playMp3();
        break;
    case QuizPageKind::Practise:
        m_practisePage = dynamic_cast<IWordChoicePage*>(page);
        if (m_practisePage) m_practisePage->playMp3();
        // Lets the first tap on this page count; that tap clears the flag again.
        m_isUpdate = true;
        break;
    }
}

void ControlExam::upAnswer(Exam::IOrderTile* tile, const QString& type) {
    if (!tile || type != ARRAY) return;
    if (m_strip) m_strip->setCurrentState(QStringLiteral("select"));
    m_lastTileText = tile->buttonText();
    // The copy goes to the page on show: the tile's page is the current one.
    if (m_orderPage && m_page == m_orderPage) {
        // The counter rises only when a copy is really handed to the page, since judgeArray()
        // passes it on as the number of placed tiles.
        m_orderPage->decideAddElement(Exam::PlacedTile{tile->buttonText(), tile->acObj(), tile});
        ++m_arrayNum;
    }
}

void ControlExam::upAnswer(const ChoiceRow& row, const QString& type) {
    if (m_strip) m_strip->setCurrentState(QStringLiteral("select"));
    m_answerRow = row;
    if (type != WordQuizItem::WORD_CHOOSE) return; // judged on confirm
    if (row.isRight()) {
        // Taps are turned off for the wait before the next item. After a wrong tap they stay on so
        // that the user can try again.
        if (m_practisePage) m_practisePage->setOptionsTakeTaps(false);
        // Only the first tap counts: a wrong tap followed by the right one leaves one wrong and no
        // right answer, yet the run still moves on.
        if (m_isUpdate) {
            ++m_rightNum;
            showCounts();
            m_isUpdate = false;
        }
        play(RIGHT_MP3);
        cancelStep();
        // The callback holds a weak pointer to a flag owned by the judge and tests it before
        // touching any member, so a step that fires after the judge is destroyed does nothing.
        std::weak_ptr<bool> alive = m_alive;
        m_step = Platform::scheduler().singleShot(kStepMs, [this, alive] {
            if (alive.expired()) return;
            // Cleared before the runner is called, so that a cleanAll() reached from there does
            // not try to cancel a step that has already fired.
            m_step = 0;
            if (m_runner) m_runner->gotoNextExam(m_strip);
        });
    } else {
        if (m_isUpdate) {
            ++m_wrongNum;
            showCounts();
            m_isUpdate = false;
        }
        play(WRONG_MP3);
    }
}

void ControlExam::resetArrayAnswer(Exam::IOrderTile* tile) {
    // The test for 0 keeps the unsigned counter from wrapping round to its largest value.
    if (!tile || !m_orderPage || m_page != m_orderPage || m_arrayNum == 0) return;
    --m_arrayNum;
    m_orderPage->resetArryAnswer(tile);
    tile->setTileState(QStringLiteral("noSelect"));
}

void ControlExam::estimateExam(const QString& label) {
    if (label == SURE) {
        // The item's own type picks the judgement. Without an item the type is empty and nothing
        // is judged.
        const QString type = m_item ? m_item->text(QStringLiteral("type")) : QString();
        if (type == WordQuizItem::WORD_CHOOSE || type == QLatin1String("choose"))
            judgeChoice();
        else if (type == ARRAY)
            judgeArray();
    } else if (label == GO_ON) {
        CustomPlayMp3::getStance().stopMp3Sound();
        if (m_runner) m_runner->gotoNextExam();
    } else if (label == RESTART || label == AGAIN) {
        m_rightNum = m_wrongNum = 0;
        showCounts();
        if (m_runner) m_runner->reCreatExam();
    }
}

void ControlExam::judgeChoice() {
    // The confirm button takes taps only once a row is selected.
    if (m_answerRow.isNull() || !m_strip) return;
    // The strip and item are held in locals, so the verdict stays with the judged page even if a
    // call to the runner changes the current one.
    IQuizStrip* strip = m_strip;
    const WordQuizItem item(m_item);
    if (m_answerRow.isRight()) {
        ++m_rightNum;
        showCounts();
        if (m_runner) m_runner->setBottomBtn(strip, QStringLiteral("right"));
        strip->setCurrentState(QStringLiteral("right"));
        play(RIGHT_MP3);
    } else {
        ++m_wrongNum;
        showCounts();
        // A repeat of the line joins the run before the button reads the run's length.
        if (item.type() == WordQuizItem::WORD_CHOOSE)
            CreatExamData::getInstance().addNewPractise(item.examNum());
        if (m_runner) m_runner->setBottomBtn(strip, QStringLiteral("wrong"));
        strip->setCurrentState(QStringLiteral("wrong"));
        strip->setExplain(item.explain());
        play(WRONG_MP3);
    }
    // After the verdict the options stop taking taps, so the judged answer stays as it was.
    if (m_choicePage && m_page == m_choicePage) m_choicePage->setOptionsTakeTaps(false);
}

void ControlExam::judgeArray() {
    if (!m_orderPage || m_page != m_orderPage || !m_strip) return;
    // Tiles are frozen before the answer is read, and they stay frozen after the verdict.
    m_orderPage->setTakesTaps(false);
    const bool right = Exam::orderIsRight(
        Exam::OrderAnswer{m_lastTileText, m_arrayNum, m_orderPage->answerRows()}, m_arrayAc);
    if (right) {
        m_strip->setCurrentState(QStringLiteral("right"));
        ++m_rightNum;
        showCounts();
        play(RIGHT_MP3);
    } else {
        m_strip->setCurrentState(QStringLiteral("wrong"));
        m_strip->setExplain(m_item ? m_item->text(QStringLiteral("eSub")) : QString());
        ++m_wrongNum;
        showCounts();
        play(WRONG_MP3);
    }
}

// The step is cancelled so that a closing screen is not moved on to another item. The runner and
// page pointers are kept; the forget methods clear them.
void ControlExam::cleanAll() {
    m_rightNum = m_wrongNum = 0;
    cancelStep();
    CustomPlayMp3::getStance().stopMp3Sound();
    if (m_orderPage) m_orderPage->cleanAll();
    if (m_choicePage) m_choicePage->cleanAll();
}

void ControlExam::forgetPage(IQuizPage* page) {
    if (!page) return;
    if (m_page == page) {
        m_page = nullptr;
        m_strip = nullptr;
    }
    // The pointers have different interface types, so each is converted to the common base before
    // it is compared with the page.
    if (static_cast<IQuizPage*>(m_orderPage) == page) m_orderPage = nullptr;
    if (static_cast<IQuizPage*>(m_choicePage) == page) m_choicePage = nullptr;
    if (static_cast<IQuizPage*>(m_practisePage) == page) m_practisePage = nullptr;
}

void ControlExam::forgetRunner(IQuizRunner* runner) {
    // A runner that closes after another has taken over changes nothing here, so the new run keeps
    // its runner and its pending step.
    if (runner && runner == m_runner) {
        cancelStep();
        m_runner = nullptr;
    }
}

void ControlExam::showCounts() {
    if (m_runner) m_runner->setAnswerState(m_rightNum, m_wrongNum);
}

void ControlExam::play(const QString& address) {
    CustomPlayMp3::getStance().playMp3(address);
}

void ControlExam::cancelStep() {
    // 0 means that no step is pending, so this may be called at any time.
    if (m_step == 0) return;
    Platform::scheduler().cancel(m_step);
    m_step = 0;
}
