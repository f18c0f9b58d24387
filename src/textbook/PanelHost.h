#pragma once
// Where a course controller shows what it opens: the play area of a screen, which slides up
// and down with its move effects, the runs kept in areas beside it, and the screen's progress
// overlay with its cross and its failure texts. The host runs the steps that every controller
// takes alike: the area going up with the overlay when a load starts, the bar, the overlay
// fading out over the panel or the area going up with the panel, the close slide at whose end
// the area's panel gets backClean() and is removed with the kept runs, a close slide still
// running brought to its end before the next opening, and taps ignored while the area slides
// up. The controller keeps its own state (what it opened, whether the area went up with the
// overlay) and calls the steps in its own order; the host calls it back through its hooks.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class DispatcherWidget;
class DownLoadCore;
class Event;
class EventDispatcher;
class FadeEffect;
class PlayGroup;
class ProgressGroup;
class QWidget;

class PanelHost {
public:
    /// The parts of a screen that the host drives; a part the screen lacks is null.
    struct Stage {
        /// The screen: panels are sized to it; its end ends what the host does on it.
        QWidget* screen = nullptr;
        PlayGroup* area = nullptr;
        ProgressGroup* progress = nullptr;
        /// Fades the overlay out; at its end the screen hides the overlay.
        FadeEffect* fadeProgress = nullptr;
        /// An area of a run kept beside the panel (practice, listen-and-record) and the
        /// controller's slot for that run: the run goes when the panel goes.
        struct Kept {
            PlayGroup* area;
            QPointer<QWidget>* run;
        };
        QList<Kept> kept;
        /// At the end of a close slide every child of the area goes; false: its first only.
        bool releaseAll = true;
    };

    struct Hooks {
        /// The stage of the screen registered now (the screen may change between taps).
        std::function<Stage()> stage;
        /// The overlay's cross was tapped.
        std::function<void()> overlayClosed;
        /// Something listened to with listenForClose() asked to close ("closeEvent"); the
        /// host has stopped listening to it.
        std::function<void(Event& e)> closeAsked;
        /// At the end of a close slide, before and after the area is released. Both also run
        /// when the screen has gone meanwhile; with no screen at all, only afterRelease.
        std::function<void()> beforeRelease;
        std::function<void()> afterRelease;
    };

    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    explicit PanelHost(Hooks hooks);
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    /// True while the area slides up: a tap that would open something more is ignored.
    bool isRaising() const;
    /// True while the area stands open (at vertical position 0).
    bool isAreaOpen() const;
    /// A close slide still running is brought to its end (and its release done) at once.
    void finishPendingClose();

    /// A load has started: the area slides up and the overlay shows over it, opaque, with
    /// the download texts and its bar at `rate`; its cross is listened to.
    void raiseWithOverlay(double rate);
    /// A loader's "startLoad": unless its lesson finishes in a moment without download (its
    /// panel then slides up by itself, no overlay flashes in between), the area goes up with
    /// the overlay, the bar at the share of files the lesson has; a lesson that could not be
    /// read says so at once. True when the overlay went up.
    bool loadStarted(const DownLoadCore& loader);
    /// A loader's "netDisconnect": while the overlay shows, it says the download stopped and
    /// keeps its cross, which cancels; the next tap resumes with the first missing file.
    void loadFailed();
    /// Moves the bar while the overlay shows; otherwise nothing.
    void setRate(double rate);
    /// While the overlay shows: it says the download stopped (the bar and the cross stay).
    void showFailure(const QString& caption, const QString& detail);
    bool isOverlayShown() const;
    /// Hides the overlay and stops listening to its cross.
    void hideOverlay();

    /// Listens for the "closeEvent" of a panel, form or player.
    void listenForClose(DispatcherWidget* piece);
    /// Sizes a panel to the screen, listens for its close and puts it first in the area.
    void addPanel(DispatcherWidget* panel);
    /// The panel is in the area. After a load that raised the area with the overlay, the
    /// overlay fades out over the panel; otherwise an overlay that shows is hidden with its
    /// bar full, and the area slides up (`raised` is called at the end of that slide).
    void revealPanel(bool raisedWithOverlay, std::function<void()> raised = {});
    /// Slides the area up.
    void raiseArea();
    /// Slides the area down; at the end of the slide its panel gets backClean() and is
    /// removed, and so are the kept runs (see Hooks for what runs around that).
    void closeArea();

private:
    void listen(EventDispatcher& dispatcher, const QString& type, std::function<void(Event&)> handler);
    void release(const Stage& stage);

    Hooks m_hooks;
    QPointer<QWidget> m_closing; // the screen whose area slides down
    Stage m_closingStage;
    // What the host listens to may outlive it: each listener checks that the host is there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
