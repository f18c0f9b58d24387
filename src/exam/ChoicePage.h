#pragma once
// What the two choice pages share: the instruction, the title in the middle of the page's
// three areas, and the option list, whose rows allow one selected row and stop taking taps
// once the engine has judged the answer.
#include "exam/ExamPage.h"

#include <QList>

class QLabel;

namespace Exam {

class ChooseItemRender;

class ChoicePage : public ExamPage<IChoicePage> {
public:
    ChoicePage(IExamEngine& engine, PageKind kind, QWidget* parent);

    QLabel* examType() const { return m_examType; }
    QLabel* examTitle() const { return m_examTitle; }
    /// The option list.
    QWidget* examOptionList() const { return m_optionList; }
    QList<ChooseItemRender*> rows() const { return m_rows; }
    /// The selected row, or null.
    ChooseItemRender* selectedRow() const;
    /// The gap between option rows.
    virtual double getListGap();

    void setOptionsTakeTaps(bool on) override;
    bool optionsTakeTaps() const { return m_takesTaps; }

protected:
    /// The list shows the records, in their order (one row each).
    void showOptions(const ArrayPtr& records);
    void resizeEvent(QResizeEvent*) override;
    void releasePage() override { m_rows.clear(); }
    /// Lays out the three areas; the middle one (the title area) is `titleArea`.
    virtual void layoutPage();
    QWidget* titleArea() const { return m_titleArea; }
    /// Every tap on a row while the list takes taps, before the row is selected.
    virtual void optionTapped(ChooseItemRender* row) { Q_UNUSED(row) }

private:
    void select(ChooseItemRender* row);

    QLabel* m_examType;
    QWidget* m_titleArea;
    QLabel* m_examTitle;
    QWidget* m_optionList;
    QList<ChooseItemRender*> m_rows;
    bool m_takesTaps = true;
};

} // namespace Exam
