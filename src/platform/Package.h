#pragma once
// Files packaged with the app (the assets folder), by relative path such as "XML/navigator.xml".
#include <QByteArray>
#include <QString>
#include <optional>

class Package {
public:
    virtual ~Package() = default;
    /// The file's bytes, or nothing when it is missing, unreadable or outside the package.
    virtual std::optional<QByteArray> read(const QString& relativePath) const = 0;
    virtual bool exists(const QString& relativePath) const = 0;
    /// A local file path for playback (sounds, videos, pictures), or empty.
    virtual QString filePath(const QString& relativePath) const = 0;
};
