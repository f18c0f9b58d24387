/*
 * Builds a video list screen whose content depends on two numbers, the level index and the teacher
 * index. The constructor makes the widgets; the first viewActivate() reads the records and the
 * stored indexes, then fills the list. After that a carousel event or a teacher tap changes one
 * index, rebuilds the rows through showList() and saves the index. A tapped row goes through
 * playRow(), which ends in a network message, in the address handed to the side menu or in the
 * built-in player. Both ways back close an open player before they leave the screen.
 */
#include "lesson/TestCarouselLayoutView.h"

#include "core/Config.h"
#include "core/Store.h"
#include "lesson/CustomCarouselList.h"
#include "lesson/CustomEvent.h"
#include "lesson/GrammarVideoRender.h"
#include "lesson/VideoGroup.h"
#include "shell/CustomAdvertise.h"
#include "shell/PictureBox.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/ViewNavigator.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

using namespace ScreenChrome;

namespace {

const QString kCenNum = QStringLiteral("cenNum");
const QString kTeacherNum = QStringLiteral("teacherNum");

/// A stored whole number in [0, count), else 0 (never chosen, or out of range).
int storedIndex(const QString& key, int count) {
    const Value v = Config::per().getProperty(key);
    if (!v.isNumber()) return 0;
    // The range is tested on the double, before the cast, so a huge value or NaN also ends as 0.
    // With count 4, a stored 2.7 gives 2 and a stored 4 gives 0.
    const double n = v.toNumber();
    return n >= 0 && n < count ? int(n) : 0;
}

void setAlpha(QWidget* w, double alpha) {
    // An effect already on the widget is reused; setGraphicsEffect() would delete the old one and
    // take ownership of the new one.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

} // namespace

TestCarouselLayoutView::TestCarouselLayoutView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("TestCarouselLayoutView"));
    createChildren();
}

void TestCarouselLayoutView::registerScreen() {
    ScreenRegistry::registerScreen(ScreenRegistry::kTestCarouselLayoutView,
                                   [] { return static_cast<NavigatorView*>(new TestCarouselLayoutView); });
}

void TestCarouselLayoutView::createChildren() {
    // Drawing order, lowest first: top bar, carousel, teachers, list, the video player, the
    // download pop-up, the web view and the side menu.
    topGroup = ScreenChrome::create(kTopNavigatorGroup, this);
    // A null or differently typed bar fails the cast, and the screen is then built without its
    // title and listeners.
    if (auto* bar = dynamic_cast<DispatcherWidget*>(topGroup)) {
        if (auto* title = as<TopBar>(bar)) title->setTitle(QStringLiteral("语法视频课"));
        bar->addEventListener(QStringLiteral("callOutEvent"), [this](Event&) {
            if (auto* menu = as<SideMenu>(slideBar)) menu->clickMove();
        });
        bar->addEventListener(QStringLiteral("backEvent"), [this](Event&) { backClean(); });
    }

    carouseGroup = new CustomCarouselList(this);
    carouseGroup->addEventListener(GrammarVideo::CustomEvent::SLIDE_MENU, [this](Event& e) {
        if (auto* menu = dynamic_cast<GrammarVideo::CustomEvent*>(&e)) chooseLevel(int(menu->seletcNum));
    });

    oneTeacher = new PictureBox(this);
    oneTeacher->setObjectName(QStringLiteral("oneTeacher"));
    oneTeacher->setSource(QStringLiteral("Picture/teacher1.png"));
    twoTeacher = new PictureBox(this);
    twoTeacher->setObjectName(QStringLiteral("twoTeacher"));
    twoTeacher->setSource(QStringLiteral("Picture/teacher2.png"));
    for (PictureBox* teacher : {oneTeacher, twoTeacher}) {
        teacher->setAttribute(Qt::WA_TransparentForMouseEvents, false); // these pictures take taps
        teacher->setCursor(Qt::PointingHandCursor);
    }
    new TapTracker(oneTeacher, [this] { chooseTeacher(0); });
    new TapTracker(twoTeacher, [this] { chooseTeacher(1); });
    m_oneName = new QLabel(QStringLiteral("Claire 老师"), this);
    m_twoName = new QLabel(QStringLiteral("王老师"), this);
    m_listTitle = new QLabel(this);
    for (QLabel* l : {m_oneName, m_twoName, m_listTitle}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    }
    m_listTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    list = new TouchScrollArea(this);
    list->setObjectName(QStringLiteral("list"));

    videoUi = new VideoGroup(this);
    videoUi->setObjectName(QStringLiteral("videoUi"));
    // The back handlers read this hidden state to tell whether a video is open.
    videoUi->hide();

    // Its close stops the three-step loader by itself (through the stop that loader installs).
    popUpProgress = ScreenChrome::create(kDownLoadGroup, this);
    if (popUpProgress) popUpProgress->hide();
    webView = ScreenChrome::create(kWebViewGroup, this);
    if (webView) webView->hide();
    slideBar = ScreenChrome::create(kSlideBar, this);
}

