/*
 * Builds the home screen and routes input between its layers: the lesson list with its rating
 * link, the wrong-answer badge, the top bar, the play area, and the dialogs and side menu kept in
 * slots. The constructor creates the children, then fills the list from the store or the package,
 * and last starts watching the application's events for swipes. A slot's get() makes its piece
 * when needed, while made() returns only what exists, so code that merely asks, closes or lays out
 * uses made() and allows for null. What the back key and a swipe do depends on what is showing at
 * that moment.
 */
#include "textbook/ParlinoView.h"

#include "BuildSettings.h"
#include "core/Config.h"
#include "exam/ExamAs.h"
#include "platform/Platform.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/MoveEffect.h"
#include "shell/PromptRules.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"
#include "shell/TapTracker.h"
#include "textbook/BookControlData.h"
#include "textbook/ChromeSlot.h"
#include "textbook/HomeList.h"
#include "textbook/HomePageList.h"
#include "textbook/HomePageRender.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace ScreenChrome;

namespace {
// A horizontal move of at least this share of the screen's width (and mostly sideways) is a swipe.
constexpr double kSwipeShare = 0.18;

// The round wrong-answer badge: "错题" over the count.
class WrongBadge : public QWidget {
public:
    explicit WrongBadge(QWidget* parent, std::function<void()> onTap) : QWidget(parent) {
        setObjectName(QStringLiteral("wrongCirl"));
        new TapTracker(this, std::move(onTap));
        setCursor(Qt::PointingHandCursor);
        m_caption = new QLabel(QStringLiteral("错题本"), this);
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("wrongStr"));
        for (QLabel* l : {m_caption, m_count}) {
            l->setAlignment(Qt::AlignCenter);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        }
    }
    QLabel* count() const { return m_count; }
    void resizeEvent(QResizeEvent*) override {
        const int d = width();
        // The count sits above the caption: on a badge 100 wide it takes y 16 to 56 and the
        // caption 56 to 80.
        m_count->setFont(Style::font(d * 0.3, true));
        m_count->setGeometry(0, qRound(d * 0.16), d, qRound(d * 0.4));
        m_caption->setFont(Style::font(qMax(10.0, d * 0.16)));
        m_caption->setGeometry(0, qRound(d * 0.56), d, qRound(d * 0.24));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The inset leaves room for the shadow, which is the same ellipse 3 pixels lower: the
        // circle ends 4 pixels above the bottom edge and the shadow 1 pixel above it.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -4);
        p.setBrush(QColor(120, 20, 20, 50));
        p.drawEllipse(r.translated(0, 3));
        p.setBrush(Style::badge);
        p.drawEllipse(r);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
    }

private:
    QLabel* m_caption;
    QLabel* m_count;
};
} // namespace

ParlinoView::ParlinoView(QWidget* parent, StartDialogs startDialogs)
    : NavigatorView(parent), m_startDialogs(startDialogs) {
    setObjectName(QStringLiteral("ParlinoView"));
    APPData::getInstance(); // preparation: the start-up housekeeping runs before the content
    createChildren();
    creationComplete();
    // Installed on the application, the filter also sees events sent to other widgets, so a swipe
    // that starts on a child is noticed.
    qApp->installEventFilter(this);
}

ParlinoView::~ParlinoView() {
    // The listener captures this and is registered with an event source outside the view, so it
    // has to be removed before the view goes.
    CustomAdvertise::events().removeEventListener(CustomAdvertise::IS_UPDATE_CHANGE, m_updateListener);
}

