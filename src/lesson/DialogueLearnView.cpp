#include "lesson/DialogueLearnView.h"

#include "core/Config.h"
#include "core/records/MediaAddress.h"
#include "lesson/ControlBtn.h"
#include "lesson/Dialogue.h"
#include "platform/Platform.h"
#include "shell/CloseBtn.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// ---- SlidePictureView --------------------------------------------------------------------

SlidePictureView::SlidePictureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("slidePicture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SlidePictureView::~SlidePictureView() {
    if (m_reply) m_reply->abort();
}

void SlidePictureView::setSource(const QString& address) {
    m_source = address;
    m_pixmap = QPixmap();
    if (m_reply) m_reply->abort();
    m_reply.reset();
    const QUrl url = MediaAddress::toUrl(address);
    if (url.isLocalFile()) {
        m_pixmap = QPixmap(url.toLocalFile());
    } else if (url.isValid() && !url.isEmpty()) {
        m_reply = Platform::http().get(url);
        if (m_reply) {
            m_reply->onFinished = [this](const QByteArray& body) {
                QPixmap pm;
                if (pm.loadFromData(body)) m_pixmap = pm;
                m_reply.reset();
                update();
            };
            m_reply->onError = [this](int, const QString&) { m_reply.reset(); };
        }
    }
    update();
}

void SlidePictureView::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize s = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF r(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), QSizeF(s));
    const double radius = qMin(width(), height()) * 0.05;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.setClipPath(clip);
    p.drawPixmap(r.toRect(), m_pixmap);
}

// ---- the player ----------------------------------------------------------------------------

namespace {
// An area that turns a tap into a call (the close area).
class TapArea : public QWidget {
public:
    TapArea(QWidget* parent, std::function<void()> onTap) : QWidget(parent), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_down = e->button() == Qt::LeftButton;
        m_at = e->globalPosition().toPoint();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!m_down || e->button() != Qt::LeftButton) return;
        m_down = false;
        if ((e->globalPosition().toPoint() - m_at).manhattanLength() > TouchScrollArea::tapSlop()) return;
        if (rect().contains(e->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_down = false;
    QPoint m_at;
};

// A bar of the player: a white band with a soft shadow on its inner edge.
class Bar : public QWidget {
public:
    Bar(QWidget* parent, bool top) : QWidget(parent), m_top(top) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Style::card);
        p.fillRect(m_top ? QRect(0, height() - 1, width(), 1) : QRect(0, 0, width(), 1), Style::divider);
    }

private:
    bool m_top;
};
} // namespace

// ---- PlayerChrome ----------------------------------------------------------------------------

PlayerChrome::PlayerChrome(QWidget* owner, std::function<void()> onCloseTap) {
    topBar = new Bar(owner, true);
    topBar->setObjectName(QStringLiteral("titleGroup"));
    titleStr = new QLabel(topBar);
    titleStr->setObjectName(QStringLiteral("titleStr"));
    titleStr->setTextFormat(Qt::PlainText);
    titleStr->setAlignment(Qt::AlignCenter);
    titleStr->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    closeArea = new TapArea(topBar, std::move(onCloseTap));
    closeArea->setObjectName(QStringLiteral("closeArea"));
    closeBtn = new CloseBtn(closeArea);

    bottomBar = new Bar(owner, false);
    bottomBar->setObjectName(QStringLiteral("controlGroup"));
    playBtn = new ControlBtn(bottomBar);
    playBtn->setObjectName(QStringLiteral("playBtn"));
    loopBtn = new ControlBtn(bottomBar);
    loopBtn->setObjectName(QStringLiteral("loopBtn"));
    loopSingleBtn = new ControlBtn(bottomBar);
    loopSingleBtn->setObjectName(QStringLiteral("loopSingleBtn"));
    const int px = 128;
    playBtn->setBtnArray(PlayerPictures::play(false, px), PlayerPictures::play(true, px));
    loopBtn->setBtnArray(PlayerPictures::loopAll(false, px), PlayerPictures::loopAll(true, px));
    loopSingleBtn->setBtnArray(PlayerPictures::loopOne(false, px), PlayerPictures::loopOne(true, px));

    practiseBtn = new NewButton(bottomBar);
    practiseBtn->setObjectName(QStringLiteral("practiseBtn"));
    practiseBtn->setButtonText(QStringLiteral("课后练习"));
    recordBtn = new NewButton(bottomBar);
    recordBtn->setObjectName(QStringLiteral("recordBtn"));
    recordBtn->setButtonText(QStringLiteral("跟读录音"));
    recordBtn->setColors(Style::accent, Style::accent.darker(125));
}

