/*
 * Builds an ordering page from one exercise item and lays it out. initArrayExam sets the prompt
 * and the expected order, then starts the pool with the item's values. Placing, removing and
 * switching taps pass straight through to m_tiles, which holds both the pool and the answer rows.
 * layoutPage runs at every resize, from initArrayExam and as the callback handed to m_tiles, so it
 * works out every position afresh.
 */
#include "exam/ArrayExamGroup.h"

#include "core/Random.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayGroup.h"
#include "exam/CopyArrayButton.h"
#include "exam/Dialogue.h"
#include "shell/PictureBox.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"

#include <QLabel>
#include <cmath>

namespace Exam {

ArrayExamGroup::ArrayExamGroup(IExamEngine& engine, QWidget* parent)
    : ArrayExamGroup(engine, ArrayGroup::Options{}, parent) {}

ArrayExamGroup::ArrayExamGroup(IExamEngine& engine, const ArrayGroup::Options& pool, QWidget* parent)
    : ExamPage<IOrderingPage>(engine, PageKind::Ordering, parent), m_examType(plainLabel(this)),
      m_dialogue(new Dialogue(this)), m_tiles(engine, pool, this, [this] { layoutPage(); }) {
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    // The call goes through the virtual playMp3, so a subclass's own sound rule also holds for
    // taps on the bubble.
    m_dialogue->onTap = [this] { playMp3(); };
}

QString ArrayExamGroup::instructionFor(const ExerciseItem&, const QString&) const {
    return examText("l");
}

bool ArrayExamGroup::asksForFrench() const {
    // An odd digit asks for the French words: a draw of 0.37 gives 3 and does, 0.42 gives 4 and
    // does not.
    const int draw = int(std::trunc(Random::next() * 10));
    return draw % 2 == 1;
}

void ArrayExamGroup::initArrayExam(const ExerciseItem& item, const QString& type) {
    setExamAc(item);
    m_localType = type;
    // May stay null; rightAc() then returns m_arrayAc.
    m_rightAc = expectedOrder(item);
    m_examType->setText(instructionFor(item, type));
    if (type == QLatin1String("wordArray")) {
        const bool toWord = asksForFrench();
        // Has to be set before startList, which reads it to choose the tile labels; playMp3 reads
        // it later.
        settings().localPractise = toWord ? QStringLiteral("cnToWord") : QStringLiteral("wordToCn");
        m_dialogue->setSub(toWord ? item.cStr() : item.eStr());
        m_dialogue->sound()->setVisible(!toWord);
    } else {
        m_dialogue->setSub(item.text());
    }
    m_arrayAc = item.listAc();
    layoutPage();
    // Comes last because it ends by dispatching "creatAnswer"; by then the prompt and both orders
    // belong to this item.
    m_tiles.pool()->startList(m_arrayAc);
}

void ArrayExamGroup::playMp3() {
    const ExerciseItem item = examAc();
    if (item.isNull()) return;
    const Value mp3 = item.mp3();
    if (mp3.isText()) {
        // A sentence: the item is its line (local sound when loaded, else the server's).
        engine().player().playMp3(item.value());
    } else if (settings().localPractise != QLatin1String("cnToWord")) {
        // A word group sounds only when its French is the prompt. In the "cnToWord" case
        // initArrayExam has hidden the sound button as well.
        if (!mp3.isNull()) engine().player().playMp3(mp3);
    }
}

QString ArrayExamGroup::promptText() const {
    return m_dialogue->sub();
}

void ArrayExamGroup::decideAddElement(const PlacedTile& placed) {
    m_tiles.place(placed);
}

void ArrayExamGroup::resetArryAnswer(IOrderTile* tile) {
    m_tiles.reset(tile);
}

QList<QList<PlacedTile>> ArrayExamGroup::answerRows() const {
    return m_tiles.rows();
}

void ArrayExamGroup::setTakesTaps(bool on) {
    m_tiles.setTakesTaps(on);
}

void ArrayExamGroup::releasePage() {
    m_tiles.release();
}

void ArrayExamGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void ArrayExamGroup::layoutPage() {
    const int w = width(), h = height();
    const double unit = this->unit();
    const int margin = qRound(0.05 * w);
    m_examType->setFont(Style::font(0.04 * unit));
    m_examType->setGeometry(margin, qRound(0.02 * h), w - 2 * margin, qRound(0.07 * h));
    m_dialogue->setFontSize(0.043 * unit);
    m_dialogue->setGeometry(margin, qRound(0.1 * h), w - 2 * margin, qRound(0.15 * h));
    const int answerY = qRound(0.3 * h);
    // Taken from the screen width, not the page width, because the answer model and the pool break
    // their rows at this same limit.
    const int rowsW = qRound(0.9 * settings().screenWidth);
    answerGroup()->setGeometry((w - rowsW) / 2, answerY, rowsW, qMax(answerGroup()->rowsHeight(), 1));
    if (arrayGroup()->isLetters()) {
        // Letters are selected in place: no answer rows, the pool in the middle of the page
        // below the prompt.
        answerGroup()->hide();
        const int top = m_dialogue->geometry().bottom();
        const int poolH = arrayGroup()->contentHeight();
        // Centres the pool in the space below the prompt but keeps a gap of 0.04 h. With h 800 and
        // top 200, a pool 200 high starts at 400, while one 600 high would start at 200 and is
        // moved to 232.
        const int poolY = qMax(top + qRound(0.04 * h), top + (h - top - poolH) / 2);
        arrayGroup()->setGeometry((w - rowsW) / 2, poolY, rowsW, qMax(0, h - poolY));
        return;
    }
    answerGroup()->show();
    // The pool starts at 0.58 h unless the answer rows reach too far down. With h 800, rows 260
    // high from y 240 end at 499, so the pool starts at 531 instead of 464.
    const int poolY = qMax(qRound(0.58 * h), answerGroup()->geometry().bottom() + qRound(0.04 * h));
    arrayGroup()->setGeometry((w - rowsW) / 2, poolY, rowsW, qMax(0, h - poolY));
}

} // namespace Exam
