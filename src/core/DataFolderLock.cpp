#include "core/DataFolderLock.h"

#include <QDir>

DataFolderLock::DataFolderLock(const QString& dataDir)
    : m_path(QDir(dataDir).filePath(QStringLiteral("store.lock"))), m_lock(m_path) {
    QDir().mkpath(dataDir);
    // Held for as long as the app runs: never stale by age, only when its process is gone.
    m_lock.setStaleLockTime(0);
    m_locked = m_lock.tryLock(0);
    if (!m_locked) {
        QString host, app;
        m_lock.getLockInfo(&m_holderPid, &host, &app);
    }
}
