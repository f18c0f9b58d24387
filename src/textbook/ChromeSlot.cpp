/*
 * Holds a hidden marker in the host's stacking order until the piece is made, then swaps the piece
 * in. A single attempt is made: after it, get() returns whatever is left of the result, which may
 * be null.
 */
#include "textbook/ChromeSlot.h"

#include "shell/DispatcherWidget.h"
#include "textbook/ScreenChrome.h"

ChromeSlot::ChromeSlot(QWidget* host, QString name, SetUp setUp)
    : m_host(host), m_name(std::move(name)), m_setUp(std::move(setUp)) {}

ChromeSlot::~ChromeSlot() = default; // the marker and the piece are the host's children

void ChromeSlot::prepare(bool wantedNow) {
    if (m_tried || m_marker) return;
    if (wantedNow || !ScreenChrome::waitsForUse(m_name)) {
        get();
        return;
    }
    m_marker = new QWidget(m_host);
    m_marker->setObjectName(m_name + QStringLiteral("Place"));
    m_marker->hide();
}

DispatcherWidget* ChromeSlot::get() {
    if (m_tried) return m_piece;
    // Set before the factory runs, so a nested get() returns null instead of building a second
    // piece.
    m_tried = true;
    m_piece = ScreenChrome::create(m_name, m_host);
    if (m_marker) {
        // Must precede the marker's deletion, which would lose the place.
        if (m_piece) m_piece->stackUnder(m_marker);
        delete m_marker;
    }
    if (m_piece && m_setUp) m_setUp(m_piece);
    return m_piece;
}

DispatcherWidget* ChromeSlot::made() const {
    return m_piece;
}
