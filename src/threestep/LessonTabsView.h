#pragma once
// The lesson screens' common core: a pushed screen that shows the lesson the three-step loader
// has published in three steps chosen on a tab bar (learn, list, record), under the three-step
// top bar, with the side menu and the rating gate of the record tab. ClassView and
// PlayPhoneticView are this screen with their own steps and these differences (Options): the
// steps by name, whether the tab bar's list mode follows the lesson id, the prompt's picture,
// and whether Back also closes the learn step's video and cancels the prompt.
//
// Changing the tab cleans the step shown before; the learn tab starts the slide player again;
// the record tab opens the record step at once or shows the rating prompt (StepRatingGate).
// Back closes the topmost thing open (side menu, the learn step's download pop-up, and where
// the options say so its video and the prompt), or else cleans the step shown, releases the
// side menu and pops the screen. The hardware Back key runs the same chain.
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"
#include "threestep/IBackClean.h"
#include "threestep/ICleanAll.h"
#include "threestep/LessonStep.h"
#include "threestep/ScreenParts.h"
#include "threestep/StepRatingGate.h"

class PictureBox;
class PromptPanel;
class SlideBar;

namespace ThreeStep {

class StepTabBar;
class TopNavigatorGroup;

class LessonTabsView : public NavigatorView,
                       public ThreeStep::IBackClean,
                       public ICleanAll,
                       public LessonScreen,
                       public IAndroidBack {
public:
    struct Options {
        QString name;      // the screen's object name
        QString learnStep; // the step names (LessonSteps)
        QString listStep;
        QString recordStep;
        bool listModeByLesson = false; // the tab bar's "hasList"/"noList" follows the lesson id
        bool backClosesVideoAndPrompt = false;
        QString promptPicture; // shown on the rating prompt ("" none)
    };

    /// The screens' background.
    static inline const QColor kBackground{0x41, 0xC4, 0xF4};

    explicit LessonTabsView(Options options, QWidget* parent = nullptr);
    ~LessonTabsView() override;

    void viewActivate() override;
    /// Shows the step of a name ("learn", "list" or "record").
    void chooseWhat(const QString& name);
    void backClean() override;
    void cleanAll() override {}
    void androidBack() override { backClean(); }

    // LessonScreen: the controller sets these when the learn player loaded another lesson.
    void setTopTitle(const QString& title) override;
    void setTabState(const QString& state) override;

    QString preChoose() const { return m_preChoose; }
    bool isFristCome() const { return m_isFristCome; }
    bool showEstimate() const { return m_gate.showEstimate(); }
    StepRatingGate& ratingGate() { return m_gate; }
    /// The layout colour: black on a screen of ratio 2.15 or more, else 0x1F96D8.
    static QColor layoutColor();

    TopNavigatorGroup* topNavigator = nullptr;
    StepTabBar* topBtn = nullptr;
    LessonStep* learn = nullptr;
    LessonStep* list = nullptr;
    LessonStep* record = nullptr;
    SlideBar* slideBar = nullptr;
    PromptPanel* estimateView = nullptr;
    PictureBox* estimatePicture = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LessonStep* stepOf(const QString& name) const;
    StepLesson lesson() const;
    void onTopChoose(const QString& name);
    void cleanStep(const QString& name);
    void showOnly(LessonStep* step);
    void openRecord(bool afterPrompt);
    bool isShownOn(const QString& tab) const;
    void placeEstimatePicture();
    void layoutAll();

    Options m_options;
    QString m_preChoose = QStringLiteral("learn");
    bool m_isFristCome = true;
    StepRatingGate m_gate;
};

} // namespace ThreeStep
