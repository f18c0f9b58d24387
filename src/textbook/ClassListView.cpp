/*
 * Builds the lesson list screen, fills it with one row per entry, and decides what a Back press
 * closes. The constructor places the widgets in stacking order; the first activation adds the
 * rows, chooses the pad or phone layout and registers the screen with the controller. All geometry
 * is set in layoutChildren(), which runs after the fill and at each resize. Pieces that wait for
 * their first use are reached through slots: the accessors make them, while layout and Back look
 * only at those already made.
 */
#include "textbook/ClassListView.h"

#include "core/Config.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/PictureBox.h"
#include "shell/ProgressGroup.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"
#include "textbook/ChromeSlot.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/MicNotice.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>

using namespace ScreenChrome;

ClassListView::ClassListView(QWidget* parent) : NavigatorView(parent) {
    setObjectName(QStringLiteral("ClassListView"));
    createChildren();
}

ClassListView::~ClassListView() {
    // Deleted here, while the overlay still exists: the child widgets go later, in the base class
    // destructor.
    delete fadeProgress;
}

void ClassListView::createChildren() {
    // Drawing order, lowest first: picture, list, top bar, the play areas, the video player,
    // the progress overlay, the prompts and notices, the side menu.
    imgGroup = new QWidget(this);
    imgGroup->setObjectName(QStringLiteral("imgGroup"));
    m_topPicture = new PictureBox(imgGroup);
    m_topPicture->setSource(kTopPicture);
    m_bookLabel = new QLabel(imgGroup);
    m_bookLabel->setObjectName(QStringLiteral("bookLabel"));
    m_bookLabel->setTextFormat(Qt::PlainText); // the book title comes from the home list file
    m_frLabel = new QLabel(QStringLiteral("Allons-y !"), imgGroup);
    m_frLabel->setObjectName(QStringLiteral("frLabel"));
    m_tipLabel = new QLabel(QStringLiteral("学完的课程会点亮星星"), imgGroup);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    for (QLabel* l : {m_bookLabel, m_frLabel, m_tipLabel}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }

    list = new TouchScrollArea(this);
    list->setObjectName(QStringLiteral("list"));
    // The book title over the list of a pad, when no top bar shows it.
    m_padTitle = new QLabel(this);
    m_padTitle->setObjectName(QStringLiteral("padTitle"));
    m_padTitle->setTextFormat(Qt::PlainText);
    m_padTitle->setAlignment(Qt::AlignCenter);
    m_padTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_padTitle->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    m_padTitle->hide();

    // May be null when no factory is installed, so each later use of the bar checks for it.
    topGroup = ScreenChrome::create(kTopNavigatorGroup, this);
    if (topGroup) {
        // The first tap may also be what makes the menu, since slideBar() builds it on demand.
        topGroup->addEventListener(QStringLiteral("callOutEvent"), [this](Event&) {
            if (auto* menu = as<SideMenu>(slideBar())) menu->clickMove();
        });
        topGroup->addEventListener(QStringLiteral("backEvent"), [this](Event&) { backClean(); });
    }

    playGroup = PlayGroup::make(this, QStringLiteral("playGroup"), yUp, yDown);
    practiseGroup = PlayGroup::make(this, QStringLiteral("practiseGroup"), yPractiseUp, yPractiseDown);
    recordPlayGroup = PlayGroup::make(this, QStringLiteral("recordPlayGroup"), yRecordUp, yRecordDown);

    // The chrome that no first frame shows is made when first needed; each slot is prepared
    // here, in drawing order.
    const auto hidden = [this](DispatcherWidget* piece) {
        // A piece made late has missed the earlier layout passes, so it takes the screen's size
        // here; later resizes reach it through layoutChildren().
        piece->setGeometry(rect());
        piece->hide();
    };
    const auto slot = [this](const QString& name, ChromeSlot::SetUp setUp) {
        auto made = std::make_unique<ChromeSlot>(this, name, std::move(setUp));
        made->prepare();
        return made;
    };
    m_videoSlot = slot(kVideoGroup, hidden);

    progress = ProgressGroup::makeWithFade(this, fadeProgress);

    m_estimateSlot = slot(kEstimateView, hidden);
    recordPrivate = new MicNotice(this);
    recordPrivate->hide();
    m_popUpSlot = slot(kDownLoadGroup, hidden);
    m_webSlot = slot(kWebViewGroup, hidden);
    // Unlike the other slots, the menu is not hidden when made; whether it is out is asked through
    // hasMove(), not through its visibility.
    m_menuSlot = slot(kSlideBar, [this](DispatcherWidget* piece) { piece->setGeometry(rect()); });
}

