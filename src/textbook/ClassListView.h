#pragma once
// The screen of one book: its lesson list, and the host of everything the textbook
// controller opens for the book (three play areas with their move effects, the download
// progress overlay, the video player, the rating prompt and the microphone notice). Its Back
// chain closes the topmost of these first and leaves the screen last.
#include "core/records/LessonEntry.h"
#include "shell/BackInterfaces.h"
#include "shell/ViewNavigator.h"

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
    DispatcherWidget* slideBar = nullptr; // side menu (null until part of the build)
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
    FadeEffect* fadeProgress = nullptr;        // at its end the screen hides `progress`
    DispatcherWidget* videoUi = nullptr;       // video player (null until part of the build)
    DispatcherWidget* estimateGroup = nullptr; // rating prompt (null until part of the build)
    QWidget* recordPrivate = nullptr;          // shown while the microphone permission is asked
    DispatcherWidget* popUpProgress = nullptr; // download pop-up (placed only)
    DispatcherWidget* webView = nullptr;       // web view shell (placed only)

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
};
