/*
 * Asks for the meaning of one word. initChooseExam keeps the item's right answer in m_rightObj,
 * which supplies the title, the bubble's text and the sound; while it is null, playMp3 does
 * nothing.
 */
#include "exam/ChooseWordGroup.h"

#include "exam/ChoiceRules.h"
#include "exam/WordTipGroup.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>

namespace Exam {

ChooseWordGroup::ChooseWordGroup(IExamEngine& engine, QWidget* parent)
    : ChoicePage(engine, PageKind::WordMeaning, parent), m_wordTip(new WordTipGroup(titleArea())) {
    m_wordTip->hide();
    examType()->setText(QStringLiteral("请选择这个单词的中文意思："));
    new TapTracker(examTitle(), [this] { showWordTip(); });
    new TapTracker(titleArea(), [this] { titleAreaTapped(); });
}

void ChooseWordGroup::initChooseExam(const ExerciseItem& item) {
    setExamAc(item);
    m_rightObj = LessonLine(item.rightAc());
    // Must be set before showOptions, since each row reads it while writing its option text;
    // "wordToCn" puts cSub there.
    settings().localPractise = QStringLiteral("wordToCn");
    showOptions(item.ac());
    examTitle()->setText(m_rightObj.eSub());
    m_wordTip->setWordTip(m_rightObj.cSub());
}

void ChooseWordGroup::playMp3() {
    if (!m_rightObj.isNull()) engine().player().playMp3(m_rightObj);
}

void ChooseWordGroup::showWordTip() {
    playMp3();
    if (isPractice()) m_wordTip->setVisible(!m_wordTip->isVisible());
}

void ChooseWordGroup::titleAreaTapped() {
    playMp3();
    m_wordTip->hide();
}

double ChooseWordGroup::getListGap() {
    // Zero marks the gap as not computed yet.
    if (m_listGap == 0) m_listGap = ChoiceRules::listGap(settings());
    return m_listGap;
}

void ChooseWordGroup::layoutPage() {
    ChoicePage::layoutPage();
    const int w = width();
    const QRect title = examTitle()->geometry();
    // For w = 400 and a title area 240 high, the bubble is 240 by 54 and starts at x = 80, just
    // below the title.
    const int tipW = qRound(0.6 * w), tipH = qRound(0.09 * titleArea()->height() + 0.08 * w);
    m_wordTip->setFontSize(0.045 * unit());
    m_wordTip->setGeometry((w - tipW) / 2, title.bottom() + 2, tipW, tipH);
}

} // namespace Exam
