/*
 * Builds and checks the addresses by which lesson media is found, then turns them into URLs a
 * player can open. Storage addresses pass through storagePathOfAddress and storagePath before
 * toUrl asks the platform for a local file, so a rejected path comes back as an empty URL.
 */
#include "core/records/MediaAddress.h"

#include "BuildSettings.h"
#include "platform/Platform.h"

#include <QDir>

namespace MediaAddress {

QString mediaBase() {
    // A variable that is set but empty counts as unset.
    const QByteArray env = qgetenv("PARLINO_MEDIA_BASE");
    return env.isEmpty() ? QString::fromUtf8(BuildSettings::mediaBase) : QString::fromUtf8(env);
}

QString videoBase() {
    const QByteArray env = qgetenv("PARLINO_VIDEO_BASE");
    return env.isEmpty() ? QString::fromUtf8(BuildSettings::videoBase) : QString::fromUtf8(env);
}

QString storageAddress(const QString& pathInFolder) {
    return QLatin1String(storageFolder) + pathInFolder;
}

QString storagePath(const QString& pathInFolder) {
    const QString folder = QLatin1String(storageFolder);
    const QString joined = folder + u'/' + pathInFolder;
    if (!MediaFiles::isSafeRelative(joined)) return {};
    // For "/a/1.mp3" the join holds a double slash, which cleanPath collapses to
    // "OrlinBrellyFrench/a/1.mp3". An empty name collapses to the bare folder and fails the next
    // test.
    const QString clean = QDir::cleanPath(joined);
    if (!clean.startsWith(folder + u'/') || clean.size() <= folder.size() + 1) return {};
    return clean;
}

QString storagePathOfAddress(const QString& address) {
    const QString prefix = QLatin1String(storageFolder);
    // Requiring the slash keeps a sibling such as "OrlinBrellyFrench2/1.mp3" from matching.
    if (address != prefix && !address.startsWith(prefix + u'/')) return {};
    return storagePath(address.mid(prefix.size()));
}

bool isLessonAddress(const QString& address) {
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
        return QUrl(address).isValid();
    return MediaFiles::isSafeRelative(address) && !address.contains(u':');
}

QUrl toUrl(const QString& address) {
    if (address.isEmpty()) return {};
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
        return QUrl(address);
    // Tested before the package lookup, since a storage address is also a relative path.
    if (address == QLatin1String(storageFolder) || address.startsWith(QLatin1String(storageFolder) + u'/')) {
        const QString rel = storagePathOfAddress(address);
        if (rel.isEmpty()) return {};
        const QString local = Platform::mediaFiles().localPath(rel);
        return local.isEmpty() ? QUrl() : QUrl::fromLocalFile(local);
    }
    const QString packaged = Platform::package().filePath(address);
    return packaged.isEmpty() ? QUrl() : QUrl::fromLocalFile(packaged);
}

} // namespace MediaAddress
