/*
 * Builds a lesson table from columns, row titles and slides and fits it to the widget's width.
 * setData() stores the input and build() makes the cells once, together with lists that tie each
 * cell to its column. layoutAt() is used in two ways, measuring for heightForWidth() and placing
 * for resizeEvent(), so the height asked for and the height drawn come from the same sums.
 * placeRules() then lays the frame and the vertical rules over the cells. m_pre remembers the cell
 * whose sound icon is shown.
 */
#include "lesson/CustomTitleGroup.h"

#include "core/Config.h"
#include "lesson/CustomLine.h"
#include "lesson/RowGroup.h"
#include "lesson/TitleSingleGroup.h"
#include "shell/Style.h"

#include <QPainter>
#include <cmath>

namespace {
/// The layer over the cells: the vertical rules and the table's outer frame.
class LineLayer : public QWidget {
public:
    // Transparent to the mouse, because the layer covers the cells and would otherwise take their
    // taps.
    explicit LineLayer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QRectF frame;

protected:
    void paintEvent(QPaintEvent*) override {
        if (frame.isEmpty()) return;
        QPainter p(this);
        p.setPen(QPen(Style::tableRule, 1));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path; the half pixel keeps the whole stroke
        // inside the frame.
        p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// " 3 " gives 3; an empty text or "2.5" gives the fallback.
int wholeNumber(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}
} // namespace

// ---- CustomTitleGroup -----------------------------------------------------------------------

CustomTitleGroup::CustomTitleGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("CustomTitleGroup"));
    m_tableGroup = new QWidget(this);
    m_tableGroup->setObjectName(QStringLiteral("tableGroup"));
    m_lineGroup = new LineLayer(this);
    m_lineGroup->setObjectName(QStringLiteral("lineGroup"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Stores the input for build(); once the table is built a new call changes no cells. A negative
// start counts as 0.
void CustomTitleGroup::setData(const PageTable& table, int startNum, const ArrayPtr& slides) {
    m_table = table;
    m_startNum = qMax(0, startNum);
    m_slides = slides;
}

// Works before build() as well: the lists are then empty, and makeCell() hands the size to the
// cells made later.
void CustomTitleGroup::setPageSize(double, double H) {
    setFontSize(0.02 * H);
    for (TitleSingleGroup* c : m_headerCells)
        c->setFontSize(m_fontSize);
    for (TitleSingleGroup* c : m_rowTitleCells)
        c->setFontSize(m_fontSize);
    for (const auto& slide : m_slideCells)
        for (TitleSingleGroup* c : slide)
            c->setFontSize(m_fontSize);
    updateGeometry();
}

// Counts the slides the row titles ask for. Titles with the counts "3" and "x" and one without
// text need 3 + 1 + 1 = 5. build() uses the same rule for its spans, and the two must agree.
int CustomTitleGroup::slidesNeeded(const PageTable& table) {
    const QList<TableRowTitle> titles = recordsOf<TableRowTitle>(table.rowArray());
    int sum = 0;
    for (const TableRowTitle& t : titles)
        sum += t.text().isEmpty() ? 1 : qMax(1, wholeNumber(t.rowNum(), 1));
    return sum;
}

TitleSingleGroup* CustomTitleGroup::makeCell(QWidget* parent, const CellObj& obj) {
    auto* cell = new TitleSingleGroup(parent);
    cell->setBtnObj(obj);
    cell->setFontSize(m_fontSize);
    cell->addUi();
    cell->addEventListener(
        TitleSingleGroup::PLAY_SOUND, [this](Event& e) { onPlaySound(e); }, this);
    return cell;
}

void CustomTitleGroup::build() {
    if (m_built) return;
    m_built = true;
    const QList<TableColumn> columns = recordsOf<TableColumn>(m_table.columnArray());
    // m_header stays null on this path; layoutAt() returns early on empty weights and so does not
    // reach it.
    if (columns.isEmpty()) return; // nothing can be laid out without columns

    double sum = 0;
    for (const TableColumn& c : columns) {
        const double w = qMax(0, wholeNumber(c.maxNum(), 0));
        m_weights << w;
        sum += w;
    }
    if (sum <= 0) // no usable weights: equal columns
        for (double& w : m_weights)
            w = 1;

    // Header: titled columns up to the first one without a title.
    const ArrayPtr rowArray = m_table.rowArray();
    const QList<TableRowTitle> titles = recordsOf<TableRowTitle>(rowArray);
    // The flag passed to a RowGroup is true when another row follows below it, here and for the
    // rows further down.
    m_header = new RowGroup(!titles.isEmpty(), m_tableGroup);
    m_rows << m_header;
    m_headerComplete = true;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).text().isEmpty()) {
            // An untitled column ends the header. The cells made so far are still laid out, but
            // the header no longer counts towards m_allRowHeight.
            m_headerComplete = false;
            break;
        }
        m_headerCells << makeCell(m_header, CellObj::title(columns.at(i).text()));
        m_headerColumns << i;
    }
    if (titles.isEmpty()) {
        m_allRowHeight = (m_headerComplete ? 1 : 0) * 0.07 * Config::screenHeight();
        return;
    }

