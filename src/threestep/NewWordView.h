#pragma once
// The word list screen: the lines of a word lesson (its data, the loader's line list), one
// row each; a tap on a row plays its line and selects it; the practise button builds a word
// quiz over the loader's lines and pushes the quiz runner with it. It carries the three-step
// top bar and the side menu. Back silences the word player, closes an open side menu, or else
// releases the menu and pops the screen.
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"
#include "threestep/IBackClean.h"

#include <QList>

class NewButton;
class SlideBar;
class TouchScrollArea;

namespace ThreeStep {

class NewWordRender;
class TopNavigatorGroup;

class NewWordView : public NavigatorView, public ThreeStep::IBackClean, public IAndroidBack {
public:
    explicit NewWordView(QWidget* parent = nullptr);

    void viewActivate() override;
    void backClean() override;
    void androidBack() override { backClean(); }
    /// The practise button.
    void practise();

    QList<NewWordRender*> rows() const { return m_rows; }
    /// The selected row, or -1.
    int selectedIndex() const { return m_selected; }

    TopNavigatorGroup* topNavigator = nullptr;
    TouchScrollArea* list = nullptr;
    NewButton* practiseBtn = nullptr;
    SlideBar* slideBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void select(NewWordRender* row);
    void layoutAll();

    QList<NewWordRender*> m_rows;
    int m_selected = -1;
};

} // namespace ThreeStep
