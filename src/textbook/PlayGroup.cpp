#include "textbook/PlayGroup.h"

PlayGroup::PlayGroup(QWidget* parent, int durationMs)
    : DispatcherWidget(parent), m_up(std::make_unique<MoveEffect>(this, durationMs)),
      m_down(std::make_unique<MoveEffect>(this, durationMs)) {
    m_up->setYTo(0);
    m_down->setYTo(100000); // set to the screen height by fitTo()
    move(0, 100000);
}

QWidget* PlayGroup::firstChild() const {
    // children() follows the stacking order: index 0 is the lowest child.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) return w;
    return nullptr;
}

void PlayGroup::addAt0(QWidget* panel) {
    if (!panel) return;
    panel->setParent(this);
    panel->setGeometry(rect());
    panel->lower(); // also moves it to the front of children()
    panel->show();
}

void PlayGroup::fitTo(const QSize& screen) {
    const bool moving = m_up->isPlaying() || m_down->isPlaying();
    const bool open = isOpen();
    resize(screen);
    m_down->setYTo(screen.height());
    if (moving) {
        // Restart the running slide towards its (new) end.
        MoveEffect* running = m_up->isPlaying() ? m_up.get() : m_down.get();
        running->play();
    } else {
        move(0, open ? 0 : screen.height());
    }
}

PlayGroup* PlayGroup::make(QWidget* screen, const QString& name, MoveEffect*& up, MoveEffect*& down) {
    auto* area = new PlayGroup(screen);
    area->setObjectName(name);
    up = area->up();
    down = area->down();
    return area;
}
