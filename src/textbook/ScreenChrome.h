#pragma once
// The chrome that the home view and the lesson list place over their content and that other
// parts of the app build: side menu, consent, exit and update dialogs, top bars, the
// wrong-answer book panel, the video player, the rating prompt, the download pop-up and the
// web view shell. A screen makes each piece by name through a factory that the piece's own
// code installs at start-up; while no factory is installed for a name the screen goes
// without that piece (its member stays null and the steps that use it are skipped).
//
// Pieces are DispatcherWidgets (their events reach the host by listening on them); the few
// that the hosts also call implement the small interfaces below.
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
inline const QString kEstimateView = QStringLiteral("EstimateView");
inline const QString kDownLoadGroup = QStringLiteral("DownLoadGroup");
inline const QString kWebViewGroup = QStringLiteral("WebViewGroup");
/// The ask-a-teacher form: a panel (IBackClean, IBackClose) that sends "closeEvent" to close.
inline const QString kAskTeacherGroup = QStringLiteral("askTeacherGroup");

/// The side menu as its hosts use it (with its feedback form `feeBack` and its text-page
/// layer `usePrivate`).
class SideMenu {
public:
    virtual ~SideMenu() = default;
    /// True from the start of an opening until the start of the next closing.
    virtual bool hasMove() const = 0;
    /// Opens the menu when it is fully out, else closes it.
    virtual void clickMove() = 0;
    /// "right" closes, any other value opens.
    virtual void moveTo(const QString& direction) = 0;
    /// Shows the text-page layer with the page "use", "private" or "useQuestion".
    virtual void openPrivate(const QString& kind) = 0;
    /// Drops the menu's motion listeners.
    virtual void cleanEvent() = 0;
    virtual bool usePrivateVisible() const = 0;
    /// Hides the text-page layer and all its pages.
    virtual void usePrivateSetUnVisible() = 0;
    virtual bool feeBackVisible() const = 0;
    /// Lowers the form's raised input panel, or hides the form.
    virtual void feeBackBackClean() = 0;
};

/// A top bar: dispatches the bubbling "callOutEvent" (menu pressed) and "backEvent" (back
/// arrow tapped); its title is set by the host.
class TopBar {
public:
    virtual ~TopBar() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual QString title() const = 0;
};

/// The wrong-answer book panel.
class WrongBook {
public:
    virtual ~WrongBook() = default;
    /// Hides the panel and has the badge refreshed.
    virtual void closeView() = 0;
};

/// The video player of a screen.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    /// Plays one video (a short local name or a cloud path); the host shows the player first.
    virtual void PlayVideo(const QString& url) = 0;
    /// In landscape only turns back to portrait; otherwise closes the video.
    virtual void backEvent() = 0;
};

/// The textbook rating prompt.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    /// Hides the prompt and stores that it was dismissed.
    virtual void concealEstimateEvent() = 0;
};

using Factory = std::function<DispatcherWidget*(QWidget* host)>;

/// Installs (or, with an empty factory, removes) the factory of a piece.
void install(const QString& name, Factory factory);
bool has(const QString& name);
/// A new piece made for host (a child of host), or null when no factory is installed.
DispatcherWidget* create(const QString& name, QWidget* host);
/// Removes every factory (tests).
void resetForTests();

/// The piece's interface I, or null.
template <class I> I* as(QWidget* piece) {
    return dynamic_cast<I*>(piece);
}

/// Visible as far as its own flag goes (also while its screen is not on show).
inline bool isShown(const QWidget* piece) {
    return piece && !piece->isHidden();
}

} // namespace ScreenChrome
