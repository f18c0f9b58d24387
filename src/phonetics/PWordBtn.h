#pragma once
// The word bubble of a sound lesson's example words: the word with the letters that make the
// sound red and bold (its marks turned into escaped rich text once, when the bubble is made),
// its Chinese meaning, and a speaker shown while its row is the selected one. Drawn as a speech
// bubble with a small tail on the left.
#include "core/records/LessonLine.h"

#include <QWidget>

class QLabel;
class SpeakerIcon;

class PWordBtn : public QWidget {
public:
    PWordBtn(const LessonLine& line, QWidget* parent = nullptr);

    LessonLine data;
    QLabel* keyLabel = nullptr;
    QLabel* examType = nullptr;
    SpeakerIcon* soundBtn = nullptr;

    void setSelected(bool selected);
    /// Lays the bubble out at a width; returns the height it takes.
    int layoutAt(int width, double unit);

protected:
    void paintEvent(QPaintEvent* event) override;
};
