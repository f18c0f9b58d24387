#include "textbook/ScreenChrome.h"

#include <QHash>

namespace {
QHash<QString, ScreenChrome::Factory>& factories() {
    static QHash<QString, ScreenChrome::Factory> f;
    return f;
}
} // namespace

void ScreenChrome::install(const QString& name, Factory factory) {
    if (factory)
        factories().insert(name, std::move(factory));
    else
        factories().remove(name);
}

bool ScreenChrome::has(const QString& name) {
    return factories().contains(name);
}

DispatcherWidget* ScreenChrome::create(const QString& name, QWidget* host) {
    auto it = factories().constFind(name);
    if (it == factories().constEnd()) return nullptr;
    DispatcherWidget* piece = (*it)(host);
    if (piece && piece->parentWidget() != host) piece->setParent(host);
    return piece;
}

void ScreenChrome::resetForTests() {
    factories().clear();
}
