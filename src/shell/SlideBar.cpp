/*
 * Builds a side menu that slides in from the right over a dimming mask, with the text pages, the
 * feedback form and alert boxes as further layers of the same widget. moveTo() starts a slide
 * together with a fade of the mask, and motionEnded() completes it; in between m_moving holds back
 * the layout and is given to SlideRules, which decides whether a move may start. The menu widget
 * itself is shown just while one of its direct child widgets is, which syncShown() maintains from
 * an application-wide event filter.
 */
#include "shell/SlideBar.h"

#include "BuildSettings.h"
#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/APPData.h"
#include "shell/BackInterfaces.h"
#include "shell/CustomSlideButton.h"
#include "shell/FadeEffect.h"
#include "shell/FeedBackGroup.h"
#include "shell/MoveEffect.h"
#include "shell/PaintedWidget.h"
#include "shell/PromptPanel.h"
#include "shell/SlideRules.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"
#include "shell/TextPages.h"
#include "shell/UsePrivateGroup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Slide and fade share this time, so panel and mask finish together.
constexpr int kMoveMs = 260;
// A move of at least this share of the panel's width (and mostly sideways) is a swipe.
constexpr double kSwipeShare = 0.2;

// The dimmed area beside the panel. It accepts presses and releases so that they do not pass to
// the parent, and acts on the release of the left button.
class Mask : public QWidget {
public:
    Mask(QWidget* parent, std::function<void()> onTap) : QWidget(parent), m_onTap(std::move(onTap)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Style::scrim); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() == Qt::LeftButton) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

/// The panel: a card under the blue head band; it takes the taps on it.
void paintPanel(QPainter& p, const QWidget& w) {
    p.fillRect(w.rect(), Style::card);
    p.fillRect(QRect(0, 0, w.width(), qRound(0.3 * w.width())), Style::primary);
}
} // namespace

SlideBar::SlideBar(QWidget* host) : DispatcherWidget(host) {
    setObjectName(QStringLiteral("SlideBar"));
    const TextTable t = Config::language();
    maskRect = new Mask(this, [this] { moveTo(QStringLiteral("right")); });
    maskRect->setObjectName(QStringLiteral("maskRect"));
    maskRect->hide();
    slideBar = new PaintedWidget(this, paintPanel, PaintedWidget::Taps::Swallow);
    slideBar->setObjectName(QStringLiteral("slideBar"));
    slideBar->hide();

    m_head = new QLabel(slideBar);
    m_head->setTextFormat(Qt::PlainText);
    m_head->setText(QStringLiteral("法语入门\n") + QStringLiteral("从零开始学法语"));
    m_head->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Makes a row and appends it to m_rows; the order of these calls is the order of the rows from
    // top to bottom.
    auto entry = [this](const QString& name, const QString& caption, std::function<void()> onTap) {
        auto* l = new TapLabel(caption, slideBar, std::move(onTap));
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
        m_rows.append(l);
        return l;
    };
    backQuestion =
        entry(QStringLiteral("backQuestion"), t.text(QStringLiteral("feed"), QStringLiteral("a")), [this] {
            if (feeBack) feeBack->show();
        });
    useLabel = entry(QStringLiteral("useLabel"), TextPages::title(TextPages::USE),
                     [this] { openPrivate(TextPages::USE); });
    privateLabel = entry(QStringLiteral("privateLabel"), TextPages::title(TextPages::PRIVATE),
                         [this] { openPrivate(TextPages::PRIVATE); });
    aboutUs = entry(QStringLiteral("aboutUs"), QStringLiteral("关于我们"),
                    [] { Platform::deviceInfo().openUrl(QString::fromUtf8(BuildSettings::website)); });
    // This row has no caption or tap handler of its own. A child label shows the text and lets
    // mouse events through to the row.
    langueBtn = entry(QStringLiteral("langueBtn"), QString(), {});
    langueBtn->setCursor(Qt::ArrowCursor);
    langueLabel = new QLabel(QStringLiteral("界面语言：简体中文"), langueBtn);
    langueLabel->setObjectName(QStringLiteral("langueLabel"));
    langueLabel->setTextFormat(Qt::PlainText);
    langueLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The switch is a child of its text row: the row gets the name with "Row" added, the switch
    // the plain name. layoutPanel() puts it at the row's right end.
    auto loopRow = [&](const QString& name, const QString& caption) {
        QWidget* row = entry(name + QStringLiteral("Row"), caption, {});
        row->setCursor(Qt::ArrowCursor);
        auto* sw = new CustomSlideButton(row);
        sw->setObjectName(name);
        return sw;
    };
    localLoop = loopRow(QStringLiteral("localLoop"), QStringLiteral("单句循环"));
    allLoop = loopRow(QStringLiteral("allLoop"), QStringLiteral("全部循环"));
    collectLabel = new QLabel(QStringLiteral("版本 ") + APPData::versionNum, slideBar);
    collectLabel->setObjectName(QStringLiteral("collectLabel"));
    collectLabel->setTextFormat(Qt::PlainText);
    collectLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));

    usePrivate = new UsePrivateGroup(this);
    feeBack = new FeedBackGroup(this);
    feeBack->addEventListener(FeedBackGroup::OPEN_USE_QUESTION_EVENT,
                              [this](Event&) { openPrivate(TextPages::USE_QUESTION); });

    // The first mover and fade open the menu, the second pair closes it, so each end listener
    // knows which direction has finished.
    m_move1 = new MoveEffect(slideBar, kMoveMs);
    m_move2 = new MoveEffect(slideBar, kMoveMs);
    m_fade1 = new FadeEffect(maskRect, 0, 1, kMoveMs);
    m_fade2 = new FadeEffect(maskRect, 1, 0, kMoveMs);
    m_move1->addEventListener(MoveEffect::EFFECT_END, [this](Event&) { motionEnded(false); });
    m_move2->addEventListener(MoveEffect::EFFECT_END, [this](Event&) { motionEnded(true); });

    // The filter sits on the application because show, hide and mouse events go to the child
    // widgets, not to this one. Qt drops it when this object is destroyed.
    qApp->installEventFilter(this); // the layers' showing and hiding, and swipes on the panel
    syncShown();
}

