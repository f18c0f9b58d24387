#include "textbook/ScreenChrome.h"

ScreenChrome::Pieces& ScreenChrome::pieces() {
    static Pieces p;
    return p;
}

DispatcherWidget* ScreenChrome::create(const QString& name, QWidget* host) {
    DispatcherWidget* piece = pieces().create(name, host);
    if (piece && piece->parentWidget() != host) piece->setParent(host);
    return piece;
}
