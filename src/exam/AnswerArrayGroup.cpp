/*
 * Keeps the answer's widgets in step with m_model, which does the row bookkeeping. Each placement
 * or removal first changes the model, then place() reads the model's rows back and moves the
 * copies to match. m_copies links the two: the model knows a copy only by its address as a number,
 * and rows() turns those numbers back into widgets. creatAnswerView has to run first, because
 * decideAddElement does nothing while there are no row widgets.
 */
#include "exam/AnswerArrayGroup.h"

#include "exam/AnswerRowGroup.h"
#include "exam/ArrayButton.h"
#include "exam/CopyArrayButton.h"
#include "exam/EngineSettings.h"

namespace Exam {

namespace {
AnswerRows::Id idOf(const CopyArrayButton* copy) {
    return reinterpret_cast<AnswerRows::Id>(copy);
}
} // namespace

AnswerArrayGroup::AnswerArrayGroup(const SettingValues& settings, QWidget* parent)
    : QWidget(parent), m_model(0.9 * settings.screenWidth, kSpacing) {}

void AnswerArrayGroup::creatAnswerView(int rowCount, double tileHeight) {
    cleanAll();
    m_rowHeight = 1.3 * tileHeight;
    m_model.creatAnswerView(rowCount);
    for (int i = 0; i < m_model.rowCount(); ++i)
        addRow();
}

AnswerRowGroup* AnswerArrayGroup::addRow() {
    const int i = int(m_rowGroups.size());
    auto* row = new AnswerRowGroup(this);
    // Each row moves up one more pixel than the one before, so the lower rule of a row and the
    // upper rule of the next fall on the same pixel line. With m_rowHeight 65, row 0 draws its
    // lower rule at y 64 and row 1 starts at 64.
    row->setGeometry(0, qRound(i * m_rowHeight) - i, width(), qRound(m_rowHeight));
    row->show();
    m_rowGroups.append(row);
    if (rowsHeight() > height()) resize(width(), rowsHeight());
    return row;
}

void AnswerArrayGroup::resizeEvent(QResizeEvent*) {
    for (AnswerRowGroup* row : m_rowGroups)
        row->resize(width(), row->height());
}

int AnswerArrayGroup::rowsHeight() const {
    const int n = int(m_rowGroups.size());
    // The bottom edge of the last row, by the same rounding as addRow. Three rows of 65 take 130 -
    // 2 + 65 = 193.
    return n == 0 ? 0 : qRound((n - 1) * m_rowHeight) - (n - 1) + qRound(m_rowHeight);
}

void AnswerArrayGroup::decideAddElement(CopyArrayButton* copy) {
    if (!copy || m_rowGroups.isEmpty()) return;
    m_copies.append(copy);
    m_model.decideAddElement(idOf(copy), copy->width());
    place();
}

void AnswerArrayGroup::resetArryAnswer(CopyArrayButton* copy) {
    // removeOne fails for a copy that is already out, so a second call for the same copy ends
    // here.
    if (!copy || !m_copies.removeOne(copy)) return;
    m_model.resetArryAnswer(idOf(copy));
    copy->hide();
    copy->setParent(nullptr);
    copy->deleteLater(); // its tap may be the call that led here
    place();
}

QList<QList<CopyArrayButton*>> AnswerArrayGroup::rows() const {
    QList<QList<CopyArrayButton*>> out;
    for (const QList<AnswerRows::Id>& ids : m_model.rows()) {
        QList<CopyArrayButton*> row;
        for (AnswerRows::Id id : ids)
            for (CopyArrayButton* c : m_copies)
                if (idOf(c) == id) row.append(c);
        out.append(row);
    }
    return out;
}

void AnswerArrayGroup::place() {
    // The model may just have opened a row past the last widget row; m_rowGroups.at(r) below needs
    // one widget for each model row.
    while (m_rowGroups.size() < m_model.rowCount())
        addRow();
    const QList<QList<CopyArrayButton*>> all = rows();
    for (int r = 0; r < all.size(); ++r) {
        QWidget* hAnswer = m_rowGroups.at(r)->hAnswer();
        double x = 0;
        for (CopyArrayButton* c : all.at(r)) {
            // setParent hides a widget, so a copy that changes rows is visible again only through
            // the show() below.
            if (c->parentWidget() != hAnswer) c->setParent(hAnswer);
            c->move(qRound(x), 0);
            c->setRow(hAnswer, r);
            c->show();
            // The same spacing the model was built with, so the drawn row is as wide as
            // laidOutWidth says.
            x += c->width() + kSpacing;
        }
    }
}

void AnswerArrayGroup::cleanAll() {
    // The placed copies are children of the rows' hAnswer and are deleted along with them, which
    // is why m_copies is only cleared.
    for (AnswerRowGroup* row : m_rowGroups) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    m_rowGroups.clear();
    m_copies.clear();
    m_model.cleanAll();
}

void AnswerArrayGroup::placeCopyOf(IExamEngine& engine, IOrderTile* tile) {
    auto* source = dynamic_cast<ArrayButton*>(tile);
    if (!source) return;
    decideAddElement(new CopyArrayButton(engine, source, this));
}

void AnswerArrayGroup::resetCopyOf(IOrderTile* tile) {
    for (const QList<CopyArrayButton*>& row : rows())
        for (CopyArrayButton* c : row)
            if (static_cast<IOrderTile*>(c->parentButton()) == tile) return resetArryAnswer(c);
}

QList<QList<PlacedTile>> AnswerArrayGroup::placedRows() const {
    QList<QList<PlacedTile>> out;
    for (const QList<CopyArrayButton*>& row : rows()) {
        QList<PlacedTile> r;
        for (CopyArrayButton* c : row)
            r.append(PlacedTile{c->buttonText(), c->acObj(), c->parentButton()});
        out.append(r);
    }
    return out;
}

void AnswerArrayGroup::setCopiesTakeTaps(bool on) {
    for (CopyArrayButton* c : m_copies)
        c->setTakesTaps(on);
}

} // namespace Exam