void ParlinoView::createChildren() {
    // Drawing order, lowest first: list, badge, top bar, wrong-answer panel, play area,
    // update notice, exit dialog, consent dialog, side menu (its pages open over the dialogs).
    homePageList = new HomePageList(this);
    storeLabel = new TapLabel(QStringLiteral("喜欢这个应用？去应用市场给我们评个分吧 ›"), nullptr, [] {
        Platform::deviceInfo().openUrl(QStringLiteral("market://details?id=") +
                                       QString::fromUtf8(BuildSettings::marketId));
    });
    storeLabel->setObjectName(QStringLiteral("storeLabel"));
    storeLabel->setAlignment(Qt::AlignCenter);
    storeLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::primary)));
    homePageList->setFooter(storeLabel);

    auto* badge = new WrongBadge(this, [this] { badgeTapped(); });
    wrongCirl = badge;
    wrongStr = badge->count();
    wrongCirl->hide();

    topGroup = ScreenChrome::create(kThreeStepTopNavigatorGroup, this);
    if (topGroup) {
        topGroup->addEventListener(QStringLiteral("callOutEvent"), [this](Event&) {
            if (auto* menu = as<SideMenu>(slideBar())) menu->clickMove();
        });
        // Going back only closes a menu that exists and reports hasMove(), so made() is used and
        // no menu is created for it.
        topGroup->addEventListener(QStringLiteral("backEvent"), [this](Event&) {
            if (auto* menu = as<SideMenu>(m_menuSlot->made()); menu && menu->hasMove()) menu->clickMove();
        });
    }
    // The panels, dialogs and the menu that no first frame shows are made when first needed;
    // each slot is prepared here, in drawing order.
    const auto fill = [this](DispatcherWidget* piece) { piece->setGeometry(rect()); };
    m_wrongSlot = std::make_unique<ChromeSlot>(this, kWrongGroup, [fill](DispatcherWidget* piece) {
        fill(piece);
        piece->hide();
    });
    m_wrongSlot->prepare();

    playGroup = PlayGroup::make(this, QStringLiteral("playGroup"), yUp, yDown);

    m_updateSlot = std::make_unique<ChromeSlot>(this, kUpdateGroup, [fill](DispatcherWidget* piece) {
        fill(piece);
        piece->setVisible(CustomAdvertise::isUpdate()); // and on top, when it shows
    });
    m_updateSlot->prepare(CustomAdvertise::isUpdate());
    // When an update turns up later, get() makes the notice and the set-up above shows it; the
    // returned id is kept for the destructor.
    m_updateListener =
        CustomAdvertise::events().addEventListener(CustomAdvertise::IS_UPDATE_CHANGE, [this](Event&) {
            if (CustomAdvertise::isUpdate()) m_updateSlot->get();
        });
    m_exitSlot = std::make_unique<ChromeSlot>(this, kExitGroup, [fill](DispatcherWidget* piece) {
        fill(piece);
        piece->hide();
    });
    m_exitSlot->prepare();
    m_privateSlot = std::make_unique<ChromeSlot>(this, kPrivateGroup, [this, fill](DispatcherWidget* piece) {
        fill(piece);
        piece->setVisible(!PromptRules::consentGiven()); // also when made over a view on show
        piece->addEventListener(QStringLiteral("openPrivate"), [this](Event&) {
            if (auto* menu = as<SideMenu>(slideBar())) menu->openPrivate(QStringLiteral("private"));
        });
        piece->addEventListener(QStringLiteral("openUse"), [this](Event&) {
            if (auto* menu = as<SideMenu>(slideBar())) menu->openPrivate(QStringLiteral("use"));
        });
        piece->addEventListener(QStringLiteral("surePrivate"),
                                [](Event&) { APPData::getInstance().recordFristDown(); });
    });
    // The argument is true only for a view told to bring its dialogs along while consent is
    // missing; otherwise the dialog waits for openStartDialogs() or another call of get().
    m_privateSlot->prepare(m_startDialogs == StartDialogs::WithView && !PromptRules::consentGiven());
    m_menuSlot = std::make_unique<ChromeSlot>(this, kSlideBar, fill);
    m_menuSlot->prepare();
}

DispatcherWidget* ParlinoView::slideBar() {
    return m_menuSlot->get();
}

DispatcherWidget* ParlinoView::privateShow() {
    return m_privateSlot->get();
}

DispatcherWidget* ParlinoView::exitGroup() {
    return m_exitSlot->get();
}

DispatcherWidget* ParlinoView::updateGroup() {
    return m_updateSlot->get();
}

DispatcherWidget* ParlinoView::wrongGroup() {
    return m_wrongSlot->get();
}

DispatcherWidget* ParlinoView::madeWrongGroup() const {
    return m_wrongSlot->made();
}

void ParlinoView::openStartDialogs() {
    // Making the dialog is enough, since its set-up makes it visible while consent is missing.
    if (!PromptRules::consentGiven()) m_privateSlot->get();
}

void ParlinoView::creationComplete() {
    const QString version = APPData::versionNum;
    m_storeKey = HomeList::storeKey(version);
    Store& per = Config::per();
    if (ArrayPtr stored = HomeList::stored(per, version)) {
        m_homeList = stored;
        homePageList->setSections(m_homeList);
        refreshBadge();
    } else {
        // First start of this version: the list is built from the file; the badge stays hidden.
        m_homeList = HomeList::buildFromPackage(per, version);
        // An empty array stands in when the package gives no list, so setSections() and m_homeList
        // do not get a null.
        if (!m_homeList) m_homeList = Array::create();
        homePageList->setSections(m_homeList);
    }
    APPData::getInstance().recordFristDown(); // at every start, consent or not
    BookControlData::getInstance().setFHomeView(this);
}

// Zero or less gives an empty text, 10 gives "10" and 11 gives "10+", so the text has three
// characters at most.
QString ParlinoView::badgeText(int n) {
    if (n <= 0) return QString();
    return n > 10 ? QStringLiteral("10+") : QString::number(n);
}