QRect PlayerChrome::layout(QSize size, double titleSize, const QString& title) const {
    const int W = size.width(), H = size.height();
    const double u = Style::phoneUnit(W, H);

    const int barH = qRound(0.14 * u);
    topBar->setGeometry(0, 0, W, barH);
    closeArea->setGeometry(0, 0, barH, barH);
    const int cross = qRound(0.042 * u);
    closeBtn->setLineWidth(qMax(2.0, 0.006 * u));
    closeBtn->setGeometry((barH - cross) / 2, (barH - cross) / 2, cross, cross);
    titleStr->setFont(Style::lessonFont(titleSize > 0 ? titleSize : qMax(16.0, 0.048 * u), true));
    const int titleW = qMax(0, W - 2 * barH);
    titleStr->setGeometry(barH, 0, titleW, barH);
    titleStr->setText(titleStr->fontMetrics().elidedText(title, Qt::ElideRight, titleW));

    // The three toggles, and under them the two caption buttons.
    const int pad = qRound(0.03 * u);
    const int small = qRound(0.115 * u), big = qRound(0.15 * u);
    const int btnH = qRound(0.115 * u);
    const int bottomH = pad + big + pad + btnH + qRound(0.045 * u);
    bottomBar->setGeometry(0, H - bottomH, W, bottomH);
    const int cx = W / 2, cy = pad + big / 2;
    const int spread = qRound(0.2 * u);
    playBtn->setGeometry(cx - big / 2, cy - big / 2, big, big);
    loopBtn->setGeometry(cx - spread - small / 2, cy - small / 2, small, small);
    loopSingleBtn->setGeometry(cx + spread - small / 2, cy - small / 2, small, small);
    const int margin = qRound(0.05 * u);
    const int gap = qRound(0.04 * u);
    const int btnW = qMin(qRound(0.42 * u), (W - 2 * margin - gap) / 2);
    const int btnY = pad + big + pad;
    practiseBtn->setGeometry(cx - gap / 2 - btnW, btnY, btnW, btnH);
    recordBtn->setGeometry(cx + gap / 2, btnY, btnW, btnH);
    for (NewButton* b : {practiseBtn, recordBtn}) {
        b->setButtonWidth(btnW);
        b->buttonLabel()->setFont(Style::font(qMax(14.0, 0.04 * u), true));
    }
    return QRect(0, barH, W, qMax(0, H - barH - bottomH));
}

// ---- LessonPlayerPanel ---------------------------------------------------------------------

LessonPlayerPanel::LessonPlayerPanel(QWidget* parent, LessonPlayChain::Rules rules)
    : LessonPanel(parent), m_chain(*this, rules) {}

void LessonPlayerPanel::createChrome(std::function<void()> onCloseTap) {
    m_chrome = std::make_unique<PlayerChrome>(this, std::move(onCloseTap));
    closeArea = m_chrome->closeArea;
    closeBtn = m_chrome->closeBtn;
    titleStr = m_chrome->titleStr;
    playBtn = m_chrome->playBtn;
    loopBtn = m_chrome->loopBtn;
    loopSingleBtn = m_chrome->loopSingleBtn;
    practiseBtn = m_chrome->practiseBtn;
    recordBtn = m_chrome->recordBtn;
    for (ControlBtn* b : {playBtn, loopBtn, loopSingleBtn})
        b->addEventListener(ControlBtn::CLICK_CONTROL_BTN, this, &LessonPlayerPanel::controBtnEvent);
    practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(false); });
    recordBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { openRun(true); });
}

void LessonPlayerPanel::showEvent(QShowEvent*) {
    creationComplete();
    layoutChildren();
}

