#pragma once
// The older phonetic slide player: a full screen over a list of slides (its data: records
// {image, mp3, key, video}) shown by the picture pager, with the play, repeat and video
// buttons, a top bar with its back area and side-menu area, and the side menu. The show's
// rules are PhoneticPlayCore's; this screen lays them out and forwards taps and swipes. No
// screen of the app opens it.
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"
#include "threestep/PhoneticPlayCore.h"

#include <memory>

class SlideBar;

namespace ThreeStep {

class ImageStateButton;
class ImageMoveGroup;
class TopNavigatorGroup;

class PhoneticPlayView : public NavigatorView, public IAndroidBack {
public:
    static inline const QColor kBackground{0x4A, 0xCC, 0xF7};

    explicit PhoneticPlayView(QWidget* parent = nullptr);
    ~PhoneticPlayView() override;

    void viewActivate() override;
    void viewDeactivate() override;
    /// Leaving: the side menu released, everything stopped.
    void cleanAll();
    /// The hardware Back key: cleanAll(), and the navigator goes on with the key.
    void androidBack() override;
    void showEvent(QShowEvent* event) override;

    PhoneticPlayCore& core() { return *m_core; }
    /// Black on a screen of ratio 2.15 or more, else #1F96D8.
    static QColor layoutColor();

    TopNavigatorGroup* topNavigator = nullptr;
    ImageMoveGroup* imageGroup = nullptr;
    ImageStateButton* playButton = nullptr;
    ImageStateButton* rePlayButton = nullptr;
    ImageStateButton* vedioButton = nullptr;
    SlideBar* slideBar = nullptr;
    QWidget* videoDisplay = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void leave();
    void layoutAll();
    void sizeVideo();

    std::unique_ptr<PhoneticPlayCore> m_core;
    bool m_activated = false;
    bool m_wasDeactivated = false;
};

} // namespace ThreeStep
