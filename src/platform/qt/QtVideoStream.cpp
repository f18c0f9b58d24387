/*
 * Turns the signals of one QMediaPlayer into notices, metadata and painted frames. The constructor
 * makes the connections once; play() then only resets the per-playback state and sets a new
 * source. A valid frame from the sink is kept as an image, handed to the surface if there is one,
 * and may complete the metadata, which wait for length and picture size together. m_closed mutes
 * the handlers from close() until the next play(), and m_atEnd remembers that the media ran out,
 * which changes what pause() does.
 */
#include "platform/qt/QtVideoStream.h"

#include <QAudioOutput>
#include <QDebug>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace {
/// Paints the stream's last frame, fitted and centred, smoothed. A plain widget (no native
/// window), so taps pass through it when its owner says so and a grab shows the frame.
class FrameSurface : public QWidget {
public:
    // Not declared opaque, because paintEvent covers only the fitted frame: the bars beside it
    // must still be filled from what lies behind.
    explicit FrameSurface(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }
    void setFrame(const QImage& image) {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_image.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 1920 x 1080 frame on an 800 x 600 surface scales to 800 x 450 and starts 75 pixels
        // down, leaving equal bars above and below.
        QSize size = m_image.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                           size.height());
        p.drawImage(target, m_image);
    }

private:
    QImage m_image;
};
} // namespace

QtVideoStream::QtVideoStream()
    : m_player(std::make_unique<QMediaPlayer>()), m_audio(std::make_unique<QAudioOutput>()),
      m_sink(std::make_unique<QVideoSink>()) {
    m_player->setAudioOutput(m_audio.get());
    m_player->setVideoSink(m_sink.get());
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_player.get(),
                     [this](const QVideoFrame& frame) {
                         // An invalid frame carries no picture; skipping it keeps the last good
                         // one on the surface and out of the count.
                         if (m_closed || !frame.isValid()) return;
                         ++m_frames;
                         m_frameSize = frame.size();
                         m_lastFrame = frame.toImage();
                         // createSurface() is the one place that sets m_surface, so the cast
                         // holds; the QPointer turns null when the widget is deleted by its
                         // parent.
                         if (auto* surface = static_cast<FrameSurface*>(m_surface.data()))
                             surface->setFrame(m_lastFrame);
                         maybeMetaData();
                     });

    QObject::connect(m_player.get(), &QMediaPlayer::playbackStateChanged, m_player.get(),
                     [this](QMediaPlayer::PlaybackState state) {
                         if (m_closed) return;
                         if (state == QMediaPlayer::PlayingState)
                             status(QStringLiteral("NetStream.Play.Start"));
                         if (state == QMediaPlayer::PausedState)
                             status(QStringLiteral("NetStream.Pause.Notify"));
                     });
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                     [this](QMediaPlayer::MediaStatus s) {
                         if (m_closed) return;
                         switch (s) {
                         case QMediaPlayer::BufferedMedia:
                             maybeMetaData();
                             status(QStringLiteral("NetStream.Buffer.Full"));
                             break;
                         case QMediaPlayer::StalledMedia:
                             status(QStringLiteral("NetStream.Buffer.Empty"));
                             break;
                         case QMediaPlayer::EndOfMedia:
                             // Set before the notice, so that a listener calling resume() or
                             // seek() from inside it clears the flag for good.
                             m_atEnd = true;
                             status(QStringLiteral("NetStream.Play.Stop"));
                             break;
                         case QMediaPlayer::InvalidMedia:
                             status(QStringLiteral("NetStream.Play.StreamNotFound"));
                             break;
                         default:
                             break;
                         }
                     });
    QObject::connect(m_player.get(), &QMediaPlayer::durationChanged, m_player.get(),
                     [this](qint64) { maybeMetaData(); });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                     [this](QMediaPlayer::Error error, const QString& text) {
                         if (m_closed || error == QMediaPlayer::NoError) return;
                         qDebug() << "video" << m_player->source().toString() << "cannot play:" << text;
                         status(QStringLiteral("NetStream.Play.StreamNotFound"));
                     });
}

QtVideoStream::~QtVideoStream() {
    m_closed = true;
    // Disconnected before stop(), whose state change would otherwise call back into an object
    // being destroyed. The sink is detached last because members are destroyed in reverse order,
    // the sink before the player.
    m_player->disconnect();
    m_player->stop();
    m_player->setVideoSink(nullptr);
}

void QtVideoStream::status(const QString& code) {
    if (onStatus) onStatus(code);
}

// Called from the frame, buffering and duration handlers, since length and size can come in either
// order. With a length of 12000 known but no frame yet, a video returns here; its first frame of
// 640 x 360 then reports 12000, 640, 360. The sent flag is set before the callback, so a nested
// call cannot report twice.
void QtVideoStream::maybeMetaData() {
    if (m_metaSent || m_closed) return;
    const qint64 d = m_player->duration();
    if (d <= 0) return;
    QSize size = m_frameSize;
    if (size.isEmpty()) {
        // A file without pictures gives its length at once; a video waits for its first frame.
        if (m_player->hasVideo()) return;
        size = QSize(0, 0);
    }
    m_metaSent = true;
    if (onMetaData) onMetaData(d, size.width(), size.height());
}

// The state is reset before setSource(), whose signals already belong to the new playback.
// m_lastFrame is kept, so the surface shows the previous picture until a new one arrives.
void QtVideoStream::play(const QString& address) {
    m_closed = false;
    m_atEnd = false;
    m_metaSent = false;
    m_frames = 0;
    m_frameSize = QSize();
    m_player->setSource(QUrl(address));
    m_player->play();
}

// The pause notice normally follows from the player's state change; after the end there is no
// playback left to pause, so it is sent by hand.
void QtVideoStream::pause() {
    if (m_atEnd) {
        // Played out: the player has stopped on its own; the last frame stays on the surface.
        status(QStringLiteral("NetStream.Pause.Notify"));
        return;
    }
    m_player->pause();
}

void QtVideoStream::resume() {
    m_atEnd = false;
    m_player->play();
}

// Time 0 is passed on even when the media is not seekable, and a negative time becomes 0 on
// seekable media. Otherwise the listener gets the unchanged position.
void QtVideoStream::seek(qint64 ms) {
    m_atEnd = false;
    if (m_player->isSeekable() || ms == 0) {
        m_player->setPosition(qMax<qint64>(0, ms));
        return;
    }
    // A stream that cannot seek stays where it is, the nearest time it can reach.
    if (onSeekInvalid) onSeekInvalid(m_player->position());
}

// Marked closed first, so that stopping raises no notice; the empty source then lets go of the
// media.
void QtVideoStream::close() {
    m_closed = true;
    m_player->stop();
    m_player->setSource(QUrl());
}

qint64 QtVideoStream::position() const {
    return m_player->position();
}

qint64 QtVideoStream::duration() const {
    return m_player->duration();
}

// The parent owns the surface. Only the newest one receives frames, and it starts with the last
// frame, so it need not wait for the next to show a picture.
QWidget* QtVideoStream::createSurface(QWidget* parent) {
    auto* surface = new FrameSurface(parent);
    if (!m_lastFrame.isNull()) surface->setFrame(m_lastFrame);
    m_surface = surface;
    return surface;
}
