#include "textbook/ChromeSet.h"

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
#include "textbook/WrongGroup.h"

namespace {
template <class Piece>
void installPiece(const QString& name, ScreenChrome::Build when = ScreenChrome::Build::WithScreen) {
    ScreenChrome::install(
        name, [](QWidget* host) -> DispatcherWidget* { return new Piece(host); }, when);
}
} // namespace

void ChromeSet::install() {
    // The dialogs, the side menu, the rating prompt, the download pop-up and the web view are
    // made when a screen first needs them: they cost a good share of a start or of a list's
    // opening, and no first frame shows them (but the consent dialog of a first start, which
    // its screen asks for at once).
    using ScreenChrome::Build;
    installPiece<PrivateGroup>(ScreenChrome::kPrivateGroup, Build::OnFirstUse);
    installPiece<ExitGroup>(ScreenChrome::kExitGroup, Build::OnFirstUse);
    installPiece<UpdateGroup>(ScreenChrome::kUpdateGroup, Build::OnFirstUse);
    // The lesson list's bar leads back; the home view's bar has no back arrow.
    ScreenChrome::install(ScreenChrome::kTopNavigatorGroup, [](QWidget* host) -> DispatcherWidget* {
        auto* bar = new TopNavigatorGroup(host);
        bar->setBackVisible(true);
        return bar;
    });
    installPiece<ThreeStep::TopNavigatorGroup>(ScreenChrome::kThreeStepTopNavigatorGroup);
    installPiece<SlideBar>(ScreenChrome::kSlideBar, Build::OnFirstUse);
    installPiece<WebViewGroup>(ScreenChrome::kWebViewGroup, Build::OnFirstUse);
    installPiece<askTeacherGroup>(ScreenChrome::kAskTeacherGroup);
    installPiece<GetBookGroup>(ScreenChrome::kGetBookGroup);
    installPiece<EstimateView>(ScreenChrome::kEstimateView, Build::OnFirstUse);
    installPiece<DownLoadGroup>(ScreenChrome::kDownLoadGroup, Build::OnFirstUse);
    installPiece<WrongGroup>(ScreenChrome::kWrongGroup, Build::OnFirstUse);
}
