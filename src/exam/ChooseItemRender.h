#pragma once
// One row of an option list: its whole look is one CustomButton. The row writes the text it
// shows into its record (by the display direction the page set), reports its record to the
// engine when it turns selected, and plays the record at every tap in practice runs.
#include "core/Value.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace Exam {

class CustomButton;
class IExamEngine;

class ChooseItemRender : public QWidget {
public:
    ChooseItemRender(IExamEngine& engine, int row, QWidget* parent = nullptr);

    /// The row's record; its option text is written first.
    void setData(const ObjectPtr& record);
    ObjectPtr data() const { return m_record; }
    bool selected() const { return m_selected; }
    /// Turning selected reports the record to the engine; the flag goes to the button.
    void setSelected(bool on);
    CustomButton* exam() const { return m_exam; }
    int row() const { return m_row; }
    /// The letters of the rows.
    static const QStringList& answerAC();

    /// The list's selection: called at every tap on the row.
    std::function<void(ChooseItemRender*)> onTapped;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    IExamEngine& m_engine;
    int m_row;
    CustomButton* m_exam;
    ObjectPtr m_record;
    bool m_selected = false;
};

} // namespace Exam
