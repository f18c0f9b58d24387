/*
 * Runs the word-ordering page by joining a title area, the shared ordering tiles and a result
 * strip. initArrayExam stores the item, keeps its words in their given order for arrayAc and hands
 * a sorted copy to the pool as tiles. Placing, taking back and reading tiles are passed on to
 * m_tiles, which holds the answer state. m_tiles also gets layoutPage as a callback, because the
 * pool's position depends on how high the answer rows are.
 */
#include "threestep/ArrayExamGroup.h"

#include "core/Singleton.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/ArrayGroup.h"
#include "exam/ExamPage.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/ControlExam.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/QuizPageEngine.h"
#include "threestep/SureButton.h"
#include "threestep/WordOrderItem.h"

#include <QLabel>
#include <algorithm>

namespace NewPlayer {

namespace {
Exam::IExamEngine& engine() {
    return QuizPageEngine::getInstance();
}

// The words in the order given (sorted by the page), the first tile not measured.
Exam::ArrayGroup::Options poolOptions() {
    Exam::ArrayGroup::Options o;
    o.shuffle = false;
    o.measureFirst = false;
    return o;
}
} // namespace

// Members are initialised in the header's order, not in the order written here. m_titleArea has to
// be declared before the title and the sound button, and that button before its picture, since
// each is passed as a parent.
ArrayExamGroup::ArrayExamGroup(QWidget* parent)
    : DispatcherWidget(parent), m_examType(Exam::PageBase::plainLabel(this)), m_titleArea(new QWidget(this)),
      m_examTitle(Exam::PageBase::plainLabel(m_titleArea)), m_soundButton(new QWidget(m_titleArea)),
      m_sound(new PictureBox(m_soundButton)),
      m_tiles(engine(), poolOptions(), this, [this] { layoutPage(); }),
      m_resultGroup(new ExamStateGroup(engine().settings(), this)) {
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    m_examTitle->setAlignment(Qt::AlignCenter);
    m_examTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_sound->setSource(QStringLiteral("Asset/Exam/soundSelect.png"));
    new TapTracker(m_soundButton, [this] { playMp3(); });
}

ArrayExamGroup::~ArrayExamGroup() {
    // The exists check keeps a page that outlives the controller from asking for it during
    // destruction.
    if (Singleton<ControlExam>::exists()) ControlExam::getInstance().forgetPage(this);
}

QStringList ArrayExamGroup::sortedWords(const QStringList& words) {
    QStringList sorted = words;
    // QString's own comparison goes by UTF-16 code, not by French collation: capitals come before
    // small letters and accented letters after z, so "été", "chat", "Le" become "Le", "chat",
    // "été".
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a < b; });
    return sorted;
}

void ArrayExamGroup::initArrayExam(const LessonLine& item, bool isLast) {
    m_item = item;
    m_examType->setText(QStringLiteral("请排列正确的顺序："));
    m_resultGroup->setLast(isLast);
    m_examTitle->setText(item.cSub());
    m_arrayAc = WordOrderItem(item.object()).listAc();
    // The layout comes before startList so that the pool has its geometry when the tiles arrive.
    layoutPage();
    ArrayPtr tiles = Array::create();
    // A word that occurs twice in the line gets two tiles, as the sort drops no duplicates.
    for (const QString& w : sortedWords(m_arrayAc))
        tiles->append(w);
    m_tiles.pool()->startList(tiles);
}

void ArrayExamGroup::playMp3() {
    // Before the first initArrayExam there is no item, and a tap on the loudspeaker does nothing.
    if (!m_item.isNull()) CustomPlayMp3::getStance().playMp3(m_item.mp3());
}

IQuizStrip* ArrayExamGroup::quizStrip() {
    return m_resultGroup;
}

void ArrayExamGroup::cleanAll() {
    m_tiles.cleanAll();
}

void ArrayExamGroup::decideAddElement(const Exam::PlacedTile& copy) {
    m_tiles.place(copy);
}

void ArrayExamGroup::resetArryAnswer(Exam::IOrderTile* tile) {
    m_tiles.reset(tile);
}

QList<QList<Exam::PlacedTile>> ArrayExamGroup::answerRows() const {
    return m_tiles.rows();
}

void ArrayExamGroup::setTakesTaps(bool on) {
    m_tiles.setTakesTaps(on);
}

void ArrayExamGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void ArrayExamGroup::layoutPage() {
    const Exam::SettingValues& s = engine().settings();
    const int w = width(), h = height();
    // Fonts scale with the screen size from the settings; a dimension that is not set there is
    // replaced by the page's own.
    const double unit =
        Style::phoneUnit(s.screenWidth > 0 ? s.screenWidth : w, s.screenHeight > 0 ? s.screenHeight : h);
    const int margin = qRound(0.05 * w);
    m_examType->setFont(Style::font(0.04 * unit));
    m_examType->setGeometry(margin, qRound(0.02 * h), w - 2 * margin, qRound(0.06 * h));
    m_titleArea->setGeometry(margin, qRound(0.09 * h), w - 2 * margin, qRound(0.12 * h));
    const int icon = qRound(0.09 * w);
    m_examTitle->setFont(Style::lessonFont(0.05 * unit, true));
    m_examTitle->setGeometry(0, 0, m_titleArea->width() - icon - 4, m_titleArea->height());
    m_soundButton->setGeometry(m_titleArea->width() - icon, (m_titleArea->height() - icon) / 2, icon, icon);
    m_sound->setGeometry(0, 0, icon, icon);
    const int stripH = qRound(0.24 * h);
    m_resultGroup->setGeometry(0, h - stripH, w, stripH);
    const int rowsW = qRound(0.9 * s.screenWidth);
    const int answerY = qRound(0.24 * h);
    answerGroup()->setGeometry((w - rowsW) / 2, answerY, rowsW, qMax(answerGroup()->rowsHeight(), 1));
    // The answer rows must be placed first, because the pool starts below their bottom edge once
    // they grow past the usual 0.48 of the height. On a page 800 high, rows of 200 start at 192
    // and end at 391, so the pool moves from 384 to 391 + 32 = 423.
    const int poolY = qMax(qRound(0.48 * h), answerGroup()->geometry().bottom() + qRound(0.04 * h));
    arrayGroup()->setGeometry((w - rowsW) / 2, poolY, rowsW, qMax(0, h - stripH - poolY));
    // Keeps the strip above the tiles where tall answer rows reach down into it.
    m_resultGroup->raise();
}

} // namespace NewPlayer