// Asking for a piece through this or the accessors below makes it, and the result can be null.
// Code that only wants to know whether something is open uses the slot's made() instead.
DispatcherWidget* ClassListView::videoUi() {
    return m_videoSlot->get();
}

DispatcherWidget* ClassListView::estimateGroup() {
    return m_estimateSlot->get();
}

DispatcherWidget* ClassListView::popUpProgress() {
    return m_popUpSlot->get();
}

DispatcherWidget* ClassListView::webView() {
    return m_webSlot->get();
}

DispatcherWidget* ClassListView::slideBar() {
    return m_menuSlot->get();
}

QList<LessonEntry> ClassListView::entries() const {
    // Converts the whole array at each call, so callers should keep the result.
    return recordsOf<LessonEntry>(data().toArray());
}

void ClassListView::viewActivate() {
    createContent();
}

void ClassListView::createContent() {
    // A screen can be activated again, for instance when it is returned to; the flag keeps the
    // rows from being added twice.
    if (m_created) return;
    m_created = true;
    const QList<LessonEntry> all = entries();
    for (const LessonEntry& e : all) {
        auto* row = new CustomIconItemRenderer(list->content());
        row->setData(e);
        // Needed because a child added to a parent that is already visible stays hidden until it
        // is shown.
        row->show();
        m_rows.append(row);
    }
    // The title is taken from the first entry; an empty list has an empty title.
    const QString bookTitle = all.isEmpty() ? QString() : all.first().classTitleNum();
    m_bookTitle = bookTitle;

    // Layout rule: a pad (or a screen already taken for one) gets the list near the top, no
    // top picture, and the book title in the top bar; every later screen then sees a pad.
    const double W = Config::screenWidth(), H = Config::screenHeight();
    // The ratio is height to width: 768 x 1024 gives 1.33 and counts as a pad, 1080 x 1920 gives
    // 1.78 and does not. The width test avoids a division by zero.
    if (Config::appType() == QLatin1String("pad") || (W > 0 && H / W <= 1.62)) {
        Config::setAppType(QStringLiteral("pad"));
        m_pad = true;
        imgGroup->hide();
        if (auto* bar = as<TopBar>(topGroup))
            bar->setTitle(bookTitle);
        else
            m_padTitle->show();
    }
    // Adding rows causes no resize of the screen, so the layout is run by hand, after m_pad and
    // m_rows are set because both feed it.
    layoutChildren();
    BookControlData::getInstance().setHomeView(this);
}

