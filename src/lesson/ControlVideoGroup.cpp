/*
 * Ties the bar's widgets to m_state and lays them out in proportion to the bar's height. A tap, a
 * drag or a call from the player changes m_state first, then the widgets are refreshed from it,
 * and an event goes out last, so a listener that reads state() finds the new values.
 */
#include "lesson/ControlVideoGroup.h"

#include "lesson/HSlider.h"
#include "lesson/VideoGlyphs.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

ControlVideoGroup::ControlVideoGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("controlVideo"));
    // From the bottom: (background, painted) the play/pause group, the slider, the rotate
    // button's tap area and the rotate button.
    m_playGroup = new QWidget(this);
    m_playGroup->setObjectName(QStringLiteral("playGroup"));
    m_playBtn = new PaintedWidget(m_playGroup, VideoGlyphs::pause);
    m_playBtn->setObjectName(QStringLiteral("playBtn"));
    m_stopBtn = new PaintedWidget(m_playGroup, VideoGlyphs::play);
    m_stopBtn->setObjectName(QStringLiteral("stopBtn"));
    // One tracker on the group serves both glyphs, which lie in the same place and take turns
    // being visible.
    new TapTracker(m_playGroup, [this] {
        m_state.toggle();
        showState();
        dispatchEvent(CONTROL_VIDEO_EVENT, true);
    });

    m_slide = new HSlider(this);
    m_slide->onDragStart = [this] { dispatchEvent(SLIDE_CHANGE_STAR_EVENT); };
    // During a drag the state and the text follow the thumb; the slider is not written back, since
    // the value came from it.
    m_slide->onDragged = [this](double seconds) {
        m_state.dragTo(seconds);
        m_videoTime->setText(m_state.text());
    };
    m_slide->onDragEnd = [this] { dispatchEvent(SLIDE_CHANGE_END_EVENT); };

    m_videoTime = new QLabel(this);
    m_videoTime->setObjectName(QStringLiteral("videoTime"));
    // A press on the text falls through to the bar, which is watched; the label itself is not in
    // the list below.
    m_videoTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_videoTime->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_turnArea = new QWidget(this);
    m_turnArea->setObjectName(QStringLiteral("turnArea"));
    new TapTracker(m_turnArea, [this] { dispatchEvent(TURN_VIDEO_EVENT); });
    m_turnBtn = new PaintedWidget(this, VideoGlyphs::rotate);
    m_turnBtn->setObjectName(QStringLiteral("turnBtn"));
    m_turnBtn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The button is a sibling lying over m_turnArea, not its child, so it needs a tracker of its
    // own.
    new TapTracker(m_turnBtn, [this] { dispatchEvent(TURN_VIDEO_EVENT); });

    // A child that accepts a press keeps it from the bar, so each part is watched. A press that a
    // child ignores travels on to its parent and can be reported again.
    for (QWidget* w : {static_cast<QWidget*>(this), m_playGroup, m_playBtn, m_stopBtn,
                       static_cast<QWidget*>(m_slide), m_turnArea, m_turnBtn})
        watch(w);
    showState();
}

void ControlVideoGroup::watch(QWidget* w) {
    w->installEventFilter(this);
}

bool ControlVideoGroup::eventFilter(QObject*, QEvent* event) {
    if (onPointer) {
        if (event->type() == QEvent::MouseButtonPress) onPointer(true);
        if (event->type() == QEvent::MouseButtonRelease) onPointer(false);
    }
    // False lets the watched widget handle the event as usual.
    return false;
}

void ControlVideoGroup::setTimeMessage(const QString& totalText, double totalSeconds) {
    m_state.setTimeMessage(totalText, totalSeconds);
    // The maximum is read back from m_state, which must therefore take the new total first.
    m_slide->setMaximumSeconds(m_state.maximum());
    m_videoTime->setText(m_state.text());
}

void ControlVideoGroup::setProgress(int seconds) {
    const bool end = m_state.setProgress(seconds);
    m_slide->setSeconds(m_state.value());
    m_videoTime->setText(m_state.text());
    if (end) dispatchEvent(VIDEO_FINISH);
}

void ControlVideoGroup::setState(const QString& state) {
    m_state.setState(state);
    showState();
}

void ControlVideoGroup::showState() {
    m_playBtn->setVisible(m_state.playShown());
    m_stopBtn->setVisible(!m_state.playShown());
}

void ControlVideoGroup::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    // With H 40, pad is 12, the play group 52 wide and the glyph 20, placed at (16, 10).
    const int pad = qRound(0.3 * H);
    m_playGroup->setGeometry(0, 0, H + pad, H);
    const int glyph = qRound(0.5 * H);
    for (QWidget* g : {m_playBtn, m_stopBtn})
        g->setGeometry((H + pad - glyph) / 2, (H - glyph) / 2, glyph, glyph);

    m_videoTime->setFont(Style::font(qMax(10.0, 0.3 * H)));
    // Measured on a fixed text once the font is set, so the slider's width does not change as the
    // time runs.
    const int timeW = m_videoTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")) + 8;
    const int turnW = H + pad;
    m_turnArea->setGeometry(W - turnW, 0, turnW, H);
    m_turnBtn->setGeometry(W - turnW + (turnW - glyph) / 2, (H - glyph) / 2, glyph, glyph);
    m_videoTime->setGeometry(W - turnW - timeW, 0, timeW, H);
    const int slideX = H + pad;
    // With W 400, H 40 and a text width of 100 the slider gets 400 - 52 - 100 - 52 - 6 = 190
    // pixels; on a narrow bar it keeps at least 10.
    m_slide->setGeometry(slideX, qRound(0.2 * H), qMax(10, W - turnW - timeW - slideX - pad / 2),
                         qRound(0.6 * H));
}

void ControlVideoGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}