    // Which row titles have slides to draw: the list ends at the lesson's last slide.
    const int slideCount = m_slides ? m_slides->size() : 0;
    // The first row title decides for the whole table: if it has text, column 0 holds titles and
    // the slides' lines start in column 1.
    m_titleColumn = !titles.first().text().isEmpty();
    // A row title with its place in the slides: span is the number of slides it asks for, first
    // the index of its first one, drawn how many of them exist.
    struct Plan {
        TableRowTitle title;
        int span;
        int first;
        int drawn;
    };
    QList<Plan> plans;
    int cursor = m_startNum;
    for (const TableRowTitle& t : titles) {
        const int span = t.text().isEmpty() ? 1 : qMax(1, wholeNumber(t.rowNum(), 1));
        // With 10 slides, the cursor at 8 and a span of 3, two slides are drawn; the cursor moves
        // on to 11 and the next title gets 0, which ends the list.
        const int drawn = qBound(0, slideCount - cursor, span);
        if (drawn == 0) break;
        plans.push_back({t, span, cursor, drawn});
        cursor += span;
    }

    for (int i = 0; i < plans.size(); ++i) {
        const Plan& plan = plans.at(i);
        const bool last = i == plans.size() - 1;
        TitleRow tr;
        tr.row = new RowGroup(!last, m_tableGroup);
        m_rows << tr.row;
        if (m_titleColumn) {
            const QString text = plan.title.text();
            tr.title = makeCell(tr.row, text.isEmpty() ? CellObj{} : CellObj::title(text));
            if (text.isEmpty()) tr.title->setBackRectVisible(true); // the title column stays one colour
            m_rowTitleCells << tr.title;
        }
        // Goes by the span asked for, not by what is drawn, so a row cut down to one slide still
        // has a sub-stack. layoutAt() tells the two kinds of row apart by it.
        const bool spanning = plan.span > 1;
        if (spanning) {
            tr.subStack = new QWidget(tr.row);
            tr.subStack->setObjectName(QStringLiteral("subStack"));
        }
        for (int k = 0; k < plan.drawn; ++k) {
            QWidget* holder = tr.row;
            if (spanning) {
                auto* sub = new RowGroup(k < plan.drawn - 1, tr.subStack);
                tr.subRows << sub;
                m_subRows << sub;
                holder = sub;
            }
            const QList<LessonLine> lines = recordsOf<LessonLine>(m_slides->at(plan.first + k).toArray());
            QList<TitleSingleGroup*> cells;
            QList<int> cols;
            for (int j = 0; j < lines.size(); ++j) {
                const int column = m_titleColumn ? j + 1 : j;
                // With three columns and a title column, a slide shows its first two lines.
                if (column >= columns.size()) break; // no column left for this line
                cells << makeCell(holder, CellObj::line(lines.at(j)));
                cols << column;
            }
            // slides, columns and, in a spanning row, subRows share the index k; layoutAt() reads
            // them side by side.
            tr.slides << cells;
            tr.columns << cols;
            m_slideCells << cells;
            ++m_slidesDrawn;
        }
        m_titleRows << tr;
    }
    m_allRowHeight = ((m_headerComplete ? 1 : 0) + m_slidesDrawn) * 0.07 * Config::screenHeight();
}

