#pragma once
// A video file or http(s) stream played by a QMediaPlayer (its sound through a QAudioOutput,
// which plays into a null sink where there is no sound device). Its frames arrive in a
// QVideoSink and are painted by the surface widget (a plain widget: a screen grab shows them).
//
// Notices, as the players expect them: "NetStream.Play.Start" whenever playback starts or
// resumes, "NetStream.Pause.Notify" when it pauses, "NetStream.Buffer.Full" when the media is
// buffered, "NetStream.Buffer.Empty" while it stalls, "NetStream.Play.Stop" at its end and
// "NetStream.Play.StreamNotFound" when it cannot be opened or played. The metadata come once
// per play(): when the length is known and, for a video, the first frame has given its size
// (a file without pictures reports 0 x 0). Notices may destroy this object.
#include "platform/VideoStream.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

class QtVideoStream : public VideoStream {
public:
    QtVideoStream();
    ~QtVideoStream() override;

    void play(const QString& address) override;
    void pause() override;
    void resume() override;
    void seek(qint64 ms) override;
    void close() override;
    qint64 position() const override;
    qint64 duration() const override;
    QWidget* createSurface(QWidget* parent) override;

    /// Frames shown since play() and the last of them (what a screen grab of the surface
    /// cannot show).
    int frameCount() const { return m_frames; }
    QImage lastFrame() const { return m_lastFrame; }

private:
    void status(const QString& code);
    void maybeMetaData();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QVideoSink> m_sink;
    QPointer<QWidget> m_surface;
    QSize m_frameSize;
    QImage m_lastFrame;
    int m_frames = 0;
    bool m_metaSent = false;
    bool m_closed = false;
    bool m_atEnd = false; // played out (EndOfMedia) and not moved since
};
