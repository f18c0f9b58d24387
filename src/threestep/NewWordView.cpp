/*
 * Fills a scrolling list with a row for each lesson line passed to the view, and leads on to a
 * word quiz. Activation builds the rows and lays them out; a tapped row comes back through
 * select(), which keeps one row marked. The practice button builds quiz items and pushes the quiz
 * view with them, and the back button silences the shared player before it leaves. The side menu
 * lies over the whole view, so layoutAll() raises it each time.
 */
#include "threestep/NewWordView.h"

#include "core/Config.h"
#include "shell/NewButton.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"
#include "threestep/CreatExamData.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/DownLoad.h"
#include "threestep/NewWordRender.h"

#include <QPainter>

using namespace ThreeStep;

NewWordView::NewWordView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("NewWordView"));
    list = new TouchScrollArea(this);
    list->setObjectName(QStringLiteral("list"));
    practiseBtn = new NewButton(this);
    practiseBtn->setObjectName(QStringLiteral("practise"));
    practiseBtn->setButtonText(QStringLiteral("开始练习"));
    practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { practise(); });
    topNavigator = new TopNavigatorGroup(this);
    topNavigator->setObjectName(QStringLiteral("topNavigator"));
    topNavigator->setBackVisible(true);
    topNavigator->setTitle(QStringLiteral("单词"));
    topNavigator->addEventListener(::TopNavigatorGroup::BACK_EVENT, [this](Event&) { backClean(); });
    topNavigator->addEventListener(::TopNavigatorGroup::CALL_OUT_EVENT,
                                   [this](Event&) { slideBar->clickMove(); });
    slideBar = new SlideBar(this);
}

// An empty download title leaves the one set in the constructor. The rows have no geometry until
// layoutAll() runs, so it is called after they are all in m_rows.
void NewWordView::viewActivate() {
    const QString title = DownLoad::getInstance().title();
    if (!title.isEmpty()) topNavigator->setTitle(title);
    for (const LessonLine& line : recordsOf<LessonLine>(data().toArray())) {
        auto* row = new NewWordRender(list->content());
        row->setData(line);
        row->onTap = [this](NewWordRender* r) { select(r); };
        row->show();
        m_rows.append(row);
    }
    // The list sets every row's flag once it holds them: none is selected yet.
    for (NewWordRender* row : m_rows)
        row->setSelected(false);
    layoutAll();
}

// Every row is set, not just the old and new one, so exactly the tapped row ends up marked.
void NewWordView::select(NewWordRender* row) {
    m_selected = int(m_rows.indexOf(row));
    for (NewWordRender* r : m_rows)
        r->setSelected(r == row);
}

// The quiz is made from the download's whole line array, not from the rows on show. The navigator
// is checked before the quiz view is created, so no view is made without a place to go; an
// unavailable quiz screen leaves this one as it is.
void NewWordView::practise() {
    const ArrayPtr items = CreatExamData::getInstance().creatWordExam(DownLoad::getInstance().allSubArray(),
                                                                      WordQuizItem::WORD_PRACTISE);
    ViewNavigator* nav = navigator();
    if (!nav) return;
    if (NavigatorView* quiz = ScreenRegistry::create(ScreenRegistry::kExamView))
        nav->pushView(quiz, Value(items));
}

// The sound stops first, even when the press is used up by the side menu and the view stays. The
// view pops itself only while it is the active one, so a late back event cannot remove another
// view.
void NewWordView::backClean() {
    NewPlayer::CustomPlayMp3::getStance().stopMp3Sound();
    if (ScreenChrome::sideMenuBack(slideBar)) return;
    slideBar->cleanEvent();
    if (ViewNavigator* nav = navigator(); nav && nav->activeView() == this) nav->popView();
}

void NewWordView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

void NewWordView::resizeEvent(QResizeEvent*) {
    layoutAll();
}

// With a height of 800 and a unit of 400 the button is 52 high at y 732, and the list ends at 716,
// 16 above it. Rows are 68 high with gaps of 6, so they start at 4, 78 and 152. The content is
// fixed to the height the rows reach, which sets how far the list scrolls.
void NewWordView::layoutAll() {
    const int w = width(), h = height();
    const int barH = Style::topBarHeight(w);
    topNavigator->setGeometry(0, 0, w, barH);
    const double unit = Style::phoneUnit(w, h);
    const int buttonH = int(0.13 * unit);
    const int bottom = int(0.04 * unit);
    practiseBtn->setGeometry(int(0.2 * w), h - buttonH - bottom, int(0.6 * w), buttonH);
    const int listTop = barH + int(0.02 * unit);
    list->setGeometry(0, listTop, w, h - listTop - buttonH - 2 * bottom);
    const int side = int(0.022 * w);
    const int rowH = int(0.17 * unit);
    int y = int(0.01 * unit);
    const int rowW = list->viewport()->width() - 2 * side;
    for (NewWordRender* row : m_rows) {
        row->setGeometry(side, y, rowW, rowH);
        y += rowH + int(0.015 * unit);
    }
    list->content()->setFixedSize(list->viewport()->width(), y);
    slideBar->setGeometry(rect());
    slideBar->raise();
}
