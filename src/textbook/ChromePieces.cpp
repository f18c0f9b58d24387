/*
 * Registers a factory with ScreenChrome for each chrome piece name, so that a screen can ask for a
 * piece by name without knowing its class. No widget is made here; each factory builds its piece
 * on the host it is given. The installation has to run before a screen asks for its pieces,
 * because a name without a factory yields none.
 */
#include "textbook/ChromePieces.h"

#include "shell/EstimateView.h"
#include "shell/ExitGroup.h"
#include "shell/GetBookGroup.h"
#include "shell/PrivateGroup.h"
#include "shell/SlideBar.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/UpdateGroup.h"
#include "shell/WebViewGroup.h"
#include "shell/askTeacherGroup.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/ScreenChrome.h"

namespace {
// The lambda captures nothing, so one factory can serve any number of hosts.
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
    // A different class from the bar above despite the shared name; the namespace tells them
    // apart, and each has its own key.
    installPiece<ThreeStep::TopNavigatorGroup>(ScreenChrome::kThreeStepTopNavigatorGroup);
    installPiece<SlideBar>(ScreenChrome::kSlideBar);
    installPiece<WebViewGroup>(ScreenChrome::kWebViewGroup);
    installPiece<askTeacherGroup>(ScreenChrome::kAskTeacherGroup);
    installPiece<GetBookGroup>(ScreenChrome::kGetBookGroup);
    installPiece<EstimateView>(ScreenChrome::kEstimateView);
    installPiece<DownLoadGroup>(ScreenChrome::kDownLoadGroup);
}
