#pragma once
// The hint of the sound-matching game, shown after a wrong pick: it explains the item of the
// first tile tapped (its explanation, or its three texts), and its button hides it.
#include "shell/DispatcherWidget.h"

class LessonLine;
class PictureBox;
class QLabel;

namespace Phonetics {
class SureButton;
}

class GameTips : public DispatcherWidget {
public:
    explicit GameTips(QWidget* parent = nullptr);
    /// Fills the hint from an item: with an `lSub`, the picture it names where the language
    /// is "en", else its text; without one, the item's `practiseTxt` as stored.
    void setTips(const LessonLine& item);
    /// The title's text size: 0.02 of the screen height on "phoneX" screens, else 0.03 of the
    /// screen width (worked out once).
    static double getTitleSize();

    QLabel* title = nullptr;
    QLabel* explain = nullptr;
    PictureBox* explainImg = nullptr;
    Phonetics::SureButton* sureBtn = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
