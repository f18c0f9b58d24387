#pragma once
// The widget of the slide players of the learn step (LearnClassView) and of the letter lesson
// (PhoneticLearnClassView): the pager over the progress bar, the subtitle list and the control
// bar, with the chooser, the lesson-end layer, the key-points pop-up over its backdrop, the
// slide-video layer and the download pop-up above them. The rules are SlidePlayerCore's; the
// two players differ only in their control bar, which they pass in. SlidePlayerRole gives a
// player the role the three-step controller knows it by.
#include "shell/DispatcherWidget.h"
#include "threestep/DownLoadGroupPopUp.h"
#include "threestep/IBackClean.h"
#include "threestep/ICleanAll.h"
#include "threestep/ScreenParts.h"
#include "threestep/SlidePlayerCore.h"

class DownLoadGroup;

namespace ThreeStep {

class ChangeSubGroup;
class ContolButtonView;
class customMovePicture;
class EndControlButtonGroup;
class ExtendVideoCustomUi;
class MoreClassMessage;
class ProgressGroup;
class SubGroup;

class SlidePlayerView : public DispatcherWidget,
                        public ICleanAll,
                        public IBackClean,
                        private SlidePlayerCore::Host {
public:
    ~SlidePlayerView() override;

    /// Shows a lesson from its first slide (Part of the screen's and the controller's calls).
    void start(const ArrayPtr& pvArray, const ArrayPtr& msArray) { m_core.start(pvArray, msArray); }
    void cleanAll() override;
    /// Closes the topmost layer that is open (the video, the download pop-up, the key points);
    /// nothing when none is.
    void backClean() override;
    /// A layer that backClean() would close is open.
    bool hasOpenLayer() const;
    void showMessageEvent() { showMessage(); }
    void stopAllMp3() { m_core.stopAllMp3(); }
    void stopMp3() { m_core.stopMp3(); }

    SlidePlayerCore& core() { return m_core; }
    const SlidePlayerCore& core() const { return m_core; }

    // Components.
    customMovePicture* movePictureGroup() const { return m_pager; }
    ProgressGroup* progressGroup() const { return m_progress; }
    SubGroup* subGroup() const { return m_subGroup; }
    ContolButtonView* controlBtn() const { return m_controlBtn; }
    ChangeSubGroup* controlSub() const { return m_controlSub; }
    QWidget* playOverGroup() const { return m_playOverGroup; }
    EndControlButtonGroup* endGroup() const { return m_endGroup; }
    QWidget* playOverClose() const { return m_playOverClose; }
    MoreClassMessage* messageGroup() const { return m_messageGroup; }
    QWidget* messageBackGroup() const { return m_messageBack; }
    QWidget* videoGroup() const { return m_videoGroup; }
    ExtendVideoCustomUi* videoUi() const { return m_videoUi; }
    DownLoadGroup* downLoadGroup() const { return m_popUpGroup; }

protected:
    /// controlBar: the player's own bar (owned by the player).
    SlidePlayerView(QWidget* parent, ContolButtonView* controlBar);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    DownLoadPopUp* popUpAdapter() const { return &m_popUp; }
    void hidePlayOverLayer();
    void resetPagerNow();

private:
    // SlidePlayerCore::Host
    void pagerSetImages(const QStringList& pictures) override;
    void pagerGoTo(const QString& direction) override;
    void pagerReStart() override;
    bool pagerIsMoving() const override;
    void setProgress(double rate) override;
    void subSetAc(const QList<LessonLine>& lines, quint32 mode) override;
    void subSetPlay(int index) override;
    void subClean() override;
    void barSetStop(bool stopped) override;
    void barSetVideo(const QString& video) override;
    void barSetEnabled(bool enabled) override;
    void toggleChooser() override;
    void endSetBtnVisible(bool hasPrevious, bool hasNext) override;
    void showPlayOver(bool visible) override;
    void messageSetSubArray(const QString& important, const ArrayPtr& lines) override;
    void showMessage() override;
    void openVideo(const QString& path) override;
    void askNeighbour(bool next) override;

    void listen();
    void hideMessage();

    SlidePlayerCore m_core;
    customMovePicture* m_pager;
    ProgressGroup* m_progress;
    SubGroup* m_subGroup;
    ContolButtonView* m_controlBtn;
    ChangeSubGroup* m_controlSub;
    QWidget* m_playOverGroup;
    EndControlButtonGroup* m_endGroup;
    QWidget* m_playOverClose;
    QWidget* m_messageBack;
    MoreClassMessage* m_messageGroup;
    QWidget* m_videoGroup;
    ExtendVideoCustomUi* m_videoUi;
    DownLoadGroup* m_popUpGroup;
    mutable DownLoadGroupPopUp m_popUp;
    int m_videoCloseId = 0;
};

/// A slide player in the role the controller knows it by (LearnPlayer or LetterPlayer).
template <class Role> class SlidePlayerRole : public SlidePlayerView, public Role {
public:
    DownLoadPopUp* popUpProgress() const override { return popUpAdapter(); }
    void hidePlayOver() override { hidePlayOverLayer(); }
    void resetPager() override { resetPagerNow(); }
    void start(const ArrayPtr& pvArray, const ArrayPtr& msArray) override {
        SlidePlayerView::start(pvArray, msArray);
    }

protected:
    using SlidePlayerView::SlidePlayerView;
};

} // namespace ThreeStep
