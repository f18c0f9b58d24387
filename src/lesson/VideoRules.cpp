/*
 * Decides how a video name turns into an address, how times read and how a video fits the player,
 * keeping no state of its own. A short name goes through shortNamePath and then the package lookup
 * in shortNameAddress, while a cloud path is only appended to its base. A refused or unfound short
 * name comes back as an empty string, which callers must check for.
 */
#include "lesson/VideoRules.h"

#include "core/records/MediaAddress.h"
#include "platform/MediaFiles.h"
#include "platform/Package.h"
#include "platform/Platform.h"

#include <QDir>
#include <QUrl>
#include <cmath>

namespace VideoRules {

bool isShortName(const QString& url) {
    return url.size() <= kShortNameMax;
}

QString shortNamePath(const QString& name) {
    if (name.isEmpty() || name.contains(u':')) return {};
    const QString folder = QLatin1String(videoFolder);
    const QString joined = folder + u'/' + name;
    if (!MediaFiles::isSafeRelative(joined)) return {};
    const QString clean = QDir::cleanPath(joined);
    // A name such as "." would clean to plain "Video", the folder itself, which fails the test for
    // the slash.
    if (!clean.startsWith(folder + u'/') || clean.size() <= folder.size() + 1) return {};
    return clean;
}

QString shortNameAddress(const QString& name) {
    const QString path = shortNamePath(name);
    if (path.isEmpty()) return {};
    const QString local = Platform::package().filePath(path);
    return local.isEmpty() ? QString() : QUrl::fromLocalFile(local).toString();
}

QString cloudAddress(const QString& path) {
    return MediaAddress::videoBase() + path;
}

QString timeText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const auto whole = static_cast<long long>(std::floor(seconds));
    const long long minutes = whole / 60;
    const long long secs = whole % 60;
    auto two = [](long long v) {
        return v <= 9 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
    };
    return two(minutes) + u':' + two(secs);
}

bool reachedEnd(const QString& localTime, const QString& allTime) {
    // Texts from timeText carry no fractions, so 59.2 s already counts as the end of a 59.9 s
    // video: both read "00:59".
    return allTime != QLatin1String("00:00") && localTime.compare(allTime) >= 0;
}

QSizeF fit(const QSizeF& player, const QSizeF& video) {
    if (video.width() <= 0 || video.height() <= 0 || player.width() <= 0 || player.height() <= 0)
        return player;
    // An 800 x 400 player (2.0) is wider than a 640 x 480 video (1.33), so the height decides and
    // the result is about 533 x 400.
    if (player.width() / player.height() > video.width() / video.height())
        return {player.height() / video.height() * video.width(), player.height()};
    return {player.width(), player.width() / video.width() * video.height()};
}

} // namespace VideoRules
