#pragma once
// The word quiz's confirm button: the shared confirm button with the quiz's labels. In
// "sure" it reads "确认", or "再来一次" on the last word-practise page (`isSureLast`); after
// the verdict "继续", or "重新开始" on the last item (`isLast`); grey "确认" while disabled.
// A verdict leaves the taking of taps as it was, and a tap hands the label to the judge.
// Pressed, the face sinks 3 px when the button is selected, else 4 px; a tap selects it.
#include "exam/SureButton.h"

namespace NewPlayer {

class SureButton : public Exam::SureButton {
public:
    explicit SureButton(const TextTable& texts, QWidget* parent = nullptr);

    /// Read when the type changes: set them before the state that shows them.
    bool isLast = false;
    bool isSureLast = false;

protected:
    Exam::ButtonLabels labels() const override;
};

} // namespace NewPlayer
