#pragma once
// The screen of one book: its lesson list, and the host of everything the textbook
// controller opens for the book (three play areas with their move effects, the download
// progress overlay, the video player, the rating prompt and the microphone notice). Its Back
// chain closes the topmost of these first and leaves the screen last.
#include "core/records/LessonEntry.h"
#include "shell/BackInterfaces.h"
#include "shell/ViewNavigator.h"

#include <memory>

class ChromeSlot;
class CustomIconItemRenderer;
class DispatcherWidget;
class FadeEffect;
class MoveEffect;
class PictureBox;
class PlayGroup;
class ProgressGroup;
class QLabel;
class TouchScrollArea;

class ClassListView : public NavigatorView, public IAndroidBack, public IBackClean {
public:
    /// The top picture of the phone layout.
    static inline const QString kTopPicture = QStringLiteral("Picture/ClassList/top.png");

    explicit ClassListView(QWidget* parent = nullptr);
    ~ClassListView() override;

    /// The book's entries (the `ac` of its home section) as the screen was given them.
    QList<LessonEntry> entries() const;
    QList<CustomIconItemRenderer*> rows() const { return m_rows; }
    /// True once the layout rule chose the pad layout.
    bool isPadLayout() const { return m_pad; }

    void androidBack() override;
    /// The top bar's back arrow: closes the video, else the side menu, else leaves.
    void backClean() override;

    // Named parts, used by the textbook controller.
    DispatcherWidget* topGroup = nullptr; // top bar (null until the bar is part of the build)
    QWidget* imgGroup = nullptr;          // top picture; hidden on pads
    TouchScrollArea* list = nullptr;
    PlayGroup* playGroup = nullptr;
    PlayGroup* practiseGroup = nullptr;
    PlayGroup* recordPlayGroup = nullptr;
    MoveEffect* yUp = nullptr;
    MoveEffect* yDown = nullptr;
    MoveEffect* yPractiseUp = nullptr;
    MoveEffect* yPractiseDown = nullptr;
    MoveEffect* yRecordUp = nullptr;
    MoveEffect* yRecordDown = nullptr;
    ProgressGroup* progress = nullptr;
    FadeEffect* fadeProgress = nullptr; // at its end the screen hides `progress`
    QWidget* recordPrivate = nullptr;   // shown while the microphone permission is asked

    // The chrome over the list, each piece made when first needed (see ChromeSlot): asking for
    // one makes it, hidden (the side menu closed); each is null while no piece of its kind is
    // part of the build. The Back chains ask only the pieces made: one not made has nothing
    // open.
    DispatcherWidget* videoUi();       // video player
    DispatcherWidget* estimateGroup(); // rating prompt
    DispatcherWidget* popUpProgress(); // download pop-up
    DispatcherWidget* webView();       // web view shell
    DispatcherWidget* slideBar();      // side menu

protected:
    void viewActivate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createChildren();
    void createContent();
    void layoutChildren();
    void leave();

    bool m_created = false;
    bool m_pad = false;
    PictureBox* m_topPicture = nullptr;
    QLabel* m_bookLabel = nullptr;
    QLabel* m_frLabel = nullptr;
    QLabel* m_tipLabel = nullptr;
    QLabel* m_padTitle = nullptr;
    QString m_bookTitle;
    QList<CustomIconItemRenderer*> m_rows;
    // In drawing order, lowest first.
    std::unique_ptr<ChromeSlot> m_videoSlot, m_estimateSlot, m_popUpSlot, m_webSlot, m_menuSlot;
};
