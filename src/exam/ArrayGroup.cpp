/*
 * Turns a list of values into centred rows of tiles. startList removes the old tiles, makes and
 * measures new ones under the hidden m_vArray, lets PoolRows divide them by size and stores the
 * result in m_rows. Only after layoutRows has placed them does "creatAnswer" go out, so a listener
 * finds rowNum, hHeight and the tiles ready. Later resizes only move the tiles; their sizes and
 * rows stay as startList made them.
 */
#include "exam/ArrayGroup.h"

#include "core/records/LessonLine.h"
#include "exam/ArrayButton.h"
#include "exam/IExamEngine.h"
#include "exam/ListBuilder.h"
#include "exam/PoolRows.h"

namespace Exam {

ArrayGroup::ArrayGroup(IExamEngine& engine, Options options, QWidget* parent)
    : DispatcherWidget(parent), m_engine(engine), m_options(options), m_vArray(new QWidget(this)) {
    m_vArray->hide();
}

QString ArrayGroup::labelOf(const Value& value, const QString& direction) {
    if (!value.isObject()) return value.toText();
    const LessonLine word(value.toObject());
    // Any direction other than "wordToCn", including the default one startList passes for
    // recordsShowFrench, gives eSub.
    return direction == QLatin1String("wordToCn") ? word.cSub() : word.eSub();
}

void ArrayGroup::startList(const ArrayPtr& values) {
    cleanAll();
    m_vArray->hide();
    m_letters =
        !m_options.lettersType.isEmpty() && m_engine.settings().localExamType == m_options.lettersType;
    // With null values the list stays empty: no tile is made, but "creatAnswer" is still
    // dispatched.
    ArrayPtr list = Array::create();
    if (values) list->replaceAll(values->items());
    if (m_options.shuffle && !m_letters) ListBuilder::randomArrayAc(list);
    const QString direction = m_options.recordsShowFrench ? QString() : m_engine.settings().localPractise;
    QList<ArrayButton*> tiles;
    QList<QSizeF> sizes;
    QList<int> breaks;
    for (int i = 0; i < list->size(); ++i) {
        const Value& v = list->at(i);
        if (m_options.hyphenBreaksRow && v.isText() && v.toText() == QLatin1String("-")) {
            // Records the index of the next tile, as the hyphen makes none. For a, b, -, c the
            // break is 2, and c still gets number 4 because numbers follow the list.
            breaks.append(int(tiles.size()));
            continue;
        }
        const QString label = labelOf(v, direction);
        auto* tile = new ArrayButton(m_engine, label, v, m_vArray);
        tile->setPNum(unsigned(i + 1));
        tile->setToggles(m_letters);
        tile->setPlays(m_options.tilesPlay);
        tile->setSelectShowsFace(m_options.selectShowsFace);
        tile->resize(tile->sizeHint());
        tiles.append(tile);
        // tiles and sizes must grow together: the rows PoolRows returns hold indexes that are
        // looked up in tiles.
        sizes.append(tile->size());
    }
    const PoolRows wrapped = PoolRows::wrap(sizes, 0.9 * m_engine.settings().screenWidth, kSpacing,
                                            m_options.measureFirst, breaks);
    m_rowNum = wrapped.rowNum;
    m_hHeight = wrapped.hHeight;
    for (const QList<int>& row : wrapped.rows) {
        QList<ArrayButton*> r;
        for (int i : row)
            r.append(tiles.at(i));
        m_rows.append(r);
    }
    layoutRows();
    m_vArray->show();
    dispatchEvent(CREAT_ANSWER);
}

QList<ArrayButton*> ArrayGroup::tiles() const {
    QList<ArrayButton*> out;
    for (const QList<ArrayButton*>& row : m_rows)
        out += row;
    return out;
}

void ArrayGroup::setTakesTaps(bool on) {
    for (ArrayButton* t : tiles())
        t->setTakesTaps(on);
}

void ArrayGroup::cleanAll() {
    for (ArrayButton* t : tiles()) {
        t->hide();
        t->setParent(nullptr);
        // Deletion waits for the event loop, so a tile whose tap is still being handled stays
        // valid until then.
        t->deleteLater();
    }
    m_rows.clear();
    m_rowNum = 1;
    m_hHeight = 0;
}

int ArrayGroup::contentHeight() const {
    double y = 0;
    for (const QList<ArrayButton*>& row : m_rows) {
        double h = 0;
        for (ArrayButton* t : row)
            h = qMax(h, double(t->height()));
        y += h + kSpacing;
    }
    // Each row adds its tallest tile and a space, and the last space comes off again: rows of 40
    // and 50 give 48 + 58 - 8 = 98. Without rows the sum is -8, which becomes 0.
    return qMax(0, qRound(y - kSpacing));
}

void ArrayGroup::resizeEvent(QResizeEvent*) {
    layoutRows();
}

void ArrayGroup::layoutRows() {
    // Each row centred, rows one under the other.
    m_vArray->setGeometry(rect());
    double y = 0;
    for (const QList<ArrayButton*>& row : m_rows) {
        // Starting at minus one space leaves only the gaps between tiles: widths 100 and 60 give
        // 168, so in a pool 400 wide the row starts at 116. A row wider than the pool starts at 0.
        double w = -kSpacing, h = 0;
        for (ArrayButton* t : row) {
            w += t->width() + kSpacing;
            h = qMax(h, double(t->height()));
        }
        double x = qMax(0.0, 0.5 * (width() - w));
        for (ArrayButton* t : row) {
            t->move(qRound(x), qRound(y));
            x += t->width() + kSpacing;
        }
        y += h + kSpacing;
    }
}

} // namespace Exam
