/*
 * Shows subtitle texts as a scrolling column of row widgets with one selected. SubRows holds the
 * texts and the selection, and m_renders holds one widget per text in the same order. A new list
 * or clean() rebuilds the widgets; setPlay() and taps only move the selection, which
 * showSelection() then copies to the rows.
 */
#include "threestep/SubGroup.h"

#include "textbook/TouchScrollArea.h"
#include "threestep/subItemRender.h"

#include <QPainter>
#include <QScrollBar>

namespace ThreeStep {

SubGroup::SubGroup(QWidget* parent) : DispatcherWidget(parent), m_list(new TouchScrollArea(this)) {
    m_list->setObjectName(QStringLiteral("list1"));
}

void SubGroup::setAc(const QList<LessonLine>& lines, quint32 mode) {
    m_rows.setAc(lines, mode);
    rebuild();
}

void SubGroup::setPlay(int index) {
    if (!m_rows.setPlay(index)) return;
    showSelection();
}

void SubGroup::clean() {
    m_rows.clean();
    rebuild();
}

void SubGroup::rebuild() {
    qDeleteAll(m_renders);
    m_renders.clear();
    const QStringList& texts = m_rows.rows();
    for (int i = 0; i < texts.size(); ++i) {
        auto* row = new subItemRender(m_list->content(), i, texts.at(i));
        row->onTapped = [this](int index) {
            m_rows.select(index);
            showSelection();
        };
        // Qt keeps a child hidden when it is added to a parent already on show, so it is shown
        // explicitly.
        row->show();
        m_renders.append(row);
    }
    placeRows();
    showSelection();
}

void SubGroup::placeRows() {
    const int w = m_list->viewport()->width();
    int y = 0;
    for (subItemRender* row : m_renders) {
        // A row's height depends on the width, hence the new pass on a resize. Heights of 30 and
        // 50 put the rows at 0 and 30, and the content becomes 80 high, or as high as the viewport
        // if that is more.
        const int h = row->rowHeight(w);
        row->setGeometry(0, y, w, h);
        y += h;
    }
    m_list->content()->resize(w, qMax(y, m_list->viewport()->height()));
}

void SubGroup::showSelection() {
    for (subItemRender* row : m_renders)
        row->setSelected(row->index() == m_rows.selected());
    // With no selection the index is -1, for which value() gives null, and the list does not
    // scroll.
    if (subItemRender* row = m_renders.value(m_rows.selected())) m_list->ensureWidgetVisible(row, 0, 0);
}

void SubGroup::resizeEvent(QResizeEvent*) {
    m_list->setGeometry(rect());
    placeRows();
}

void SubGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}

} // namespace ThreeStep
