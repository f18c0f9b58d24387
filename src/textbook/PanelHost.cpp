/*
 * Drives the play area and the progress overlay of whichever screen the stage hook returns, and
 * reports back through the other hooks. A load raises the area under the overlay, a panel is then
 * added and revealed, and closing slides the area down before its contents are removed. Steps ask
 * for the stage anew, while a close keeps a copy so that its end works on the screen it began
 * with. Listeners are registered with the host as their owner, which lets it remove them again
 * without keeping ids.
 */
#include "textbook/PanelHost.h"

#include "core/Config.h"
#include "core/TextTable.h"
#include "textbook/DownLoadCore.h"

#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"

namespace {

void cleanWidget(QWidget* w) {
    if (auto* c = dynamic_cast<IBackClean*>(w)) c->backClean();
}

/// Takes a widget out of its area at once; it is destroyed from the event loop, so a panel
/// that asked to close from inside one of its own handlers is not deleted under itself.
void removeWidget(QWidget* w) {
    if (!w) return;
    w->hide();
    // Clearing the parent takes the widget out of the area now; with deleteLater() alone it would
    // still be firstChild() and the loop in release() would not end.
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace

PanelHost::PanelHost(Hooks hooks) : m_hooks(std::move(hooks)) {}

void PanelHost::listen(EventDispatcher& d, const QString& type, std::function<void(Event&)> handler) {
    // One listener of the host per dispatcher: a new one replaces the one before (also one
    // left by a host that has gone, whose address this host may have).
    d.removeListenersOf(this);
    // Handlers capture the host's address, so they run only while m_alive exists; the weak pointer
    // does not prolong its life.
    d.addEventListener(
        type,
        [alive = std::weak_ptr<bool>(m_alive), handler = std::move(handler)](Event& e) {
            if (!alive.expired()) handler(e);
        },
        this);
}

bool PanelHost::isRaising() const {
    const Stage s = m_hooks.stage();
    return s.area && s.area->up()->isPlaying();
}

bool PanelHost::isAreaOpen() const {
    const Stage s = m_hooks.stage();
    return s.area && s.area->isOpen();
}

void PanelHost::finishPendingClose() {
    // m_closing becomes null when the screen is destroyed, so the raw area pointer in the kept
    // stage is not used after that.
    if (m_closing && m_closingStage.area) m_closingStage.area->down()->finish();
}

void PanelHost::raiseWithOverlay(double rate) {
    const Stage s = m_hooks.stage();
    if (s.area) s.area->up()->play();
    if (!s.progress) return;
    // A fade left over from the previous lesson must not hide the overlay of this one.
    if (s.fadeProgress) s.fadeProgress->stop();
    FadeEffect::setOpacity(s.progress, 1.0);
    s.progress->showLoading();
    s.progress->setProgress(rate);
    s.progress->show();
    listen(*s.progress, ProgressGroup::CLOSE_EVENT, [this](Event&) {
        if (m_hooks.overlayClosed) m_hooks.overlayClosed();
    });
}

bool PanelHost::loadStarted(const DownLoadCore& loader) {
    if (loader.isFinishPending() || !m_hooks.stage().screen) return false;
    const MediaQueue& queue = loader.queue();
    // With 3 of 12 files present the bar starts at 0.25; a total of zero gives 0 instead of a
    // division by zero. The overlay has to be up before showFailure(), which does nothing while it
    // is hidden.
    raiseWithOverlay(queue.allDownLoadNum() ? double(queue.haveDownLoadNum()) / queue.allDownLoadNum() : 0.0);
    if (!queue.hasLesson())
        showFailure(QStringLiteral("课程打开失败"), QStringLiteral("无法读取这一课的内容"));
    return true;
}

void PanelHost::loadFailed() {
    if (!isOverlayShown()) return;
    QString detail = Config::language().text(QStringLiteral("feed"), QStringLiteral("i"));
    if (detail.isEmpty()) detail = QStringLiteral("网络异常，请检查网络连接！");
    showFailure(QStringLiteral("课程下载失败"), detail);
}

void PanelHost::setRate(double rate) {
    const Stage s = m_hooks.stage();
    if (ScreenChrome::isShown(s.progress)) s.progress->setProgress(rate);
}

void PanelHost::showFailure(const QString& caption, const QString& detail) {
    const Stage s = m_hooks.stage();
    if (ScreenChrome::isShown(s.progress)) s.progress->showFailure(caption, detail);
}

bool PanelHost::isOverlayShown() const {
    return ScreenChrome::isShown(m_hooks.stage().progress);
}

void PanelHost::hideOverlay() {
    const Stage s = m_hooks.stage();
    if (!s.progress) return;
    s.progress->hide();
    s.progress->removeListenersOf(this);
}

void PanelHost::listenForClose(DispatcherWidget* piece) {
    if (!piece) return;
    listen(*piece, CLOSE_EVENT, [this](Event& e) {
        // Listening stops before the controller is told, so a second close event from the same
        // piece is not passed on.
        if (EventDispatcher* sender = e.currentTarget()) sender->removeListenersOf(this);
        if (m_hooks.closeAsked) m_hooks.closeAsked(e);
    });
}

void PanelHost::addPanel(DispatcherWidget* panel) {
    const Stage s = m_hooks.stage();
    if (!panel || !s.area) return;
    if (s.screen) panel->resize(s.screen->size());
    listenForClose(panel);
    s.area->addAt0(panel);
}

void PanelHost::revealPanel(bool raisedWithOverlay, std::function<void()> raised) {
    const Stage s = m_hooks.stage();
    // The area went up with the overlay, so only the fade is needed and `raised` is not called.
    if (raisedWithOverlay) {
        if (s.fadeProgress) s.fadeProgress->play(); // the screen hides the overlay at the end of the fade
        return;
    }
    if (ScreenChrome::isShown(s.progress)) {
        s.progress->setProgress(1);
        s.progress->hide();
    }
    if (!s.area) return;
    if (raised) {
        // The listener is in place before play(), and removes itself so that a later slide up does
        // not call `raised` again.
        listen(*s.area->up(), MoveEffect::EFFECT_END, [this, raised = std::move(raised)](Event& e) {
            if (EventDispatcher* effect = e.currentTarget()) effect->removeListenersOf(this);
            raised();
        });
    }
    s.area->up()->play();
}

void PanelHost::raiseArea() {
    const Stage s = m_hooks.stage();
    if (s.area) s.area->up()->play();
}

void PanelHost::closeArea() {
    const Stage s = m_hooks.stage();
    if (!s.screen || !s.area) {
        if (m_hooks.afterRelease) m_hooks.afterRelease();
        return;
    }
    m_closing = s.screen;
    m_closingStage = s;
    listen(*s.area->down(), MoveEffect::EFFECT_END,
           [this, guard = QPointer<QWidget>(s.screen), stage = s](Event& e) {
               if (EventDispatcher* effect = e.currentTarget()) effect->removeListenersOf(this);
               // Cleared before the hooks run, so that finishPendingClose() called from one of
               // them finds no close under way; a newer close on another screen keeps its mark.
               if (m_closing == guard) m_closing = nullptr;
               if (m_hooks.beforeRelease) m_hooks.beforeRelease();
               if (guard) release(stage);
               if (m_hooks.afterRelease) m_hooks.afterRelease();
           });
    s.area->down()->play();
}

void PanelHost::release(const Stage& s) {
    if (s.releaseAll) {
        // Everything the play area holds goes, so that no panel is ever left under the next one.
        while (QWidget* panel = s.area->firstChild()) {
            cleanWidget(panel);
            removeWidget(panel);
        }
    } else if (QWidget* panel = s.area->firstChild()) {
        cleanWidget(panel);
        removeWidget(panel);
    }
    for (const Stage::Kept& k : s.kept) {
        QWidget* first = k.area ? k.area->firstChild() : nullptr;
        if (!first) continue;
        // The controller's slot names the run that gets backClean(); with an empty slot the area's
        // first child stands in. An area without children is skipped and its slot left as it is.
        QWidget* run = *k.run ? k.run->data() : first;
        *k.run = nullptr;
        cleanWidget(run);
        removeWidget(first);
        // A run nested inside the first child goes with it; one that sits directly in the area
        // needs its own removal. Reading it here works because removeWidget() defers deletion.
        if (run != first && run->parentWidget() == k.area) removeWidget(run);
    }
}
