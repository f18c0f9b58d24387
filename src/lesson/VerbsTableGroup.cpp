/*
 * Builds and lays out a conjugation table whose row heights follow the wrapped texts of its cells.
 * setData has to come before build, which makes the cells and rules once: the first line becomes
 * the SingleVerbGroup on top, the others the forms of the grid. The geometry then follows from the
 * table's width and the screen height: measureRowsAt finds the row heights, rowsAt keeps them, and
 * both heightForWidth and layoutTable read them, so the height asked for matches the one laid out.
 * layoutTable also leaves the two heights that paintEvent needs to fill the ground behind the
 * cells.
 */
#include "lesson/VerbsTableGroup.h"

#include "core/Config.h"
#include "core/records/PageTable.h"
#include "lesson/CustomLine.h"
#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// ---- SingleVerbGroup ------------------------------------------------------------------------

SingleVerbGroup::SingleVerbGroup(QWidget* parent) : SoundCell(parent) {
    setObjectName(QStringLiteral("SingleVerbGroup"));
}

// Reads m_obj and m_fontSize a single time, so both have to be set before this call.
void SingleVerbGroup::addUi() {
    if (m_built) return;
    m_built = true;
    const double s = m_fontSize;
    auto add = [&](const QString& text, QFont font, const QColor& colour) {
        auto* label = new PageLabel(text, this);
        label->setFont(font);
        label->setTextColor(colour);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->show();
        m_labels << label;
        return label;
    };
    if (m_obj.type == CellObj::TITLE) {
        add(m_obj.text, Style::font(s), Style::cellTitle);
    } else if (m_obj.type == CellObj::SOUND || m_obj.type == CellObj::SHOW_STR) {
        QFont fr = Style::lessonFont(s, true);
        fr.setUnderline(m_obj.type == CellObj::SOUND);
        add(m_obj.data.eSub() + QLatin1Char(' ') + m_obj.data.phonetic(), fr, Style::cellSound);
        QString cn = m_obj.data.cSub();
        // Line breaks are dropped so that the text wraps by the label's width alone. A text that
        // ends up empty gets no label and so adds nothing to the height.
        cn.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (!cn.isEmpty()) add(cn, Style::font(0.8 * s), Style::cellChinese)->setMaxLines(3);
        setCursor(m_obj.type == CellObj::SOUND ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    relayout();
}

// A label is as wide as its text wants, up to 0.8 of the cell, and wraps beyond that: in a cell
// 300 wide a text of 400 gets 240 and the height that goes with it. Measuring and placing both go
// through here, so they agree on the wrapping.
QSize SingleVerbGroup::labelSize(const PageLabel* label, int cellWidth) const {
    const int w = qMin(int(0.8 * cellWidth), label->sizeHint().width());
    return {w, label->heightForWidth(w)};
}

int SingleVerbGroup::contentHeight(int width) const {
    double h = m_fontSize; // half a text size above and below
    for (const PageLabel* l : m_labels)
        h += labelSize(l, width).height();
    // Rounded up so that a fraction of a pixel is not cut off: a text size of 16.8 with labels 30
    // and 24 high gives 71.
    return int(std::ceil(h));
}

void SingleVerbGroup::layoutLabels() {
    const double W = width(), H = height();
    QList<QSize> sizes;
    double total = 0;
    for (int i = 0; i < m_labels.size(); ++i) {
        QSize size = labelSize(m_labels.at(i), int(W));
        size.setHeight(qMin(int(0.8 * H), size.height()));
        sizes << size;
        total += size.height();
    }
    // Centres the stack: at H = 105, labels 30 and 24 high leave 51, so the first starts at 25.5
    // and the second at 55.5. Labels that are together higher than the cell give a negative start
    // and stick out equally above and below.
    double y = (H - total) / 2;
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels.at(i)->setGeometry(qRound((W - sizes.at(i).width()) / 2), qRound(y), sizes.at(i).width(),
                                    sizes.at(i).height());
        y += sizes.at(i).height();
    }
    if (m_img) {
        const int h = qRound(0.3 * H);
        m_img->setGeometry(qRound(0.02 * W), qRound(0.1 * H), h, h);
    }
}

void SingleVerbGroup::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void SingleVerbGroup::paintEvent(QPaintEvent*) {
    // Only a title gets a ground of its own. For a lesson line nothing is painted, and the band
    // that the table draws behind it shows through.
    if (m_obj.type != CellObj::TITLE) return;
    QPainter p(this);
    p.fillRect(rect(), Style::cellTitleBack);
}

// ---- VerbsTableGroup ------------------------------------------------------------------------

VerbsTableGroup::VerbsTableGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("VerbsTableGroup"));
    const TextTable t = Config::language();
    // Read once, so the names stay those of the language at construction. The position in the list
    // is the tense number that tenseName looks up.
    m_tenseArray = {t.text(QStringLiteral("exam"), QStringLiteral("q")),
                    t.text(QStringLiteral("exam"), QStringLiteral("r")),
                    t.text(QStringLiteral("exam"), QStringLiteral("s"))};
    m_topVerb = new QWidget(this);
    m_topVerb->setObjectName(QStringLiteral("topVerb"));
    m_titleGroup = new QWidget(this);
    m_titleGroup->setObjectName(QStringLiteral("titleGroup"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag a Qt layout does not ask for heightForWidth, and the table would not grow
    // when a narrower width wraps its texts.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The order matters: subject k is placed beside form k, and nothing else ties the two together.
QStringList VerbsTableGroup::defaultSubjects() {
    return {QStringLiteral("Je"),   QStringLiteral("Tu"),    QStringLiteral("Il/elle/on"),
            QStringLiteral("Nous"), QStringLiteral("Vous "), QStringLiteral("Ils/elles")};
}

void VerbsTableGroup::setData(const ArrayPtr& ac, int startNum, const ArrayPtr& columnArray,
                              const ArrayPtr& rowArray) {
    m_ac = ac;
    m_startNum = startNum;
    m_columnArray = columnArray;
    m_rowArray = rowArray;
}

QString VerbsTableGroup::tenseName() const {
    int tense = 0;
    if (m_ac && !m_ac->isEmpty()) tense = LessonLine(m_ac->at(0)).tenseNum();
    // A tense the table does not know is shown as the present.
    if (tense < 0 || tense >= m_tenseArray.size()) tense = 0;
    return m_tenseArray.value(tense);
}

double VerbsTableGroup::rowHeight() const {
    return 0.07 * Config::screenHeight();
}

double VerbsTableGroup::fontSize() const {
    return 0.021 * Config::screenHeight();
}

// The page's size is not used, as the rows follow the screen height and the table's own width. The
// call only makes the layout ask for the height again.
void VerbsTableGroup::setPageSize(double, double) {
    updateGeometry();
}

void VerbsTableGroup::build() {
    if (m_built) return;
    m_built = true;
    m_rowsAt.clear(); // the rows of no cells
    const QList<LessonLine> lines = recordsOf<LessonLine>(m_ac);
    // m_built is already set, so a build without lines is final: m_infinitive stays null, and
    // layoutTable, paintEvent and heightForWidth stop at that.
    if (lines.isEmpty()) return; // no slide: nothing can be drawn
    const double s = fontSize();

    struct Column {
        QString text;
        double weight;
    };
    QList<Column> columns;
    if (m_columnArray) {
        for (const TableColumn& c : recordsOf<TableColumn>(m_columnArray))
            columns.push_back({c.text(), double(qMax(0, c.maxNum().toInt()))});
    } else {
        columns = {{Config::language().text(QStringLiteral("exam"), QStringLiteral("ll")), 3},
                   {tenseName(), 6}};
    }
    // Negative weights have been raised to 0 above. If all are 0, each column counts as 1, so that
    // they share the width equally instead of vanishing.
    double sum = 0;
    for (const Column& c : columns)
        sum += c.weight;
    for (const Column& c : columns)
        m_colWeights << (sum > 0 ? c.weight : 1);

    QStringList subjects = defaultSubjects();
    if (m_rowArray) {
        // A given row array replaces the six subjects altogether, even when it holds no rows.
        subjects.clear();
        for (const TableRowTitle& t : recordsOf<TableRowTitle>(m_rowArray))
            subjects << t.text();
    }

    auto rule = [&](const QString& state) {
        auto* line = new CustomLine(m_titleGroup);
        line->setCurrentState(state);
        line->setLineColor(Style::tableRule);
        return line;
    };
    auto cell = [&](const CellObj& obj) {
        auto* c = new TitleSingleGroup(m_titleGroup);
        // Size and content go in before addUi, which builds the labels only once.
        c->setFontSize(s);
        c->setBtnObj(obj);
        c->addEventListener(
            TitleSingleGroup::PLAY_SOUND, [this](Event& e) { onPlaySound(e); }, this);
        c->addUi();
        return c;
    };

    // layoutTable places the rules by index, rule i at the top of row i, so they have to be added
    // in this order: top, header, then one per form.
    m_hRules << rule(CustomLine::TO_X); // top of the grid

    m_infinitive = new SingleVerbGroup(m_topVerb);
    m_infinitive->setFontSize(s);
    m_infinitive->setBtnObj({CellObj::SOUND, {}, lines.first()});
    m_infinitive->addUi();

    for (int i = 0; i < columns.size(); ++i) {
        // A column without a title gets no header cell, so cells and columns can differ in number.
        // m_headerColumns keeps the column of each cell for the width lookup.
        if (columns.at(i).text.isEmpty()) continue;
        m_headerCells << cell(CellObj::title(columns.at(i).text));
        m_headerColumns << i;
    }
    m_hRules << rule(CustomLine::TO_X); // under the header
    for (const QString& subject : subjects)
        m_rowTitleCells << cell(CellObj::title(subject));
    for (int k = 1; k < lines.size(); ++k) {
        m_formCells << cell(CellObj::line(lines.at(k)));
        m_hRules << rule(CustomLine::TO_X);
    }
    m_gridRows = 1 + int(m_formCells.size());
    // A first value from plain rows; layoutTable replaces both heights by the measured ones.
    m_allRowHeight = m_gridRows * rowHeight();
    m_infinitiveHeight = 1.5 * rowHeight();
    for (int i = 0; i <= columns.size(); ++i)
        m_vRules << rule(CustomLine::TO_Y);
    // In Qt a child added to a parent that is already visible stays hidden until it is shown.
    // Taking the direct children only leaves the parts inside a cell to that cell.
    for (QWidget* w : m_titleGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    // Rules over the cells.
    for (CustomLine* l : m_hRules)
        l->raise();
    for (CustomLine* l : m_vRules)
        l->raise();
    updateGeometry();
}

// The columns share 0.95 of the table by weight: 3 and 6 at a width of 900 give 285 and 570,
// together the 855 of the grid.
QList<double> VerbsTableGroup::columnWidthsAt(double tableWidth) const {
    double sum = 0;
    for (double w : m_colWeights)
        sum += w;
    QList<double> out;
    for (double w : m_colWeights)
        out << (sum > 0 ? w / sum * 0.95 * tableWidth : 0);
    return out;
}

VerbsTableGroup::Rows VerbsTableGroup::rowsAt(double tableWidth) const {
    const double screenHeight = Config::screenHeight();
    // The key is the width alone, so a changed screen height has to empty the store before the
    // lookup. Emptying it at 16 widths keeps it from growing while a window is being resized.
    if (screenHeight != m_rowsScreenHeight || m_rowsAt.size() >= 16) {
        m_rowsAt.clear();
        m_rowsScreenHeight = screenHeight;
    }
    const auto kept = m_rowsAt.constFind(tableWidth);
    if (kept != m_rowsAt.cend()) return *kept;
    return *m_rowsAt.insert(tableWidth, measureRowsAt(tableWidth));
}

VerbsTableGroup::Rows VerbsTableGroup::measureRowsAt(double tableWidth) const {
    // Every row is r high, or as high as the texts of its cells need: a form written on two
    // lines makes its row taller rather than run over the rules. Within r the texts may
    // close up to a quarter of their size from the rules.
    const QList<double> colW = columnWidthsAt(tableWidth);
    const double r = rowHeight();
    // At a screen height of 1000 a row is 70 and closeUp 10.5: a cell asking for 75 counts as 64.5
    // and keeps the row at 70, one asking for 90 raises it to 79.5.
    const double closeUp = 0.5 * fontSize();
    const auto needs = [closeUp](const TitleSingleGroup* cell, int w) {
        return cell->contentHeight(w) - closeUp;
    };
    const int firstW = int(colW.value(0));
    // With a single column the forms are measured at the width of that column.
    const int secondW = int(colW.value(1, colW.value(0)));
    Rows rows;
    rows.infinitive = 1.5 * r;
    if (m_infinitive)
        rows.infinitive = qMax(rows.infinitive, double(m_infinitive->contentHeight(int(0.95 * tableWidth))));
    double header = r;
    for (int i = 0; i < m_headerCells.size(); ++i)
        header = qMax(header, needs(m_headerCells.at(i), int(colW.value(m_headerColumns.at(i)))));
    // The header takes index 0, so form k and subject k are found at index k + 1.
    rows.heights << header;
    const int count = int(qMax(m_formCells.size(), m_rowTitleCells.size()));
    for (int k = 0; k < count; ++k) {
        double h = r;
        if (k < m_formCells.size()) h = qMax(h, needs(m_formCells.at(k), secondW));
        if (k < m_rowTitleCells.size()) h = qMax(h, needs(m_rowTitleCells.at(k), firstW));
        rows.heights << h;
    }
    // The grid: the header and the rows that hold a form.
    for (int i = 0; i < rows.heights.size() && i <= m_formCells.size(); ++i)
        rows.grid += rows.heights.at(i);
    // With four forms and six subjects in rows of 70, grid is 350 and all is 490: the ground and
    // the rules end at the last form, while the table's height still has room for the remaining
    // subjects.
    for (double h : rows.heights)
        rows.all += h;
    return rows;
}

void VerbsTableGroup::layoutTable() {
    if (!m_infinitive) return;
    const double T = width();
    const double gridW = 0.95 * T;
    const double x0 = 0.025 * T;
    const QList<double> colW = columnWidthsAt(T);
    const double firstW = colW.value(0);
    const double secondW = colW.value(1, firstW);
    const Rows rows = rowsAt(T);
    m_allRowHeight = rows.grid;
    m_infinitiveHeight = rows.infinitive;
    // The top of each row.
    QList<double> top{0};
    for (double h : rows.heights)
        top << top.last() + h;
    // Heights come from rounded edges, not from rounded heights, so that neighbours meet without
    // gaps or overlaps: rows of 70.4 start at 0, 70 and 141 and are 70, 71 and 70 high.
    const auto span = [&](int i) { return qRound(top.at(i + 1)) - qRound(top.at(i)); };

    m_topVerb->setGeometry(qRound(x0), 0, qRound(gridW), qRound(rows.infinitive));
    m_infinitive->setGeometry(0, 0, qRound(gridW), qRound(rows.infinitive));
    // A child widget is clipped to its parent, so the extra pixel leaves room for the rules on the
    // far edges.
    m_titleGroup->setGeometry(qRound(x0), qRound(rows.infinitive), qRound(gridW) + 1, qRound(rows.all) + 1);

    double x = 0;
    for (int i = 0; i < m_headerCells.size(); ++i) {
        const double w = colW.value(m_headerColumns.at(i));
        m_headerCells.at(i)->setGeometry(qRound(x), 0, qRound(x + w) - qRound(x), span(0));
        x += w;
    }
    for (int i = 0; i < m_rowTitleCells.size(); ++i)
        m_rowTitleCells.at(i)->setGeometry(0, qRound(top.at(i + 1)), qRound(firstW), span(i + 1));
    for (int k = 0; k < m_formCells.size(); ++k)
        m_formCells.at(k)->setGeometry(qRound(firstW), qRound(top.at(k + 1)),
                                       qRound(firstW + secondW) - qRound(firstW), span(k + 1));
    // Horizontal rules: the top, under the header, under each form.
    for (int i = 0; i < m_hRules.size(); ++i) {
        m_hRules.at(i)->setLineWidth(gridW);
        m_hRules.at(i)->setOrigin(0, qMin(top.value(i, rows.all), rows.all));
    }
    // Vertical rules: the left edge and one after each column.
    double vx = 0;
    for (int i = 0; i < m_vRules.size(); ++i) {
        if (i > 0) vx += colW.value(i - 1);
        m_vRules.at(i)->setLineHeight(m_allRowHeight);
        m_vRules.at(i)->setOrigin(qMin(vx, gridW), 0);
    }
    update();
}

int VerbsTableGroup::heightForWidth(int width) const {
    if (!m_infinitive) return 0;
    const Rows rows = rowsAt(width);
    // At a screen height of 1000, six forms in plain rows give 105 + 490 + 2 = 597.
    return int(std::ceil(rows.infinitive + rows.all + 2));
}

QSize VerbsTableGroup::sizeHint() const {
    // Before the table has a width, the screen's width stands in, since the wrapping cannot be
    // measured without one.
    const int w = width() > 0 ? width() : qRound(Config::screenWidth());
    return {w, heightForWidth(w)};
}

void VerbsTableGroup::resizeEvent(QResizeEvent*) {
    layoutTable();
}

void VerbsTableGroup::paintEvent(QPaintEvent*) {
    if (!m_infinitive) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double T = width();
    // The infinitive's band: a tinted card with rounded top corners over the grid.
    const QRectF band(0.025 * T, 0, 0.95 * T, m_infinitiveHeight);
    const double rad = 0.025 * T;
    QPainterPath path;
    path.addRoundedRect(band, rad, rad);
    // The square strip covers the rounded bottom corners, so that the band meets the grid in a
    // straight edge. The winding rule keeps the overlap filled, where the default odd-even rule
    // would leave it empty.
    path.addRect(QRectF(band.left(), band.bottom() - rad, band.width(), rad));
    path.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::wordBubble);
    p.drawPath(path.simplified());
    // The grid's background.
    p.setBrush(Style::card);
    p.drawRect(QRectF(0.025 * T, m_infinitiveHeight, 0.95 * T, m_allRowHeight));
}

void VerbsTableGroup::onPlaySound(Event& e) {
    auto* c = dynamic_cast<TitleSingleGroup*>(e.target());
    // For the cell that already has the icon the steps below would show it and then hide it again,
    // as m_pre is the same cell.
    if (!c || c == m_pre) return;
    c->showSound();
    if (m_pre) m_pre->hideImg();
    m_pre = c;
}
