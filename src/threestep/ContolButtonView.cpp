/*
 * Turns taps on a row of four buttons into events that carry the name of the action. The stop and
 * loop flags are kept here, and one event object is refilled for every send. setIsStop lets the
 * owner bring the play button into line with the player without dispatching anything.
 */
#include "threestep/ContolButtonView.h"

#include "threestep/CustomButton.h"

#include <QPainter>

namespace ThreeStep {

ContolButtonView::ContolButtonView(QWidget* parent) : DispatcherWidget(parent) {
    m_play = addButton(QStringLiteral("play"), {ASSET + "play.png", ASSET + "stop.png"});
    m_play->onTap = [this] {
        m_isStop = !m_isStop;
        // The flag has already flipped, so a tap while playing sends "pause" and the next one
        // "play".
        send(m_isStop ? QStringLiteral("pause") : QStringLiteral("play"));
    };
    m_loop = addButton(QStringLiteral("loop"), {ASSET + "loop.png", ASSET + "loopIng.png"});
    m_loop->onTap = [this] {
        m_isLoop = !m_isLoop;
        send(QStringLiteral("loop"));
    };
    m_key = addButton(QStringLiteral("key"), {ASSET + "key.png"});
    m_key->onTap = [this] { send(QStringLiteral("key")); };
    m_subBtn = addButton(QStringLiteral("subBtn"), {ASSET + "subBtn.png"});
    m_subBtn->onTap = [this] { send(QStringLiteral("subBtn")); };
}

CustomButton* ContolButtonView::addButton(const QString& name, const QStringList& pictures) {
    auto* button = new CustomButton(this, pictures);
    button->setObjectName(name);
    m_row.append(button);
    // Each added button narrows the cells, so the whole row is laid out again.
    resizeEvent(nullptr);
    return button;
}

void ContolButtonView::setIsStop(bool stop) {
    if (stop == m_isStop) return;
    m_isStop = stop;
    m_play->changeBtnState(stop ? 1 : 0);
}

void ContolButtonView::send(const QString& what) {
    m_event.controlWhat = what;
    dispatchEvent(m_event);
}

void ContolButtonView::resizeEvent(QResizeEvent*) {
    // Guards the division below against an empty row.
    if (m_row.isEmpty()) return;
    // With four buttons at 400 by 80, a cell is 100 wide and the side min(62, 56) = 56, so the
    // first button starts at x = 22.
    const double cell = double(width()) / m_row.size();
    const int side = qRound(qMin(cell * 0.62, height() * 0.7));
    for (int i = 0; i < m_row.size(); ++i)
        m_row[i]->setGeometry(qRound(cell * (i + 0.5) - side / 2.0), (height() - side) / 2, side, side);
}

void ContolButtonView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(0, 0, width(), 1, QColor(0xe3, 0xe7, 0xef));
}

} // namespace ThreeStep
