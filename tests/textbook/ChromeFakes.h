#pragma once
// Stand-ins for the chrome pieces that the home view and the lesson list place (side menu,
// dialogs, wrong-answer panel, top bar, video player, rating prompt), installed through
// ScreenChrome. Each records what its host asks of it in one shared log.
#include "shell/BackInterfaces.h"
#include "textbook/ScreenChrome.h"

#include <QPointer>
#include <QStringList>

struct ChromeLog {
    QStringList calls;
    QString last() const { return calls.isEmpty() ? QString() : calls.last(); }
};

class FakeMenu : public DispatcherWidget, public ScreenChrome::SideMenu {
public:
    FakeMenu(QWidget* host, ChromeLog* log) : DispatcherWidget(host), m_log(log) {}
    bool open = false, page = false, form = false;
    bool hasMove() const override { return open; }
    void clickMove() override { m_log->calls << "menu.clickMove", open = !open; }
    void moveTo(const QString& d) override { m_log->calls << "menu.moveTo " + d; }
    void openPrivate(const QString& kind) override {
        m_log->calls << "menu.openPrivate " + kind, page = true;
    }
    void cleanEvent() override { m_log->calls << "menu.cleanEvent"; }
    bool usePrivateVisible() const override { return page; }
    void usePrivateSetUnVisible() override { m_log->calls << "menu.usePrivate.setUnVisible", page = false; }
    bool feeBackVisible() const override { return form; }
    void feeBackBackClean() override { m_log->calls << "menu.feeBack.backClean", form = false; }

private:
    ChromeLog* m_log;
};

class FakeWrongBook : public DispatcherWidget, public ScreenChrome::WrongBook {
public:
    FakeWrongBook(QWidget* host, ChromeLog* log) : DispatcherWidget(host), m_log(log) {}
    void closeView() override {
        m_log->calls << "wrongGroup.closeView";
        hide();
    }

private:
    ChromeLog* m_log;
};

class FakeTopBar : public DispatcherWidget, public ScreenChrome::TopBar {
public:
    using DispatcherWidget::DispatcherWidget;
    void setTitle(const QString& t) override { m_title = t; }
    QString title() const override { return m_title; }

private:
    QString m_title;
};

class FakeVideo : public DispatcherWidget, public ScreenChrome::VideoPlayer {
public:
    FakeVideo(QWidget* host, ChromeLog* log) : DispatcherWidget(host), m_log(log) {}
    void backEvent() override { m_log->calls << "videoUi.backEvent"; }
    void PlayVideo(const QString& url) override { m_log->calls << "videoUi.PlayVideo " + url; }

private:
    ChromeLog* m_log;
};

class FakePrompt : public DispatcherWidget, public ScreenChrome::RatingPrompt {
public:
    FakePrompt(QWidget* host, ChromeLog* log) : DispatcherWidget(host), m_log(log) {}
    bool isCanOpen(std::function<void()>) override {
        m_log->calls << "estimateGroup.isCanOpen";
        show();
        return true;
    }
    void concealEstimateEvent() override {
        m_log->calls << "estimateGroup.concealEstimateEvent";
        hide();
    }

private:
    ChromeLog* m_log;
};

/// A panel or run in a play area.
class FakePanel : public DispatcherWidget, public IAndroidBack, public IBackClose {
public:
    FakePanel(const QString& name, ChromeLog* log) : m_name(name), m_log(log) {}
    void androidBack() override { m_log->calls << m_name + ".androidBack"; }
    void backClose() override { m_log->calls << m_name + ".backClose"; }

private:
    QString m_name;
    ChromeLog* m_log;
};

/// Installs every piece; the pointers follow the pieces made last. `menuAndDialogs` says when
/// the side menu, the wrong-answer panel and the consent, exit and update dialogs are made, `listChrome` when
/// the video player, the rating prompt, the download pop-up and the web view are (the real ones wait for
/// their first use).
struct ChromeFakes {
    ChromeLog log;
    QPointer<FakeMenu> menu;
    QPointer<DispatcherWidget> consent, exit, update, webView, popUp;
    QPointer<FakeWrongBook> wrongBook;
    QPointer<FakeTopBar> topBar, homeTopBar;
    QPointer<FakeVideo> video;
    QPointer<FakePrompt> prompt;

    explicit ChromeFakes(ScreenChrome::Build menuAndDialogs = ScreenChrome::Build::WithScreen,
                         ScreenChrome::Build listChrome = ScreenChrome::Build::WithScreen) {
        using namespace ScreenChrome;
        resetForTests();
        const Build withScreen = Build::WithScreen;
        fake(kSlideBar, menu, menuAndDialogs, &log);
        fake(kWrongGroup, wrongBook, menuAndDialogs, &log);
        fake(kPrivateGroup, consent, menuAndDialogs);
        fake(kExitGroup, exit, menuAndDialogs);
        install(
            kUpdateGroup,
            [this](QWidget* h) -> DispatcherWidget* {
                update = new DispatcherWidget(h);
                update->hide(); // as the real notice starts while the remote switch is off
                return update;
            },
            menuAndDialogs);
        fake(kTopNavigatorGroup, topBar, withScreen);
        fake(kThreeStepTopNavigatorGroup, homeTopBar, withScreen);
        fake(kVideoGroup, video, listChrome, &log);
        fake(kEstimateView, prompt, listChrome, &log);
        fake(kDownLoadGroup, popUp, listChrome);
        fake(kWebViewGroup, webView, listChrome);
    }
    ~ChromeFakes() { ScreenChrome::resetForTests(); }

private:
    /// Installs the factory of one piece; `made` follows the piece made last.
    template <class Piece, class... Args>
    void fake(const QString& name, QPointer<Piece>& made, ScreenChrome::Build when, Args... args) {
        ScreenChrome::install(
            name,
            [&made, args...](QWidget* h) -> DispatcherWidget* {
                made = new Piece(h, args...);
                return made;
            },
            when);
    }
};
