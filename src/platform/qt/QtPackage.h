#pragma once
#include "platform/Package.h"

/// Files under the assets root: PARLINO_ASSETS_DIR, else "assets" next to the executable,
/// else the source tree's assets folder.
class QtPackage : public Package {
public:
    explicit QtPackage(const QString& root = {});
    std::optional<QByteArray> read(const QString& relativePath) const override;
    bool exists(const QString& relativePath) const override;
    QString filePath(const QString& relativePath) const override;
    QString root() const { return m_root; }
    static QString defaultRoot();

private:
    QString m_root;
};
