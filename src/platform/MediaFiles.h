#pragma once
// The app's private storage for downloaded media. Paths are relative to the storage root;
// a path that would leave the root once joined and normalised ("..", absolute) is refused.
#include <QByteArray>
#include <QString>
#include <memory>

/// A file written piece by piece under a temporary name next to its place. commit() gives it
/// its final name (replacing any file there); a writer dropped without commit() removes what
/// it wrote, so a file is either absent or complete.
class MediaFileWriter {
public:
    virtual ~MediaFileWriter() = default;
    /// False on any failure; the writer is then useless.
    virtual bool append(const QByteArray& bytes) = 0;
    virtual qint64 size() const = 0;
    virtual bool commit() = 0;
};

class MediaFiles {
public:
    virtual ~MediaFiles() = default;
    virtual QString rootDir() const = 0;
    /// Writes the file atomically (temporary name, then rename). False on any failure.
    virtual bool write(const QString& relativePath, const QByteArray& data) = 0;
    /// Starts writing a file; null when the path is refused or the file cannot be created.
    virtual std::unique_ptr<MediaFileWriter> beginWrite(const QString& relativePath) = 0;
    virtual bool exists(const QString& relativePath) const = 0;
    /// Absolute local path for playback, or empty when the path is refused.
    virtual QString localPath(const QString& relativePath) const = 0;
    /// True when relativePath stays inside the root.
    static bool isSafeRelative(const QString& relativePath);
};
