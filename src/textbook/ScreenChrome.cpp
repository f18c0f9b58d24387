/*
 * Keeps two function-local statics, the registry of factories and the set of names to be made at
 * first use. Both come into being at their first call, so install() may run during the static
 * initialisation of another source file. The functions after them work on finished pieces: they
 * wire the consent dialog to the side menu and run the first steps of Back.
 */
#include "textbook/ScreenChrome.h"

#include "shell/APPData.h"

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
    // The factory must be tested before the move below, which may leave it empty.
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
    // A factory may ignore the host; reparenting makes the host own the piece.
    if (piece && piece->parentWidget() != host) piece->setParent(host);
    return piece;
}

void ScreenChrome::wireConsent(DispatcherWidget* privateShow, std::function<QWidget*()> sideMenu) {
    if (!privateShow) return;
    privateShow->addEventListener(QStringLiteral("openPrivate"), [sideMenu](Event&) {
        if (auto* menu = as<SideMenu>(sideMenu())) menu->openPrivate(QStringLiteral("private"));
    });
    privateShow->addEventListener(QStringLiteral("openUse"), [sideMenu](Event&) {
        if (auto* menu = as<SideMenu>(sideMenu())) menu->openPrivate(QStringLiteral("use"));
    });
    privateShow->addEventListener(QStringLiteral("surePrivate"),
                                  [](Event&) { APPData::getInstance().recordFristDown(); });
}

bool ScreenChrome::sideMenuBack(QWidget* slideBar) {
    return menuTakesBack(slideBar, nullptr);
}

bool ScreenChrome::menuTakesBack(QWidget* slideBar, QWidget* privateShow) {
    SideMenu* menu = as<SideMenu>(slideBar);
    // This step precedes the consent check because that dialog's buttons open these pages: the
    // other way round, the dialog would swallow Back while a page is open.
    if (menu && menu->usePrivateVisible()) {
        menu->usePrivateSetUnVisible();
        return true;
    }
    if (isShown(privateShow)) return true; // no way past the consent dialog
    if (menu && menu->feeBackVisible()) {
        menu->feeBackBackClean();
        return true;
    }
    if (menu && menu->hasMove()) {
        menu->clickMove();
        return true;
    }
    return false;
}
