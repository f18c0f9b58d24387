/*
 * Stands in for a video stream by storing each request in plain fields and passing a test's
 * notices straight to the handlers. Each stream holds its registry strongly while the factory
 * holds it weakly, so the registry outlives its tracked streams and the destructor can still
 * unlist itself.
 */
#include "platform/fake/FakeVideoStream.h"

std::function<std::unique_ptr<VideoStream>()> FakeVideoStreams::factory() {
    // A stream made after the registry is gone goes untracked.
    std::weak_ptr<FakeVideoStreams> self = weak_from_this();
    return [self] { return std::unique_ptr<VideoStream>(std::make_unique<FakeVideoStream>(self.lock())); };
}

FakeVideoStream::FakeVideoStream(std::shared_ptr<FakeVideoStreams> registry)
    : m_registry(std::move(registry)) {
    if (m_registry) {
        m_registry->m_alive.append(this);
        ++m_registry->m_made;
    }
}

FakeVideoStream::~FakeVideoStream() {
    if (m_registry) m_registry->m_alive.removeAll(this);
}

void FakeVideoStream::play(const QString& a) {
    address = a;
    playing = true;
}

void FakeVideoStream::pause() {
    playing = false;
    ++pauses;
}

void FakeVideoStream::resume() {
    playing = true;
    ++resumes;
}

// The position jumps at once and no notice goes out; a test sends the seek's outcome itself
// through status() or seekInvalid().
void FakeVideoStream::seek(qint64 ms) {
    seeks.append(ms);
    positionMs = ms;
}

void FakeVideoStream::close() {
    closed = true;
    playing = false;
}

void FakeVideoStream::status(const QString& code) {
    if (onStatus) onStatus(code);
}

void FakeVideoStream::metaData(qint64 d, int width, int height) {
    // Stored before the handler runs, so a duration() call from inside it already gives the new
    // value.
    durationMs = d;
    if (onMetaData) onMetaData(d, width, height);
}

void FakeVideoStream::seekInvalid(qint64 validMs) {
    if (onSeekInvalid) onSeekInvalid(validMs);
}
