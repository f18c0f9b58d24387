/*
 * Builds the option rows and keeps at most one of them selected. showOptions makes a row for each
 * record; a tap comes back through onTapped to select, which calls the optionTapped hook, clears
 * the other rows and then selects the tapped one, and that row reports its record to the engine.
 * layoutPage places the areas and rows from the current size, on a resize and after rows are
 * added.
 */
#include "exam/ChoicePage.h"

#include "exam/ChoiceRules.h"
#include "exam/ChooseItemRender.h"
#include "exam/CustomButton.h"
#include "shell/Style.h"

#include <QLabel>

namespace Exam {

ChoicePage::ChoicePage(IExamEngine& engine, PageKind kind, QWidget* parent)
    : ExamPage<IChoicePage>(engine, kind, parent), m_examType(plainLabel(this)),
      m_titleArea(new QWidget(this)), m_examTitle(plainLabel(m_titleArea)), m_optionList(new QWidget(this)) {
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    m_examTitle->setAlignment(Qt::AlignCenter);
    m_examTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
}

ChooseItemRender* ChoicePage::selectedRow() const {
    for (ChooseItemRender* r : m_rows)
        if (r->selected()) return r;
    return nullptr;
}

double ChoicePage::getListGap() {
    return ChoiceRules::listGap(settings());
}

void ChoicePage::setOptionsTakeTaps(bool on) {
    // The flag stops select itself, the attribute keeps mouse events from the list and its rows,
    // and each button also drops a press under way.
    m_takesTaps = on;
    m_optionList->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    for (ChooseItemRender* r : m_rows)
        r->exam()->setTakesTaps(on);
}

void ChoicePage::showOptions(const ArrayPtr& records) {
    // Null records leave the list as it is. Rows are appended, so a second call adds below those
    // already there.
    if (!records) return;
    for (int i = 0; i < records->size(); ++i) {
        auto* row = new ChooseItemRender(engine(), i, m_optionList);
        row->setData(records->at(i).toObject());
        row->onTapped = [this](ChooseItemRender* r) { select(r); };
        row->show(); // also on a page that is on show already
        m_rows.append(row);
    }
    layoutPage();
}

void ChoicePage::select(ChooseItemRender* row) {
    if (!m_takesTaps) return;
    // The hook runs at each accepted tap, also on the row already selected, while the old
    // selection still stands.
    optionTapped(row);
    // The row selected before goes back to "noSelect"; the tapped one reports once.
    for (ChooseItemRender* r : m_rows)
        if (r != row && r->selected()) r->setSelected(false);
    row->setSelected(true);
}

void ChoicePage::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void ChoicePage::layoutPage() {
    const int w = width(), h = height();
    const double unit = this->unit();
    const int margin = qRound(0.05 * w);
    m_examType->setFont(Style::font(0.04 * unit));
    m_examType->setGeometry(margin, qRound(0.02 * h), w - 2 * margin, qRound(0.08 * h));
    m_titleArea->setGeometry(0, qRound(0.1 * h), w, qRound(0.3 * h));
    m_examTitle->setFont(Style::lessonFont(0.055 * unit, true));
    m_examTitle->setGeometry(margin, 0, w - 2 * margin, qRound(0.18 * h));
    const int listY = qRound(0.42 * h);
    m_optionList->setGeometry(0, listY, w, qMax(0, h - listY));
    const int rowW = qMin(w, qRound(m_rows.isEmpty() ? 0.8 * w : m_rows.first()->exam()->buttonWidth()));
    const int rowH = qRound(0.12 * unit);
    const int gap = qRound(getListGap());
    for (int i = 0; i < m_rows.size(); ++i) {
        ChooseItemRender* r = m_rows.at(i);
        r->exam()->setFontSize(0.042 * unit);
        // Row tops are rowH + gap apart: with 48 and 24, row 2 starts at 144 inside the list.
        r->setGeometry((w - rowW) / 2, i * (rowH + gap), rowW, rowH);
    }
}

} // namespace Exam