void ClassListView::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void ClassListView::layoutChildren() {
    const int W = width(), H = height();
    // Nothing can be placed without a size; the resize that brings one runs the layout again.
    if (W <= 0 || H <= 0) return;
    const int barH = Style::topBarHeight(W);
    if (topGroup) topGroup->setGeometry(0, 0, W, barH);

    // At a width of 1080 the picture is 605 high. On a pad it is placed too, but stays hidden.
    const int imgH = qRound(0.56 * W);
    imgGroup->setGeometry(0, 0, W, imgH);
    m_topPicture->setGeometry(imgGroup->rect());
    // The labels keep to the left part of the picture, clear of its drawings.
    const int left = qRound(0.06 * W);
    const int textW = qRound(0.58 * W);
    // The lower limit keeps the text readable on narrow screens: below a width of about 311 the
    // size stays at 14.
    m_frLabel->setFont(Style::lessonFont(qMax(14.0, 0.045 * W), true));
    m_frLabel->setGeometry(left, barH + qRound(0.1 * W), textW, qRound(0.07 * W));
    m_bookLabel->setFont(Style::font(qMax(18.0, 0.07 * W), true));
    m_bookLabel->setGeometry(left, barH + qRound(0.17 * W), textW, qRound(0.11 * W));
    // Cut anew from the full title at each layout, so a wider screen shows more of it again. The
    // font has to be set first, as the cut is measured with it.
    m_bookLabel->setText(m_bookLabel->fontMetrics().elidedText(m_bookTitle, Qt::ElideRight, textW));
    m_tipLabel->setFont(Style::font(qMax(12.0, 0.034 * W)));
    m_tipLabel->setGeometry(left, barH + qRound(0.28 * W), textW, qRound(0.06 * W));

    m_padTitle->setFont(Style::font(qMax(16.0, 0.36 * barH), true));
    // Equal margins of a tenth of the width keep the title centred on the screen.
    m_padTitle->setGeometry(qRound(0.1 * W), 0, W - qRound(0.2 * W), barH);
    m_padTitle->setText(
        m_padTitle->fontMetrics().elidedText(m_bookTitle, Qt::ElideRight, m_padTitle->width()));

    const int listY = m_pad ? barH : imgH;
    list->setGeometry(0, listY, W, H - listY);

    const double unit = Style::phoneUnit(W, H);
    const int margin = qRound(0.04 * W);
    // Rows scale with the phone unit, not the width. With a unit of 1000 a row is 165 high and the
    // gap 25, so rows start 190 apart and the star measures 59.4.
    const int rowH = qRound(0.165 * unit);
    const int gap = qRound(0.025 * unit);
    int y = margin;
    for (CustomIconItemRenderer* row : m_rows) {
        row->setDecoratorWidth(rowH * 0.36);
        row->setDecoratorHeight(rowH * 0.36);
        row->setGeometry(margin, y, W - 2 * margin, rowH);
        y += rowH + gap;
    }
    // After the loop y already includes the last row's gap; the margin is added below it. A short
    // list is stretched to the viewport's height.
    list->content()->resize(W, qMax(y + margin, list->viewport()->height()));

    for (PlayGroup* area : {playGroup, practiseGroup, recordPlayGroup})
        area->fitTo(size());
    // Made pieces only: calling get() here would build all the waiting ones at the first layout.
    for (const auto& slot : {&m_videoSlot, &m_estimateSlot, &m_popUpSlot, &m_webSlot, &m_menuSlot})
        if (QWidget* w = (*slot)->made()) w->setGeometry(rect());
    progress->setGeometry(rect());
    recordPrivate->setGeometry(rect());
}

// Each press closes one thing: the checks run in a fixed order and the first that applies ends the
// call. The screen itself is left only when none does.
void ClassListView::androidBack() {
    // Only what has been made can be open.
    if (sideMenuBack(m_menuSlot->made())) return;
    if (isShown(progress)) {
        // Goes through the controller, since hiding the overlay alone would leave the loader
        // running.
        BookControlData::getInstance().progresscloseEvent();
        return;
    }
    QWidget* const videoPiece = m_videoSlot->made();
    if (auto* video = as<VideoPlayer>(videoPiece); video && isShown(videoPiece)) {
        video->backEvent();
        return;
    }
    QWidget* const promptPiece = m_estimateSlot->made();
    if (auto* prompt = as<RatingPrompt>(promptPiece); prompt && isShown(promptPiece)) {
        prompt->concealEstimateEvent();
        return;
    }
    // An open practice or record run handles the press itself. If the area's first child has no
    // Back handling, the search goes on to the next area and then to the lesson panel.
    for (PlayGroup* area : {practiseGroup, recordPlayGroup}) {
        if (!area->isOpen()) continue;
        if (auto* run = dynamic_cast<IAndroidBack*>(area->firstChild())) {
            run->androidBack();
            return;
        }
    }
    // The press is used up even when the panel cannot close itself, so the screen is not popped
    // from under an open panel. An open but empty area does not hold it back.
    if (playGroup->isOpen() && !playGroup->isEmpty()) {
        if (auto* panel = dynamic_cast<IBackClose*>(playGroup->firstChild())) panel->backClose();
        return;
    }
    leave();
}

// The top bar's arrow comes here. It closes a playing video or an open menu first, but unlike
// androidBack() does not look at the overlay, the rating prompt or the play areas.
void ClassListView::backClean() {
    QWidget* const videoPiece = m_videoSlot->made();
    if (auto* video = as<VideoPlayer>(videoPiece); video && isShown(videoPiece)) {
        video->backEvent();
        return;
    }
    if (auto* menu = as<SideMenu>(m_menuSlot->made()); menu && menu->hasMove()) {
        menu->clickMove();
        return;
    }
    leave();
}

void ClassListView::leave() {
    // Does nothing when the view is in no navigator. The controller is not told; it keeps this
    // screen registered until another replaces it or the widget is destroyed.
    if (ViewNavigator* nav = navigator()) nav->popView();
}
