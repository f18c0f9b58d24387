#pragma once
// The picture pager of the older slide player: two picture holders that slide sideways
// together (the centre one out, the waiting one in), the key tip's button and its panel with
// the explanation text. It reports presses, taps and horizontal swipes (-1 toward the left,
// +1 toward the right) and the end of a move; it decides nothing (PhoneticPlayCore does).
#include <QPoint>
#include <QWidget>
#include <functional>

class MoveEffect;
class PictureBox;
class QLabel;
class QScrollArea;

namespace ThreeStep {

class CustomTip;

class ImageMoveGroup : public QWidget {
public:
    static inline const QColor kBackground{0x4A, 0xCC, 0xF7};

    explicit ImageMoveGroup(QWidget* parent = nullptr);
    ~ImageMoveGroup() override;

    /// The holder in the centre shows this picture (the first slide's at the start).
    void showCentre(const QString& image);
    /// Slides the waiting holder in with `image`: "right" from the right, "left" from the left.
    void move(const QString& direction, const QString& image);
    /// Stops a running move and clears both pictures.
    void clearImageMove();
    bool isMoving() const;
    QString centreImage() const;

    /// The pager's width on a screen: the screen width when height / width >= 2.16, else
    /// 0.53 x the screen height.
    static double pagerWidth(double screenWidth, double screenHeight);

    std::function<void()> onPress, onTap, onMovingOver, onTipTap;
    std::function<void(int offset)> onSwipe;

    PictureBox* image1 = nullptr;
    PictureBox* image2 = nullptr;
    CustomTip* tipButton = nullptr;
    QWidget* tipGroup = nullptr;
    QLabel* tipLable = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveEnded();
    void placeHolders();

    PictureBox* m_centre;
    PictureBox* m_waiting;
    MoveEffect* m_move1;
    MoveEffect* m_move2;
    int m_pending = 0;
    QScrollArea* m_tipScroll = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace ThreeStep
