#pragma once
// The grid table of a "table" page row: a header of column titles, a first column of row
// titles that may span several slides, and one row of cells per slide, each cell one line of
// the slide. Sounding cells play their line when tapped, and the last tapped one carries the
// speaker icon. The cells cover 0.9 of the table's width, centred.
//
// The table draws the slides startNum ... startNum + (sum of the row titles' spans) - 1 of
// the slide list it is given; slides past the end of that list are not drawn (the table
// stops at the last one). The page moves its slide cursor past them itself (slidesNeeded()).
#include "core/records/PageTable.h"
#include "lesson/PageSized.h"
#include "shell/DispatcherWidget.h"

#include <QList>

class CustomLine;
class RowGroup;
class TitleSingleGroup;
struct CellObj;

class CustomTitleGroup : public DispatcherWidget, public PageSized {
public:
    explicit CustomTitleGroup(QWidget* parent = nullptr);

    /// The table's data: the row's PageTable, the index of its first slide and the slides
    /// (per slide, a list of LessonLine records).
    void setData(const PageTable& table, int startNum, const ArrayPtr& slides);
    /// The cells' text size (the pages give 0.02 of the page's height).
    void setFontSize(double s) { m_fontSize = s; }
    double fontSize() const { return m_fontSize; }
    /// Builds the table (once).
    void build();
    void setPageSize(double W, double H) override;

    /// The slides a table takes from the page's slide cursor: the sum of its row titles'
    /// spans (a row title's rowNum, 1 when it has none or no text); 0 without row titles.
    static int slidesNeeded(const PageTable& table);

    int startNum() const { return m_startNum; }
    /// The slides drawn (the header excluded).
    int slidesDrawn() const { return m_slidesDrawn; }
    /// Whether the header is complete (every column has a title) and counts as a row.
    bool headerComplete() const { return m_headerComplete; }
    bool hasTitleColumn() const { return m_titleColumn; }
    /// Drawn rows (a complete header and one per slide) x 0.07 of the screen's height.
    double allRowHeight() const { return m_allRowHeight; }
    /// The columns' widths at the table's current width.
    QList<double> columnWidths() const;

    TitleSingleGroup* preSingleGroup() const { return m_pre; }
    QList<TitleSingleGroup*> headerCells() const { return m_headerCells; }
    /// The title cell of each drawn row title (an empty descriptor where it has no text).
    QList<TitleSingleGroup*> rowTitleCells() const { return m_rowTitleCells; }
    /// The cells of each drawn slide, in order.
    QList<QList<TitleSingleGroup*>> slideCells() const { return m_slideCells; }
    /// The header row and the row of each drawn row title.
    QList<RowGroup*> rows() const { return m_rows; }
    /// The sub-rows of spanning rows, in order.
    QList<RowGroup*> subRows() const { return m_subRows; }
    QList<CustomLine*> verticalRules() const { return m_lines; }
    QWidget* tableGroup() const { return m_tableGroup; }
    QWidget* lineGroup() const { return m_lineGroup; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct TitleRow {
        RowGroup* row = nullptr;
        TitleSingleGroup* title = nullptr;
        QWidget* subStack = nullptr;            // spanning rows only
        QList<RowGroup*> subRows;               // spanning rows only
        QList<QList<TitleSingleGroup*>> slides; // cells per drawn slide
        QList<QList<int>> columns;              // the column of each cell
    };
    TitleSingleGroup* makeCell(QWidget* parent, const CellObj& obj);
    void onPlaySound(Event& e);
    /// Lays the table out at a width; returns its height (and moves nothing when dryRun).
    int layoutAt(int width, bool dryRun) const;
    void placeRules(int height);

    PageTable m_table;
    int m_startNum = 0;
    ArrayPtr m_slides;
    double m_fontSize = 18;
    bool m_built = false;
    bool m_titleColumn = true;
    bool m_headerComplete = false;
    int m_slidesDrawn = 0;
    double m_allRowHeight = 0;
    QList<double> m_weights;

    QWidget* m_tableGroup;
    QWidget* m_lineGroup;
    RowGroup* m_header = nullptr;
    QList<TitleSingleGroup*> m_headerCells;
    QList<int> m_headerColumns;
    QList<TitleRow> m_titleRows;
    QList<TitleSingleGroup*> m_rowTitleCells;
    QList<QList<TitleSingleGroup*>> m_slideCells;
    QList<RowGroup*> m_rows;
    QList<RowGroup*> m_subRows;
    QList<CustomLine*> m_lines;
    TitleSingleGroup* m_pre = nullptr;
};
