#pragma once
// The media back end made at its first use, and the microphone and camera services that
// make it when they are first used.
//
// The back end comes from the maker given, else from the media module, looked for in turn
// at the file PARLINO_MEDIA_MODULE names, beside the app, and where the build put it. When
// no module loads, the app goes on without media and says so once on its error output:
// sounds and videos then fail to load as a missing file does, and there is no microphone
// and no camera.
#include "platform/qt/QtMediaBackend.h"

#include <QString>
#include <QStringList>
#include <memory>

class QtMediaSource {
public:
    explicit QtMediaSource(QtMediaMaker maker = nullptr);
    ~QtMediaSource();
    QtMediaSource(const QtMediaSource&) = delete;
    QtMediaSource& operator=(const QtMediaSource&) = delete;

    /// The back end, made (and the module loaded) at the first call.
    QtMediaBackend& backend();
    /// True once backend() has made it.
    bool isMade() const { return m_backend != nullptr; }
    /// True when the back end made is the one without media (no module could be loaded).
    bool isUnavailable() const { return m_unavailable; }

    /// The files the module is looked for at, in order.
    static QStringList moduleCandidates();
    /// The back end of the first candidate that loads and has the entry point; null (and
    /// why in `error`) when none does.
    static std::unique_ptr<QtMediaBackend> loadModule(const QStringList& candidates, const QtMediaHost& host,
                                                      QString* error);
    /// The back end of a host without media.
    static std::unique_ptr<QtMediaBackend> unavailable();

private:
    QtMediaMaker m_maker;
    std::unique_ptr<QtMediaBackend> m_backend;
    bool m_unavailable = false;
};

/// The microphone service: the back end's microphone, made at the first call that needs it.
/// Its listeners are this object's; it holds one subscription of the real microphone while
/// it has any.
class LazyMicrophone : public Microphone {
public:
    explicit LazyMicrophone(std::shared_ptr<QtMediaSource> source);
    ~LazyMicrophone() override;

    bool isSupported() const override;
    Permission permission() const override;
    void requestPermission() override;
    void setGain(double gain) override;
    void setSilenceLevel(double level) override;

protected:
    bool start() override;
    void stop() override;

private:
    Microphone& real() const;

    std::shared_ptr<QtMediaSource> m_source;
    mutable std::unique_ptr<Microphone> m_real;
    std::unique_ptr<Subscription> m_held;
};

/// The camera service: the back end's camera, made at the first call.
class LazyCamera : public Camera {
public:
    explicit LazyCamera(std::shared_ptr<QtMediaSource> source);
    ~LazyCamera() override;

    bool isSupported() const override;
    bool select(const QString& name) override;
    bool isSelected() const override;
    Permission permission() const override;
    void requestPermission(std::function<void(bool granted)> answer) override;
    void setMode(int width, int height, int fps) override;
    void setQuality(int bandwidth, int quality) override;
    void attach() override;
    void detach() override;
    bool isAttached() const override;

private:
    Camera& real() const;

    std::shared_ptr<QtMediaSource> m_source;
    mutable std::unique_ptr<Camera> m_real;
};
