/*
 * Decides what a tap, a stream report or a command does to the video, without touching widgets:
 * the host's callbacks do that. The state is the overlay flag together with whether a stream
 * exists, and tap() chooses by these two. PlayVideo opens a new stream, whose reports come back
 * through status(). Streams are given up through closeStream, which silences them first.
 */
#include "phonetics/PhoneticVideoRules.h"

#include "core/records/MediaAddress.h"
#include "platform/Platform.h"

#include <QUrl>

PhoneticVideoRules::PhoneticVideoRules(Host host) : m_host(std::move(host)) {}

PhoneticVideoRules::~PhoneticVideoRules() {
    closeStream();
}

QString PhoneticVideoRules::sourceOf(const QString& url) {
    // Length alone decides the source: longer names are joined to the video base address, others
    // are looked up in the package.
    if (url.size() > kLocalNameLength) return MediaAddress::videoBase() + url;
    const QString file = Platform::package().filePath(QStringLiteral("Asset/newVideo/") + url);
    return file.isEmpty() ? QString() : QUrl::fromLocalFile(file).toString();
}

QSize PhoneticVideoRules::fitSize(QSize area, QSize video) {
    // An empty size would mean a division by zero below.
    if (area.isEmpty() || video.isEmpty()) return area;
    // The wider of the two shapes decides which side is filled. A 16:9 video in 1000 by 450 is
    // bound by the height and becomes 800 by 450; in 800 by 600 it is bound by the width.
    if (double(area.width()) / area.height() > double(video.width()) / video.height())
        return QSize(qRound(double(area.height()) * video.width() / video.height()), area.height());
    return QSize(area.width(), qRound(double(area.width()) * video.height() / video.width()));
}

void PhoneticVideoRules::setOverlay(bool shown) {
    m_overlay = shown;
    if (m_host.showOverlay) m_host.showOverlay(shown);
}

void PhoneticVideoRules::PlayVideo() {
    m_playNum = 0;
    m_localVideoUrl = sourceOf(videoUrl);
    closeStream();
    m_stream = Platform::createVideoStream();
    if (!m_stream) return;
    // The stream's callbacks can outlive this object or its current stream. `alive` is tested
    // first, before any member is read, and the pointer comparison then drops reports from a
    // stream already replaced.
    const std::weak_ptr<bool> alive = m_alive;
    VideoStream* stream = m_stream.get();
    m_stream->onStatus = [this, alive, stream](const QString& code) {
        if (!alive.expired() && m_stream.get() == stream) status(code);
    };
    m_stream->onSeekInvalid = [this, alive, stream](qint64 validMs) {
        if (!alive.expired() && m_stream.get() == stream) m_stream->seek(validMs);
    };
    m_stream->onMetaData = [this, alive, stream](qint64, int width, int height) {
        if (!alive.expired() && m_stream.get() == stream && m_host.videoSize)
            m_host.videoSize(QSize(width, height));
    };
    if (m_host.attach) m_host.attach(*m_stream);
    // A packaged video that is missing plays nothing: the stream stays, as one that cannot
    // start, and the overlay stays shown.
    if (!m_localVideoUrl.isEmpty()) m_stream->play(m_localVideoUrl);
}

void PhoneticVideoRules::status(const QString& code) {
    if (code == QLatin1String("NetStream.Play.Start")) {
        setOverlay(false);
    } else if (code == QLatin1String("NetStream.Pause.Notify")) {
        setOverlay(true);
    } else if (code == QLatin1String("NetStream.Play.Stop")) {
        // The first end rewinds and plays once more; the second one rests under the overlay. Only
        // PlayVideo resets the count, so a replay started by a tap on the overlay rests after one
        // pass.
        if (m_playNum == 0) {
            m_playNum = 1;
            m_stream->seek(0);
            m_stream->resume();
        } else {
            m_stream->pause();
            setOverlay(true);
        }
    }
}

void PhoneticVideoRules::tap() {
    if (m_overlay && m_stream) {
        // The overlay is hidden here because status() hides it only on a start report. Playback
        // begins again from 0, not from where it paused.
        setOverlay(false);
        m_stream->seek(0);
        m_stream->resume();
    } else if (m_overlay) {
        PlayVideo();
    } else if (m_stream) {
        // A tap on a running video closes the stream, so the next tap opens a new one through
        // PlayVideo.
        cleanAll();
    }
}

void PhoneticVideoRules::closeStream() {
    if (!m_stream) return;
    // Moving the stream out first means `m_stream` is already null while close() runs, and
    // clearing the callbacks keeps the closing from reporting back.
    std::unique_ptr<VideoStream> stream = std::move(m_stream);
    stream->onStatus = nullptr;
    stream->onMetaData = nullptr;
    stream->onSeekInvalid = nullptr;
    stream->close();
}

void PhoneticVideoRules::cleanAll() {
    // The surface is detached while its stream still exists.
    if (m_stream && m_host.detach) m_host.detach();
    setOverlay(true);
    closeStream();
}

void PhoneticVideoRules::controlVideoState(const QString& command) {
    if (!m_stream) return;
    if (command == QLatin1String("play")) m_stream->resume();
    if (command == QLatin1String("pause")) m_stream->pause();
}

void PhoneticVideoRules::navigatorClean() {
    // Unlike cleanAll, this detaches even without a stream and leaves the overlay as it is.
    if (m_host.detach) m_host.detach();
    closeStream();
}