// Shares 90% of the widget's width out by weight: at width 1000 the weights 1, 2, 1 give 225, 450
// and 225.
QList<double> CustomTitleGroup::columnWidths() const {
    double sum = 0;
    for (double w : m_weights)
        sum += w;
    QList<double> out;
    for (double w : m_weights)
        out << (sum > 0 ? w / sum * 0.9 * width() : 0);
    return out;
}

// Walks the table from top to bottom and returns its height. A dry run measures without moving a
// widget, which lets heightForWidth() ask about any width; otherwise the same walk also sets the
// geometry.
int CustomTitleGroup::layoutAt(int width, bool dryRun) const {
    // build() leaves either no weights or weights with a positive sum, so the division below has
    // no zero divisor.
    if (m_weights.isEmpty()) return 0;
    double sum = 0;
    for (double w : m_weights)
        sum += w;
    QList<double> colW;
    for (double w : m_weights)
        colW << w / sum * 0.9 * width;
    const double x0 = 0.05 * width;
    const double tableW = 0.9 * width;
    const double minRow = 2.2 * m_fontSize;

    // Header.
    double headerH = 0;
    for (int i = 0; i < m_headerCells.size(); ++i)
        headerH =
            qMax(headerH, double(m_headerCells.at(i)->contentHeight(int(colW.at(m_headerColumns.at(i))))));
    if (!dryRun) {
        m_header->setGeometry(qRound(x0), 0, qRound(tableW), qRound(headerH));
        m_header->setVisible(headerH > 0);
        double x = 0;
        for (int i = 0; i < m_headerCells.size(); ++i) {
            const double w = colW.at(m_headerColumns.at(i));
            // The width is the difference of two rounded edges, so neighbours meet without a gap:
            // columns of 33.4 become 33, 34 and 33 pixels wide.
            m_headerCells.at(i)->setGeometry(qRound(x), 0, qRound(x + w) - qRound(x), qRound(headerH));
            x += w;
        }
    }
    double y = headerH;

    const double cellsX = m_titleColumn ? colW.first() : 0;
    auto slideHeight = [&](const QList<TitleSingleGroup*>& cells, const QList<int>& cols) {
        double h = minRow;
        for (int c = 0; c < cells.size(); ++c)
            h = qMax(h, double(cells.at(c)->contentHeight(int(colW.at(cols.at(c))))));
        return h;
    };
    auto placeCells = [&](const QList<TitleSingleGroup*>& cells, const QList<int>& cols, double startX,
                          double h) {
        double x = startX;
        for (int c = 0; c < cells.size(); ++c) {
            const double w = colW.at(cols.at(c));
            cells.at(c)->setGeometry(qRound(x), 0, qRound(x + w) - qRound(x), qRound(h));
            x += w;
        }
    };

    for (const TitleRow& tr : m_titleRows) {
        const double titleH = tr.title ? tr.title->contentHeight(int(colW.first())) : 0;
        double rowH = 0;
        // In a row without a sub-stack the taller of title and slide sets the height, and the
        // cells are stretched to it.
        if (!tr.subStack) {
            rowH = qMax(titleH,
                        tr.slides.isEmpty() ? minRow : slideHeight(tr.slides.first(), tr.columns.first()));
            if (!dryRun && !tr.slides.isEmpty())
                placeCells(tr.slides.first(), tr.columns.first(), cellsX, rowH);
        } else {
            QList<double> subH;
            double total = 0;
            for (int k = 0; k < tr.slides.size(); ++k) {
                subH << slideHeight(tr.slides.at(k), tr.columns.at(k));
                total += subH.last();
            }
            // A title taller than its slides shares the difference out evenly: a title of 120
            // beside slides of 40 and 60 makes them 50 and 70.
            if (titleH > total && !subH.isEmpty()) {
                const double extra = (titleH - total) / subH.size();
                for (double& h : subH)
                    h += extra;
                total = titleH;
            }
            rowH = total;
            if (!dryRun) {
                tr.subStack->setGeometry(qRound(cellsX), 0, qRound(tableW - cellsX), qRound(rowH));
                double sy = 0;
                for (int k = 0; k < tr.subRows.size(); ++k) {
                    tr.subRows.at(k)->setGeometry(0, qRound(sy), qRound(tableW - cellsX),
                                                  qRound(sy + subH.at(k)) - qRound(sy));
                    // Cells start at 0 here, because the sub-stack itself already stands right of
                    // the title column.
                    placeCells(tr.slides.at(k), tr.columns.at(k), 0, qRound(sy + subH.at(k)) - qRound(sy));
                    sy += subH.at(k);
                }
            }
        }
        if (!dryRun) {
            tr.row->setGeometry(qRound(x0), qRound(y), qRound(tableW), qRound(y + rowH) - qRound(y));
            if (tr.title) tr.title->setGeometry(0, 0, qRound(colW.first()), qRound(y + rowH) - qRound(y));
        }
        y += rowH;
    }
    // Rounded up so that a last fraction of a pixel still falls inside the height.
    return int(std::ceil(y));
}

