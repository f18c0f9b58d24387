#include "lesson/WordList.h"

#include "lesson/WordLearnRender.h"
#include "shell/TapTracker.h"

#include <QScrollBar>

WordList::WordList(QWidget* parent) : TouchScrollArea(parent) {
    setObjectName(QStringLiteral("wordList"));
    // Under the rows over the whole content: takes the taps that fall between, beside or
    // below the rows.
    m_blank = new QWidget(content());
    m_blank->lower();
    new TapTracker(m_blank, [this] {
        if (onListTap) onListTap();
    });
}

void WordList::setLines(const QList<LessonLine>& lines) {
    qDeleteAll(m_rows);
    m_rows.clear();
    m_selected = -1;
    for (int i = 0; i < lines.size(); ++i) {
        auto* row = new WordLearnRender(content());
        row->setData(lines.at(i), i);
        row->onTap = [this](WordLearnRender* r) { rowTapped(r); };
        row->show();
        m_rows.append(row);
    }
}

void WordList::setSelectedIndex(int index, bool byTap) {
    if (index < -1 || index >= count()) index = -1;
    if (index == m_selected) return;
    const int before = m_selected;
    m_selected = index;
    if (before >= 0) m_rows.at(before)->setSelected(false, false);
    if (index >= 0) m_rows.at(index)->setSelected(true, byTap);
}

void WordList::ensureIndexIsVisible(int index) {
    if (index < 0 || index >= count()) return;
    const QRect r = m_rows.at(index)->geometry();
    QScrollBar* bar = verticalScrollBar();
    const int s = bar->value(), H = viewport()->height();
    const int margin = m_margin; // the row comes to stand as far from the edge as the first row
    if (r.top() - margin < s)
        bar->setValue(r.top() - margin);
    else if (r.bottom() + margin > s + H)
        bar->setValue(r.bottom() + margin - H + 1);
}

void WordList::rowTapped(WordLearnRender* row) {
    setSelectedIndex(row->index(), true);
    if (onListTap) onListTap();
}

void WordList::layoutRows(double u) {
    const int W = viewport()->width();
    const int margin = qRound(0.04 * u);
    m_margin = margin;
    const int rowH = qRound(0.17 * u);
    const int gap = qRound(0.022 * u);
    int y = margin;
    for (WordLearnRender* row : m_rows) {
        row->setUnit(u);
        row->setGeometry(margin, y, W - 2 * margin, rowH);
        y += rowH + gap;
    }
    content()->resize(W, qMax(y + margin - gap, viewport()->height()));
    m_blank->setGeometry(content()->rect());
}
