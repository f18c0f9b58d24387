#include "textbook/ScreenChrome.h"

#include <QSet>

namespace {
// The names whose pieces are made at their first use.
QSet<QString>& waiting() {
    static QSet<QString> names;
    return names;
}
} // namespace

ScreenChrome::Pieces& ScreenChrome::pieces() {
    static Pieces p;
    return p;
}

void ScreenChrome::install(const QString& name, Pieces::Factory factory, Build when) {
    if (factory && when == Build::OnFirstUse)
        waiting().insert(name);
    else
        waiting().remove(name);
    pieces().add(name, std::move(factory));
}

bool ScreenChrome::waitsForUse(const QString& name) {
    return waiting().contains(name);
}

void ScreenChrome::resetForTests() {
    pieces().clear();
    waiting().clear();
}

DispatcherWidget* ScreenChrome::create(const QString& name, QWidget* host) {
    DispatcherWidget* piece = pieces().create(name, host);
    if (piece && piece->parentWidget() != host) piece->setParent(host);
    return piece;
}

bool ScreenChrome::sideMenuBack(QWidget* slideBar) {
    SideMenu* menu = as<SideMenu>(slideBar);
    if (!menu) return false;
    if (menu->usePrivateVisible()) {
        menu->usePrivateSetUnVisible();
        return true;
    }
    if (menu->feeBackVisible()) {
        menu->feeBackBackClean();
        return true;
    }
    if (menu->hasMove()) {
        menu->clickMove();
        return true;
    }
    return false;
}
