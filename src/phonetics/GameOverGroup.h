#pragma once
// The result panel of the sound-matching game: the result text, the stars for the wrong picks
// and two areas, continue learning (the screen closes) and play again (a new game).
#include "shell/DispatcherWidget.h"

class PictureBox;
class QLabel;
class TapLabel;

class GameOverGroup : public DispatcherWidget {
public:
    explicit GameOverGroup(QWidget* parent = nullptr);
    /// Shows the text and the stars picture for the wrong count.
    void setResultLable(const QString& text, int wrongCount = 0);

    QLabel* resultLabel = nullptr;
    PictureBox* resultImg = nullptr;
    TapLabel* learnBtn = nullptr;
    TapLabel* againBtn = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect cardRect() const;
};
