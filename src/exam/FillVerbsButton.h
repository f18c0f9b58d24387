#pragma once
// One person field of the verb fill-in page: the subject, the typed form, the hint with the
// expected form while the hint key is held, and the line of the conjugated form. Before the
// page is judged a tap selects the field for typing; afterwards a tap plays its line.
#include "core/Value.h"
#include "exam/ExamSeams.h"
#include "exam/FillButton.h"

namespace Exam {

class IExamEngine;

class FillVerbsButton : public FillButton, public IVerbField {
public:
    FillVerbsButton(IExamEngine& engine, QWidget* parent = nullptr);

    void setBtnNum(int n) { m_btnNum = n; }
    void setLeftStr(const QString& subject) { setSubject(subject); }
    QString leftStr() const { return subject(); }
    void setButtonLabel(const QString& expected) { setExpected(expected); }
    QString buttonLabel() const { return expected(); }
    void setBtnData(const ObjectPtr& line) { m_btnData = line; }
    ObjectPtr btnData() const { return m_btnData; }

    // IVerbField.
    QString resultTxt() const override { return text(); }
    void setResultTxt(const QString& typed) override { setText(typed); }
    void setFieldState(const QString& state) override { setState(state); }
    bool check() override { return judge(); }
    int btnNum() const override { return m_btnNum; }
    void controlTips(bool show) override;

private:
    IExamEngine& m_engine;
    int m_btnNum = 0;
    ObjectPtr m_btnData;
};

} // namespace Exam
