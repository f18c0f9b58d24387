#pragma once
// Addresses carried by lesson records (LessonLine::mp3/mp3Server, SlidePicture::picture/
// pictureServer): where lesson media lies and how a player opens it.
//
// Three forms occur:
//  - a server address: the course media base ("http://host/.../newClass/") followed by a path;
//  - a private-storage address: "OrlinBrellyFrench" + path, relative to the app's private
//    storage folder, a file the media queue wrote there;
//  - a package path such as "ClassAsset/n1001/1.mp3", a file packaged with the app.
// No absolute path is ever stored, so stored lessons stay valid when the private storage
// folder moves.
#include <QString>
#include <QUrl>

namespace MediaAddress {
/// The folder of lesson media inside private storage.
inline constexpr const char* storageFolder = "OrlinBrellyFrench";

/// The course media base address: env PARLINO_MEDIA_BASE, else the build setting.
QString mediaBase();
/// The cloud video base address (PARLINO_VIDEO_BASE, else the build setting), ending in "/".
QString videoBase();

/// "OrlinBrellyFrench" + pathInFolder (a path beginning with "/").
QString storageAddress(const QString& pathInFolder);

/// The storage-relative path ("OrlinBrellyFrench/...") of pathInFolder once joined to the
/// media folder and normalised, or "" when the result would not be a file inside that folder
/// ("..", backslashes, an empty name).
QString storagePath(const QString& pathInFolder);

/// The storage-relative path of a storage address, or "" when the address is of another
/// form or leaves the media folder.
QString storagePathOfAddress(const QString& address);

/// Whether an address taken from lesson data may be opened: a server address (http or https),
/// or a relative path that stays inside its folder (a package path, a private-storage address).
/// Absolute paths, other schemes ("file:") and paths that climb out ("..") are refused.
bool isLessonAddress(const QString& address);

/// Where a player opens an address: a server address as it is; a storage address as the
/// local file (empty when it leaves the media folder); any other relative path as the
/// packaged file (empty when missing). Uses the installed platform services.
QUrl toUrl(const QString& address);
} // namespace MediaAddress
