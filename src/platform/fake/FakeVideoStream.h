#pragma once
// A scriptable video stream: it plays nothing, records what it is asked, and sends the status
// notices and metadata a test tells it to. It makes no surface (null): the player then shows
// no frames. FakeVideoStreams keeps track of the streams made, so a test reaches the one the
// player is using.
#include "platform/VideoStream.h"

#include <QList>
#include <QString>
#include <memory>

class FakeVideoStream;

class FakeVideoStreams : public std::enable_shared_from_this<FakeVideoStreams> {
public:
    /// The factory to install as Platform::Services::videoStreamFactory (the registry must be
    /// held by a shared_ptr).
    std::function<std::unique_ptr<VideoStream>()> factory();
    /// The streams that are still alive, oldest first.
    QList<FakeVideoStream*> alive() const { return m_alive; }
    /// The newest stream alive, or null.
    FakeVideoStream* last() const { return m_alive.isEmpty() ? nullptr : m_alive.last(); }
    int made() const { return m_made; }

private:
    friend class FakeVideoStream;
    QList<FakeVideoStream*> m_alive;
    int m_made = 0;
};

class FakeVideoStream : public VideoStream {
public:
    explicit FakeVideoStream(std::shared_ptr<FakeVideoStreams> registry = {});
    ~FakeVideoStream() override;

    void play(const QString& address) override;
    void pause() override;
    void resume() override;
    void seek(qint64 ms) override;
    void close() override;
    qint64 position() const override { return positionMs; }
    qint64 duration() const override { return durationMs; }
    void setBufferTime(double seconds) override { bufferTime = seconds; }
    QWidget* createSurface(QWidget*) override {
        ++surfaces;
        return nullptr;
    }

    /// Sends a status notice.
    void status(const QString& code);
    /// Sends the metadata (and remembers the duration).
    void metaData(qint64 durationMsValue, int width, int height);
    /// Answers a seek with the nearest valid time.
    void seekInvalid(qint64 validMs);

    // What the player asked.
    QString address;
    QList<qint64> seeks;
    double bufferTime = -1; // -1: never set
    bool playing = false;   // play() or resume() since the last pause()
    int pauses = 0;
    int resumes = 0;
    int surfaces = 0;
    bool closed = false;
    // What the stream reports.
    qint64 positionMs = 0;
    qint64 durationMs = 0;

private:
    std::shared_ptr<FakeVideoStreams> m_registry;
};
