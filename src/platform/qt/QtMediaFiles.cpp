#include "platform/qt/QtMediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

QtMediaFiles::QtMediaFiles(const QString& root) : m_root(QDir::cleanPath(root)) {
    QDir().mkpath(m_root);
}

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
    // Written whole under a temporary name, then renamed over the final one: a file is either
    // absent or complete, whatever moment the app is killed at. There is no disk sync per file;
    // the store's bookkeeping, saved after each file, has the same durability (WAL without a
    // sync per commit), and a file the bookkeeping does not count yet is fetched again.
    const QString tmp = p + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = f.write(data) == data.size() && f.flush();
    f.close();
    if (!written || std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(p).constData()) != 0) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}
