#include "platform/qt/QtCamera.h"

#include "platform/qt/QtSoundDevice.h"

#include <QCamera>
#include <QCameraFormat>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

QtCamera::QtCamera() = default;

QtCamera::~QtCamera() {
    if (!m_session) return;
    m_sink->disconnect();
    if (m_camera) m_camera->stop();
    m_session->setCamera(nullptr);
}

void QtCamera::makeSession() {
    // Made when a camera is first taken: a capture session starts the media back end, which
    // costs a good share of a start that may never use the camera.
    if (m_session) return;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setVideoSink(m_sink.get());
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                     [this](const QVideoFrame& frame) {
                         if (!m_attached || !frame.isValid()) return;
                         const QImage image = frame.toImage();
                         if (!std::exchange(m_sawFrame, true) && onActivity) onActivity();
                         if (m_attached && onFrame) onFrame(image);
                     });
}

bool QtCamera::isSupported() const {
    QtSoundDevice::checkSoundDevice(); // before the media back end starts
    return !QMediaDevices::videoInputs().isEmpty();
}

QCameraDevice QtCamera::choose(const QList<QCameraDevice>& inputs, const QCameraDevice& fallback,
                               const QString& name) {
    if (inputs.isEmpty()) return {};
    for (const QCameraDevice& d : inputs)
        if (d.description() == name || QString::fromUtf8(d.id()) == name) return d;
    for (const QCameraDevice& d : inputs)
        if (d.position() == QCameraDevice::FrontFace) return d;
    return fallback.isNull() ? inputs.first() : fallback;
}

bool QtCamera::select(const QString& name) {
    QtSoundDevice::checkSoundDevice();
    const QCameraDevice device =
        choose(QMediaDevices::videoInputs(), QMediaDevices::defaultVideoInput(), name);
    if (device.isNull()) return false;
    detach();
    makeSession();
    m_session->setCamera(nullptr);
    m_camera = std::make_unique<QCamera>(device);
    m_session->setCamera(m_camera.get());
    return true;
}

void QtCamera::requestPermission(std::function<void(bool)> answer) {
    // Nothing to ask on the desktop; the answer comes from the event loop, as a device's would.
    QTimer::singleShot(0, &m_context, [answer = std::move(answer)] {
        if (answer) answer(true);
    });
}

void QtCamera::setMode(int width, int height, int fps) {
    if (!m_camera) return;
    // The offered format nearest in pixels, then in frame rate.
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    QCameraFormat best;
    double bestScore = 0;
    for (const QCameraFormat& f : formats) {
        const QSize r = f.resolution();
        const double score = std::abs(double(r.width()) * r.height() - double(width) * height) +
                             std::abs(double(f.maxFrameRate()) - fps);
        if (best.isNull() || score < bestScore) best = f, bestScore = score;
    }
    if (!best.isNull()) m_camera->setCameraFormat(best);
}

void QtCamera::setQuality(int, int) {
    // A local capture has no bandwidth to limit, and the frames are shown as they come.
}

void QtCamera::attach() {
    if (!m_camera) return;
    m_attached = true;
    m_sawFrame = false;
    m_camera->start();
}

void QtCamera::detach() {
    m_attached = false;
    if (m_camera) m_camera->stop();
}
