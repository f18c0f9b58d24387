#include "textbook/ChromePieces.h"

#include "shell/ExitGroup.h"
#include "shell/FormGroup.h"
#include "shell/PrivateGroup.h"
#include "shell/SlideBar.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/UpdateGroup.h"
#include "shell/UsePrivateGroup.h"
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
    // The lesson list's bar leads back; the home view's bar has no back arrow.
    ScreenChrome::install(ScreenChrome::kTopNavigatorGroup, [](QWidget* host) -> DispatcherWidget* {
        auto* bar = new TopNavigatorGroup(host);
        bar->setBackVisible(true);
        return bar;
    });
    installPiece<ThreeStep::TopNavigatorGroup>(ScreenChrome::kThreeStepTopNavigatorGroup);
    installPiece<SlideBar>(ScreenChrome::kSlideBar);
    installPiece<WebViewGroup>(ScreenChrome::kWebViewGroup);
    installPiece<askTeacherGroup>(ScreenChrome::kAskTeacherGroup);
}
