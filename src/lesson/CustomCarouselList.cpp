/*
 * Shows a CarouselCore through three picture holders. Pointer events go into the core; its
 * onChanged places the holders and starts or stops the frame timer, and its onAnnounce becomes an
 * event. Until setCarouseAc() has made the core there is nothing to place or drag.
 */
#include "lesson/CustomCarouselList.h"

#include "core/Config.h"
#include "core/Store.h"
#include "platform/Platform.h"
#include "shell/PictureBox.h"

#include <QMouseEvent>

CustomCarouselList::CustomCarouselList(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("carouseGroup"));
    for (auto*& h : m_holders) {
        h = new PictureBox(this);
        h->setCornerShare(0.08);
    }
}

CustomCarouselList::~CustomCarouselList() {
    // The timer's callback holds this, so it must not outlive the widget.
    if (m_ticker) Platform::scheduler().cancel(m_ticker);
}

void CustomCarouselList::setCarouseAc(const QStringList& pictures) {
    m_ac = pictures;
    // The stored level; absent or out of range counts as 0.
    const Value stored = Config::per().getProperty(QStringLiteral("cenNum"));
    const double level = stored.toNumber();
    // With four pictures a stored 3.5 starts at 3 and a stored 4 at 0. The comparisons also turn
    // away NaN before the conversion to int.
    const int start = stored.isNumber() && level >= 0 && level < pictures.size() ? int(level) : 0;
    m_core = std::make_unique<CarouselCore>(pictures, Config::screenWidth(), start);
    m_core->onChanged = [this] {
        place();
        updateTicker();
    };
    m_core->onAnnounce = [this](int lvl) { announce(lvl); };
    // The handlers were set after the core was constructed, so the first placing is asked for
    // here.
    place();
}

PictureBox* CustomCarouselList::holder(CarouselCore::Role role) const {
    return m_core ? m_holders[m_core->holderOf(role)] : nullptr;
}

void CustomCarouselList::place() {
    if (!m_core) return;
    const double W = m_core->W();
    const int w = qRound((CarouselCore::kSlot - 0.02) * W);
    for (int i = 0; i < 3; ++i) {
        PictureBox* h = m_holders[i];
        // The source is set when the address differs, because place() runs at each change of the
        // core and would otherwise reload the same picture.
        if (h->source() != m_core->holderAddress(i)) h->setSource(m_core->holderAddress(i));
        h->setGeometry(qRound(m_core->stripX() + m_core->holderX(i)), 0, w, height());
    }
    // Redrawn at once, not at the next frame.
    repaint();
}

void CustomCarouselList::announce(int level) {
    if (!m_event)
        m_event = std::make_unique<GrammarVideo::CustomEvent>(GrammarVideo::CustomEvent::SLIDE_MENU);
    // The event object is reused: the next announcement overwrites the level in it.
    m_event->seletcNum = unsigned(level);
    dispatchEvent(*m_event);
}

void CustomCarouselList::listen(bool on) {
    m_listening = on;
    updateTicker();
}

// Runs the timer while the strip listens or the core still settles; an id of 0 means no timer. The
// frame callback calls this too, so the timer cancels itself once neither reason is left.
void CustomCarouselList::updateTicker() {
    const bool need = m_core && (m_listening || m_core->isSettling());
    if (need && !m_ticker) {
        m_ticker = Platform::scheduler().repeat(kFrameMs, [this] {
            if (m_core) m_core->frame(double(Platform::scheduler().now()));
            updateTicker();
        });
    } else if (!need && m_ticker) {
        Platform::scheduler().cancel(m_ticker);
        m_ticker = 0;
    }
}

void CustomCarouselList::resizeEvent(QResizeEvent*) {
    // Laid out: it listens from now on.
    if (!m_listening) listen(true);
    place();
}

void CustomCarouselList::enterEvent(QEnterEvent*) {
    listen(true);
}

void CustomCarouselList::leaveEvent(QEvent*) {
    // Leaving the strip ends a drag as a release would.
    if (m_core) m_core->release();
    listen(false);
}

void CustomCarouselList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_core) return;
    m_core->press(event->position().x());
}

void CustomCarouselList::mouseMoveEvent(QMouseEvent* event) {
    if (m_core) m_core->move(event->position().x());
}

void CustomCarouselList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_core) return;
    m_core->release();
}
