/*
 * Shows a teaching video with a stop overlay and leaves each decision to `rules`. Taps go from the
 * group to the rules, which answer through four callbacks given in the constructor: show the
 * overlay, attach a surface, detach it, and take the video's size. The children let mouse events
 * through, so the group receives each tap itself.
 */
#include "phonetics/PhoneticVideoGroup.h"

#include "platform/VideoStream.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>

namespace {

/// The stop overlay: a round play mark over a dimmed picture, with a caption.
class StopOverlay : public QWidget {
public:
    explicit StopOverlay(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0x10, 0x1c, 0x30, 0x70));
        // Everything is measured from this radius. The centre sits 0.3 r above the middle to leave
        // room for the caption, which starts 1.15 r below it.
        const double r = qMin(width(), height()) * 0.16;
        const QPointF c(width() / 2.0, height() / 2.0 - r * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(c, r, r);
        p.setBrush(Style::primary);
        QPolygonF t;
        // The triangle reaches further right than left (0.5 r against 0.32 r), which keeps its
        // visual weight near the centre of the circle.
        t << QPointF(c.x() - r * 0.32, c.y() - r * 0.45) << QPointF(c.x() - r * 0.32, c.y() + r * 0.45)
          << QPointF(c.x() + r * 0.5, c.y());
        p.drawPolygon(t);
        p.setPen(Qt::white);
        p.setFont(Style::font(qMax(11.0, r * 0.42)));
        p.drawText(QRectF(0, c.y() + r * 1.15, width(), r * 0.8), Qt::AlignCenter,
                   QStringLiteral("点击播放教学视频"));
    }
};

} // namespace

// The callbacks use child widgets that are created only in the body below, so the rules must not
// call them while being constructed; their constructor just stores them.
PhoneticVideoGroup::PhoneticVideoGroup(QWidget* parent)
    : QWidget(parent), rules({[this](bool shown) { videoStopState->setVisible(shown); },
                              [this](VideoStream& stream) {
                                  // One surface is kept until detach, so attaching again does not
                                  // stack a second one.
                                  if (!m_surface) {
                                      m_surface = stream.createSurface(videoUi);
                                      if (m_surface) {
                                          m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
                                          m_surface->show();
                                      }
                                  }
                                  place();
                              },
                              [this]() {
                                  delete m_surface;
                                  m_surface = nullptr;
                              },
                              [this](QSize size) {
                                  // An empty size is ignored and the last known proportions stay,
                                  // 16:9 at the start.
                                  if (!size.isEmpty()) m_video = size;
                                  place();
                              }}) {
    videoUi = new QWidget(this);
    videoUi->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created after `videoUi`, so it is stacked above the picture.
    videoStopState = new StopOverlay(this);
    videoStopState->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    new TapTracker(this, [this]() {
        rules.tap();
        if (onTap) onTap();
    });
}

PhoneticVideoGroup::~PhoneticVideoGroup() {
    // Runs while the child widgets and `m_surface` still exist, since the detach callback deletes
    // the surface.
    rules.navigatorClean();
}

void PhoneticVideoGroup::place() {
    const QSize fit = PhoneticVideoRules::fitSize(size(), m_video);
    // In a group of 800 by 600 a 16:9 video gets 800 by 450, placed 75 from the top. The surface
    // is a child of `videoUi`, so it starts at 0, 0, while the overlay covers the whole group.
    videoUi->setGeometry((width() - fit.width()) / 2, (height() - fit.height()) / 2, fit.width(),
                         fit.height());
    if (m_surface) m_surface->setGeometry(0, 0, fit.width(), fit.height());
    videoStopState->setGeometry(rect());
}

void PhoneticVideoGroup::resizeEvent(QResizeEvent*) {
    place();
}

void PhoneticVideoGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x22, 0x2a, 0x36));
}
