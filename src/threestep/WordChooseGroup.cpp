/*
 * Turns a list of words into centred rows of chips and rebuilds those rows on demand. A fresh
 * board runs through WordBoardLayout, whose finished rows are kept as a snapshot before Render1
 * views are made from them; a reset skips the layout and makes new views from the snapshot. Chip
 * widths are measured with the current font size, so the metrics have to be set before the words
 * are laid out. Later metric changes move and resize the row views but do not wrap the words
 * again.
 */
#include "threestep/WordChooseGroup.h"

#include "core/Config.h"
#include "threestep/Render1.h"
#include "threestep/Render2.h"
#include "threestep/WordBoardLayout.h"

#include <cmath>

using namespace ThreeStep;

WordChooseGroup::WordChooseGroup(QWidget* parent) : DispatcherWidget(parent) {}

double WordChooseGroup::gap() const {
    return Config::systemWidth() / 40;
}

void WordChooseGroup::setMetrics(double fontPixels, double rowHeight) {
    m_fontPixels = fontPixels;
    m_rowHeight = rowHeight;
    layoutRows();
}

void WordChooseGroup::setAc(const QStringList& words) {
    // resetting() passes m_copyAc1 itself as `words`; the self-assignment leaves the list intact.
    m_copyAc1 = words;
    m_copyAc.reset();
    detachRows();
    const double px = m_fontPixels;
    WordBoardLayout::layOut(
        words, [px](const QString& w) { return Render2::widthOf(w, px); }, gap(), Config::systemWidth());
    // The board is complete: its snapshot, then the rows on show.
    m_copyAc = WordBoardLayout::snapshot();
    showRows(Config::ac1());
}

void WordChooseGroup::resetting() {
    // An empty snapshot counts as none, so a board that was never completed is laid out from the
    // words again.
    if (!m_copyAc || m_copyAc->isEmpty()) {
        Config::isReplay = false;
        setAc(m_copyAc1);
        return;
    }
    detachRows();
    showRows(m_copyAc);
}

void WordChooseGroup::refreshBegin() {
    resetting();
}

void WordChooseGroup::nextClean() {
    hide();
    detachRows();
}

void WordChooseGroup::clean() {
    // m_copyAc1 is kept, so a later resetting() finds no snapshot and lays the same words out
    // anew.
    Config::ac1()->clear();
    m_copyAc.reset();
    hide();
    detachRows();
}

QList<Render2*> WordChooseGroup::chips() const {
    QList<Render2*> out;
    for (Render1* row : m_rows)
        out += row->chips();
    return out;
}

QList<QStringList> WordChooseGroup::shownRows() const {
    QList<QStringList> out;
    for (Render1* row : m_rows) {
        QStringList words;
        for (Render2* chip : row->chips())
            words.append(chip->word());
        out.append(words);
    }
    return out;
}

void WordChooseGroup::showRows(const ArrayPtr& rows) {
    if (rows)
        for (const Value& r : rows->items()) {
            QStringList words;
            // A row that is not an array still gets a view, with no words; a cell that is not an
            // object is skipped.
            if (const ArrayPtr row = r.toArray())
                for (const Value& c : row->items())
                    if (const ObjectPtr o = c.toObject())
                        words.append(o->get(QStringLiteral("word")).toText());
            auto* view = new Render1(this);
            view->setGap(gap());
            view->setWords(words, m_fontPixels);
            view->show();
            m_rows.append(view);
        }
    layoutRows();
    show();
}

// Deletes the row views at once, so pointers taken earlier from rows() must not be used
// afterwards.
void WordChooseGroup::detachRows() {
    qDeleteAll(m_rows);
    m_rows.clear();
}

void WordChooseGroup::resizeEvent(QResizeEvent*) {
    layoutRows();
}

void WordChooseGroup::layoutRows() {
    // With a row height of 40 the gap is 10, which puts the rows at y 0, 50 and 100.
    const double rowGap = 0.25 * m_rowHeight;
    double y = 0;
    for (Render1* row : m_rows) {
        // Centred: the rows were filled to stay below Config::systemWidth().
        const int w = int(std::ceil(row->rowWidth()));
        // A row 200 wide in a board of 300 starts at x 50; one wider than the board starts at 0
        // rather than at a negative x.
        row->setGeometry(qMax(0, (width() - w) / 2), int(std::round(y)), qMax(w, 1),
                         int(std::round(m_rowHeight)));
        y += m_rowHeight + rowGap;
    }
}
