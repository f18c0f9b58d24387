#pragma once
// The get-the-book panel: two pictures of the course's books, three labels, a close cross
// and an answer area. The close area and backClose() dispatch "closeEvent" (its owner slides
// it away and removes it); the answer area hides the panel itself. No screen opens it: the
// textbook controller's addBook() is the only way in.
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

class PictureBox;
class QLabel;
class TapLabel;

class GetBookGroup : public DispatcherWidget, public IBackClean, public IBackClose {
public:
    explicit GetBookGroup(QWidget* parent = nullptr);
    /// Nothing to clean.
    void backClean() override {}
    /// Dispatches "closeEvent".
    void backClose() override;

    PictureBox* img = nullptr;
    PictureBox* secondImg = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* bookLabel = nullptr;
    QLabel* tipLabel = nullptr;
    QWidget* closeArea = nullptr;
    TapLabel* hideArea = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
