#include "textbook/ChromePieces.h"

#include "shell/ExitGroup.h"
#include "shell/PrivateGroup.h"
#include "shell/UpdateGroup.h"
#include "textbook/ScreenChrome.h"

namespace {
template <class Piece> void installPiece(const QString& name) {
    ScreenChrome::install(name, [](QWidget* host) -> DispatcherWidget* { return new Piece(host); });
}
} // namespace

void ChromePieces::install() {
    installPiece<PrivateGroup>(ScreenChrome::kPrivateGroup);
    installPiece<ExitGroup>(ScreenChrome::kExitGroup);
    installPiece<UpdateGroup>(ScreenChrome::kUpdateGroup);
}