void CustomTitleGroup::placeRules(int height) {
    auto* layer = static_cast<LineLayer*>(m_lineGroup);
    m_tableGroup->setGeometry(0, 0, width(), height);
    m_lineGroup->setGeometry(0, 0, width(), height);
    m_lineGroup->raise();
    if (height <= 0 || m_weights.isEmpty()) {
        // An empty frame also stops both paint events, the layer's and the table's.
        layer->frame = {};
        return;
    }
    const QList<double> colW = columnWidths();
    const double x0 = 0.05 * width();
    layer->frame = QRectF(qRound(x0), 0, qRound(0.9 * width()), height);
    // Made once, one rule for each boundary between columns: four columns give three. Weights do
    // not change after build(), so the count stays right.
    if (m_lines.isEmpty())
        for (int k = 0; k + 1 < colW.size(); ++k) {
            auto* line = new CustomLine(m_lineGroup);
            line->setCurrentState(CustomLine::TO_Y);
            line->setLineColor(Style::tableRule);
            // Qt does not show a child by itself when it is added to a parent that is already
            // visible.
            line->show();
            m_lines << line;
        }
    double x = x0;
    for (int k = 0; k < m_lines.size(); ++k) {
        x += colW.at(k);
        m_lines.at(k)->setLineHeight(height);
        m_lines.at(k)->setOrigin(x, 0);
    }
    m_lineGroup->update();
}

int CustomTitleGroup::heightForWidth(int width) const {
    return layoutAt(width, true);
}

QSize CustomTitleGroup::sizeHint() const {
    // Before the widget has a width, the screen's width serves for the estimate.
    const int w = width() > 0 ? width() : qRound(Config::screenWidth());
    return {w, heightForWidth(w)};
}

// The cells get their places here, so build() has to come before the resize that lays the table
// out.
void CustomTitleGroup::resizeEvent(QResizeEvent*) {
    const int h = layoutAt(width(), false);
    placeRules(h);
}

void CustomTitleGroup::paintEvent(QPaintEvent*) {
    const QRectF frame = static_cast<LineLayer*>(m_lineGroup)->frame;
    if (frame.isEmpty()) return;
    QPainter p(this);
    // Painted by the parent and so under the cells; the margins of 5% on both sides stay unfilled.
    p.fillRect(frame, Style::card);
}

void CustomTitleGroup::onPlaySound(Event& e) {
    auto* cell = dynamic_cast<TitleSingleGroup*>(e.target());
    if (!cell || cell == m_pre) return; // the same cell plays again and keeps its icon
    cell->showSound();
    // The icon moves from the previous cell to this one; at the first sound there is no previous
    // cell.
    if (m_pre) m_pre->hideImg();
    m_pre = cell;
}
