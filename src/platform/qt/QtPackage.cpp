/*
 * Reads files from under an assets root fixed at construction; read() and exists() both go through
 * filePath(), so one check decides what can be found.
 */
#include "platform/qt/QtPackage.h"

#include "BuildSettings.h"
#include "platform/MediaFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QtPackage::QtPackage(const QString& root) : m_root(root.isEmpty() ? defaultRoot() : root) {}

QString QtPackage::defaultRoot() {
    const QByteArray env = qgetenv("PARLINO_ASSETS_DIR");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    // applicationDirPath() needs an application object, so without one this step is skipped. An
    // assets folder that lacks language.xml is passed over too.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
        if (QFileInfo(beside + QStringLiteral("/language.xml")).exists()) return beside;
    }
    return QString::fromUtf8(BuildSettings::assetsSourceDir);
}

QString QtPackage::filePath(const QString& relativePath) const {
    if (!MediaFiles::isSafeRelative(relativePath)) return {};
    const QString path = m_root + u'/' + QDir::cleanPath(relativePath);
    return QFileInfo(path).isFile() ? path : QString();
}

bool QtPackage::exists(const QString& relativePath) const {
    return !filePath(relativePath).isEmpty();
}

// A file that is missing or cannot be opened gives nullopt, while an empty file gives an empty
// array.
std::optional<QByteArray> QtPackage::read(const QString& relativePath) const {
    const QString path = filePath(relativePath);
    if (path.isEmpty()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}
