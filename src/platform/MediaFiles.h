#pragma once
// The app's private storage for downloaded media. Paths are relative to the storage root;
// a path that would leave the root once joined and normalised ("..", absolute) is refused.
#include <QByteArray>
#include <QString>

class MediaFiles {
public:
    virtual ~MediaFiles() = default;
    virtual QString rootDir() const = 0;
    /// Writes the file atomically (temporary name, then rename). False on any failure.
    virtual bool write(const QString& relativePath, const QByteArray& data) = 0;
    virtual bool exists(const QString& relativePath) const = 0;
    /// Absolute local path for playback, or empty when the path is refused.
    virtual QString localPath(const QString& relativePath) const = 0;
    /// True when relativePath stays inside the root.
    static bool isSafeRelative(const QString& relativePath);
};
