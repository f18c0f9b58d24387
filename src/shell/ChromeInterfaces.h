#pragma once
// What the screens that carry the chrome ask of its pieces: the side menu, the top bar, the
// wrong-answer book panel, the video player and the rating prompt. The pieces implement
// these; the screens reach them through ScreenChrome.
#include <QString>
#include <functional>

namespace ScreenChrome {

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
    /// Shows the book's entries as they are now (after a wrong-answer test).
    virtual void refreshList() {}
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

/// A rating prompt that guards a feature (the lesson list's listen-and-record run, the
/// sound lesson's test).
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    /// Shows the prompt when it is due and answers whether it did: the host opens its feature
    /// only on false. The callback is taken for the hosts that pass one; no answer the
    /// prompts offer calls it.
    virtual bool isCanOpen(std::function<void()> callback = {}) = 0;
    /// Hides the prompt and stores that it was dismissed.
    virtual void concealEstimateEvent() = 0;
};

} // namespace ScreenChrome
