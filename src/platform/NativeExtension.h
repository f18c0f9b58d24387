#pragma once
// The app's own native extension, reached by function name. A host without the extension
// answers nothing.
#include <QString>
#include <QStringList>
#include <optional>

class NativeExtension {
public:
    virtual ~NativeExtension() = default;
    virtual std::optional<QString> call(const QString& function, const QStringList& args = {}) = 0;
};
