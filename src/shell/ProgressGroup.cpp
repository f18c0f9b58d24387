/*
 * Shows a download overlay with a caption, two lines of smaller text, a progress bar and a close
 * area. The text has two states, set by showLoading() and showFailure(), while setProgress()
 * changes only the width of the bar. The bar is a separate widget laid over a track that the
 * backdrop paints, and both take their place from the same fractions of the height. The close area
 * only dispatches CLOSE_EVENT; hiding the overlay is left to others, such as the fade that
 * makeWithFade() sets up.
 */
#include "shell/ProgressGroup.h"

#include "shell/FadeEffect.h"

#include "shell/CloseBtn.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Where the bar runs, as fractions of the overlay's height.
constexpr double kBarY = 0.53;
constexpr double kBarHeight = 0.008;
// Used for the track and for the bar, so that they match. At a height of 1000 it gives 8; at 600
// the rounded 5 is lifted to the minimum of 6.
int barHeight(int h) {
    return qMax(6, qRound(h * kBarHeight));
}

class Bar : public QWidget {
public:
    explicit Bar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Style::accent);
        const double r = height() / 2.0;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};
} // namespace

// The background with the bar's track.
class ProgressGroup::Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // An alpha of 246 out of 255 is about 96% opaque, so the screen beneath shows through
        // faintly.
        p.fillRect(rect(), QColor(255, 255, 255, 246));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Style::divider);
        const int h = barHeight(height());
        p.drawRoundedRect(QRectF(0, qRound(height() * kBarY), width(), h), h / 2.0, h / 2.0);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); } // the overlay takes every tap
};

ProgressGroup::ProgressGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("ProgressGroup"));
    // Made first, so that the siblings created after it are stacked above it.
    m_backdrop = new Backdrop(this);
    m_closeArea = new QWidget(this);
    m_closeArea->setObjectName(QStringLiteral("closeArea"));
    m_closeArea->setCursor(Qt::PointingHandCursor);
    new TapTracker(m_closeArea, [this] { dispatchEvent(CLOSE_EVENT); });
    m_cross = new CloseBtn(m_closeArea);
    m_cross->setLineColor(Style::textMuted);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_subGroup = new QWidget(this);
    m_cnSub = new QLabel(m_subGroup);
    m_cnSub->setObjectName(QStringLiteral("cnSub"));
    m_frSub = new QLabel(m_subGroup);
    m_frSub->setObjectName(QStringLiteral("frSub"));
    for (QLabel* l : {m_caption, m_cnSub, m_frSub}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setTextFormat(Qt::PlainText); // a failure's detail comes from the UI text table
    }
    for (QLabel* l : {m_cnSub, m_frSub}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_cnSub->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    m_frSub->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primary)));
    m_progressRect = new Bar(this);
    m_progressRect->setObjectName(QStringLiteral("progressRect"));
    // The bar starts empty. The height is provisional, as resizeEvent() sets the real one, but the
    // width stays at 0 until setProgress() is called.
    m_progressRect->resize(0, 6);
    showLoading();
}

// Also leads back from a failure: showFailure() hides the French line, so it has to be shown again
// here.
void ProgressGroup::showLoading() {
    m_failed = false;
    m_caption->setText(QStringLiteral("课程下载中"));
    m_cnSub->setText(QStringLiteral("第一次打开需要下载声音和图片，请稍候"));
    m_frSub->setText(QStringLiteral("Un instant, s'il vous plaît…"));
    m_frSub->show();
}

// The second line carries the detail, and the French line is taken away because its text belongs
// to the loading state. The bar keeps its last width.
void ProgressGroup::showFailure(const QString& caption, const QString& detail) {
    m_failed = true;
    m_caption->setText(caption);
    m_cnSub->setText(detail);
    m_frSub->clear();
    m_frSub->hide();
}

// rate is a share of the overlay's present width: 0.25 of 400 gives a bar of 100 pixels, and a
// negative rate gives 0. A later resize does not rescale the bar; the next call does.
void ProgressGroup::setProgress(double rate) {
    m_progressRect->resize(qMax(0, qRound(width() * rate)), m_progressRect->height());
}

void ProgressGroup::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    m_backdrop->setGeometry(rect());
    // Sized by the shorter side, so it is the same in portrait and landscape. An overlay of 400 x
    // 800 gets a square of 60 at x = 332, y = 48, with a cross of 25 in it.
    const int area = qRound(0.15 * qMin(W, H));
    m_closeArea->setGeometry(W - area - qRound(0.02 * W), qRound(0.06 * H), area, area);
    const int cross = qRound(area * 0.42);
    m_cross->setGeometry((area - cross) / 2, (area - cross) / 2, cross, cross);
    m_caption->setFont(Style::font(qMax(16.0, 0.055 * qMin(W, H)), true));
    m_caption->setGeometry(0, qRound(0.36 * H), W, qRound(0.06 * H));
    // The rows are stacked by fractions of the height and must stay clear of the bar: at H = 800
    // the caption covers 288 to 336, this group 336 to 408, and the bar starts at 424.
    m_subGroup->setGeometry(qRound(0.08 * W), qRound(0.42 * H), qRound(0.84 * W), qRound(0.09 * H));
    const int half = m_subGroup->height() / 2;
    // The minimum of 12 takes over when the shorter side is below about 353 pixels.
    m_cnSub->setFont(Style::font(qMax(12.0, 0.034 * qMin(W, H))));
    m_frSub->setFont(Style::font(qMax(12.0, 0.034 * qMin(W, H))));
    m_cnSub->setGeometry(0, 0, m_subGroup->width(), half);
    m_frSub->setGeometry(0, half, m_subGroup->width(), half);
    // The bar keeps the width it was given; only its place follows the overlay.
    m_progressRect->setGeometry(0, qRound(H * kBarY), m_progressRect->width(), barHeight(H));
}

// The overlay is a child of screen and starts hidden, so the caller shows it when needed. The fade
// comes back through the reference, and the caller decides when to run it.
ProgressGroup* ProgressGroup::makeWithFade(QWidget* screen, FadeEffect*& fade) {
    auto* overlay = new ProgressGroup(screen);
    overlay->setObjectName(QStringLiteral("progress"));
    overlay->hide();
    fade = new FadeEffect(overlay, 1.0, 0.0, 400);
    // A fully faded overlay would still lie over the screen and take the taps, so the end of the
    // fade hides it. The listener keeps a bare pointer, so the effect must not end after the
    // overlay has been deleted.
    fade->addEventListener(FadeEffect::EFFECT_END, [overlay](Event&) { overlay->hide(); });
    return overlay;
}
