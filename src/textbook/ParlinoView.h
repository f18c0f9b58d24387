#pragma once
// The home view: the first and lowest screen of the view stack, never taken down. It shows
// the home list (built from the home list file at the first start of a version, else taken
// from the store), the wrong-answer badge, the play area in which the textbook controller runs
// the wrong-answer test, and over them the chrome of the main screens: top bar, side menu,
// consent, exit and update dialogs. It obtains APPData (the start-up housekeeping) before it
// builds its content.
#include "core/Value.h"
#include "shell/BackInterfaces.h"
#include "shell/SwipeWatch.h"
#include "shell/ViewNavigator.h"

#include <memory>

class ChromeSlot;
class DispatcherWidget;
class HomePageList;
class MoveEffect;
class PlayGroup;
class QLabel;

class ParlinoView : public NavigatorView, public IAndroidBack {
public:
    /// When the dialogs that open with the view (the consent dialog, until consent is given)
    /// are made: with the view, or at openStartDialogs(), which the app calls once its first
    /// frame (the splash over the view) is up.
    enum class StartDialogs { WithView, Later };

    explicit ParlinoView(QWidget* parent = nullptr, StartDialogs startDialogs = StartDialogs::WithView);
    ~ParlinoView() override;

    /// The Back chain: closes the topmost open thing, else shows or hides the exit dialog.
    void androidBack() override;
    /// Drops the side menu's motion listeners (nothing of the app calls it).
    void cleanEvent();

    /// Shows the badge by the wrong-answer book's size: nothing at 0, the number from 1 to
    /// 10, "10+" above.
    void refreshBadge();
    /// The badge text for a book of n items ("" for 0).
    static QString badgeText(int n);

    /// The home list on show (the stored records themselves); empty when none could be built.
    ArrayPtr homeList() const { return m_homeList; }
    /// Store key of this version's home list.
    QString storeKey() const { return m_storeKey; }

    // Named parts, used by the textbook controller and the chrome.
    HomePageList* homePageList = nullptr;
    QWidget* wrongCirl = nullptr; // the wrong-answer badge (tap: hide it, show wrongGroup())
    QLabel* wrongStr = nullptr;   // its text
    PlayGroup* playGroup = nullptr;
    MoveEffect* yUp = nullptr;
    MoveEffect* yDown = nullptr;
    DispatcherWidget* topGroup = nullptr; // top bar (null until part of the build)
    QLabel* storeLabel = nullptr;         // tap: the store page of the app

    // The dialogs and the side menu, made when first needed (see ChromeSlot): asking for one
    // makes it; each is null while no piece of its kind is part of the build.
    DispatcherWidget* slideBar();    // side menu
    DispatcherWidget* privateShow(); // consent dialog (made with the view until consent is given)
    DispatcherWidget* exitGroup();   // exit dialog
    DispatcherWidget* updateGroup(); // update notice (made with the view, or later, when it shows)
    DispatcherWidget* wrongGroup();  // wrong-answer book panel, hidden until the badge is tapped
    /// The wrong-answer panel if it has been made, else null; asking makes nothing.
    DispatcherWidget* madeWrongGroup() const;
    /// Makes the dialogs that open with the view and are not made yet (see StartDialogs).
    void openStartDialogs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createChildren();
    void creationComplete();
    void layoutChildren();
    void badgeTapped();
    void swiped(int dx);
    /// A prompt that waits for an answer covers the view (no swipe opens the menu then).
    bool modalPromptShown() const;

    ArrayPtr m_homeList;
    QString m_storeKey;
    // In drawing order, lowest first.
    std::unique_ptr<ChromeSlot> m_wrongSlot, m_updateSlot, m_exitSlot, m_privateSlot, m_menuSlot;
    StartDialogs m_startDialogs;
    int m_updateListener = 0;
    // Swipe tracking over the whole screen.
    SwipeWatch m_swipe;
};