void LessonPlayerPanel::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void LessonPlayerPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

void LessonPlayerPanel::forgetChrome() {
    closeArea = nullptr;
    closeBtn = nullptr;
    titleStr = nullptr;
    playBtn = loopBtn = loopSingleBtn = nullptr;
    practiseBtn = recordBtn = nullptr;
    m_chrome.reset();
}

void LessonPlayerPanel::chainSwitchShown(LessonPlayChain::Switch which, bool on) {
    using S = LessonPlayChain::Switch;
    ControlBtn* btn = which == S::Play ? playBtn : which == S::Loop ? loopBtn : loopSingleBtn;
    if (btn) btn->setCurrentState(on ? ControlBtn::BTN_ON : ControlBtn::BTN_OFF);
}

void LessonPlayerPanel::controBtnEvent(Event& event) {
    auto* btn = dynamic_cast<ControlBtn*>(event.target());
    if (!btn) return;
    const QString id = btn->objectName();
    if (id == QLatin1String("playBtn"))
        m_chain.toggle(LessonPlayChain::Switch::Play);
    else if (id == QLatin1String("loopBtn"))
        m_chain.toggle(LessonPlayChain::Switch::Loop);
    else if (id == QLatin1String("loopSingleBtn"))
        m_chain.toggle(LessonPlayChain::Switch::LoopSingle);
}

void LessonPlayerPanel::openRun(bool record) {
    m_chain.playOff();
    CustomPlayMp3::getStance().stopMp3Sound();
    if (record)
        BookControlData::getInstance().openRecordGroup();
    else
        BookControlData::getInstance().openPractiseGroup();
}

// ---- DialogueLearnView ---------------------------------------------------------------------

DialogueLearnView::DialogueLearnView(QWidget* parent) : LessonPlayerPanel(parent, {}) {
    setObjectName(QStringLiteral("DialogueLearnView"));
    createChildren();
}

DialogueLearnView::~DialogueLearnView() = default;

LessonPanel* DialogueLearnView::createPanel(const LessonPanelRequest& request, QWidget* parent) {
    auto* view = new DialogueLearnView(parent);
    view->setData(DialogueData(request.data));
    if (request.size.isValid()) view->resize(request.size);
    view->creationComplete();
    return view;
}

void DialogueLearnView::createChildren() {
    dialogueScoller = new TouchScrollArea(this);
    dialogueScoller->setObjectName(QStringLiteral("dialogueScoller"));
    dialogueList = dialogueScoller->content();
    dialogueList->setObjectName(QStringLiteral("dialogueList"));
    createChrome([this] { closeAreaTapped(); });
}

void DialogueLearnView::setData(const DialogueData& data) {
    m_data = data;
    layoutChildren();
}

void DialogueLearnView::creationComplete() {
    if (m_created || m_cleaned) return;
    m_created = true;
    const QList<SlidePicture> pictures = m_data.pictures();
    for (int i = 0; i < pictures.size(); ++i) {
        const SlidePicture& pic = pictures.at(i);
        auto* box = new SlidePictureView(dialogueList);
        box->setSource(pic.isLoad() ? pic.picture() : pic.pictureServer());
        box->show();
        m_pictures.append(box);
        m_stack.append(box);
        const QList<LessonLine> lines = m_data.linesOf(i);
        for (int j = 0; j < lines.size(); ++j) {
            auto* bubble = new Dialogue(dialogueList);
            bubble->num = unsigned(m_dialogueAc.size());
            bubble->setCurrentState(j % 2 == 0 ? Dialogue::STATE_RIGHT : Dialogue::STATE_LEFT);
            bubble->setData(lines.at(j));
            const int id = bubble->addEventListener(Dialogue::CLICK_DIALOGUE, this,
                                                    &DialogueLearnView::playDialogueEvent);
            m_listeners.append({bubble, Dialogue::CLICK_DIALOGUE, id});
            bubble->show();
            m_dialogueAc.append(bubble);
            m_stack.append(bubble);
        }
    }
    layoutChildren();
}

void DialogueLearnView::layoutChildren() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0 || !m_chrome) return;
    const QRect middle = m_chrome->layout(size(), Config::isForeign ? 0.025 * H : 0.0, m_data.title());
    dialogueScoller->setGeometry(middle);
    layoutList();
}

