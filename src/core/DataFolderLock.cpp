#include "core/DataFolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const QString& dataDir)
    : m_path(QDir(dataDir).filePath(QStringLiteral("store.lock"))) {
    QDir().mkpath(dataDir);
    const QByteArray path = QFile::encodeName(m_path);
    do {
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) return;
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Held: the file names the holder (its first line is the process id).
        char text[32] = {};
        const ssize_t n = ::pread(m_fd, text, sizeof text - 1, 0);
        if (n > 0) m_holderPid = QByteArray(text, int(n)).split('\n').value(0).trimmed().toLongLong();
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_locked = true;
    // The same lines as the lock files of earlier versions: process id, application, host.
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(m_fd, 0) == 0) {
        qsizetype done = 0;
        while (done < holder.size()) {
            const ssize_t w = ::pwrite(m_fd, holder.constData() + done, size_t(holder.size() - done), done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break; // the name of the holder is only for a message
            done += w;
        }
    }
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd); // lets go of the lock
}

#else

DataFolderLock::DataFolderLock(const QString& dataDir)
    : m_path(QDir(dataDir).filePath(QStringLiteral("store.lock"))),
      m_lock(std::make_unique<QLockFile>(m_path)) {
    QDir().mkpath(dataDir);
    // Held for as long as the app runs: never stale by age, only when its process is gone.
    m_lock->setStaleLockTime(0);
    m_locked = m_lock->tryLock(0);
    if (!m_locked) {
        QString host, app;
        m_lock->getLockInfo(&m_holderPid, &host, &app);
    }
}

DataFolderLock::~DataFolderLock() = default;

#endif