void TestCarouselLayoutView::viewActivate() {
    // Later activations change nothing, so the level, the teacher and the rows stay as they were
    // left.
    if (m_created) return;
    m_created = true;
    // This comes first because the lit teacher and the list below both depend on the indexes it
    // restores.
    readData();
    carouseGroup->setCarouseAc(kCarouseAc);
    // The stored teacher's picture is the lit one.
    setAlpha(oneTeacher, m_teacherNum == 0 ? 1.0 : 0.5);
    setAlpha(twoTeacher, m_teacherNum == 1 ? 1.0 : 0.5);
    showList();
    layoutChildren();
}

void TestCarouselLayoutView::readData() {
    m_levels.clear();
    if (const ArrayPtr all = data().toArray())
        for (const Value& v : all->items())
            m_levels.append(VideoLevel(v));
    // Without records the count is taken as 1, so m_cenNum becomes 0 and the range check in
    // currentList() returns an empty list.
    const int levels = qMax(1, int(m_levels.size()));
    m_cenNum = storedIndex(kCenNum, levels);
    m_teacherNum = storedIndex(kTeacherNum, 2);
}

QList<VideoEntry> TestCarouselLayoutView::currentList() const {
    if (m_cenNum < 0 || m_cenNum >= m_levels.size()) return {};
    return m_levels.at(m_cenNum).videos(m_teacherNum);
}

void TestCarouselLayoutView::showList() {
    // Old rows live on until the event loop deletes them, but they leave m_rows at once, so
    // layoutChildren() places only the new ones.
    for (GrammarVideoRender* row : m_rows)
        row->deleteLater();
    m_rows.clear();
    for (const VideoEntry& entry : currentList()) {
        auto* row = new GrammarVideoRender(list->content());
        row->setData(entry);
        row->onTap = [this](GrammarVideoRender* r) { playRow(r); };
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_rows.append(row);
    }
    // Index 1 gives the numeral 二; index 4 has no entry in the list and falls back to the number
    // 5.
    m_listTitle->setText(QStringLiteral("第%1级 · %2")
                             .arg(QStringList{QStringLiteral("一"), QStringLiteral("二"),
                                              QStringLiteral("三"), QStringLiteral("四")}
                                      .value(m_cenNum, QString::number(m_cenNum + 1)),
                                  m_teacherNum == 0 ? m_oneName->text() : m_twoName->text()));
    layoutChildren();
}

void TestCarouselLayoutView::chooseTeacher(int teacher) {
    setAlpha(oneTeacher, teacher == 0 ? 1.0 : 0.5);
    setAlpha(twoTeacher, teacher == 1 ? 1.0 : 0.5);
    // The index must change before showList(), since both currentList() and the heading read it.
    m_teacherNum = teacher;
    showList();
    Config::per().setProperty(kTeacherNum, teacher);
    Config::per().save();
}

void TestCarouselLayoutView::chooseLevel(int level) {
    // The index is stored as given; readData() checks it against the records when it is read back.
    m_cenNum = level;
    showList();
    Config::per().setProperty(kCenNum, level);
    Config::per().save();
}

void TestCarouselLayoutView::playRow(GrammarVideoRender* row) {
    // The network check stands first, so a tap without a connection shows the error and leaves the
    // row without a star.
    if (!CustomAdvertise::isCanNet) {
        if (auto* popUp = dynamic_cast<DownLoadGroup*>(popUpProgress)) {
            popUp->show();
            popUp->raise();
            popUp->showNetError();
        }
        return;
    }
    const VideoEntry entry = row->data();
    // Tested before the star is set, so a tap on the placeholder row doesn't mark it.
    if (entry.title() == PLACEHOLDER) return;
    // The star first, whether the video plays or only its address shows.
    entry.setImg(Style::starFullPicture);
    row->addIco();
    if (CustomAdvertise::htmlVideo && CustomAdvertise::showWeb()) {
        if (auto* menu = dynamic_cast<SlideBar*>(slideBar)) menu->outOpenVideoWeb(entry.url());
        // The built-in player stays closed on this path, even when the side menu is not a SlideBar
        // and no address is shown.
        return;
    }
    videoUi->show();
    videoUi->raise();
    // Raising the player put it above its siblings; the side menu has to go back on top to stay
    // reachable.
    if (slideBar) slideBar->raise();
    videoUi->PlayVideo(entry.redUrl().isEmpty() ? entry.url() : entry.redUrl());
}

