#include "platform/qt/QtMediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Written under "<name>.part", then renamed over the final name: a file is either absent or
// complete, whatever moment the app is killed at (a later fetch of the same file reuses and
// replaces a ".part" left by a kill), so a resumed download may take a file under its final
// name as complete. There is no disk sync per file; the store's bookkeeping has the same
// durability (WAL without a sync per commit).
class QtMediaFileWriter : public MediaFileWriter {
public:
    explicit QtMediaFileWriter(const QString& path) : m_path(path), m_file(path + QStringLiteral(".part")) {}
    ~QtMediaFileWriter() override {
        if (m_committed) return;
        m_file.close();
        QFile::remove(m_file.fileName());
    }
    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    bool append(const QByteArray& bytes) override {
        if (m_broken || m_committed) return false;
        if (m_file.write(bytes) != bytes.size()) m_broken = true;
        return !m_broken;
    }
    qint64 size() const override { return m_file.size(); }

    bool commit() override {
        if (m_broken || m_committed) return false;
        const bool flushed = m_file.flush();
        m_file.close();
        if (!flushed || std::rename(QFile::encodeName(m_file.fileName()).constData(),
                                    QFile::encodeName(m_path).constData()) != 0) {
            m_broken = true;
            return false;
        }
        m_committed = true;
        return true;
    }

private:
    QString m_path;
    QFile m_file;
    bool m_broken = false;
    bool m_committed = false;
};

} // namespace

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

std::unique_ptr<MediaFileWriter> QtMediaFiles::beginWrite(const QString& relativePath) {
    const QString p = localPath(relativePath);
    if (p.isEmpty()) return nullptr;
    // The files of a lesson come one after another into a few folders: a folder is made when
    // it differs from the last one, or when the file cannot be created in it (gone meanwhile).
    const QString folder = QFileInfo(p).absolutePath();
    if (folder != m_lastFolder) {
        if (!QDir().mkpath(folder)) return nullptr;
        m_lastFolder = folder;
    }
    auto writer = std::make_unique<QtMediaFileWriter>(p);
    if (writer->open()) return writer;
    if (!QDir().mkpath(folder) || !writer->open()) return nullptr;
    return writer;
}

bool QtMediaFiles::write(const QString& relativePath, const QByteArray& data) {
    std::unique_ptr<MediaFileWriter> writer = beginWrite(relativePath);
    return writer && writer->append(data) && writer->commit();
}
