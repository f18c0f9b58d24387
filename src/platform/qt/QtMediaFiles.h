/*
 * Keeps media files under one root folder: a relative path is checked and joined to that root
 * first, and write() goes through the same writer as a streamed download.
 */
#pragma once
#include "platform/MediaFiles.h"

class QtMediaFiles : public MediaFiles {
public:
    explicit QtMediaFiles(const QString& root);
    QString rootDir() const override { return m_root; }
    bool write(const QString& relativePath, const QByteArray& data) override;
    std::unique_ptr<MediaFileWriter> beginWrite(const QString& relativePath) override;
    bool exists(const QString& relativePath) const override;
    QString localPath(const QString& relativePath) const override;

private:
    QString m_root;
    QString m_lastFolder; // the folder the last file was begun in
};
