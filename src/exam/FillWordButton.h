#pragma once
// The answer field of the word fill-in page: the typed text and, after a wrong judgement, the
// learner's text over the expected answer. The engine selects it when the page is shown; a
// tap only shows the press.
#include "exam/ExamSeams.h"
#include "exam/FillButton.h"

namespace Exam {

class FillWordButton : public FillButton, public IWordField {
public:
    explicit FillWordButton(QWidget* parent = nullptr) : FillButton(false, parent) {}

    void setRightStr(const QString& answer) { setExpected(answer); }
    QString rightStr() const { return expected(); }

    // IWordField.
    QString resultTxt() const override { return text(); }
    void setResultTxt(const QString& typed) override { setText(typed); }
    void setFieldState(const QString& state) override { setState(state); }
    bool check() override { return judge(); }
};

} // namespace Exam