SlideBar::~SlideBar() {
    // The effects go while slideBar and maskRect still exist; child widgets are deleted later, in
    // the QWidget destructor.
    delete m_move1;
    delete m_move2;
    delete m_fade1;
    delete m_fade2;
}

void SlideBar::resizeEvent(QResizeEvent*) {
    // Forgetting the last size forces a new layout. During a slide layoutAll() returns early and
    // the size stays forgotten, so its next call after the slide does the work.
    m_laidOut = QSize();
    layoutAll();
}

void SlideBar::layoutAll() {
    // A hidden menu gets its resize event only when shown: each request lays it out first.
    if (m_moving || m_laidOut == size()) return;
    m_laidOut = size();
    maskRect->setGeometry(rect());
    usePrivate->setGeometry(rect());
    if (feeBack) feeBack->setGeometry(rect());
    layoutPanel();
}

void SlideBar::layoutPanel() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    // The panel takes 72% of the width, limited by the unit: with W = 1000 and unit = 400 it is
    // min(720, 360) = 360 wide.
    const int pw = qMin(qRound(0.72 * W), qRound(0.9 * unit));
    const bool open = m_hasMove && !m_moving;
    // At rest an open panel ends at the right edge (x = 640 in that example) and a closed one
    // starts there (x = 1000), just out of sight.
    slideBar->setGeometry(open ? W - pw : (m_moving ? slideBar->x() : W), 0, pw, H);
    const int pad = qRound(0.07 * pw);
    m_head->setFont(Style::font(0.05 * unit, true));
    m_head->setGeometry(pad, qRound(0.08 * pw), pw - 2 * pad, qRound(0.2 * pw));
    const int rowH = qRound(0.13 * unit);
    // The rows begin below the head band, which paintPanel() draws 0.3 of the panel's width high;
    // the two factors must change together.
    int y = qRound(0.3 * pw) + qRound(0.03 * unit);
    for (QWidget* row : m_rows) {
        row->setGeometry(pad, y, pw - 2 * pad, rowH);
        if (auto* l = qobject_cast<QLabel*>(row)) l->setFont(Style::font(0.042 * unit));
        y += rowH;
    }
    langueLabel->setFont(Style::font(0.042 * unit));
    langueLabel->setGeometry(langueBtn->rect());
    langueLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    for (CustomSlideButton* sw : {localLoop, allLoop}) {
        // With a row height of 52 the switch is 26 high and 46 wide, and sits 13 below the row's
        // top.
        const int sh = qRound(0.5 * rowH), swW = qRound(1.75 * sh);
        sw->setGeometry(sw->parentWidget()->width() - swW, (rowH - sh) / 2, swW, sh);
    }
    collectLabel->setFont(Style::font(0.034 * unit));
    collectLabel->setGeometry(pad, H - rowH, pw - 2 * pad, rowH);
}

void SlideBar::clickMove() {
    layoutAll();
    if (SlideRules::clickOpens(slideBar->x(), menuWidth())) {
        FadeEffect::setOpacity(slideBar, 1.0);
        moveTo(QStringLiteral("left"));
    } else {
        moveTo(QStringLiteral("right"));
    }
}

