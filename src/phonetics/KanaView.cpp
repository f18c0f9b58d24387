/*
 * Runs the road screen of the phonetics course: it takes the road from the store or builds it,
 * lays it out as stretches and opens a balloon for a tapped level. Taps on level buttons arrive
 * through roadGroup at clickLevel(); an action chosen in the balloon goes through clickChooseBtn()
 * to PControlData, which handles it. m_preHomeBtn names the button whose balloon counts as open
 * and is cleared as soon as closing starts, though the balloon stays visible until the closing
 * effect ends. An application-wide event filter notices the presses and wheel turns that close it.
 */
#include "phonetics/KanaView.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/TextTable.h"
#include "core/records/RoadChapter.h"
#include "lesson/VideoGroup.h"
#include "phonetics/ChooseButton.h"
#include "phonetics/HomeButton.h"
#include "phonetics/HomeImg.h"
#include "phonetics/HomeShowTip.h"
#include "phonetics/KanaRoad.h"
#include "phonetics/PControlData.h"
#include "phonetics/RoadGroup.h"
#include "phonetics/RoadLayout.h"
#include "phonetics/SingleHomeGroup.h"
#include "platform/Platform.h"
#include "shell/APPData.h"
#include "shell/ChromeInterfaces.h"
#include "shell/CustomEvent.h"
#include "shell/CustomPlayMp3.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"
#include "shell/ScaleEffect.h"
#include "shell/ScreenRegistry.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/ViewNavigator.h"
#include "textbook/MicNotice.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

using namespace ScreenChrome;

namespace {
constexpr int kScaleMs = 220;
constexpr double kTopShare = 0.11; // the top strip, a share of the width

// The back arrow of the top strip.
class BackArrow : public QWidget {
public:
    explicit BackArrow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("backBtn"));
        setCursor(Qt::PointingHandCursor);
    }
    // The sizes follow the shorter side: at 44 pixels the arms end 4.4 right of the centre and
    // 9.68 above and below it, the tip lies 5.28 to the left, and the pen is 3.96 wide. The pen
    // does not get thinner than 2.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = qMin(width(), height());
        const QPointF c(width() / 2.0, height() / 2.0);
        p.setPen(QPen(Style::text, qMax(2.0, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath arrow;
        arrow.moveTo(c.x() + s * 0.1, c.y() - s * 0.22);
        arrow.lineTo(c.x() - s * 0.12, c.y());
        arrow.lineTo(c.x() + s * 0.1, c.y() + s * 0.22);
        p.drawPath(arrow);
    }
};
} // namespace

void KanaView::registerScreen() {
    ScreenRegistry::registerScreen(ScreenRegistry::kKanaView, [] { return new KanaView; });
    // The road's video player keeps resume positions without saving the store.
    ScreenChrome::install(kPVideoGroup,
                          [](QWidget* host) -> DispatcherWidget* { return new PVideoGroup(host); });
}

KanaView::KanaView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("KanaView"));
    createChildren();
    // Installed after createChildren(), because eventFilter() uses roadSlide and showTip without
    // checking them for null.
    qApp->installEventFilter(this);
}

KanaView::~KanaView() {
    // The filter goes first, so no event comes in during the teardown. The effects are deleted
    // here, while the balloon and overlay they work on still exist; those go later with the base
    // class.
    qApp->removeEventFilter(this);
    delete scaleShow;
    delete scalenNoShow;
    delete fadeProgress;
}

