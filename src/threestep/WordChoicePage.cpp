/*
 * Adds the word quiz's parts to the shared choice page: the loudspeaker, the result strip and the
 * records behind the rows. showRows() stores the question and hands the row values to the shared
 * option list. Later taps go back to those stored values: a tap on the title area plays the asked
 * line, and a tap on an option plays that row's own line if the mode allows it. Layout runs the
 * shared pass first and then adjusts its result.
 */
#include "threestep/WordChoicePage.h"

#include "core/Singleton.h"
#include "exam/ChooseItemRender.h"
#include "exam/CustomButton.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/ControlExam.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/QuizPageEngine.h"
#include "threestep/WordChoiceRules.h"

#include <QLabel>

namespace NewPlayer {

WordChoicePage::WordChoicePage(QuizPageKind kind, QWidget* parent)
    : Exam::ChoicePage(QuizPageEngine::getInstance(),
                       kind == QuizPageKind::Practise ? Exam::PageKind::WordMeaning : Exam::PageKind::Choice,
                       parent),
      m_kind(kind), m_resultGroup(new ExamStateGroup(settings(), this)),
      m_sound(new PictureBox(titleArea())) {
    m_sound->setSource(QStringLiteral("Asset/Exam/soundSelect.png"));
    new TapTracker(titleArea(), [this] { playMp3(); });
}

WordChoicePage::~WordChoicePage() {
    // The controller is told to forget this page so that it keeps no pointer to it; the check
    // avoids asking for a controller that does not exist.
    if (Singleton<ControlExam>::exists()) ControlExam::getInstance().forgetPage(this);
}

IQuizStrip* WordChoicePage::quizStrip() {
    return m_resultGroup;
}

double WordChoicePage::getTitleSize() {
    // Zero means not computed yet. On a "phoneX" screen 800 high the size is 17.6; on another type
    // 400 wide it is 12.
    if (m_titleSize == 0)
        m_titleSize = settings().isPhonType == QLatin1String("phoneX") ? 0.022 * settings().screenHeight
                                                                       : 0.03 * settings().screenWidth;
    return m_titleSize;
}

void WordChoicePage::showRows(const ObjectPtr& item, const QString& mode, const QList<ChoiceRow>& rows,
                              const ChoiceRow& rightObj) {
    m_item = item;
    setExamAc(ExerciseItem(item));
    // Mode and asked row are stored before promptPlays() and showOptions() run, so overrides that
    // read them see the new question.
    m_mode = mode;
    m_rightObj = rightObj;
    m_records = rows;
    m_sound->setVisible(promptPlays());
    ArrayPtr list = Array::create();
    for (const ChoiceRow& r : rows)
        list->append(r.value());
    showOptions(list);
}

void WordChoicePage::playMp3() {
    // A fixed question has no asked row, so there is nothing to play.
    if (!promptPlays() || m_rightObj.isNull()) return;
    CustomPlayMp3::getStance().playMp3(m_rightObj.ac().mp3());
}

void WordChoicePage::optionTapped(Exam::ChooseItemRender* row) {
    if (!row || !WordChoiceRules::optionPlays(m_mode)) return;
    const ChoiceRow record(row->data());
    CustomPlayMp3::getStance().playMp3(record.ac().mp3());
}

void WordChoicePage::layoutPage() {
    // Must come first: the code below reads the title's place and the rows' y and height from this
    // pass.
    Exam::ChoicePage::layoutPage();
    const int w = width(), h = height();
    const int stripH = qRound(0.24 * h);
    m_resultGroup->setGeometry(0, h - stripH, w, stripH);
    m_resultGroup->raise();
    examTitle()->setFont(Style::lessonFont(getTitleSize(), true));
    const QRect t = examTitle()->geometry();
    const int icon = qRound(0.09 * w);
    m_sound->setGeometry((w - icon) / 2, t.bottom() + 2, icon, icon);
    // The option list from its own top, the rows as the shared page laid them out.
    const int y = listY();
    // The list ends where the strip begins; on a very low page its height stops at 0 instead of
    // going negative.
    examOptionList()->setGeometry(0, y, w, qMax(0, h - stripH - y));
    const int rowW = qMin(w, qRound(0.93 * settings().screenWidth));
    for (Exam::ChooseItemRender* r : rows())
        r->setGeometry((w - rowW) / 2, r->y(), rowW, r->height());
}

} // namespace NewPlayer