// "right" closes the menu and any other text opens it. The layout comes first because the panel's
// position and width feed both the SlideRules checks and the target of the slide.
void SlideBar::moveTo(const QString& direction) {
    layoutAll();
    const int W = menuWidth();
    if (direction == QLatin1String("right")) {
        if (!SlideRules::canClose(slideBar->x(), W, m_moving)) return;
        FadeEffect::setOpacity(maskRect, 1.0);
        maskRect->show(); // stays in place and catches taps while the panel leaves
        m_moving = true;
        m_hasMove = false;
        m_move2->setXTo(W);
        m_move2->setYTo(0);
        m_fade2->play();
        m_move2->play();
        return;
    }
    if (!SlideRules::canOpen(slideBar->x(), W, m_moving)) return;
    m_moving = true;
    m_hasMove = true;
    FadeEffect::setOpacity(slideBar, 1.0);
    // The mask is made transparent before it is shown, otherwise it would flash at its old opacity
    // before the fade starts.
    FadeEffect::setOpacity(maskRect, 0.0);
    maskRect->show();
    slideBar->show();
    // The raises set the stacking: the panel above the mask, then the text pages and the feedback
    // form above the panel.
    slideBar->raise();
    usePrivate->raise();
    if (feeBack) feeBack->raise();
    m_move1->setXTo(W - slideBar->width());
    m_move1->setYTo(0);
    m_fade1->play();
    m_move1->play();
}

void SlideBar::motionEnded(bool closing) {
    m_moving = false;
    // After opening, only the moving flag has to be cleared. After closing, mask and panel are
    // hidden, and the event filter then hides the whole menu unless another layer is still up.
    if (!closing) return;
    maskRect->hide();
    m_backVisiable = false;
    FadeEffect::setOpacity(slideBar, 0.0);
    slideBar->hide();
}

void SlideBar::openPrivate(const QString& kind) {
    // The page gets its geometry before it is shown, since a menu that was hidden may not have
    // been laid out at its present size.
    layoutAll();
    usePrivate->show();
    usePrivate->raise();
    usePrivate->open(kind);
}

void SlideBar::cleanEvent() {
    localLoop->cleanEvent();
    allLoop->cleanEvent();
    // This also removes the constructor's listeners that call motionEnded(), the one place that
    // clears m_moving after a slide, so it belongs to the end of the menu's use.
    m_move1->removeAllListeners();
    m_move2->removeAllListeners();
}

bool SlideBar::usePrivateVisible() const {
    // isHidden() reads the page's own state; isVisible() would also be false whenever the menu or
    // its host is not on screen.
    return !usePrivate->isHidden();
}

void SlideBar::usePrivateSetUnVisible() {
    usePrivate->hide();
    usePrivate->setUnVisible();
}

bool SlideBar::feeBackVisible() const {
    return feeBack && !feeBack->isHidden();
}

void SlideBar::feeBackBackClean() {
    // A null form casts to null and is skipped.
    if (auto* form = dynamic_cast<IBackClean*>(feeBack)) form->backClean();
}

void SlideBar::outOpenWebUrl(const QString& address) {
    alert(QStringLiteral("webUrl\n") + address);
}

void SlideBar::outOpenVideoWeb(const QString& address) {
    alert(QStringLiteral("webVideo\n") + address);
}

void SlideBar::alert(const QString& text) {
    layoutAll();
    auto* box = new PromptPanel(this);
    box->setObjectName(QStringLiteral("alertBox"));
    box->setMessage(text);
    // The tap handler runs inside a child of the box, so the box is hidden at once but deleted
    // only when control is back in the event loop.
    box->addButton(QStringLiteral("okBtn"), QStringLiteral("确定"), true, [box] {
        box->hide();
        box->deleteLater();
    });
    box->setGeometry(rect());
    box->show();
    box->raise();
    syncShown();
}

// Shows the menu when a direct child widget is not hidden, and hides it when none is left. It must
// ask isHidden(): children of a hidden parent are never isVisible(), so the menu could not come
// back.
void SlideBar::syncShown() {
    bool any = false;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden()) any = true;
    }
    // Does nothing when the state already fits, so repeated events cause no further show, hide or
    // raise.
    if (any == !isHidden()) return;
    setVisible(any);
    if (any) raise();
}

bool SlideBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Qt sends these two events to a child that is shown or hidden explicitly, even while its
    // parent is hidden, so a layer can bring up the hidden menu.
    if ((t == QEvent::ShowToParent || t == QEvent::HideToParent) && watched->parent() == this) {
        syncShown();
        return false;
    }
    // On a panel 360 wide a swipe must go at least 72 to the right and more than twice as far as
    // it goes up or down: 80 across with 30 down closes the menu, 80 with 45 does not. The event
    // is passed on either way, so the rows still get their taps.
    if (const std::optional<QPoint> d = m_swipe.feed(watched, event, slideBar))
        if (d->x() >= kSwipeShare * slideBar->width() && d->x() > 2 * qAbs(d->y()))
            moveTo(QStringLiteral("right"));
    return false;
}