void KanaView::createChildren() {
    // Drawing order, lowest first: the road, the top strip, the balloon, the play areas, the
    // video player, the progress overlay, the notices and dialogs, the side menu.
    roadSlide = new TouchScrollArea(this);
    roadSlide->setObjectName(QStringLiteral("roadSlide"));
    roadGroup = new RoadGroup(roadSlide->content());

    topRect = new QWidget(this);
    topRect->setObjectName(QStringLiteral("topRect"));
    topRect->setAutoFillBackground(true);
    QPalette pal = topRect->palette();
    pal.setColor(QPalette::Window, Style::card);
    topRect->setPalette(pal);
    auto* title = new QLabel(QStringLiteral("法语发音"), topRect);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    backBtn = new BackArrow(this);
    new TapTracker(backBtn, [this] { backClean(); });
    leftBtn = new QWidget(this);
    leftBtn->setObjectName(QStringLiteral("leftBtn"));
    leftBtn->hide();
    new TapTracker(leftBtn, [this] {
        if (auto* menu = as<SideMenu>(slideBar)) menu->clickMove();
    });

    showTip = new HomeShowTip(this);
    showTip->hide();
    scaleShow = new ScaleEffect(showTip, 0.1, 1.0, kScaleMs);
    scalenNoShow = new ScaleEffect(showTip, 1.0, 0.1, kScaleMs);
    scaleShow->addEventListener(Effect::EFFECT_END, [this](Event&) { scaleShowEnded(); });
    scalenNoShow->addEventListener(Effect::EFFECT_END, [this](Event&) { scaleNoShowEnded(); });

    playGroup = PlayGroup::make(this, QStringLiteral("playGroup"), yUp, yDown);
    practiseGroup = PlayGroup::make(this, QStringLiteral("practiseGroup"), yPractiseUp, yPractiseDown);
    testPlayGroup = PlayGroup::make(this, QStringLiteral("testPlayGroup"), yRecordUp, yRecordDown);

    videoUi = ScreenChrome::create(kPVideoGroup, this);
    if (videoUi) videoUi->hide();

    progress = ProgressGroup::makeWithFade(this, fadeProgress);

    recordPrivate = new MicNotice(this);
    recordPrivate->hide();
    exitGroup = ScreenChrome::create(kExitGroup, this);
    if (exitGroup) exitGroup->hide();
    privateShow = ScreenChrome::create(kPrivateGroup, this);
    // slideBar is still null here, as it is created on the next line to lie on top. The function
    // reads the member when called, so it finds the menu then.
    wireConsent(privateShow, [this] { return slideBar; });
    slideBar = ScreenChrome::create(kSlideBar, this);
}

void KanaView::viewActivate() {
    creationComplete();
}

void KanaView::creationComplete() {
    // Activation can come more than once, but a second run would add the stretches and listeners
    // to roadGroup again.
    if (m_created) return;
    m_created = true;
    PControlData& control = PControlData::getInstance();
    control.setHomeView(this); // first: the store key needs the course type
    const ObjectPtr d = data().toObject();
    const QString type = d ? d->text(QStringLiteral("type")) : PControlData::COURSE_TYPE;
    m_acName = KanaRoad::roadKey(type, Config::localLanguage);
    if (ArrayPtr stored = KanaRoad::stored(Config::per(), type, Config::localLanguage)) {
        m_array = stored;
        creatHomeList();
    } else {
        // Keeps array() non-null when the road file can't be read; the home list is then built
        // with no stretches.
        m_array = Array::create();
        loadXml();
    }
    if (Config::isPSingle) {
        backBtn->hide();
        leftBtn->show();
    }
    layoutChildren();
}

void KanaView::loadXml() {
    // The road file is read once per store: from then on the stored road is the road.
    const std::optional<QByteArray> file = Platform::package().read(KanaRoad::filePath());
    std::optional<KanaRoad::Built> built;
    if (file) built = KanaRoad::parse(*file, Config::language(), Config::isForeign);
    if (built) {
        PControlData& control = PControlData::getInstance();
        // The road is saved under control._type but looked up in creationComplete() under the type
        // from data(). The two must agree, or the stored road is not found and the next opening
        // builds a new one without the learner's progress.
        KanaRoad::store(Config::per(), *built, control._type, Config::localLanguage, APPData::versionNum);
        control.allTask = Value(built->allTask);
        m_array = built->road;
    }
    // An unreadable file leaves the road empty and stores nothing; the next opening tries again.
    creatHomeList();
}