void DialogueLearnView::layoutList() {
    if (!dialogueScoller) return;
    const int W = width(), H = height();
    const double u = Style::phoneUnit(W, H);
    const int pictureW = qRound(0.6 * Config::screenWidth());
    const int pictureH = qRound(0.45 * Config::screenWidth());
    int y = qRound(0.045 * u);
    for (int i = 0; i < m_stack.size(); ++i) {
        QWidget* w = m_stack.at(i);
        if (auto* bubble = dynamic_cast<Dialogue*>(w)) {
            bubble->setUnit(u);
            const int h = bubble->heightForWidth(W);
            bubble->setGeometry(0, y, W, h);
            y += h;
            const bool lastOfSlide = i + 1 == m_stack.size() || !dynamic_cast<Dialogue*>(m_stack.at(i + 1));
            if (lastOfSlide) y += qRound(0.05 * u);
        } else {
            if (i > 0 && dynamic_cast<Dialogue*>(m_stack.at(i - 1)) == nullptr) y += qRound(0.05 * u);
            w->setGeometry((W - pictureW) / 2, y, pictureW, pictureH);
            y += pictureH + qRound(0.03 * u);
        }
    }
    y += qRound(0.02 * u);
    dialogueList->resize(W, qMax(y, dialogueScoller->viewport()->height()));
}

// ---- the chain -----------------------------------------------------------------------------

void DialogueLearnView::playDialogueEvent(Event& event) {
    auto* bubble = dynamic_cast<Dialogue*>(event.target());
    if (!bubble) return;
    m_chain.cancelStep();
    m_chain.cancelRepeat();
    // Silences what sounded before; the bubble's own line is still loading and starts once
    // loaded.
    CustomPlayMp3::getStance().stopMp3Sound();
    if (m_preDialogue && m_preDialogue != bubble) m_preDialogue->soundBtn->hide();
    m_preDialogue = bubble;
    m_chain.setNowPlayNum(bubble->num);
    if (m_chain.isStop()) return;
    scrollIntoView(bubble);
}

void DialogueLearnView::scrollIntoView(Dialogue* bubble) {
    if (!dialogueScoller) return;
    QScrollBar* bar = dialogueScoller->verticalScrollBar();
    const int s = bar->value();
    const int y = bubble->y();
    const int hb = bubble->height();
    const int H = dialogueScoller->viewport()->height();
    if (moveType == MOVE_CENTER) {
        if (y - s > (H - hb) / 2) bar->setValue(y - (H - hb) / 2);
        return;
    }
    if (s > y)
        bar->setValue(y - 100);
    else if (H - (y - s) < hb + 20)
        bar->setValue(y - (H - hb - 20));
}

void DialogueLearnView::chainPlay(int index, bool wrapped) {
    if (wrapped && dialogueScoller) dialogueScoller->verticalScrollBar()->setValue(0);
    m_dialogueAc.at(index)->playDialogue(); // the bubble's click event marks it and scrolls
}

void DialogueLearnView::chainStart() {
    if (m_preDialogue)
        m_preDialogue->playDialogue();
    else if (!m_dialogueAc.isEmpty())
        m_dialogueAc.first()->playDialogue();
}

void DialogueLearnView::closeAreaTapped() {
    m_chain.cancelStep();
    dispatchEvent(CLOSE_EVENT); // the owner may release the player from here on
}

void DialogueLearnView::backClean() {
    CustomPlayMp3::getStance().stopMp3Sound();
    for (const BubbleListener& l : m_listeners)
        l.bubble->removeEventListener(l.type, l.id);
    m_chain.playOff();
    m_listeners.clear();
    m_dialogueAc.clear();
    m_preDialogue = nullptr;
    m_stack.clear();
    m_pictures.clear();
    m_cleaned = true;
    // Children go at the next turn of the event loop: a tap inside one of them may have led
    // here.
    for (QObject* child : children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            w->deleteLater();
        }
    }
    dialogueScoller = nullptr;
    dialogueList = nullptr;
    forgetChrome();
}
