#pragma once
// The device camera on QtMultimedia: a QCamera in a QMediaCaptureSession whose frames arrive
// in a QVideoSink and go out as images. The camera is chosen among the host's video inputs:
// the one whose description or id is the name asked for, else one facing the learner, else
// the default input; a host without video inputs has none, and then nothing is captured. The
// desktop asks no permission, so it is always granted.
#include "platform/VideoStream.h"

#include <QCameraDevice>
#include <QObject>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

class QtCamera : public Camera {
public:
    QtCamera();
    ~QtCamera() override;

    bool isSupported() const override;
    bool select(const QString& name) override;
    bool isSelected() const override { return m_camera != nullptr; }
    Permission permission() const override { return Permission::Granted; }
    void requestPermission(std::function<void(bool granted)> answer) override;
    void setMode(int width, int height, int fps) override;
    void setQuality(int bandwidth, int quality) override;
    void attach() override;
    void detach() override;
    bool isAttached() const override { return m_attached; }

    /// The input select() takes for a name among the given inputs (null device when none).
    static QCameraDevice choose(const QList<QCameraDevice>& inputs, const QCameraDevice& fallback,
                                const QString& name);

private:
    void makeSession();

    QObject m_context;                               // receiver of the permission answer
    std::unique_ptr<QMediaCaptureSession> m_session; // with m_sink, made by the first select()
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    bool m_attached = false;
    bool m_sawFrame = false;
};