void KanaView::creatHomeList() {
    const double W = Config::screenWidth(), H = Config::screenHeight();
    double y = 0;
    const QList<RoadChapter> chapters = recordsOf<RoadChapter>(m_array);
    for (int i = 0; i < chapters.size(); ++i) {
        const RoadLayout::Mascot mascot = RoadLayout::mascotOf(i);
        auto* stretch =
            new SingleHomeGroup(chapters.at(i), mascot.name, RoadLayout::directionOf(i),
                                QColor::fromRgb(mascot.topColor), QColor::fromRgb(mascot.backColor));
        const double h = RoadLayout::stretchHeight(int(chapters.at(i).levels().size()), H);
        stretch->setGeometry(0, qRound(y), qRound(W), qRound(h));
        // The sum stays unrounded, so rounding errors don't add up down the road: stretches of
        // 100.4 start at 0, 100 and 201, where summing rounded heights would put the third at 200.
        y += h;
        roadGroup->addElement(stretch);
    }
    roadGroup->resize(qRound(W), qRound(y));
    roadGroup->addEventListener(CustomEvent::CLICK_BTN, this, &KanaView::clickEvent);
    roadGroup->addEventListener(HomeButton::HIDE_SHOW_TIP, [this](Event&) { hideShowTipEvent(); });
    roadGroup->addEventListener(CustomEvent::CLICK_IMG, [](Event&) {}); // nothing sends it
    showTip->addEventListener(CustomEvent::CLICK_CHOOSE_BTN, this, &KanaView::clickChooseBtn);
}

HomeButton* KanaView::preHomeBtn() const {
    return m_preHomeBtn;
}

QList<HomeButton*> KanaView::buttons() const {
    QList<HomeButton*> all;
    for (SingleHomeGroup* s : roadGroup->stretches())
        all += s->buttons();
    return all;
}

double KanaView::scrollPosition() const {
    return roadSlide->verticalScrollBar()->value();
}

void KanaView::setScrollPosition(double y) {
    roadSlide->verticalScrollBar()->setValue(qRound(y));
}

void KanaView::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void KanaView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const int barH = qRound(kTopShare * W);
    topRect->setGeometry(0, 0, W, barH);
    if (auto* title = topRect->findChild<QLabel*>(QStringLiteral("titleLabel"))) {
        // At a width of 1000 the strip is 110 high and the title 39.6; at 400 the strip is 44 and
        // 0.36 of it would be 15.84, so the minimum of 16 applies.
        title->setFont(Style::font(qMax(16.0, 0.36 * barH), true));
        title->setGeometry(topRect->rect());
    }
    backBtn->setGeometry(0, 0, barH, barH);
    leftBtn->setGeometry(0, 0, barH, barH);
    roadSlide->setGeometry(0, barH, W, H - barH);
    roadSlide->content()->resize(W, qMax(roadGroup->height(), roadSlide->viewport()->height()));
    // An open balloon is left alone, since showTips() placed it beside its button.
    if (showTip->isHidden()) showTip->setGeometry(0, showTip->y(), W, qRound(showTip->showHeight()));
    for (PlayGroup* area : {playGroup, practiseGroup, testPlayGroup})
        area->fitTo(size());
    for (QWidget* w : std::initializer_list<QWidget*>{videoUi, exitGroup, privateShow, slideBar})
        if (w) w->setGeometry(rect());
    progress->setGeometry(rect());
    recordPrivate->setGeometry(rect());

    if (isVisible()) applyStoredPosition();
}

void KanaView::showEvent(QShowEvent* event) {
    NavigatorView::showEvent(event);
    // The scroller knows its range once its parts have been shown and sized.
    QMetaObject::invokeMethod(
        this, [this] { applyStoredPosition(); }, Qt::QueuedConnection);
}

