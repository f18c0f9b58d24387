#pragma once
// The slide video player with the camera mirror: the widget side of SlideVideoCore. Its
// children, from the bottom: the video display (video), the camera area's background
// (openCameraBackShape) and button (openCameraBtn), the holder of the camera picture
// (videoGroup, which draws the camera's frames turned by 270 degrees), the replay button's
// background (refeshBackShape) and button (refeshBtn), the busy indicator (busy) and the close
// button (closeImg). ExtendVideoCustomUi, the one the slide players hold, lays out in portrait
// whatever its size, and hides itself and announces "videoClose" when it closes.
#include "shell/DispatcherWidget.h"
#include "threestep/SlideVideoCore.h"

#include <QImage>
#include <QPointer>

namespace ThreeStep {

class CustomButton;

class VideoCustomUi : public DispatcherWidget, protected SlideVideoCore::Host {
public:
    static inline const QString VIDEO_CLOSE = QStringLiteral("videoClose");
    static inline const QString NC_WRONG = QStringLiteral("ncWrong");
    static inline const QString ASSET = QStringLiteral("Asset/learnClassAsset/");

    explicit VideoCustomUi(QWidget* parent = nullptr);
    ~VideoCustomUi() override;

    void setVisible(bool visible) override;
    virtual void startPlayVideo(const QString& path) { m_core.startPlayVideo(path); }
    virtual void cleanVideo() { m_core.cleanVideo(); }
    double getVideoMessage(const QString& key) const { return m_core.getVideoMessage(key); }
    SlideVideoCore& core() { return m_core; }
    const SlideVideoCore& core() const { return m_core; }

    QWidget* video() const { return m_video; }
    QWidget* openCameraBackShape() const { return m_cameraBack; }
    CustomButton* openCameraBtn() const { return m_cameraBtn; }
    QWidget* videoGroup() const;
    QWidget* refeshBackShape() const { return m_replayBack; }
    CustomButton* refeshBtn() const { return m_replayBtn; }
    QWidget* busy() const { return m_busy; }
    CustomButton* closeImg() const { return m_closeImg; }
    /// The camera frame on show (null when the mirror is blank).
    QImage cameraFrame() const;

protected:
    /// The layout pass for a width and a height.
    virtual void layoutPass(double width, double height) { m_core.layout(width, height); }
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // SlideVideoCore::Host
    void attachStream(VideoStream& stream) override;
    void detachStream() override;
    void showBusy(bool visible) override;
    void showReplay(bool visible) override;
    void showCameraArea(bool visible) override;
    void showCamera(bool on) override;
    void place(SlideVideoCore::Part part, const QRectF& rect) override;
    void requestLayout() override;
    void closed() override {}
    void ncWrong() override;

private:
    class Mirror;
    SlideVideoCore m_core;
    QWidget* m_video;
    QPointer<QWidget> m_display;
    QWidget* m_cameraBack;
    CustomButton* m_cameraBtn;
    Mirror* m_videoGroup;
    QWidget* m_replayBack;
    CustomButton* m_replayBtn;
    QWidget* m_busy;
    CustomButton* m_closeImg;
};

class ExtendVideoCustomUi : public VideoCustomUi {
public:
    explicit ExtendVideoCustomUi(QWidget* parent = nullptr) : VideoCustomUi(parent) {}

protected:
    void layoutPass(double width, double height) override;
    void closed() override;
};

} // namespace ThreeStep
