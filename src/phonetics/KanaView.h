#pragma once
// The screen of the phonetics course: the road of chapter stretches in a vertical scroller,
// the tip balloon of the tapped level over it, and the areas into which the phonetics
// controller puts what a level opens (the sound lesson, chapter exams, practice and
// listen-and-record runs, the video player, the download overlay), under the chrome of a
// main screen (side menu, consent and exit dialogs). The home list pushes it without data;
// it registers with the controller, which gives it the course type.
//
// The road is the stored list of chapters (course type + language code + "kanaAc"); at the
// first opening it is built from the road file and stored. Its Back chain closes the topmost
// open thing first and leaves the screen last.
#include "core/Value.h"
#include "core/records/RoadLevel.h"
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

class DispatcherWidget;
class Event;
class FadeEffect;
class HomeButton;
class HomeShowTip;
class MoveEffect;
class PlayGroup;
class ProgressGroup;
class RoadGroup;
class ScaleEffect;
class TouchScrollArea;

class KanaView : public NavigatorView, public IAndroidBack, public IBackClean {
public:
    explicit KanaView(QWidget* parent = nullptr);
    ~KanaView() override;
    /// Registers the screen under its name with the screen registry.
    static void registerScreen();

    void androidBack() override;
    /// Leaves the screen: the controller's clean-up, then the navigator pops it.
    void backClean() override;

    /// The road on show: the stored chapters themselves (empty when none could be built).
    ArrayPtr array() const { return m_array; }
    /// Store key of the road: course type + language code + "kanaAc".
    QString acName() const { return m_acName; }
    /// The road's vertical scroll position.
    double scrollPosition() const;
    void setScrollPosition(double y);

    /// Hides the balloon at once and resets it (scale 1, the screen's width, x 0); no
    /// button counts as the one whose balloon is open.
    void hideTipNow();
    /// Opens the balloon for a level button, as a tap on it does (closes it when it is
    /// the button whose balloon is open).
    void clickLevel(HomeButton* button);
    /// Closes an open balloon (a press on the road, a drag from a button, Back).
    void hideShowTipEvent();
    /// The level button whose balloon is open, or null.
    HomeButton* preHomeBtn() const;
    /// The buttons of the road, in road order.
    QList<HomeButton*> buttons() const;

    // Named parts, used by the phonetics controller.
    TouchScrollArea* roadSlide = nullptr;
    RoadGroup* roadGroup = nullptr;
    HomeShowTip* showTip = nullptr;
    PlayGroup* playGroup = nullptr;
    PlayGroup* practiseGroup = nullptr;
    PlayGroup* testPlayGroup = nullptr;
    MoveEffect* yUp = nullptr;
    MoveEffect* yDown = nullptr;
    MoveEffect* yPractiseUp = nullptr;
    MoveEffect* yPractiseDown = nullptr;
    MoveEffect* yRecordUp = nullptr;
    MoveEffect* yRecordDown = nullptr;
    DispatcherWidget* videoUi = nullptr; // video player (null until part of the build)
    ProgressGroup* progress = nullptr;
    FadeEffect* fadeProgress = nullptr; // at its end the screen hides `progress`
    ScaleEffect* scaleShow = nullptr;
    ScaleEffect* scalenNoShow = nullptr;
    QWidget* recordPrivate = nullptr;        // shown while the microphone permission is asked
    DispatcherWidget* privateShow = nullptr; // consent dialog (null until part of the build)
    DispatcherWidget* exitGroup = nullptr;   // exit dialog (null until part of the build)
    DispatcherWidget* slideBar = nullptr;    // side menu (null until part of the build)
    QWidget* backBtn = nullptr;
    QWidget* leftBtn = nullptr;
    QWidget* topRect = nullptr;

    /// The two colours of the screen (the scroll-following colours keep their start values).
    QColor topColor{0x3E, 0xA1, 0xFF};
    QColor backColor{0x4C, 0x9F, 0x46};

protected:
    void viewActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createChildren();
    void creationComplete();
    void loadXml();
    void creatHomeList();
    void layoutChildren();
    void applyStoredPosition();
    void showTips(double x, double y, const RoadLevel& data);
    void clickEvent(Event& e);
    void clickChooseBtn(Event& e);
    void scaleShowEnded();
    void scaleNoShowEnded();
    void roadPressed(QObject* watched);
    void leave();

    bool m_created = false;
    bool m_positioned = false;
    ArrayPtr m_array;
    QString m_acName;
    QPointer<HomeButton> m_preHomeBtn;
    QPointer<HomeButton> m_nowBtn;
    QWidget* m_preImGroup = nullptr; // a mascot whose balloon is open (nothing opens one)
};