// Without the m_positioned guard, each later resize would throw the learner back from where they
// have scrolled to the stored place.
void KanaView::applyStoredPosition() {
    // The stored scroll position, once, when the road has its size.
    if (m_positioned || roadGroup->height() <= 0) return;
    m_positioned = true;
    const Value stored = Config::per().getProperty(PControlData::getInstance().positionKey());
    setScrollPosition(stored.toNumber() != 0 ? stored.toNumber() : 0);
}

// ---------------------------------------------------------------------------------------------
// The balloon

void KanaView::clickEvent(Event& e) {
    auto* button = dynamic_cast<HomeButton*>(e.target());
    if (button) clickLevel(button);
}

void KanaView::clickLevel(HomeButton* button) {
    if (!button) return;
    m_preImGroup = nullptr;
    if (scalenNoShow->isPlaying()) scalenNoShow->finish();
    if (scaleShow->isPlaying()) scaleShow->finish();
    // A level in this state goes straight to the controller with an empty record and gets no
    // balloon. m_preHomeBtn is not set to it, so this branch must stay ahead of the comparison
    // below.
    if (button->btnData.btnState() == RoadLevel::SKIP) {
        PControlData::getInstance().decideData(button, RoadLevel(), QString(), true);
        return;
    }
    if (button == m_preHomeBtn) {
        // Cleared before the effect starts, so that an action tapped during the 220 ms of closing
        // finds no button in clickChooseBtn() and does nothing.
        m_preHomeBtn = nullptr;
        scalenNoShow->play();
        return;
    }
    m_preHomeBtn = button;
    const QPoint P = button->mapTo(this, QPoint(0, 0));
    showTip->backColor = button->topColor;
    m_nowBtn = button; // before the balloon scales in: its end plays this level's sound
    // The 10 taken off here is added back in showTips() for the scale centre. For a button at x
    // 100 that is 60 wide, x is 120 and the balloon grows from 130, the button's middle. The
    // balloon starts at x 0 of the screen, so both share the same x coordinates.
    showTips(P.x() + button->width() / 2.0 - 10, P.y() + button->height() + 10, button->btnData);
}

void KanaView::showTips(double x, double y, const RoadLevel& data) {
    showTip->setData(data.object());
    showTip->tipX = x;
    const double excess = RoadLayout::tipExcess(y, showTip->showHeight(), Config::screenHeight(), width());
    // The balloon moves up and the road scrolls on by the same amount, so the balloon keeps its
    // place under the button: with an excess of 80, y goes from 700 to 620 and the scroll position
    // from 300 to 380.
    if (excess > 0) {
        y -= excess;
        setScrollPosition(scrollPosition() + excess);
    }
    showTip->setGeometry(0, qRound(y), width(), qRound(showTip->showHeight()));
    scaleShow->setCentre(QPointF(x + 10, 0));
    scalenNoShow->setCentre(QPointF(x + 10, 0));
    showTip->show();
    // Over the road, under what a level opens (its play areas, the download overlay).
    showTip->stackUnder(playGroup);
    scaleShow->play();
}

void KanaView::scaleShowEnded() {
    if (m_preImGroup) return;
    // Uses m_nowBtn, which closing does not clear, unlike m_preHomeBtn. It is a QPointer, so it
    // reads as null if the button has been deleted meanwhile.
    if (HomeButton* b = m_nowBtn) PControlData::getInstance().playLoopKana(b->btnData);
}

void KanaView::hideShowTipEvent() {
    if (showTip->isHidden()) return;
    if (scaleShow->isPlaying()) scaleShow->finish();
    // One gesture can call this several times, for instance a wheel turn of many steps; a closing
    // already under way must not start over.
    if (scalenNoShow->isPlaying()) return;
    m_preHomeBtn = nullptr;
    m_preImGroup = nullptr;
    scalenNoShow->play();
}

void KanaView::scaleNoShowEnded() {
    CustomPlayMp3::getStance().cleanMp3();
    hideTipNow();
}

