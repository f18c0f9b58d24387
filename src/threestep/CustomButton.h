#pragma once
// A picture button of the slide players and the key-points pop-up: one picture per state
// (clickPngArray, [0] first), an optional label under it and a press highlight. A tap on a
// button with two or more pictures switches it to the other picture (btnState follows) before
// onTap runs. A disabled button takes no taps.
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <QStringList>
#include <functional>

class PictureBox;
class QLabel;

namespace ThreeStep {

class CustomButton : public DispatcherWidget {
public:
    explicit CustomButton(QWidget* parent = nullptr, const QStringList& pictures = {},
                          const QString& label = {});

    void setClickPngArray(const QStringList& pictures);
    QStringList clickPngArray() const { return m_pictures; }
    int btnState() const { return m_state; }
    /// 0 shows picture [0], any other value picture [1]; nothing when it is there already.
    void changeBtnState(int state);
    /// 0: the press highlight is fully transparent.
    void setDownColor(const QColor& colour) { m_downColor = colour; }
    void setLabelText(const QString& text);
    QLabel* label() const { return m_label; }
    PictureBox* picture() const { return m_picture; }
    bool isDown() const { return m_down; }

    std::function<void()> onTap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showState();

    PictureBox* m_picture;
    QLabel* m_label = nullptr;
    QStringList m_pictures;
    int m_state = 0;
    QColor m_downColor{0, 0, 0, 28};
    bool m_down = false;
};

} // namespace ThreeStep
