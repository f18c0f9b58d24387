#pragma once
// The conjugation table of one verb, drawn from one slide of a verbs lesson: the infinitive
// in a wide cell on top (a tap plays it), and under it a grid of the subjects and the
// conjugated forms, with the tense as the title of the forms' column. Sounding forms play
// when tapped and the last tapped one carries the speaker icon.
//
// Row height r = 0.07 of the screen's height; every cell's text size 0.021 of it. The grid is
// 0.95 of the table's width, centred.
#include "core/Value.h"
#include "lesson/PageParts.h"
#include "lesson/TitleSingleGroup.h"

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void layoutLabels() override;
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
    /// Grid rows (header and one per form) x r.
    double allRowHeight() const { return m_allRowHeight; }
    double rowHeight() const;

    SingleVerbGroup* infinitive() const { return m_infinitive; }
    QList<TitleSingleGroup*> headerCells() const { return m_headerCells; }
    QList<TitleSingleGroup*> rowTitleCells() const { return m_rowTitleCells; }
    QList<TitleSingleGroup*> formCells() const { return m_formCells; }
    QList<CustomLine*> horizontalRules() const { return m_hRules; }
    QList<CustomLine*> verticalRules() const { return m_vRules; }
    TitleSingleGroup* preSingleGroup() const { return m_pre; }
    QWidget* topVerb() const { return m_topVerb; }
    QWidget* titleGroup() const { return m_titleGroup; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onPlaySound(Event& e);
    void layoutTable();

    ArrayPtr m_ac;
    int m_startNum = 0;
    ArrayPtr m_columnArray;
    ArrayPtr m_rowArray;
    QStringList m_tenseArray;
    bool m_built = false;
    double m_allRowHeight = 0;
    int m_gridRows = 0;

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
