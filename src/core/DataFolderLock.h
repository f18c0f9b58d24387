#pragma once
// One app per data folder: a lock file beside the store, taken at start and held for the
// whole run. Two apps on one folder would each save from their own copy of the records, and
// the last save would silently undo the other's. The lock of a process that has ended, however
// it ended, no longer counts. Tools that only read the store take no lock.
//
// On POSIX hosts the lock is the system's own lock on the open file (flock), which the system
// lets go of with the process: nothing stale is ever judged, and the file, which only names
// the holder for a message, needs no disk sync at start. It is left in place at the end (a
// file removed while another process opens it would let two holders in).
#include <QString>

#ifndef Q_OS_UNIX
#include <QLockFile>
#include <memory>
#endif

class DataFolderLock {
public:
    explicit DataFolderLock(const QString& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool isLocked() const { return m_locked; }
    /// The process that holds the folder when it could not be taken (0 if unknown).
    qint64 holderPid() const { return m_holderPid; }
    QString filePath() const { return m_path; }

private:
    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    bool m_locked = false;
    qint64 m_holderPid = 0;
};