void ParlinoView::refreshBadge() {
    const int n = Exam::ExamAs::getInstance().wrongAc.size();
    // With no wrong answers the badge keeps its present text and visibility.
    if (n <= 0) return;
    wrongStr->setText(badgeText(n));
    wrongCirl->show();
}

void ParlinoView::badgeTapped() {
    // After the tap the badge stays away until refreshBadge() runs with a count above zero.
    wrongCirl->hide();
    if (DispatcherWidget* panel = wrongGroup()) {
        panel->show();
    }
}

void ParlinoView::cleanEvent() {
    if (auto* menu = as<SideMenu>(m_menuSlot->made())) menu->cleanEvent();
    // The home list file is read within creation, so no read is ever left running.
}

// Handles one thing per press and returns at the first match, so the order of the tests matters: a
// lower layer tested earlier would close beneath what the user sees.
void ParlinoView::androidBack() {
    // Only what has been made can be open.
    SideMenu* menu = as<SideMenu>(m_menuSlot->made());
    // The text pages are tested before the consent dialog because they open over it: a press
    // closes the page and leaves the dialog waiting.
    if (menu && menu->usePrivateVisible()) {
        menu->usePrivateSetUnVisible();
        return;
    }
    if (isShown(m_privateSlot->made())) return; // no way past the consent dialog
    if (menu && menu->feeBackVisible()) {
        menu->feeBackBackClean();
        return;
    }
    if (menu && menu->hasMove()) {
        menu->clickMove();
        return;
    }
    // An open play area uses up the press even when its first child is missing or does not
    // implement IAndroidBack, so the tests below are not reached.
    if (playGroup->isOpen()) {
        if (auto* runner = dynamic_cast<IAndroidBack*>(playGroup->firstChild())) runner->androidBack();
        return;
    }
    if (DispatcherWidget* wrong = madeWrongGroup(); isShown(wrong)) {
        if (auto* panel = as<WrongBook>(wrong))
            panel->closeView();
        else
            wrong->hide();
        return;
    }
    DispatcherWidget* exit = exitGroup();
    if (!exit) return;
    // The dialog is made hidden, so the first press shows it and the next one hides it again.
    exit->setVisible(exit->isHidden());
    if (!exit->isHidden()) exit->raise();
}

void ParlinoView::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void ParlinoView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const int barH = Style::topBarHeight(W);
    if (topGroup) topGroup->setGeometry(0, 0, W, barH);
    homePageList->setGeometry(0, barH, W, H - barH);
    storeLabel->setFont(Style::font(qMax(12.0, 0.034 * Style::phoneUnit(W, H))));
    const int d = qRound(0.17 * Style::phoneUnit(W, H));
    // For a 400 by 800 view with a phoneUnit of 400, d is 68 and the badge sits at (312, 700), 20
    // from the right edge and 32 from the bottom. The list's bottom space is then 68 + 32 - 12 =
    // 88, which is 12 less than the distance from the badge's top to the view's bottom.
    wrongCirl->setGeometry(W - d - qRound(0.05 * W), H - d - qRound(0.04 * H), d, d);
    homePageList->setBottomSpace(d + qRound(0.04 * H) - qRound(0.03 * W));
    homePageList->layoutContent();
    playGroup->fitTo(size());
    // Pieces not made yet are null here and get the view's size from fill when they are made.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_wrongSlot->made(), m_updateSlot->made(), m_exitSlot->made(),
                                         m_privateSlot->made(), m_menuSlot->made()})
        if (w) w->setGeometry(rect());
}

bool ParlinoView::modalPromptShown() const {
    // The consent dialog, the exit dialog and the update notice each wait for an answer; the
    // menu's own text pages open over them, the menu itself does not.
    return isShown(m_privateSlot->made()) || isShown(m_exitSlot->made()) || isShown(m_updateSlot->made());
}

bool ParlinoView::eventFilter(QObject* watched, QEvent* event) {
    // On a view 400 wide the move must reach 72 pixels and be more than twice as wide as high: 80
    // across with 30 down counts, 80 with 45 does not.
    if (const std::optional<QPoint> d = m_swipe.feed(watched, event, this))
        if (qAbs(d->x()) >= kSwipeShare * width() && qAbs(d->x()) > 2 * qAbs(d->y())) swiped(d->x());
    // Returning false lets the event go on to its receiver, so watching for swipes takes no taps
    // away from the widgets.
    return false;
}

void ParlinoView::swiped(int dx) {
    if (modalPromptShown()) return;
    // Towards the right only closes, and a menu not made yet is closed.
    auto* menu = as<SideMenu>(dx < 0 ? slideBar() : m_menuSlot->made());
    if (!menu) return;
    menu->moveTo(dx < 0 ? QStringLiteral("left") : QStringLiteral("right"));
}