void TestCarouselLayoutView::androidBack() {
    // Each call undoes one thing: the side menu has the first turn here, then the player, then the
    // screen itself. In backClean() the player comes before the menu.
    if (sideMenuBack(slideBar)) return;
    if (!videoUi->isHidden()) {
        videoUi->backEvent();
        return;
    }
    leave();
}

void TestCarouselLayoutView::backClean() {
    // isHidden() tells only whether the player itself was hidden, while isVisible() would also
    // depend on its parents.
    if (!videoUi->isHidden()) {
        videoUi->backEvent();
        return;
    }
    if (auto* menu = as<SideMenu>(slideBar); menu && menu->hasMove()) {
        menu->clickMove();
        return;
    }
    leave();
}

void TestCarouselLayoutView::leave() {
    if (ViewNavigator* nav = navigator()) nav->popView();
}

void TestCarouselLayoutView::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

// Places everything by hand from the current width and height. It runs on a resize and after each
// change of the rows, so it must give the same result when repeated.
void TestCarouselLayoutView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const int barH = Style::topBarHeight(W);
    if (topGroup) topGroup->setGeometry(0, 0, W, barH);
    // The carousel keeps the phone's proportions on a pad: its pictures are 0.9 W wide.
    const int carouselY = barH + qRound(0.04 * W);
    // With W = 400 the pictures are 360 wide and the height is 360 * 420 / 760, rounded to 199;
    // the teachers then start 231 below the bar, with 16 above and below the carousel.
    const int carouselH = qRound(0.9 * W * 420.0 / 760.0);
    carouseGroup->setGeometry(0, carouselY, W, carouselH);

    const double unit = Style::phoneUnit(W, H);
    const int teacherSide = qRound(0.17 * unit);
    const int teacherY = carouselY + carouselH + qRound(0.04 * W);
    oneTeacher->setGeometry(qRound(0.3 * W - teacherSide / 2.0), teacherY, teacherSide, teacherSide);
    twoTeacher->setGeometry(qRound(0.7 * W - teacherSide / 2.0), teacherY, teacherSide, teacherSide);
    const int nameH = qRound(0.06 * unit);
    for (QLabel* l : {m_oneName, m_twoName})
        l->setFont(Style::font(qMax(12.0, 0.036 * unit)));
    // Each name is 0.4 W wide and centred under its picture, so the two run from 0.1 W to 0.5 W
    // and from 0.5 W to 0.9 W and meet without overlapping.
    m_oneName->setGeometry(qRound(0.3 * W - 0.2 * W), teacherY + teacherSide, qRound(0.4 * W), nameH);
    m_twoName->setGeometry(qRound(0.7 * W - 0.2 * W), teacherY + teacherSide, qRound(0.4 * W), nameH);

    const int titleY = teacherY + teacherSide + nameH + qRound(0.01 * H);
    const int margin = qRound(0.04 * W);
    m_listTitle->setFont(Style::font(qMax(13.0, 0.04 * unit), true));
    m_listTitle->setGeometry(margin, titleY, W - 2 * margin, qRound(0.06 * unit));
    const int listY = titleY + qRound(0.06 * unit);
    // On a short window the space below the heading can be zero or negative; the list keeps a
    // height of at least 1.
    list->setGeometry(0, listY, W, qMax(1, H - listY));
    const int rowH = qRound(0.15 * unit);
    const int gap = qRound(0.025 * unit);
    int y = qRound(0.01 * H);
    // A unit of 400 gives rows 60 high with gaps of 10, so each row starts 70 below the one
    // before.
    for (GrammarVideoRender* row : m_rows) {
        row->setDecoratorWidth(rowH * 0.4);
        row->setDecoratorHeight(rowH * 0.4);
        row->setGeometry(margin, y, W - 2 * margin, rowH);
        y += rowH + gap;
    }
    // The content grows with the rows but is never shorter than the viewport, even with no rows.
    list->content()->resize(W, qMax(y + margin, list->viewport()->height()));

    for (QWidget* w : std::initializer_list<QWidget*>{popUpProgress, webView, slideBar})
        if (w) w->setGeometry(rect());
    // A player that reports hasTurn() keeps its own geometry, which a new layout would otherwise
    // overwrite.
    if (!videoUi->hasTurn()) videoUi->setGeometry(rect());
}
