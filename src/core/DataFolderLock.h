#pragma once
// One app per data folder: a lock file beside the store, taken at start and held for the
// whole run. Two apps on one folder would each save from their own copy of the records, and
// the last save would silently undo the other's. The lock of a process that has ended, however
// it ended, no longer counts. Tools that only read the store take no lock.
#include <QLockFile>
#include <QString>

class DataFolderLock {
public:
    explicit DataFolderLock(const QString& dataDir);
    bool isLocked() const { return m_locked; }
    /// The process that holds the folder when it could not be taken (0 if unknown).
    qint64 holderPid() const { return m_holderPid; }
    QString filePath() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
    bool m_locked = false;
    qint64 m_holderPid = 0;
};
