#include "platform/qt/QtMediaFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QtMediaFiles::QtMediaFiles(const QString& root) : m_root(QDir::cleanPath(root)) { QDir().mkpath(m_root); }

QString QtMediaFiles::localPath(const QString& relativePath) const {
    if (!isSafeRelative(relativePath)) return {};
    return m_root + u'/' + QDir::cleanPath(relativePath);
}

bool QtMediaFiles::exists(const QString& relativePath) const {
    const QString p = localPath(relativePath);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool QtMediaFiles::write(const QString& relativePath, const QByteArray& data) {
    const QString p = localPath(relativePath);
    if (p.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(p).absolutePath())) return false;
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
