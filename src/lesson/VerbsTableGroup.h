#pragma once
// The conjugation table of one verb, drawn from one slide of a verbs lesson: the infinitive
// in a wide cell on top (a tap plays it), and under it a grid of the subjects and the
// conjugated forms, with the tense as the title of the forms' column. Sounding forms play
// when tapped and the last tapped one carries the speaker icon.
//
// Row height r = 0.07 of the screen's height; every cell's text size 0.021 of it. The grid is
// 0.95 of the table's width, centred.
#include "core/Value.h"
#include "lesson/PageLabel.h"
#include "lesson/PageSized.h"
#include "lesson/TitleSingleGroup.h"
#include "shell/DispatcherWidget.h"

class CustomLine;

/// The infinitive's cell: a title text or a lesson line shown as its French text, a blank and
/// its phonetic transcription (underlined when it plays), with its Chinese text under it.
class SingleVerbGroup : public SoundCell {
public:
    explicit SingleVerbGroup(QWidget* parent = nullptr);

    void setFontSize(double s) { m_fontSize = s; }
    bool backRectVisible() const { return m_obj.type == CellObj::TITLE; }

    /// Builds the labels (once).
    void addUi();
    /// The height the labels need at a width, with half a text size above and below.
    int contentHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void layoutLabels() override;

private:
    QSize labelSize(const PageLabel* label, int cellWidth) const;
};

class VerbsTableGroup : public DispatcherWidget, public PageSized {
public:
    explicit VerbsTableGroup(QWidget* parent = nullptr);

    /// The table's data: the lines of one slide (the infinitive first, then the forms), the
    /// slide's index, and optionally columns and row titles as a PageTable has them (null:
    /// the subject column and the tense column, and the six subjects).
    void setData(const ArrayPtr& ac, int startNum, const ArrayPtr& columnArray = {},
                 const ArrayPtr& rowArray = {});
    /// Builds the table (once).
    void build();
    void setPageSize(double W, double H) override;

    /// The tense names: present, near future, recent past (UI text section exam, q r s).
    QStringList tenseArray() const { return m_tenseArray; }
    /// The tense of the slide: its first line's tenseNum; a number outside the known tenses
    /// (or none) reads as the present.
    QString tenseName() const;
    static QStringList defaultSubjects();

    int startNum() const { return m_startNum; }
    /// The grid's height: its rows (the header and one per form) are r high each, or as
    /// high as their cells' texts need at the table's width.
    double allRowHeight() const { return m_allRowHeight; }
    double rowHeight() const;
    /// Every cell's text size: 0.021 of the screen's height.
    double fontSize() const;

    SingleVerbGroup* infinitive() const { return m_infinitive; }
    QList<TitleSingleGroup*> headerCells() const { return m_headerCells; }
    QList<TitleSingleGroup*> rowTitleCells() const { return m_rowTitleCells; }
    QList<TitleSingleGroup*> formCells() const { return m_formCells; }
    QList<CustomLine*> horizontalRules() const { return m_hRules; }
    QList<CustomLine*> verticalRules() const { return m_vRules; }
    TitleSingleGroup* preSingleGroup() const { return m_pre; }
    QWidget* topVerb() const { return m_topVerb; }
    QWidget* titleGroup() const { return m_titleGroup; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Rows {
        double infinitive = 0; // the infinitive's band
        QList<double> heights; // the header, then one row per form or subject
        double grid = 0;       // the header and the rows that hold a form
        double all = 0;        // every row
    };
    void onPlaySound(Event& e);
    QList<double> columnWidthsAt(double tableWidth) const;
    /// The rows at a width. The page's layout asks for the same few widths again and again,
    /// and the cells do not change once built: each width's rows are kept until the screen
    /// height (which the row height and the text size follow) changes.
    Rows rowsAt(double tableWidth) const;
    Rows measureRowsAt(double tableWidth) const;
    void layoutTable();

    ArrayPtr m_ac;
    int m_startNum = 0;
    ArrayPtr m_columnArray;
    ArrayPtr m_rowArray;
    QStringList m_tenseArray;
    bool m_built = false;
    double m_allRowHeight = 0;
    double m_infinitiveHeight = 0;
    int m_gridRows = 0;
    mutable QHash<double, Rows> m_rowsAt;
    mutable double m_rowsScreenHeight = -1;

    QWidget* m_topVerb;
    QWidget* m_titleGroup;
    SingleVerbGroup* m_infinitive = nullptr;
    QList<double> m_colWeights;
    QList<TitleSingleGroup*> m_headerCells;
    QList<int> m_headerColumns;
    QList<TitleSingleGroup*> m_rowTitleCells;
    QList<TitleSingleGroup*> m_formCells;
    QList<CustomLine*> m_hRules;
    QList<CustomLine*> m_vRules;
    TitleSingleGroup* m_pre = nullptr;
};
