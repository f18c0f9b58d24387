#pragma once
// The rules of the video player and its control bar that need no screen: which names are
// short local names and where they are found, time texts, the end rule and the fit of a
// video into the player.
#include <QSizeF>
#include <QString>

namespace VideoRules {

/// Names of at most this many characters are short local names; longer ones are cloud paths.
inline constexpr int kShortNameMax = 20;
/// The package folder that holds the videos named by short names.
inline constexpr const char* videoFolder = "Video";

bool isShortName(const QString& url);
/// The packaged file of a short name, as a path relative to the package ("Video/" + name), or
/// "" when the name would leave the video folder or names nothing playable.
QString shortNamePath(const QString& name);
/// The local file address ("file:...") of a short name, or "" when it has none.
QString shortNameAddress(const QString& name);
/// The cloud base followed by the path.
QString cloudAddress(const QString& path);

/// mm:ss: whole minutes and whole seconds, each with a leading "0" when it is 9 or less;
/// negative and non-finite values count as 0.
QString timeText(double seconds);
/// The end rule: the position text is not less than the total text (compared as texts) and
/// the total is known (not "00:00").
bool reachedEnd(const QString& localTime, const QString& allTime);

/// The size of a video fitted into the player: the player's height when the player is wider
/// in proportion than the video, else its width. A video without a size (0 wide or high)
/// takes the whole player.
QSizeF fit(const QSizeF& player, const QSizeF& video);

} // namespace VideoRules
