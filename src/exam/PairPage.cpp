/*
 * Builds a pairing page from an item and keeps its tiles in proportion to the page.
 * initMatchExam() asks the subclass for the instruction, shuffles one array, makes a left and a
 * right tile for each row and lays them out; a resize runs the same layout again from the row and
 * column stored on the tiles. A null instruction keeps the text already shown while an empty one
 * clears it, and the subclasses choose between the two.
 */
#include "exam/PairPage.h"

#include "core/records/LessonLine.h"
#include "exam/ListBuilder.h"
#include "exam/MatchButton.h"
#include "exam/PairRules.h"
#include "shell/Style.h"

#include <QLabel>

namespace Exam {

PairPage::PairPage(IExamEngine& engine, PageKind kind, bool soundLeft, QWidget* parent)
    : ExamPage<ExercisePage>(engine, kind, parent), m_soundLeft(soundLeft), m_examType(plainLabel(this)),
      m_verbsGroup(new QWidget(this)) {
    // The layout's instruction, kept by items that set none.
    m_examType->setText(examText("ii"));
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
}

void PairPage::initMatchExam(const ExerciseItem& item) {
    setExamAc(item);
    const QString instruction = instructionFor(item);
    if (!instruction.isNull()) m_examType->setText(instruction);
    const ArrayPtr shuffled = item.rightArray();
    const ArrayPtr stored = item.leftArray();
    // Without both arrays the page keeps its instruction but gets no tiles.
    if (!shuffled || !stored) return;
    ListBuilder::randomArrayAc(shuffled);
    // The shuffled array sets the number of rows, so the stored one must be at least as long for
    // each row to have both its values.
    for (int i = 0; i < shuffled->size(); ++i) {
        const Value left = m_soundLeft ? shuffled->at(i) : stored->at(i);
        const Value right = m_soundLeft ? stored->at(i) : shuffled->at(i);
        m_leftBtn = makeTile(left, QStringLiteral("left"), i);
        // This follows makeTile(), which has set the label that setSound() puts aside.
        if (m_soundLeft) m_leftBtn->setSound();
        m_rightBtn = makeTile(right, QStringLiteral("right"), i);
    }
    layoutPage();
}

MatchButton* PairPage::makeTile(const Value& value, const QString& column, int row) {
    const MatchTile tile(value);
    auto* b = new MatchButton(engine(), m_verbsGroup);
    b->setButtonLabel(tile.text());
    b->setType(column);
    b->setBtnData(tile);
    b->setProperty("row", row);
    b->show();
    m_tiles.append(b);
    return b;
}

void PairPage::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void PairPage::layoutPage() {
    const QSizeF page = size();
    const double unit = this->unit();
    const int margin = qRound(0.067 * page.width());
    m_examType->setFont(Style::font(0.04 * unit));
    m_examType->setGeometry(margin, qRound(0.02 * page.height()), qRound(page.width()) - 2 * margin,
                            qRound(0.09 * page.height()));
    // The tiles reach 0.466 + 0.4 = 0.866 of the page width, which is the group's width; the extra
    // pixel leaves room for rounding.
    m_verbsGroup->setGeometry(margin, qRound(0.12 * page.height()), qRound(0.866 * page.width()) + 1,
                              qRound(0.88 * page.height()));
    for (MatchButton* b : m_tiles) {
        // The rectangle is worked out from the size of the whole page, but its position counts
        // from the corner of the group.
        const QRectF r =
            PairRules::tileRect(b->property("row").toInt(), b->type() == QLatin1String("right"), page);
        b->setGeometry(r.toRect());
        b->setFontSize(0.04 * unit);
    }
}

QString PairPage::titleInstruction(const ExerciseItem& item) const {
    const QString title = item.title();
    if (title.isEmpty()) return QString();
    const QString text = settings().language.text(QStringLiteral("exam"), title);
    return text.isEmpty() ? QStringLiteral("") : text; // not null: the layout's text goes
}

MatchExamGroup::MatchExamGroup(IExamEngine& engine, bool titled, QWidget* parent)
    : PairPage(engine, PageKind::Pairing, false, parent), m_titled(titled) {
    for (int t = 0; t < 3; ++t)
        m_tenseArray.append(PairRules::tenseText(settings().language, t));
}

QString MatchExamGroup::instructionFor(const ExerciseItem& item) const {
    // A verb comes before a title, even on a titled page.
    if (item.verb())
        return PairRules::verbInstruction(settings().language, LessonLine(item.verb()).eSub(),
                                          item.tenseNum());
    return m_titled ? titleInstruction(item) : QString();
}

MatchSoundGroup::MatchSoundGroup(IExamEngine& engine, QWidget* parent)
    : PairPage(engine, PageKind::SoundPairing, true, parent) {}

QString MatchSoundGroup::instructionFor(const ExerciseItem& item) const {
    const QString text = titleInstruction(item);
    return text.isNull() ? QStringLiteral("") : text; // no title: no text either
}

} // namespace Exam
