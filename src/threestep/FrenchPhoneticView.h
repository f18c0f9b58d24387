#pragma once
// The letter chart: the phonetics section of the home list (its data, a HomeSection of type
// "0") as rows of picture cards, one letter lesson per card, and on a second tab its teaching
// videos. A card tap hands the row, the card and the chart to the three-step controller, which
// downloads the card's lesson (the pop-up and the card's opacity follow), marks the card and
// pushes the letter lesson screen. A video row plays its video in the screen's player, or only
// shows its address while the remote switches say so; either way it gets its star. The screen
// carries the three-step top bar, the side menu, the download pop-up and a video player.
#include "core/records/HomeSection.h"
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"
#include "threestep/DownLoadGroupPopUp.h"
#include "threestep/IBackClean.h"
#include "threestep/ScreenParts.h"

#include <QList>

class DownLoadGroup;
class QLabel;
class SlideBar;
class TouchScrollArea;
class VideoGroup;

namespace ThreeStep {

class CardGroup;
class CustomIconItemRenderer;
class PhoneticRowRender;
class TopNavigatorGroup;

class FrenchPhoneticView : public NavigatorView,
                           public ThreeStep::IBackClean,
                           public IAndroidBack,
                           public LetterChart {
public:
    static inline const QColor kTabSelected{0xFF, 0x7C, 0x44};

    explicit FrenchPhoneticView(QWidget* parent = nullptr);
    ~FrenchPhoneticView() override;

    void viewActivate() override;
    /// Draws every chart row anew from the section record.
    void refresh();
    void backClean() override;
    void androidBack() override { backClean(); }
    /// Releases the side menu's listeners.
    void cleanEvent();

    // LetterChart
    DownLoadPopUp* popUpProgress() const override { return &m_popUp; }
    void rowChanged(const PhoneticCardRow& row) override;

    /// "fristSelect" (the chart) or "secondSelect" (the videos).
    QString currentState() const { return m_state; }
    void chooseTab(const QString& id);
    void cardTapped(PhoneticRowRender* row, CardGroup* cell);
    void videoTapped(CustomIconItemRenderer* row);

    QList<PhoneticRowRender*> chartRows() const { return m_chartRows; }
    QList<CustomIconItemRenderer*> videoRows() const { return m_videoRows; }

    TopNavigatorGroup* topNavigator = nullptr;
    QWidget* frist = nullptr;
    QWidget* second = nullptr;
    TouchScrollArea* imageList = nullptr;
    TouchScrollArea* list = nullptr;
    VideoGroup* videoUi = nullptr;
    DownLoadGroup* downLoadGroup = nullptr;
    SlideBar* slideBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildVideoRows();
    void applyTabState();
    void layoutAll();

    QString m_state = QStringLiteral("fristSelect");
    QList<PhoneticRowRender*> m_chartRows;
    QList<CustomIconItemRenderer*> m_videoRows;
    QLabel* m_fristLabel = nullptr;
    QLabel* m_secondLabel = nullptr;
    mutable DownLoadGroupPopUp m_popUp;
};

} // namespace ThreeStep
