#pragma once
// The play, record and compare control of the sound lesson: three picture buttons in a row
// (the chosen sound, recording, the learner's own recording) showing the pictures of its state
// (PhonetciControlState), which decides each tap. A record tap asks whether the microphone
// permission is granted.
#include "phonetics/PhonetciControlState.h"

#include <QWidget>
#include <functional>

class PictureBox;

class PhonetciControl : public QWidget {
public:
    explicit PhonetciControl(QWidget* parent = nullptr);

    PhonetciControlState state;
    /// Whether the microphone permission is granted (asked at every record tap).
    std::function<bool()> permitted;

    PictureBox* playBtn = nullptr;
    PictureBox* recordBtn = nullptr;
    PictureBox* playRecordBtn = nullptr;

    /// Shows the pictures of the state.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
