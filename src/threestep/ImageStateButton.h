#pragma once
// An image-state button of the older slide player (play, repeat, video; and, as CustomTip,
// the key tip's button): one picture per state (`imageAc`); setting another state shows its
// picture; `canMouse` says whether it takes taps. A tap goes to onTap.
#include <QStringList>
#include <QWidget>
#include <functional>

class PictureBox;

namespace ThreeStep {

class ImageStateButton : public QWidget {
public:
    explicit ImageStateButton(const QStringList& imageAc, QWidget* parent = nullptr);

    unsigned imageState() const { return m_state; }
    void setImageState(unsigned state);
    bool canMouse() const { return m_canMouse; }
    void setCanMouse(bool on);
    QStringList imageAc() const { return m_imageAc; }
    PictureBox* backImage() const { return m_backImage; }
    unsigned rectAlpha = 1;

    std::function<void()> onTap;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList m_imageAc;
    unsigned m_state = 0;
    bool m_canMouse = true;
    PictureBox* m_backImage;
};

/// The key tip's button.
class CustomTip : public ImageStateButton {
public:
    using ImageStateButton::ImageStateButton;
};

} // namespace ThreeStep
