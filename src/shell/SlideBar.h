#pragma once
// The side menu that the main screens carry over their content. Its panel slides in from the
// right edge over a mask; a tap on the mask, a swipe to the right on the panel or clickMove()
// closes it. It holds the text-page layer and the feedback form, and shows the alert boxes
// that stand in for a web view.
//
// The menu covers its host; it is on show only while one of its layers is (mask, panel,
// text pages, form, alert), so taps reach the host's content while everything is closed.
#include "shell/ChromeInterfaces.h"
#include "shell/DispatcherWidget.h"
#include "shell/SwipeWatch.h"

class CustomSlideButton;
class FadeEffect;
class MoveEffect;
class QLabel;
class TapLabel;
class UsePrivateGroup;

class SlideBar : public DispatcherWidget, public ScreenChrome::SideMenu {
public:
    explicit SlideBar(QWidget* host = nullptr);
    ~SlideBar() override;

    // ScreenChrome::SideMenu
    bool hasMove() const override { return m_hasMove; }
    void clickMove() override;
    void moveTo(const QString& direction) override;
    void openPrivate(const QString& kind) override;
    void cleanEvent() override;
    bool usePrivateVisible() const override;
    void usePrivateSetUnVisible() override;
    bool feeBackVisible() const override;
    void feeBackBackClean() override;

    /// An alert box with "webUrl\n" + address.
    void outOpenWebUrl(const QString& address);
    /// An alert box with "webVideo\n" + address.
    void outOpenVideoWeb(const QString& address);

    bool isMoving() const { return m_moving; }
    bool backVisiable() const { return m_backVisiable; }
    /// The menu's width: the panel stands at this x when fully out.
    int menuWidth() const { return width(); }

    QWidget* slideBar = nullptr; // the sliding panel
    QWidget* maskRect = nullptr;
    TapLabel* backQuestion = nullptr;
    TapLabel* aboutUs = nullptr;
    TapLabel* useLabel = nullptr;
    TapLabel* privateLabel = nullptr;
    QWidget* langueBtn = nullptr;
    QLabel* langueLabel = nullptr;
    QLabel* collectLabel = nullptr;
    CustomSlideButton* localLoop = nullptr;
    CustomSlideButton* allLoop = nullptr;
    DispatcherWidget* feeBack = nullptr; // the feedback form, when one is part of the build
    UsePrivateGroup* usePrivate = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutAll();
    void layoutPanel();
    void motionEnded(bool closing);
    void syncShown();
    void alert(const QString& text);

    MoveEffect* m_move1;
    MoveEffect* m_move2;
    FadeEffect* m_fade1;
    FadeEffect* m_fade2;
    bool m_hasMove = false;
    bool m_moving = false;
    bool m_backVisiable = false;
    SwipeWatch m_swipe;
    QSize m_laidOut; // the size the layers were last laid out for
    QList<QWidget*> m_rows;
    QLabel* m_head = nullptr;
};
