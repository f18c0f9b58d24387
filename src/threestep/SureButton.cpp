/*
 * Ties the shared confirm button to the word quiz: its labels follow the two last-page flags, and
 * a press goes to ControlExam.
 */
#include "threestep/SureButton.h"

#include "threestep/ControlExam.h"

namespace NewPlayer {

SureButton::SureButton(const TextTable& texts, QWidget* parent) : Exam::SureButton(texts, parent) {
    verdictKeepsTouches = true;
    pressDrops = PressDrops{3, 4};
    // Virtual calls made by the base constructor cannot reach this class's labels().
    reapplyType();
    onPress = [](const QString& label) { ControlExam::getInstance().estimateExam(label); };
}

Exam::ButtonLabels SureButton::labels() const {
    return {isSureLast ? ControlExam::AGAIN : ControlExam::SURE, ControlExam::SURE,
            isLast ? ControlExam::RESTART : ControlExam::GO_ON};
}

} // namespace NewPlayer