void KanaView::hideTipNow() {
    // No balloon is open any more: the next tap on its button opens it again.
    m_preHomeBtn = nullptr;
    showTip->hide();
    // The closing effect ends at a tenth of the size, so the scale is put back before the
    // full-width geometry is set for the next opening.
    ScaleEffect::setScale(showTip, 1.0);
    showTip->setGeometry(0, showTip->y(), qRound(Config::screenWidth()), showTip->height());
}

void KanaView::clickChooseBtn(Event& e) {
    // An action tap while the balloon closes opens nothing.
    HomeButton* button = m_preHomeBtn;
    if (!button) return;
    auto* source = dynamic_cast<ChooseButton*>(e.target());
    if (!source) return;
    PControlData::getInstance().decideData(button, RoadLevel(source->chooseBtnData), source->btnType);
}

// The search climbs the parents because a press can land on a child of a button. Buttons are
// spared because the tap that follows goes to clickLevel(): had the press cleared m_preHomeBtn, a
// tap on the open level's button would open the balloon again instead of closing it.
void KanaView::roadPressed(QObject* watched) {
    // A press on a level button or on a mascot keeps the balloon; any other on the road
    // closes it.
    for (QObject* o = watched; o && o != roadSlide; o = o->parent())
        if (dynamic_cast<HomeButton*>(o) || dynamic_cast<HomeImg*>(o)) return;
    hideShowTipEvent();
}

bool KanaView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The application filter also sees events sent to windows, which are not widgets, so the
        // cast can give null. Qt passes an ignored press on to the parent widget, so one press may
        // come through here repeatedly.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == roadSlide || roadSlide->isAncestorOf(w))) roadPressed(watched);
        // The balloon spans the screen's width: a press beside its frame is a press on the road.
        if (w == showTip) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            // Closes for a press beside or below the frame but not above its top edge. With a
            // frame from (20, 12) to (380, 162), a press at (5, 60) closes the balloon and one at
            // (200, 5) leaves it open.
            if (!showTip->body().contains(at) && at.y() > showTip->body().top()) hideShowTipEvent();
        }
    }
    // The wheel of the desktop preview scrolls the road as a drag does, and a drag starts with
    // a press on the road: it closes the balloon, which would otherwise stay behind.
    if (event->type() == QEvent::Wheel) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && roadSlide->isAncestorOf(w)) hideShowTipEvent();
    }
    // Events are just observed: returning true would keep them from the widgets they are meant
    // for.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Back and leaving

void KanaView::androidBack() {
    if (isShown(progress)) {
        PControlData::getInstance().progresscloseEvent();
        return;
    }
    if (menuTakesBack(slideBar, privateShow)) return;
    for (PlayGroup* area : {testPlayGroup, practiseGroup}) {
        if (!area->isOpen()) continue;
        // An open run takes the key even if its first child can't handle Back; the return below
        // then ends the chain, so the screen isn't left from under it.
        if (auto* run = dynamic_cast<IAndroidBack*>(area->firstChild())) run->androidBack();
        return;
    }
    if (auto* video = as<VideoPlayer>(videoUi); video && isShown(videoUi)) {
        video->backEvent();
        return;
    }
    if (playGroup->isOpen()) {
        if (auto* panel = dynamic_cast<IAndroidBack*>(playGroup->firstChild())) panel->androidBack();
        return;
    }
    if (!showTip->isHidden()) {
        hideShowTipEvent();
        return;
    }
    // The arrow is hidden when Config::isPSingle is set. Back then doesn't leave the screen but
    // brings up the exit dialog, if there is one.
    if (!backBtn->isHidden()) {
        backClean();
        return;
    }
    if (exitGroup) exitGroup->show();
}

void KanaView::backClean() {
    // The controller was given this screen in creationComplete(), so it cleans up before the
    // navigator takes the screen away.
    PControlData::getInstance().cleanAll();
    leave();
}

void KanaView::leave() {
    if (ViewNavigator* nav = navigator()) nav->popView();
}
