#pragma once
// The chrome that the home view and the lesson list place over their content and that other
// parts of the app build: side menu, consent, exit and update dialogs, top bars, the
// wrong-answer book panel, the video player, the rating prompt, the download pop-up and the
// web view shell. A screen makes each piece by name through a factory that the piece's own
// code installs at start-up; while no factory is installed for a name the screen goes
// without that piece (its member stays null and the steps that use it are skipped).
//
// Pieces are DispatcherWidgets (their events reach the host by listening on them); the few
// that the hosts also call implement the small interfaces of shell/ChromeInterfaces.h.
#include "core/Registry.h"
#include "shell/ChromeInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QString>
#include <functional>

namespace ScreenChrome {

// Names of the pieces.
inline const QString kSlideBar = QStringLiteral("SlideBar");
inline const QString kPrivateGroup = QStringLiteral("PrivateGroup");
inline const QString kExitGroup = QStringLiteral("ExitGroup");
inline const QString kUpdateGroup = QStringLiteral("UpdateGroup");
/// The top bar of the lesson list (and of the grammar video screen).
inline const QString kTopNavigatorGroup = QStringLiteral("TopNavigatorGroup");
/// The top bar of the three-step package, placed by the home view.
inline const QString kThreeStepTopNavigatorGroup = QStringLiteral("ThreeStep::TopNavigatorGroup");
inline const QString kWrongGroup = QStringLiteral("WrongGroup");
inline const QString kVideoGroup = QStringLiteral("VideoGroup");
/// The video player of the phonetics road (it keeps resume positions without saving).
inline const QString kPVideoGroup = QStringLiteral("PVideoGroup");
inline const QString kEstimateView = QStringLiteral("EstimateView");
inline const QString kDownLoadGroup = QStringLiteral("DownLoadGroup");
inline const QString kWebViewGroup = QStringLiteral("WebViewGroup");
/// The ask-a-teacher form: a panel (IBackClean, IBackClose) that sends "closeEvent" to close.
inline const QString kAskTeacherGroup = QStringLiteral("askTeacherGroup");
/// The get-the-book panel: a panel (IBackClean, IBackClose) that sends "closeEvent" to close.
inline const QString kGetBookGroup = QStringLiteral("GetBookGroup");

/// The pieces by name; a name without a piece makes none, quietly (the screen goes without
/// it).
using Pieces = Registry<DispatcherWidget, QWidget*>;
Pieces& pieces();

/// When a screen makes a piece: with the screen, or at its first use (a piece that costs
/// something to build and that no first frame shows; see ChromeSlot).
enum class Build { WithScreen, OnFirstUse };

/// Installs (or, with an empty factory, removes) the factory of a piece.
void install(const QString& name, Pieces::Factory factory, Build when = Build::WithScreen);
inline bool has(const QString& name) {
    return pieces().has(name);
}
/// Whether the installed piece of that name waits for its first use.
bool waitsForUse(const QString& name);
/// A new piece made for host (a child of host), or null when no factory is installed.
DispatcherWidget* create(const QString& name, QWidget* host);
/// Removes every factory (tests).
void resetForTests();

/// Wires a consent dialog of a main screen: its privacy and agreement buttons open those
/// pages of the screen's side menu (found when they are tapped), and accepting sends the
/// start-up report.
void wireConsent(DispatcherWidget* privateShow, std::function<QWidget*()> sideMenu);

/// The first steps of a main screen's Back chain: the side menu's text page closes, the
/// consent dialog keeps Back (when the screen has one), the feedback form steps back, an
/// open side menu closes. True when one of them took the key.
bool menuTakesBack(QWidget* slideBar, QWidget* privateShow);

/// The piece's interface I, or null.
template <class I> I* as(QWidget* piece) {
    return dynamic_cast<I*>(piece);
}

/// The rating gate on a guarded tap: true when the feature may open now, that is when the
/// screen has no rating prompt or its prompt did not show itself.
inline bool ratingGateOpen(QWidget* prompt) {
    auto* rating = as<RatingPrompt>(prompt);
    return !rating || !rating->isCanOpen();
}

/// Visible as far as its own flag goes (also while its screen is not on show).
inline bool isShown(const QWidget* piece) {
    return piece && !piece->isHidden();
}

/// The side menu's steps of a screen's Back chain: an open text page goes first, then the
/// feedback form, then the open menu. True when one of them took the key.
bool sideMenuBack(QWidget* slideBar);

} // namespace ScreenChrome
